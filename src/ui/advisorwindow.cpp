/*
 * Shows the advice computed from the game in a window beside it: first steps to tick off, a
 * summary, and a row for each line of the forecast. OfferAdvisor ties a keeper to the main window;
 * the keeper makes the advisor's window when first opened and refreshes it after each rendering
 * while it is visible. A row that is pointed at or focused signals the window, which picks one
 * line and passes it through the marker callback to the map's highlight. ArrangeBeside only
 * calculates positions. OfferAdvisor has to come before ShowFirstStepsOnce, which finds the keeper
 * by its object name.
 */
#include "ui/advisorwindow.h"

#include <QEvent>

#include <QApplication>
#include <QBoxLayout>
#include <QEnterEvent>
#include <QGroupBox>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOption>
#include <algorithm>
#include <memory>

#include "rules/advisor.h"
#include "ui/addedwindow.h"
#include "ui/mainwindow.h"
#include "ui/mapcanvas.h"
#include "ui/widgets.h"

namespace tv::ui {

namespace {

namespace T = advice_text;

constexpr QSize DefaultSize(440, 620);
constexpr int LeastWidth = 220;  // beside the game, rather than over it
constexpr int Gap = 8;           // between the game's window and this one
constexpr int Stripe = 4;        // the severity's colour at a line's left
constexpr int CheckSize = 16;    // a first step's tick box

QString Q(std::string_view s) { return ToQString(s); }

// A tick box as the style draws a check box, ticked or not.
QPixmap TickBox(const QWidget* w, bool ticked) {
    const qreal dpr = w->devicePixelRatioF();
    // Made in device pixels and then told its ratio, so the drawing below keeps to 16 by 16 units
    // yet stays sharp: at a ratio of 2 the pixmap is 32 by 32.
    QPixmap pixmap(QSize(CheckSize, CheckSize) * dpr);
    pixmap.setDevicePixelRatio(dpr);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    QStyleOptionButton option;
    option.initFrom(w);
    option.rect = QRect(0, 0, CheckSize, CheckSize);
    // Replaces the state initFrom took from the window, so its focus or hover does not show in the
    // box.
    option.state = QStyle::State_Enabled | (ticked ? QStyle::State_On : QStyle::State_Off);
    w->style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &option, &p, w);
    return pixmap;
}

QLabel* WrappedLabel(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    // Keeps a text with angle brackets or ampersands from being taken for rich text.
    label->setTextFormat(Qt::PlainText);
    return label;
}

// Takes each item out before deleting it, and goes into nested layouts first, because deleting a
// layout does not delete the widgets it arranges. The widgets are deleted at once, so no pointer
// to an old row may be used afterwards.
void Empty(QLayout* layout) {
    while (QLayoutItem* item = layout->takeAt(0)) {
        if (QLayout* inner = item->layout()) Empty(inner);
        delete item->widget();
        delete item;
    }
}

// Holds the advisor's window of a main window, makes it at its first use and
// keeps it following the game while it is shown; the squares of its pointed
// line go to the main window's map. A child of the main window, so the
// advisor's window goes with it.
class AdvisorKeeper : public QObject {
public:
    explicit AdvisorKeeper(MainWindow& main) : QObject(&main), main_(main) {
        // KeeperOf searches for this name; the two must stay the same.
        setObjectName(QStringLiteral("AdvisorKeeper"));
    }
    void Open(bool activate) {
        const bool first = !window_;
        if (first) {
            window_ = std::make_unique<AdvisorWindow>(main_.game());
            window_->SetMarker([this](const AdviceLine* line) {
                if (line)
                    main_.map()->setHighlight(line->Squares, ToQColor(ColourOf(line->Level)));
                else
                    main_.map()->setHighlight({}, QColor());
            });
        }
        // Filled before it is placed and shown. This also catches up on what was skipped while the
        // window was hidden.
        window_->Follow();
        // Placed at the first opening only, so that later ones leave it where the player has put
        // it.
        if (first) Place();
        // Set at every opening, since the attribute stays on the window: one opened quietly the
        // first time must still be able to take the focus later.
        window_->setAttribute(Qt::WA_ShowWithoutActivating, !activate);
        window_->show();
        if (activate) {
            window_->raise();
            window_->activateWindow();
        }
    }
    void Follow() {
        if (window_ && window_->isVisible()) window_->Follow();
    }
    AdvisorWindow* Window() const { return window_.get(); }

private:
    void Place() {
        const QScreen* screen = main_.screen();
        if (!screen) return;
        const MapCanvas* map = main_.map();
        const QRect mapArea(map->mapToGlobal(QPoint(0, 0)), map->size());
        // What the desktop adds around the game's window, taken as the measure for the advisor's
        // window too, which has no frame to measure before it is shown.
        const QSize decoration = main_.frameGeometry().size() - main_.size();
        const Arrangement a = ArrangeBeside(main_.frameGeometry(), mapArea, screen->availableGeometry(), DefaultSize,
                                            LeastWidth, decoration);
        // Moves the game only where ArrangeBeside had to make room; otherwise this is the position
        // it already has.
        main_.move(a.Game);
        // Narrower than it would like where the screen is small, rather than over the map.
        window_->setMinimumSize(window_->minimumSize().boundedTo(a.Advisor.size()));
        // Comes after the minimum is lowered, because resize would not go below it.
        window_->resize(a.Advisor.size());
        window_->move(a.Advisor.topLeft());
    }

    MainWindow& main_;
    std::unique_ptr<AdvisorWindow> window_;
};

AdvisorKeeper* KeeperOf(const MainWindow& main) {
    // The keeper class has no Q_OBJECT, so it is found as a plain QObject by name and then cast.
    // The cast is right only while no other direct child of the main window bears that name.
    auto* keeper = main.findChild<QObject*>(QStringLiteral("AdvisorKeeper"), Qt::FindDirectChildrenOnly);
    return static_cast<AdvisorKeeper*>(keeper);
}

}  // namespace

// ---------------------------------------------------------------- a line

AdviceRow::AdviceRow(const AdviceLine& line, QWidget* parent) : QFrame(parent), line_(line) {
    setObjectName(QStringLiteral("AdviceLine"));
    setFocusPolicy(Qt::StrongFocus);
    setAutoFillBackground(false);
    auto* column = new QVBoxLayout(this);
    // The left margin, 4 + 8 = 12, keeps the texts clear of the stripe that paintEvent draws.
    column->setContentsMargins(Stripe + 8, 5, 6, 5);
    column->setSpacing(2);
    QString text = Q(line.Text);
    if (line.Chance) text += QStringLiteral(" (") + Q(Tr(T::ChanceMark)) + QLatin1Char(')');
    QLabel* said = WrappedLabel(text, this);
    column->addWidget(said);
    if (!line.Remedy.empty()) {
        QLabel* remedy = WrappedLabel(Q(Tr(T::RemedyLead)) + Q(line.Remedy), this);
        QPalette pal = remedy->palette();
        pal.setColor(QPalette::WindowText, QColor(0x40, 0x40, 0x40));
        remedy->setPalette(pal);
        QFont font = remedy->font();
        font.setItalic(true);
        remedy->setFont(font);
        column->addWidget(remedy);
    }
    const QString severity = Q(Tr(T::SeverityNames[static_cast<size_t>(line.Level)]));
    // On the row itself the severity is told by colour alone, so the accessible name says it in
    // words.
    setAccessibleName(severity + QStringLiteral(": ") + text);
    setAccessibleDescription(line.Remedy.empty() ? QString() : Q(Tr(T::RemedyLead)) + Q(line.Remedy));
    setToolTip(severity);
}

// Signals real changes only. When the pointer leaves a row that has the focus, leaveEvent passes
// true again and nothing is sent, so the map's highlight does not flicker.
void AdviceRow::Point(bool on) {
    if (on == pointed_) return;
    pointed_ = on;
    update();
    emit pointed(on);
}

void AdviceRow::enterEvent(QEnterEvent*) {
    under_ = true;
    Point(true);
}
void AdviceRow::leaveEvent(QEvent*) {
    under_ = false;
    Point(focused_);
}
void AdviceRow::focusInEvent(QFocusEvent*) {
    focused_ = true;
    Point(true);
}
void AdviceRow::focusOutEvent(QFocusEvent*) {
    focused_ = false;
    Point(under_);
}
// The focus keeps the line pointed after the pointer has left it.
void AdviceRow::mousePressEvent(QMouseEvent*) { setFocus(Qt::MouseFocusReason); }

void AdviceRow::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QColor colour = ToQColor(ColourOf(line_.Level));
    if (pointed_) {
        QColor tint = colour;
        tint.setAlpha(40);
        p.fillRect(rect(), tint);
    }
    // Painted after the tint, so the stripe keeps its full colour.
    p.fillRect(QRect(0, 0, Stripe, height()), colour);
    p.fillRect(QRect(0, height() - 1, width(), 1), QColor(0xd8, 0xd8, 0xd8));
}

// ---------------------------------------------------------------- the window

AdvisorWindow::AdvisorWindow(const Game& game, QWidget* parent) : QWidget(parent, Qt::Window), game_(game) {
    setObjectName(QStringLiteral("Advisor"));
    setWindowTitle(Q(Tr(T::Title)));
    // Closing the game's window ends the program, this one open or not.
    setAttribute(Qt::WA_QuitOnClose, false);
    resize(DefaultSize);
    setMinimumSize(LeastWidth, 260);

    auto* layout = new QVBoxLayout(this);
    steps_ = new QGroupBox(Q(Tr(T::FirstStepsTitle)), this);
    steps_->setObjectName(QStringLiteral("FirstSteps"));
    stepList_ = new QVBoxLayout(steps_);
    stepList_->setSpacing(4);
    layout->addWidget(steps_);

    heading_ = new QLabel(Q(Tr(T::ForecastTitle)), this);
    QFont bold = heading_->font();
    bold.setBold(true);
    heading_->setFont(bold);
    layout->addWidget(heading_);
    summary_ = WrappedLabel(QString(), this);
    summary_->setObjectName(QStringLiteral("AdviceSummary"));
    layout->addWidget(summary_);

    scroll_ = new QScrollArea(this);
    scroll_->setWidgetResizable(true);
    scroll_->setFrameShape(QFrame::StyledPanel);
    auto* lines = new QWidget(scroll_);
    lines->setObjectName(QStringLiteral("AdviceLines"));
    lines->setBackgroundRole(QPalette::Base);
    lines->setAutoFillBackground(true);
    lineList_ = new QVBoxLayout(lines);
    lineList_->setContentsMargins(0, 0, 0, 0);
    lineList_->setSpacing(0);
    scroll_->setWidget(lines);
    layout->addWidget(scroll_, 1);
    // Last, because following the zoom starts from the size and least size set above. At a step of
    // 150 the window would become 660 by 930, as far as the screen has room.
    TakeAsAddedWindow(this);
}

void AdvisorWindow::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() != QEvent::LanguageChange) return;
    setWindowTitle(Q(Tr(T::Title)));
    steps_->setTitle(Q(Tr(T::FirstStepsTitle)));
    heading_->setText(Q(Tr(T::ForecastTitle)));
    // Forces a rebuild even if the advice compares equal: words such as the severity names and the
    // remedy's lead are looked up only when the rows are made.
    drawn_ = false;
    Follow();
}

void AdvisorWindow::Follow() {
    Advice now = Advise(game_);
    // Equal advice leaves the rows alone, and with them the focus and the pointed line; this runs
    // after every rendering of the game.
    if (drawn_ && now == shown_) return;
    shown_ = std::move(now);
    drawn_ = true;
    ShowSteps();
    ShowLines();
    // The rows are new objects now, so the highlight of a line that is gone has to be taken off
    // the map.
    Mark();
}

void AdvisorWindow::ShowSteps() {
    Empty(stepList_);
    steps_->setVisible(shown_.ShowFirstSteps);
    for (const FirstStep& step : shown_.FirstSteps) {
        auto* row = new QHBoxLayout;
        auto* box = new QLabel(steps_);
        box->setPixmap(TickBox(this, step.Done));
        box->setAlignment(Qt::AlignTop);
        box->setAccessibleName(Q(Tr(step.Done ? T::StepDone : T::StepToDo)));
        QLabel* text = WrappedLabel(Q(step.Text), steps_);
        text->setObjectName(step.Done ? QStringLiteral("StepDone") : QStringLiteral("StepToDo"));
        text->setAccessibleDescription(Q(Tr(step.Done ? T::StepDone : T::StepToDo)));
        if (step.Done) {
            QPalette pal = text->palette();
            pal.setColor(QPalette::WindowText, QColor(0x50, 0x50, 0x50));
            text->setPalette(pal);
        }
        row->addWidget(box);
        row->addWidget(text, 1);
        stepList_->addLayout(row);
    }
}

void AdvisorWindow::ShowLines() {
    // Read before the rows are removed, as an emptied list may pull the bar back to the top.
    const int scrolled = scroll_->verticalScrollBar()->value();
    Empty(lineList_);
    summary_->setText(Q(shown_.Summary));
    summary_->setVisible(!shown_.Summary.empty());
    for (const AdviceLine& line : shown_.Lines) {
        auto* row = new AdviceRow(line, scroll_->widget());
        // The signal's value is not needed: Mark looks at all the rows again, since one may be
        // focused while another is under the pointer.
        connect(row, &AdviceRow::pointed, this, [this] { Mark(); });
        lineList_->addWidget(row);
    }
    lineList_->addStretch(1);
    scroll_->widget()->layout()->activate();
    // Set after the layout has taken in the new rows; a position beyond the bar's range is cut to
    // its end.
    scroll_->verticalScrollBar()->setValue(scrolled);
}

std::vector<AdviceRow*> AdvisorWindow::rows() const {
    std::vector<AdviceRow*> rows;
    // The stretch at the end of the list has no widget; the cast gives null for it and it is
    // passed over.
    for (int i = 0; i < lineList_->count(); ++i)
        if (auto* row = qobject_cast<AdviceRow*>(lineList_->itemAt(i)->widget())) rows.push_back(row);
    return rows;
}

std::vector<QLabel*> AdvisorWindow::stepLabels() const {
    std::vector<QLabel*> labels;
    // Tick boxes are labels too, told apart by their pixmap.
    for (QLabel* label : steps_->findChildren<QLabel*>())
        if (label->pixmap().isNull()) labels.push_back(label);
    return labels;
}

// The line under the pointer, else the one the keys are on, marks its squares.
void AdvisorWindow::Mark() {
    if (!mark_) return;
    const AdviceLine* marked = nullptr;
    // The first pointed row is taken, and a later one replaces it only if it is under the pointer.
    // With row 2 focused and the pointer on row 5, row 5 wins.
    for (AdviceRow* row : rows())
        if (row->Pointed() && (!marked || row->underMouse())) marked = &row->Line();
    mark_(isVisible() ? marked : nullptr);
}

void AdvisorWindow::hideEvent(QHideEvent*) {
    // Called directly rather than through Mark, since a row may still count as pointed while the
    // window hides.
    if (mark_) mark_(nullptr);
}

// Tries four places in turn: right of the game, left of it, right of it after moving the game
// aside, and last over the game's window but beside its map. Positions are those of the outer
// frame, as move expects, while sizes leave the frame out, as resize expects.
Arrangement ArrangeBeside(const QRect& frame, const QRect& map, const QRect& screen, QSize size, int least,
                          QSize decoration) {
    // The area the window's frame takes, and the size inside it.
    const auto inside = [&](int left, int top, int width, int height) {
        return QRect(left, top, width - decoration.width(), height - decoration.height());
    };
    const int width = size.width() + decoration.width();
    // Capped at the screen's height, which also keeps the lower bound of the clamp below from
    // passing its upper one.
    const int height = std::min(size.height() + decoration.height(), screen.height());
    const int top = std::clamp(frame.top(), screen.top(), screen.bottom() + 1 - height);
    const QPoint stays = frame.topLeft();
    // QRect's right edge is its last pixel. With the frame ending at 899 and a width of 442, the
    // window takes 908 to 1349, leaving 900 to 907 free.
    if (frame.right() + Gap + width <= screen.right())
        return {inside(frame.right() + 1 + Gap, top, width, height), stays};
    if (frame.left() - Gap - width >= screen.left())
        return {inside(frame.left() - Gap - width, top, width, height), stays};
    const int room = screen.width() - frame.width() - Gap;  // beside a game moved to the screen's edge
    if (room >= least + decoration.width()) {
        const int narrower = std::min(width, room);
        // On a screen 1400 wide, a game 800 wide at 300 leaves no side free for 442. It moves to
        // 1400 - 442 - 8 - 800 = 150, and the advisor starts at 958.
        const int gameLeft = screen.right() + 1 - narrower - Gap - frame.width();
        return {inside(gameLeft + frame.width() + Gap, top, narrower, height), QPoint(gameLeft, frame.top())};
    }
    // The least width is not kept here, which is why Place lowers the window's minimum. A map
    // ending at 600 on a screen 1024 wide leaves 1023 - 600 - 8 = 415, so the window starts at
    // 609.
    const int rightRoom = screen.right() - map.right() - Gap;
    const int leftRoom = map.left() - Gap - screen.left();
    if (rightRoom >= leftRoom) {
        const int narrower = std::min(width, rightRoom);
        return {inside(screen.right() + 1 - narrower, top, narrower, height), stays};
    }
    return {inside(screen.left(), top, std::min(width, leftRoom), height), stays};
}

void OfferAdvisor(MainWindow& main) {
    auto* keeper = new AdvisorKeeper(main);
    main.SetExtraCommand(Extra::Advisor, [keeper] { keeper->Open(true); });
    // The keeper is the connection's context, so the connection ends with it.
    QObject::connect(&main, &MainWindow::rendered, keeper, [keeper] { keeper->Follow(); });
}

AdvisorWindow* AdvisorWindowOf(const MainWindow& main) {
    const AdvisorKeeper* keeper = KeeperOf(main);
    // Null both before OfferAdvisor and until the window is first opened.
    return keeper ? keeper->Window() : nullptr;
}

void ShowFirstStepsOnce(MainWindow& main) {
    if (main.settings().FirstStepsShown) return;
    // Opened without activation, so the keyboard stays with the game.
    if (AdvisorKeeper* keeper = KeeperOf(main)) keeper->Open(false);
    // Noted even where no keeper was found, so a call made before OfferAdvisor would use up the
    // one showing.
    main.ChangeSettings([](Settings& s) { s.FirstStepsShown = true; });
}

}  // namespace tv::ui
