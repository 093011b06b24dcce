#!/usr/bin/python3
"""What a screen reader gets from the running game over AT-SPI.

Run by accessibility.sh inside its own X server and session bus. Starts a game
through the menu, reads the status captions and the hints, presses a building
button and reads the information memo, and ends the game through the menu.
Every control is found by what a screen reader sees of it: its role, name and
description. Exits 0 when every check holds and prints what failed otherwise.
"""
import sys
import time

import pyatspi

TITLE = "Тервания v2.2"
failures = []


def check(condition, what):
    if not condition:
        failures.append(what)
    return condition


def wait_for(probe, seconds=10.0):
    """The first truthy result of probe() within the time, or None."""
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        try:
            found = probe()
        except Exception:  # the tree changes under the reader while the program works
            found = None
        if found:
            return found
        time.sleep(0.1)
    return None


def application():
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.name == TITLE:
            return app
    return None


def nodes(node):
    yield node
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is not None:
            yield from nodes(child)


def find(app, role, name=None, description=None):
    for n in nodes(app):
        if n.getRoleName() != role:
            continue
        if name is not None and n.name != name:
            continue
        if description is not None and n.description != description:
            continue
        return n
    return None


def press(node):
    action = node.queryAction()
    check(action.nActions > 0, f"{node.getRoleName()} \"{node.name}\" offers no action")
    action.doAction(0)


def main():
    app = wait_for(application, 20)
    if not app:
        print("accessibility: the game never appeared on the accessibility bus")
        return 1

    # The pictures say what they are and what they do.
    house = find(app, "push button", "Дом")
    if check(house is not None, "no button named \"Дом\""):
        check(house.description == "Щелкни, чтобы построить: Дом (5000-300-80-80-3)",
              f"the house button is described as \"{house.description}\"")
    check(find(app, "image", "Еда") is not None, "no picture named \"Еда\"")
    check(find(app, "push button", "=ХОД=",
               "Щелкни на эту кнопочку, если все указания на следующий год даны...") is not None,
          "the year button is not named and described")

    # A new game through the menu; the status captions then read as shown.
    new_game = find(app, "menu item", "Новая")
    if not check(new_game is not None, "no menu item \"Новая\""):
        return report()
    press(new_game)
    status = {
        "Здесь Вы можете видеть общую численность нашей тервании": "Численность тервании    25",
        "Столько лет прошло со дня основания!": "ГОД: 0",
        "Ваш счет игры! Оценка Ваших способностей, как старосты.": "Счет: 0",
        "Это кол.еды в нашей тервании, + [кол.еды которое мы получим за год].": "40000+[-2500]",
    }
    for description, caption in status.items():
        label = wait_for(lambda: find(app, "label", caption, description))
        check(label is not None, f"no label \"{caption}\" described as \"{description}\"")

    # The house button, pressed by the screen reader, asks where to build.
    memo = find(app, "text", "Информационное окно")
    if check(memo is not None, "no text area named \"Информационное окно\"") and house is not None:
        press(house)
        text = memo.queryText()
        prompt = wait_for(lambda: "Куда прикажете поставить дом?" in text.getText(0, -1))
        check(prompt, f"the memo reads \"{text.getText(0, -1)}\" after pressing the house button")

    exit_item = find(app, "menu item", "Выход")
    if check(exit_item is not None, "no menu item \"Выход\""):
        press(exit_item)
    return report()


def report():
    for f in failures:
        print("accessibility: FAIL:", f)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
