// A shown game window whose dialogs answer from a script instead of a person.
#pragma once

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QStringList>
#include <QWidget>
#include <QTest>
#include <deque>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ui/dialogs.h"
#include "ui/mainwindow.h"
#include "ui/reignwindow.h"

namespace tv::ui::test {

// What stands on each square, copied: the map itself is a plain array, which
// a copy by `auto` would only point at.
inline std::vector<int32_t> SquareTypes(const Game& g) {
    std::vector<int32_t> types;
    for (int x = 0; x < MapSize; ++x)
        for (int y = 0; y < MapSize; ++y) types.push_back(g.S.Map[x][y].Type);
    return types;
}

// The captions of a menu's commands joined by "|", a separator as "--".
inline QString MenuTexts(const QList<QAction*>& actions) {
    QStringList list;
    for (const QAction* a : actions) list << (a->isSeparator() ? QStringLiteral("--") : a->text());
    return list.join(QLatin1Char('|'));
}

struct ScriptedDialogs : Dialogs {
    std::deque<std::optional<std::string>> files;  // answers to the file dialogs, in order
    std::vector<FileRequest> asked;
    std::vector<QString> messages;
    std::vector<QString> errors;
    std::function<void()> whileMessageShown;  // what the player does while a box waits
    std::deque<bool> answers;                 // to the questions, in order; yes when none is left
    std::vector<QString> questions;
    std::vector<ReignReport> reigns;          // the summaries shown
    std::deque<std::string> names;            // typed into them, in order; the offered name when none is left
    // With these set, the real window is made and handed over instead of
    // shown modally (a summary then closes with what its field holds).
    std::function<void(ReignDialog&)> whileReignShown;
    std::function<void(QDialog&)> whileTopTenShown;
    int topTens = 0;

    std::optional<std::string> ChooseFile(QWidget*, FileRequest request) override {
        asked.push_back(request);
        if (files.empty()) return std::nullopt;
        auto answer = files.front();
        files.pop_front();
        return answer;
    }
    void ShowMessage(QWidget*, const QString& text) override {
        messages.push_back(text);
        if (whileMessageShown) whileMessageShown();
    }
    void ShowError(QWidget*, const QString& text) override { errors.push_back(text); }
    bool Ask(QWidget*, const QString& text, const QString&, const QString&) override {
        questions.push_back(text);
        if (answers.empty()) return true;
        const bool yes = answers.front();
        answers.pop_front();
        return yes;
    }
    std::string ShowReign(QWidget* parent, const ReignReport& report) override {
        reigns.push_back(report);
        if (whileReignShown) {
            ReignDialog dialog(report, parent);
            dialog.show();
            whileReignShown(dialog);
            return dialog.RulerName();
        }
        if (names.empty()) return report.AskName ? report.DefaultName : std::string();
        std::string name = names.front();
        names.pop_front();
        return name;
    }
    void ShowTopTen(QDialog& dialog) override {
        ++topTens;
        if (!whileTopTenShown) return;
        dialog.show();
        whileTopTenShown(dialog);
    }
};

class WindowTest : public ::testing::Test {
protected:
    WindowTest() {
        auto scripted = std::make_unique<ScriptedDialogs>();
        dialogs = scripted.get();
        window = std::make_unique<MainWindow>(1u, std::move(scripted));
        window->show();
        QApplication::processEvents();
    }
    // A test that chose another language leaves the next one in Russian.
    ~WindowTest() override {
        if (window && CurrentLanguage() != Language::Russian) window->SetLanguage(Language::Russian);
    }

    Game& g() { return window->game(); }
    QWidget* W(ControlId c) { return window->control(c); }

    void Menu(ControlId item) { window->menuAction(item)->trigger(); }

    // Mouse events as the window system delivers them to `c`, at `at` in its pixels.
    void Move(QWidget* w, QPoint at) { Send(w, QEvent::MouseMove, at, Qt::NoButton, Qt::NoButton); }
    void Move(ControlId c, QPoint at = {2, 2}) { Move(W(c), at); }
    void Click(ControlId c, QPoint at = {2, 2}) {
        Send(W(c), QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
        Send(W(c), QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
    }

    // A key pressed and released as the window system delivers it to the
    // active window: shortcuts first, then the widget with the focus.
    void Press(QKeyCombination keys) {
        if (QApplication::activeWindow() != window.get()) {
            window->activateWindow();
            ASSERT_TRUE(WaitFor([&] { return QApplication::activeWindow() == window.get(); }));
        }
        QTest::keyClick(window.get(), keys.key(), keys.keyboardModifiers());
    }

    // Runs the event loop until `done` holds or `limitMs` passes.
    bool WaitFor(const std::function<bool()>& done, int limitMs = 5000) {
        QElapsedTimer clock;
        clock.start();
        while (!done()) {
            if (clock.elapsed() > limitMs) return false;
            QApplication::processEvents(QEventLoop::AllEvents, 20);
        }
        return true;
    }

    std::unique_ptr<MainWindow> window;
    ScriptedDialogs* dialogs = nullptr;

    static void Send(QWidget* w, QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons buttons) {
        QMouseEvent event(type, QPointF(at), QPointF(w->mapToGlobal(at)), button, buttons, Qt::NoModifier);
        QApplication::sendEvent(w, &event);
    }
};

}  // namespace tv::ui::test
