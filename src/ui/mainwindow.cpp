#include "ui/mainwindow.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QEvent>
#include <QFile>
#include <QGuiApplication>
#include <QKeySequence>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QShortcut>
#include <QStringList>
#include <QStyle>
#include <QTimer>
#include <QToolTip>
#include <exception>
#include <utility>

#include "lang/tr.h"
#include "rules/accessible.h"
#include "rules/commands/files.h"
#include "rules/commands/opengame.h"
#include "rules/commands/placement.h"
#include "rules/commands/window.h"
#include "rules/help.h"
#include "rules/history.h"
#include "rules/keeping.h"
#include "rules/language.h"
#include "rules/reign.h"
#include "screen/commands.h"
#include "screen/controlnames.h"
#include "screen/layout.h"
#include "ui/accessibility.h"
#include "ui/addedwindow.h"
#include "ui/advisorwindow.h"
#include "ui/app.h"
#include "ui/chroniclewindow.h"
#include "ui/mapcanvas.h"
#include "ui/reignwindow.h"
#include "ui/settlementswindow.h"
#include "ui/widgets.h"

namespace tv::ui {

namespace {

// The two suns' clocks, running from start-up whether or not a game exists.
struct TimerSpec {
    const char* Name;
    int IntervalMs;
    void (*Tick)(Game&);
};
constexpr TimerSpec Timers[] = {{"TimerSol", 200, &TimerSolTimer}, {"TimerSol_2", 400, &TimerSol_2Timer}};

bool IsMenu(Kind k) { return k == Kind::MenuBar || k == Kind::MenuItem || k == Kind::Separator; }
bool IsButton(Kind k) { return k == Kind::Button || k == Kind::PictureButton; }

bool HasChildren(ControlId c) {
    for (const LayoutEntry& e : Layout)
        if (e.Parent == c && e.Id != c) return true;
    return false;
}

QString MenuText(std::string_view text) { return ToQString(text).replace(QLatin1Char('&'), QLatin1String("&&")); }

// Gives a menu command its keys. A menu shows its items' keys beside them; a
// command on the bar itself shows its first key when the pointer rests on it.
void SetKeys(QAction* action, const KeyNames& names) {
    QList<QKeySequence> keys;
    for (std::string_view name : names)
        if (!name.empty()) keys << QKeySequence::fromString(ToQString(name), QKeySequence::PortableText);
    if (keys.isEmpty()) return;
    action->setShortcuts(keys);
    action->setToolTip(action->text() + QStringLiteral(" (") + keys.front().toString(QKeySequence::NativeText) +
                       QLatin1Char(')'));
}

QString Lines(const std::vector<std::string>& lines) {
    QStringList list;
    list.reserve(qsizetype(lines.size()));
    for (const std::string& line : lines) list << ToQString(line);
    return list.join(QLatin1Char('\n'));
}

}  // namespace

MainWindow::MainWindow(uint32_t seed, std::unique_ptr<Dialogs> dialogs, std::unique_ptr<Preferences> prefs,
                       QWidget* parent)
    : QMainWindow(parent),
      game_(MakeGame(seed)),
      dialogs_(std::move(dialogs)),
      prefs_(prefs ? std::move(prefs) : Preferences::InMemory()) {
    EnsureAssets();
    InstallPictureAccessibility();
    setObjectName(ToQString(ControlName(ControlId::FTervaniy)));
    // A fixed window: a title, the system menu, minimise and close, nothing to maximise.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    BuildMenu();
    // "Правка": the game carries its commands out and says what they show.
    for (Extra e : CoreCommands)
        SetExtraCommand(e, [this, e] {
            Guarded([&] { RunCoreCommand(*game_, e); });
            AfterEvent();
        });
    OfferChronicle(*this);
    OfferKeptSettlements(*this);
    OfferReign(*this);
    game_->RulerName = settings().RulerName;
    BuildControls();
    OfferAdvisor(*this);
    HideHelpWithEscape();
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    layout()->activate();
    SetUpZoom();
    SetUpRecentGames();
    SetUpLanguages();
    SetUpPlacementMarks();
    if (const QScreen* s = screen())
        move(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size(), s->availableGeometry()).topLeft());

    for (const TimerSpec& spec : Timers) {
        auto* timer = new QTimer(this);
        timer->setObjectName(QString::fromLatin1(spec.Name));
        timer->setInterval(spec.IntervalMs);
        connect(timer, &QTimer::timeout, this, [this, tick = spec.Tick] { Tick(tick); });
        timer->start();
    }
    Render();
}

// The windows beside the game no longer follow a zoom step of its.
MainWindow::~MainWindow() { SetGameZoom(NormalZoom); }

// Esc puts the help panel away as its "Понятно!" does, and does nothing else.
void MainWindow::HideHelpWithEscape() {
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    escape->setContext(Qt::WindowShortcut);
    connect(escape, &QShortcut::activated, this, [this] {
        if (IsLive(game_->Scr, ControlId::BitBtn2)) Handle(ControlId::BitBtn2, EventKind::Click);
    });
}

void MainWindow::BuildMenu() {
    QMenuBar* bar = menuBar();
    bar->setNativeMenuBar(false);  // the menu belongs to the fixed-size window
    bar->setObjectName(ToQString(ControlName(ControlId::MMenu1)));
    std::array<QMenu*, ControlCount> menus{};
    for (const LayoutEntry& e : Layout) {
        if (e.K != Kind::MenuItem && e.K != Kind::Separator) continue;
        QMenu* parentMenu = menus[Idx(e.Parent)];
        QAction* action = nullptr;
        if (e.K == Kind::Separator) {
            action = parentMenu ? parentMenu->addSeparator() : bar->addSeparator();
        } else if (HasChildren(e.Id)) {
            QMenu* menu = parentMenu ? parentMenu->addMenu(MenuText(e.Text)) : bar->addMenu(MenuText(e.Text));
            menu->setObjectName(ToQString(ControlName(e.Id)));
            menus[Idx(e.Id)] = menu;
            action = menu->menuAction();
        } else {
            action = parentMenu ? parentMenu->addAction(MenuText(e.Text)) : bar->addAction(MenuText(e.Text));
            connect(action, &QAction::triggered, this, [this, id = e.Id] { Handle(id, EventKind::Click); });
        }
        action->setObjectName(ToQString(ControlName(e.Id)));
        actions_[Idx(e.Id)] = action;
    }
    for (const MenuKey& key : MenuKeys) SetKeys(actions_[Idx(key.Item)], key.Keys);
    BuildExtraMenus(menus);
    bar->installEventFilter(this);
}

// The commands added to the design: each in its place, disabled until the
// part of the window that carries it out takes it on (SetExtraCommand).
void MainWindow::BuildExtraMenus(const std::array<QMenu*, ControlCount>& menus) {
    QMenuBar* bar = menuBar();
    for (const ExtraEntry& e : Extras) {
        if (!(e.Editions & Desktop)) continue;
        QMenu* menu = e.Menu != Extra::Count ? extraMenus_[int(e.Menu)] : menus[Idx(LayoutOf(e.Before).Parent)];
        QAction* before = e.Menu != Extra::Count ? nullptr : actions_[Idx(e.Before)];
        QAction* action = nullptr;
        if (e.IsMenu) {
            auto* sub = new QMenu(MenuText(Tr(e.Caption)), this);
            sub->setObjectName(ToQString(e.Name));
            extraMenus_[int(e.Id)] = sub;
            action = sub->menuAction();
        } else if (e.Caption.empty()) {
            action = new QAction(this);
            action->setSeparator(true);
        } else {
            action = new QAction(MenuText(Tr(e.Caption)), this);
            action->setCheckable(IsToggle(e.Id));
            action->setEnabled(false);
            connect(action, &QAction::triggered, this, [this, id = e.Id] {
                if (const auto& run = extraRuns_[int(id)]) run();
            });
        }
        action->setObjectName(ToQString(e.Name));
        SetKeys(action, e.Keys);
        if (menu)
            menu->insertAction(before, action);
        else
            bar->insertAction(before, action);
        extraActions_[int(e.Id)] = action;
    }
}

// The languages, each named in its own words, the one spoken checked.
void MainWindow::SetUpLanguages() {
    auto* choice = new QActionGroup(this);
    for (const LanguageCommand& c : LanguageCommands) {
        QAction* action = extraAction(c.Command);
        if (!action) continue;
        action->setCheckable(true);
        action->setChecked(c.Chooses == CurrentLanguage());
        choice->addAction(action);
        SetExtraCommand(c.Command, [this, l = c.Chooses] { SetLanguage(l); });
    }
}

void MainWindow::SetLanguage(Language l) {
    if (l != CurrentLanguage()) {
        Guarded([&] { tv::SetLanguage(*game_, l); });
        FollowLanguage();
        // Every window of the program says its texts again, this one first.
        QEvent change(QEvent::LanguageChange);
        QApplication::sendEvent(this, &change);
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w != this) QApplication::sendEvent(w, &change);
    }
    prefs_->SetGameLanguage(l);
}

void MainWindow::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) Retranslate();
}

// What the window shows beyond the screen model (the added commands, the
// pop-up hints, what assistive technology hears, the help), in the current
// language; the screen model's captions follow in the render.
void MainWindow::Retranslate() {
    if (!map_) return;  // not built yet: it is built in the current language
    for (const ExtraEntry& e : Extras) {
        QAction* action = extraActions_[int(e.Id)];
        if (!action || e.Caption.empty()) continue;
        if (QMenu* menu = extraMenus_[int(e.Id)]) menu->setTitle(MenuText(Tr(e.Caption)));
        action->setText(MenuText(Tr(e.Caption)));
        SetKeys(action, e.Keys);
    }
    for (const LanguageCommand& c : LanguageCommands)
        if (QAction* action = extraAction(c.Command)) action->setChecked(c.Chooses == CurrentLanguage());
    for (const LayoutEntry& e : Layout) {
        if (QWidget* w = control(e.Id)) {
            SetPopup(w, e);
            DescribeControl(w, e.Id);
        }
    }
    ShowHelpText();
    Render();
    for (const MenuKey& key : MenuKeys) SetKeys(actions_[Idx(key.Item)], key.Keys);
}

void MainWindow::ShowHelpText() {
    static_cast<QPlainTextEdit*>(control(ControlId::Memo1))->setPlainText(ToQString(HelpText()));
}

// The marks of the squares where a waiting building may stand: on unless
// the player has switched them off, which the next start remembers.
void MainWindow::SetUpPlacementMarks() {
    QAction* toggle = extraAction(Extra::PlacementMarks);
    toggle->setChecked(settings().PlacementMarks);
    game_->Aid.PlacementMarks = toggle->isChecked();
    SetExtraCommand(Extra::PlacementMarks, [this, toggle] {
        const bool on = toggle->isChecked();
        game_->Aid.PlacementMarks = on;
        ChangeSettings([on](Settings& s) { s.PlacementMarks = on; });
        Render();
    });
}

void MainWindow::SetExtraCommand(Extra e, std::function<void()> run) {
    extraRuns_[int(e)] = std::move(run);
    if (QAction* action = extraActions_[int(e)]) action->setEnabled(bool(extraRuns_[int(e)]));
}

// The menu bar shows the pop-up hint of a command that lies on the bar itself
// ("Помощь" and its key); Qt's bar shows none of its own.
bool MainWindow::ShowMenuBarHint(QEvent* event) {
    const auto* help = static_cast<QHelpEvent*>(event);
    QAction* action = menuBar()->actionAt(help->pos());
    if (!action || action->menu() || action->toolTip() == action->text()) {
        QToolTip::hideText();
        return false;
    }
    QToolTip::showText(help->globalPos(), action->toolTip(), menuBar(), menuBar()->actionGeometry(action));
    return true;
}

void MainWindow::BuildControls() {
    const LayoutEntry& window = LayoutOf(ControlId::FTervaniy);
    auto* central = new QWidget(this);
    central->setFixedSize(window.Width, window.Height);
    QPalette pal = central->palette();
    pal.setColor(QPalette::Window, ToQColor(window.L.Bg));
    central->setPalette(pal);
    central->setAutoFillBackground(true);
    setCentralWidget(central);

    for (const LayoutEntry& e : Layout) {
        if (e.K == Kind::Window || IsMenu(e.K)) continue;
        QWidget* parent = e.Parent == ControlId::FTervaniy ? central : widgets_[Idx(e.Parent)];
        QWidget* w = nullptr;
        if (e.Id == ControlId::imPole) {
            map_ = new MapCanvas(parent);
            ApplyZoom(map_, e, NormalZoom);
            w = map_;
        } else {
            w = CreateControl(e, parent);
        }
        w->setObjectName(ToQString(ControlName(e.Id)));
        if (IsButton(e.K) && e.Click != Handler::None)
            connect(static_cast<QPushButton*>(w), &QPushButton::clicked, this,
                    [this, id = e.Id] { Handle(id, EventKind::Click); });
        DescribeControl(w, e.Id);
        widgets_[Idx(e.Id)] = w;
        Watch(w, e.Id);
    }
    ShowHelpText();

    // The parts a control is made of (a memo's text area and scroll bar) act
    // for their control.
    for (QWidget* part : central->findChildren<QWidget*>()) {
        if (owners_.contains(part)) continue;
        const QWidget* control = part->parentWidget();
        while (control && !owners_.contains(control)) control = control->parentWidget();
        if (control) Watch(part, owners_.value(control));
    }
    central->setMouseTracking(true);
}

// Every part of the window sees the mouse move without a button held, and no
// control hands a move on to the control beneath it: a control without a
// move handler of its own takes the move and nothing happens.
void MainWindow::Watch(QWidget* w, ControlId owner) {
    w->setMouseTracking(true);
    w->setAttribute(Qt::WA_NoMousePropagation);
    w->installEventFilter(this);
    owners_.insert(w, owner);
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (watched == menuBar() && type == QEvent::ToolTip) return ShowMenuBarHint(event);
    if (type != QEvent::MouseMove && type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease)
        return QMainWindow::eventFilter(watched, event);
    const auto owner = owners_.constFind(watched);
    if (owner == owners_.constEnd()) return QMainWindow::eventFilter(watched, event);
    const ControlId c = *owner;
    const auto* mouse = static_cast<QMouseEvent*>(event);
    // The pointer in the control's pixels as shown, and in its design's
    // pixels, which the game works in at every zoom step.
    const QPoint shown = static_cast<QWidget*>(watched)->mapTo(control(c), mouse->position().toPoint());
    const Point design = ControlScale(c, zoom_).ToDesign({shown.x(), shown.y()});
    const QPoint at(design.X, design.Y);
    const LayoutEntry& e = LayoutOf(c);
    const bool clickable = e.Click != Handler::None && !IsButton(e.K);
    switch (type) {
        case QEvent::MouseMove: Handle(c, EventKind::MouseMove, at); break;
        case QEvent::MouseButtonPress:
            if (mouse->button() == Qt::LeftButton && clickable) {
                pressed_ = c;
                // The map acts on the square under the pointer, even when
                // no move has reached it since the pointer came there.
                if (c == ControlId::imPole) Handle(c, EventKind::MouseMove, at);
            }
            break;
        case QEvent::MouseButtonRelease:
            if (mouse->button() == Qt::LeftButton && pressed_ == c) {
                pressed_.reset();
                if (control(c)->rect().contains(shown)) Handle(c, EventKind::Click);
            }
            break;
        default: break;
    }
    return false;
}

// Exceptions that escape a handler are reported and the game goes on.
template <class F>
void MainWindow::Guarded(F&& step) {
    try {
        step();
    } catch (const std::exception& ex) {
        dialogs_->ShowError(this, QString::fromUtf8(ex.what()));
    } catch (...) {
        dialogs_->ShowError(this, QString());
    }
}

void MainWindow::Handle(ControlId c, EventKind kind, QPoint at) {
    Guarded([&] { Dispatch(*game_, c, kind, at.x(), at.y()); });
    AfterEvent();
}

void MainWindow::Act(const std::function<void(Game&)>& step) {
    Guarded([&] { step(*game_); });
    AfterEvent();
}

void MainWindow::OpenGame(const std::string& path) {
    Guarded([&] { OpenGameFile(*game_, path); });
    AfterEvent();
}

void MainWindow::KeepSettlementsIn(const std::string& folder) {
    Guarded([&] { KeepIn(*game_, folder, folder.empty() ? nullptr : FolderLocks(folder)); });
}

void MainWindow::ContinueKept() {
    Guarded([&] { ContinueSettlement(*game_); });
    AfterEvent();
}

void MainWindow::OpenKept(const SettlementId& id) {
    Guarded([&] { OpenKeptSettlement(*game_, id); });
    AfterEvent();
}

// Closing the window keeps the game in play, as "Выход" does; a failure to
// keep it is told before the window goes.
void MainWindow::closeEvent(QCloseEvent* event) {
    Guarded([&] { KeepSettlement(*game_); });
    if (!answering_) {
        answering_ = true;
        for (const PendingMessage& m : std::exchange(game_->Scr.Messages, {}))
            dialogs_->ShowMessage(this, ToQString(m.Text));
        answering_ = false;
    }
    QMainWindow::closeEvent(event);
}

void MainWindow::OpenRecentGame(const std::string& path) {
    Guarded([&] { tv::OpenRecentGame(*game_, path); });
    AfterEvent();
}

// The player hears of settings that cannot be written once, when they stop
// being written, not at every change after. The message joins the game's
// own, shown once the event in progress is done.
bool MainWindow::ChangeSettings(const std::function<void(Settings&)>& change) {
    const bool written = prefs_->Change(change);
    if (!written && settingsWritten_) {
        QueueMessage(game_->Scr, settings_msg::NotSaved);
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (!answering_) AfterEvent();
            },
            Qt::QueuedConnection);
    }
    settingsWritten_ = written;
    return written;
}

void MainWindow::Tick(void (*timer)(Game&)) {
    Guarded([&] { timer(*game_); });
    AfterEvent();
}

void MainWindow::AfterEvent() {
    Render();
    // A timer tick while a dialog of the game is open only repaints.
    if (!answering_) AnswerRequests();
}

// The file dialog, the message boxes one after another, and closing.
void MainWindow::AnswerRequests() {
    answering_ = true;
    Screen& s = game_->Scr;
    for (;;) {
        if (s.File != FileRequest::None) {
            const std::optional<std::string> path = dialogs_->ChooseFile(this, s.File);
            Guarded([&] { FileChosen(*game_, path); });
        } else if (!s.Messages.empty()) {
            dialogs_->ShowMessage(this, ToQString(s.Messages.front().Text));
            Guarded([&] { MessageClosed(*game_); });
        } else if (s.Reign) {
            const std::string name = dialogs_->ShowReign(this, *s.Reign);
            Guarded([&] { ReignClosed(*game_, name); });
            // The name given is offered again at the next start.
            if (game_->RulerName != settings().RulerName)
                ChangeSettings([this](Settings& kept) { kept.RulerName = game_->RulerName; });
        } else {
            break;
        }
        Render();
    }
    answering_ = false;
    if (s.CloseRequested) close();
}

void MainWindow::Render() {
    const Screen& s = game_->Scr;
    for (int i = 0; i < ControlCount; ++i) RenderControl(static_cast<ControlId>(i));

    if (firstRender_ || s.MemoRevision != shownMemo_) {
        auto* memo = static_cast<QPlainTextEdit*>(control(ControlId::MText));
        memo->setPlainText(Lines(s.Memo));
        memo->moveCursor(QTextCursor::End);  // the newest line in view
        memo->verticalScrollBar()->setValue(memo->verticalScrollBar()->maximum());
        shownMemo_ = s.MemoRevision;
    }
    if (firstRender_ || s.MapRevision != shownMap_) {
        for (int x = 0; x < MapSize; ++x)
            for (int y = 0; y < MapSize; ++y) map_->setSquare(x, y, s.Cell[x][y]);
        shownMap_ = s.MapRevision;
    }
    map_->setPlacementMarks(PlacementMarks(*game_));
    NoteFileReport();
    RenderCoreCommands();
    const ControlId suns[] = {ControlId::imSol, ControlId::imSol_2};
    for (int k = 0; k < 2; ++k) {
        const int frame = s.SunFrame[k];
        if ((!firstRender_ && frame == shownSun_[k]) || frame < 0 || frame >= int(SunFrames.size())) continue;
        static_cast<PictureBox*>(control(suns[k]))->setPicture(QString::fromUtf8(SunFrames[frame]));
        shownSun_[k] = frame;
    }
    firstRender_ = false;
    emit rendered();
}

void MainWindow::RenderCoreCommands() {
    for (Extra e : CoreCommands) {
        QAction* action = extraAction(e);
        const std::optional<CommandState> now = CoreCommand(*game_, e);
        CommandState& shown = shownCommands_[int(e)];
        if (!action || !now || (!firstRender_ && *now == shown)) continue;
        action->setText(MenuText(now->Caption));
        action->setEnabled(now->Enabled);
        shown = *now;
    }
}

void MainWindow::RenderControl(ControlId c) {
    const ControlState& now = game_->Scr[c];
    ControlState& shown = shown_[Idx(c)];
    const LayoutEntry& e = LayoutOf(c);
    QWidget* w = control(c);
    QAction* action = menuAction(c);

    if (firstRender_ || now.Text != shown.Text) {
        const QString text = ToQString(now.Text);
        switch (e.K) {
            case Kind::Window: setWindowTitle(text); break;
            case Kind::MenuItem: action->setText(MenuText(now.Text.c_str())); break;
            case Kind::Label:
            case Kind::FramedText: SetCaption(static_cast<QLabel*>(w), text, zoom_); break;
            case Kind::Button:
            case Kind::PictureButton: static_cast<QPushButton*>(w)->setText(MenuText(now.Text.c_str())); break;
            case Kind::GroupBox: static_cast<QGroupBox*>(w)->setTitle(text); break;
            default: break;  // panels, pictures and memos show no caption
        }
        shown.Text = now.Text;
    }
    if (firstRender_ || now.Visible != shown.Visible) {
        if (action) action->setVisible(now.Visible);
        if (w) w->setVisible(now.Visible);
        shown.Visible = now.Visible;
    }
    if (firstRender_ || now.Enabled != shown.Enabled) {
        if (action) action->setEnabled(now.Enabled);
        if (w) w->setEnabled(now.Enabled);
        shown.Enabled = now.Enabled;
    }
    // Only a control designed with a colour of its own shows one at first;
    // later the logic may colour any control.
    if ((firstRender_ && e.L.HasBg) || (!firstRender_ && now.Color != shown.Color)) {
        if (w) SetBackground(w, e, ToQColor(now.Color));
    }
    shown.Color = now.Color;
}

}  // namespace tv::ui
