// The one window of the game, built from the layout table. It holds no game
// logic: every click, mouse move, menu command and timer tick goes to the
// game's handler for that control, and after each the window shows what the
// screen model says, touching only what changed.
#pragma once

#include <QHash>
#include <QMainWindow>
#include <QPoint>
#include <QSize>
#include <QStringList>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "lang/language.h"
#include "rules/events.h"
#include "rules/game.h"
#include "screen/commands.h"
#include "screen/screen.h"
#include "screen/zoom.h"
#include "ui/dialogs.h"
#include "ui/preferences.h"

class QAction;
class QMenu;
class QTimer;

namespace tv::ui {

class MapCanvas;

class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    // Without `prefs`, the window remembers nothing beyond its own life.
    explicit MainWindow(uint32_t seed, std::unique_ptr<Dialogs> dialogs = MakeQtDialogs(),
                        std::unique_ptr<Preferences> prefs = {}, QWidget* parent = nullptr);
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

    // The player's event on control `c` at `at` (its own design pixels, as
    // at the normal size): runs the bound handler, then renders and answers
    // what the game asks for.
    void Handle(ControlId c, EventKind kind, QPoint at = {});

    // Runs `step` on the game as an event does: an error it throws is
    // reported, then the window shows the game and answers what it asks for.
    void Act(const std::function<void(Game&)>& step);
    // The window's modal questions (file dialogs, message boxes, the end of
    // a reign).
    Dialogs& dialogs() { return *dialogs_; }

    // Opens the saved game at `path` (as the system names the file) as
    // "Открыть" does with a chosen file.
    void OpenGame(const std::string& path);
    // The settlements the window keeps go to `folder` (nothing is kept
    // before, nor with an empty folder), with a lock that other running
    // copies of the game respect.
    void KeepSettlementsIn(const std::string& folder);
    // "Продолжить", and a settlement chosen from the list of kept ones.
    void ContinueKept();
    void OpenKept(const SettlementId& id);
    // The recent games, newest first, as "Недавние игры" lists them.
    std::vector<std::string> RecentGames() const { return prefs_->RecentGames(); }

    // The settings kept between runs, and a change to them, written at once
    // (see Preferences); a change that cannot be written is told to the
    // player once, and holds for this run.
    Settings settings() const { return prefs_->Read(); }
    bool ChangeSettings(const std::function<void(Settings&)>& change);

    // "Вид" → "Язык": the game speaks `l` from now on, and remembers it. Every
    // window of the program follows at once (each retranslates itself on
    // QEvent::LanguageChange), Qt's own dialogs too.
    void SetLanguage(Language l);

    // The zoom step the client area is shown at, in per cent.
    int zoom() const { return zoom_; }
    // Shows the client area at the step `percent` (the normal size for a
    // value that is no step) and remembers it.
    void SetZoom(int percent);
    // Shows the remembered step, or the largest below it at which the window
    // fits the area it may take; the remembered step stays as it is.
    void RestoreZoom();
    // The area of the screen the window may take: the available area of its
    // screen unless one is set here.
    void SetAvailableArea(std::optional<QSize> area);
    // The largest step at which the window fits that area.
    int LargestZoom() const;

signals:
    // The window shows the game as it stands after an event: other views
    // of the game (the chronicle) follow it now.
    void rendered();

protected:
    bool event(QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildMenu();
    void BuildExtraMenus(const std::array<QMenu*, ControlCount>& menus);
    void BuildControls();
    void HideHelpWithEscape();
    void SetUpZoom();
    void ShowAtZoom(int percent);
    void ShowMenusAtZoom(int percent);
    void KeepOnScreen();
    void UpdateZoomCommands();
    void SetUpRecentGames();
    void SetUpLanguages();
    void Retranslate();
    void ShowHelpText();
    void SetUpPlacementMarks();
    void FillRecentGames();
    void OpenRecentGame(const std::string& path);
    void NoteFileReport();
    void Watch(QWidget* w, ControlId owner);
    bool ShowMenuBarHint(QEvent* event);
    void Tick(void (*timer)(Game&));
    template <class F>
    void Guarded(F&& step);

    void AfterEvent();
    void Render();
    void RenderControl(ControlId c);
    void RenderCoreCommands();
    void AnswerRequests();

    std::unique_ptr<Game> game_;
    std::unique_ptr<Dialogs> dialogs_;
    std::unique_ptr<Preferences> prefs_;
    std::array<QWidget*, ControlCount> widgets_{};
    std::array<QAction*, ControlCount> actions_{};
    std::array<QAction*, ExtraCount> extraActions_{};
    std::array<QMenu*, ExtraCount> extraMenus_{};
    std::array<std::function<void()>, ExtraCount> extraRuns_{};
    MapCanvas* map_ = nullptr;
    QHash<const QObject*, ControlId> owners_;  // every watched widget -> its control
    std::optional<ControlId> pressed_;         // the control a left button went down on

    // What the widgets show now, to touch only what changed.
    bool firstRender_ = true;
    std::array<ControlState, ControlCount> shown_{};
    uint64_t shownMemo_ = 0;
    uint64_t shownMap_ = 0;
    std::array<int, 2> shownSun_{};
    std::array<CommandState, ExtraCount> shownCommands_{};  // of the commands the game carries out
    uint64_t shownFile_ = 0;                                // the last file report taken into the recent games
    bool answering_ = false;                                // a file dialog or message box of the game is open
    bool settingsWritten_ = true;                           // the last change of the settings was written

    int zoom_ = NormalZoom;
    std::optional<QSize> availableArea_;
    bool watchingScreen_ = false;
};

}  // namespace tv::ui
