// The one window of the game, built from the layout table. It holds no game
// logic: every click, mouse move, menu command and timer tick goes to the
// game's handler for that control, and after each the window shows what the
// screen model says, touching only what changed.
#pragma once

#include <QHash>
#include <QMainWindow>
#include <QPoint>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "rules/events.h"
#include "screen/commands.h"
#include "screen/screen.h"
#include "state/game.h"
#include "ui/dialogs.h"

class QAction;
class QMenu;
class QTimer;

namespace tv::ui {

class MapCanvas;

class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(uint32_t seed, std::unique_ptr<Dialogs> dialogs = MakeQtDialogs(),
                        QWidget* parent = nullptr);
    ~MainWindow() override;

    Game& game() { return *game_; }
    // The widget of a control of the client area, or null (the window, the menu).
    QWidget* control(ControlId c) const { return widgets_[Idx(c)]; }
    // The menu command of a menu item, or null.
    QAction* menuAction(ControlId c) const { return actions_[Idx(c)]; }
    MapCanvas* map() const { return map_; }
    // The menu action of an added command, or its submenu; null where this
    // edition does not offer it.
    QAction* extraAction(Extra e) const { return extraActions_[int(e)]; }
    QMenu* extraMenu(Extra e) const { return extraMenus_[int(e)]; }
    // Lets an added command run `run`; its menu item is enabled from then on
    // (and disabled again by an empty function).
    void SetExtraCommand(Extra e, std::function<void()> run);

    // The player's event on control `c` at `at` (its own pixels): runs the
    // bound handler, then renders and answers what the game asks for.
    void Handle(ControlId c, EventKind kind, QPoint at = {});

signals:
    // The window shows the game as it stands after an event: other views
    // of the game (the chronicle) follow it now.
    void rendered();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildMenu();
    void BuildExtraMenus(const std::array<QMenu*, ControlCount>& menus);
    void BuildControls();
    void Watch(QWidget* w, ControlId owner);
    bool ShowMenuBarHint(QEvent* event);
    void Tick(void (*timer)(Game&));
    template <class F> void Guarded(F&& step);

    void AfterEvent();
    void Render();
    void RenderControl(ControlId c);
    void AnswerRequests();

    std::unique_ptr<Game> game_;
    std::unique_ptr<Dialogs> dialogs_;
    std::array<QWidget*, ControlCount> widgets_{};
    std::array<QAction*, ControlCount> actions_{};
    std::array<QAction*, ExtraCount> extraActions_{};
    std::array<QMenu*, ExtraCount> extraMenus_{};
    std::array<std::function<void()>, ExtraCount> extraRuns_{};
    MapCanvas* map_ = nullptr;
    QHash<const QObject*, ControlId> owners_;  // every watched widget -> its control
    std::optional<ControlId> pressed_;        // the control a left button went down on

    // What the widgets show now, to touch only what changed.
    bool firstRender_ = true;
    std::array<ControlState, ControlCount> shown_{};
    uint64_t shownMemo_ = 0;
    uint64_t shownMap_ = 0;
    std::array<int, 2> shownSun_{};
    bool answering_ = false;  // a file dialog or message box of the game is open
};

}  // namespace tv::ui
