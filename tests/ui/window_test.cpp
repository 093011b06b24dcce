// The window as the player sees it: built from the layout table, showing the
// screen model after every event, and handing every event to the game.
#include <QAbstractButton>
#include <QAccessible>
#include <QAction>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTimer>
#include <set>

#include "rules/catalogue.h"
#include "screen/controlnames.h"
#include "rules/help.h"
#include "screen/layout.h"
#include "ui/mapcanvas.h"
#include "ui/pictures.h"
#include "ui/widgets.h"
#include "ui/window_fixture.h"

namespace tv::ui::test {
namespace {

using C = ControlId;

// The view's length is passed along, so nothing depends on a terminating zero. The result is the
// object name by which the tests find a control's widget or menu action.
QString Name(ControlId c) { return QString::fromUtf8(ControlName(c).data(), qsizetype(ControlName(c).size())); }
// These kinds have no widget of their own in the client area, so the geometry test passes them
// over; menu entries are checked through menuAction instead.
bool IsMenuKind(Kind k) {
    return k == Kind::Window || k == Kind::MenuBar || k == Kind::MenuItem || k == Kind::Separator;
}

// Reads the caption from the widget rather than from the model. A widget of another class, such as
// a picture or a memo, gives an empty string, which callers take as "nothing to measure". Doubled
// ampersands come back as the widget holds them.
QString Caption(QWidget* w) {
    if (auto* label = qobject_cast<QLabel*>(w)) return label->text();
    if (auto* button = qobject_cast<QAbstractButton*>(w)) return button->text();
    if (auto* box = qobject_cast<QGroupBox*>(w)) return box->title();
    return {};
}

// Pixels of `image` in `area` that differ from `colour`.
int PixelsOtherThan(const QImage& image, const QRect& area, QRgb colour) {
    int n = 0;
    // QRect's bottom and right are the last row and column inside it, hence the inclusive bounds:
    // a rectangle at 31 of width 1 has left and right both 31 and covers one column.
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) n += image.pixel(x, y) != colour;
    return n;
}

// The grid lines at 0, 31, ..., 465 both ways, each pixel on them silver.
int GridPixelsNotSilver(const QImage& map) {
    int n = 0;
    // There is one line more than there are squares, since the last square is closed by a line
    // too: 15 squares at a pitch of 31 put the last line at 465. A wrong pixel where two lines
    // cross counts twice, which does not matter to callers that expect 0.
    for (int i = 0; i <= MapSize; ++i) {
        n += PixelsOtherThan(map, QRect(i * CellPitch, 0, 1, MapPixels), GridSilver);
        n += PixelsOtherThan(map, QRect(0, i * CellPitch, MapPixels, 1), GridSilver);
    }
    return n;
}

// Renders the map widget off screen. RGB32 gives the image the format of the expected pictures,
// because QImage's == also compares formats. The trailing underscore keeps the name apart from the
// constant MapPixels.
QImage MapPixels_(MainWindow& w) { return w.map()->grab().toImage().convertToFormat(QImage::Format_RGB32); }

// ---- the window is the layout table

TEST_F(WindowTest, EveryControlIsAWidgetOfItsKindWhereTheLayoutPutsIt) {
    for (const LayoutEntry& e : Layout) {
        if (IsMenuKind(e.K)) continue;
        SCOPED_TRACE(ControlName(e.Id));
        // The search goes through all descendants, so a second widget of the same name anywhere in
        // the window fails here. The assertion must stop the test before front() is called on an
        // empty list.
        const QList<QWidget*> found = window->findChildren<QWidget*>(Name(e.Id));
        ASSERT_EQ(found.size(), 1) << "one widget per name";
        QWidget* w = found.front();
        EXPECT_EQ(w, W(e.Id));
        // Controls placed directly on the form live in the central widget, below the menu bar; the
        // others must be children of their own panel's or box's widget, or hiding and disabling
        // the parent would not carry over to them.
        const QWidget* parent = e.Parent == C::FTervaniy ? window->centralWidget() : W(e.Parent);
        EXPECT_EQ(w->parentWidget(), parent);
        // The table counts Left and Top from the inside of the parent's edge, while Qt's geometry
        // counts from its outer corner, so the edge is added back. The form has no edge to add.
        const Point origin = e.Parent == C::FTervaniy ? Point{} : ClientOrigin(LayoutOf(e.Parent));
        EXPECT_EQ(w->geometry(), QRect(origin.X + e.Left, origin.Y + e.Top, e.Width, e.Height));
        switch (e.K) {
            case Kind::Panel: EXPECT_TRUE(qobject_cast<QFrame*>(w)); break;
            // Pictures come in two classes: the map is drawn by a MapCanvas, the other images by a
            // PictureBox.
            case Kind::Image: EXPECT_TRUE(qobject_cast<PictureBox*>(w) || qobject_cast<MapCanvas*>(w)); break;
            case Kind::Label:
            case Kind::FramedText: EXPECT_TRUE(qobject_cast<QLabel*>(w)); break;
            case Kind::GroupBox: EXPECT_TRUE(qobject_cast<QGroupBox*>(w)); break;
            case Kind::Button:
            case Kind::PictureButton: EXPECT_TRUE(qobject_cast<QPushButton*>(w)); break;
            case Kind::Memo: EXPECT_TRUE(qobject_cast<QPlainTextEdit*>(w)); break;
            // The menu kinds were skipped above, so a kind arriving here is one this switch has no
            // widget class for.
            default: ADD_FAILURE() << "unexpected kind";
        }
        // QFont reports a pixel size of -1 when its size was set in points, so this also holds the
        // fonts to pixel sizes, independent of the screen's resolution.
        EXPECT_EQ(w->font().pixelSize(), e.L.FontPx);
        EXPECT_EQ(w->font().bold(), e.L.Bold);
        EXPECT_EQ(w->toolTip(), QString::fromUtf8(e.Popup));
        // Without tracking, Qt reports moves only while a button is held down, and the hints that
        // follow the bare pointer would stay silent.
        EXPECT_TRUE(w->hasMouseTracking());
    }
}

// A panel with a thin border places its children inside its sunken edge:
// the map and the stock pictures land on these window pixels.
TEST_F(WindowTest, BorderedPanelsPlaceTheirChildrenInsideTheEdge) {
    QWidget* central = window->centralWidget();
    // mapTo adds up the offsets of all the parents in between, so one wrong edge anywhere in the
    // chain shows here. The map comes to 243, 43.
    EXPECT_EQ(W(C::imPole)->mapTo(central, QPoint()), QPoint(2 + 240 + 1, 2 + 40 + 1));
    EXPECT_EQ(W(C::imFood)->mapTo(central, QPoint()), QPoint(2 + 4 + 2 + 16, 2 + 4 + 2));
    EXPECT_EQ(W(C::BPlus)->mapTo(W(C::GB1), QPoint()), QPoint(2 + 2 + 216, 72 + 2 + 34));
}

TEST_F(WindowTest, TheWindowHasAFixedClientAreaAndNoMaximiseButton) {
    EXPECT_EQ(window->centralWidget()->size(), QSize(792, 554));
    // Equal minimum and maximum sizes are what keep the player from resizing the window.
    EXPECT_EQ(window->minimumSize(), window->maximumSize());
    // The menu's height depends on the style and font, so it is measured; the client area keeps
    // its full 554 rows and the menu comes on top of them.
    EXPECT_EQ(window->size(), QSize(792, 554 + window->menuWidget()->height()));
    EXPECT_EQ(window->menuWidget()->geometry().bottom() + 1, window->centralWidget()->geometry().top());
    EXPECT_FALSE(window->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(window->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Тервания v2.2"));
    // On some platforms Qt appends the display name to a window title that does not already end
    // with it. With both equal the title is shown once.
    EXPECT_EQ(QApplication::applicationDisplayName(), QStringLiteral("Тервания v2.2"));
}

TEST_F(WindowTest, TheMenuHoldsTheGameCommandsAndHelp) {
    const std::pair<C, const char*> items[] = {{C::N1, "Игра"},         {C::MNew, "Новая"},  {C::MOpen, "Открыть"},
                                               {C::MSave, "Сохранить"}, {C::MExit, "Выход"}, {C::NHelp, "Помощь"}};
    for (const auto& [id, text] : items) {
        ASSERT_TRUE(window->menuAction(id)) << ControlName(id);
        EXPECT_EQ(window->menuAction(id)->text(), QString::fromUtf8(text));
        EXPECT_EQ(window->menuAction(id)->objectName(), Name(id));
    }
    // A separator carries no caption to compare, so it is checked apart from the table above.
    EXPECT_TRUE(window->menuAction(C::N4)->isSeparator());
}

// The added commands take their places around the design's, which keep
// their order: the bar reads "Игра", "Вид", "Помощь", and the game menu
// gains its recent games and kept settlements after "Открыть".
TEST_F(WindowTest, AddedCommandsTakeTheirPlacesAroundTheDesignedOnes) {
    // The helper joins the captions with "|" and writes a separator as "--", so each comparison
    // below checks captions, order and grouping at once.
    const auto texts = MenuTexts;
    EXPECT_EQ(texts(window->menuBar()->actions()), QStringLiteral("Игра|Правка|Вид|Помощь"));
    EXPECT_EQ(texts(window->extraMenu(Extra::Edit)->actions()), QStringLiteral("Отменить|Вернуть"));
    EXPECT_EQ(texts(window->menuAction(C::N1)->menu()->actions()),
              QStringLiteral("Новая|Открыть|Недавние игры|Продолжить|Сохраненные поселения…|Сохранить|Завершить правление|Десятка лучших|--|Выход"));
    EXPECT_EQ(texts(window->extraMenu(Extra::View)->actions()),
              QStringLiteral("Летопись|Советник|Подсветка мест для стройки|--|Крупнее|Мельче|Обычный размер|--|Язык"));
    EXPECT_EQ(texts(window->extraMenu(Extra::Language)->actions()), QStringLiteral("Русский|English"));
    // On many keyboards the plus sign is the shifted equals key, so Ctrl with the unshifted key
    // must zoom in as well. The lists are compared in order.
    EXPECT_EQ(window->extraAction(Extra::ZoomIn)->shortcuts(),
              (QList<QKeySequence>{QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal)}));
    EXPECT_EQ(window->extraAction(Extra::Chronicle)->shortcut(), QKeySequence(Qt::Key_F2));
    EXPECT_EQ(window->extraAction(Extra::Advisor)->shortcut(), QKeySequence(Qt::Key_F3));
    EXPECT_TRUE(window->extraAction(Extra::PlacementMarks)->isCheckable());
    EXPECT_FALSE(window->extraAction(Extra::Advisor)->isCheckable());

    // A command is offered once the window can carry it out, and runs then.
    QAction* chronicle = window->extraAction(Extra::Chronicle);
    int runs = 0;
    window->SetExtraCommand(Extra::Chronicle, [&] { ++runs; });
    EXPECT_TRUE(chronicle->isEnabled());
    chronicle->trigger();
    EXPECT_EQ(runs, 1);
    // An empty function withdraws the command and greys it out again. It also replaces the lambda,
    // which refers to the local counter.
    window->SetExtraCommand(Extra::Chronicle, {});
    EXPECT_FALSE(chronicle->isEnabled());
}

// At every zoom step: the fixed captions, the year at start-up, the longest hints.
TEST_F(WindowTest, CaptionsFitTheirControls) {
    for (const int step : ZoomSteps) {
        SCOPED_TRACE(step);
        window->SetZoom(step);
        for (const LayoutEntry& e : Layout) {
            QWidget* w = W(e.Id);
            // Menu entries have no widget, and an empty caption would fit anywhere.
            if (!w || Caption(w).isEmpty()) continue;
            SCOPED_TRACE(ControlName(e.Id));
            const int text = w->fontMetrics().horizontalAdvance(Caption(w));
            if (auto* button = qobject_cast<QPushButton*>(w)) {
                // An icon takes its own width and a gap of 4 beside the text. With a 16-pixel icon
                // the button needs 16 + 4 + 8 = 28 pixels beyond its text; without one, 8. These
                // margins stay the same at every step.
                const int glyph = button->icon().isNull() ? 0 : button->iconSize().width() + 4;
                EXPECT_LE(text + glyph + 8, w->width());
                EXPECT_LE(w->fontMetrics().height() + 4, w->height());
            } else if (qobject_cast<QLabel*>(w)) {
                // A label's frame takes room from its text, so the text is measured against the
                // inside of the frame.
                EXPECT_LE(text, w->contentsRect().width());
            }
        }
        auto* year = static_cast<QLabel*>(W(C::LGod));
        EXPECT_LE(year->fontMetrics().horizontalAdvance(year->text()), year->width());
    }
    // The hints need a running game: before one starts the panels are disabled, and a move over
    // their pictures reaches the control beneath instead.
    Menu(C::MNew);
    auto* hint = static_cast<QLabel*>(W(C::LText));
    for (const int step : ZoomSteps) {
        window->SetZoom(step);
        for (C c : {C::LBomj, C::LRodilos, C::imRabpos}) {
            // The move comes after the zoom, so the hint is measured in the font of the current
            // step.
            Move(c);
            EXPECT_LE(hint->fontMetrics().horizontalAdvance(hint->text()), hint->contentsRect().width())
                << ControlName(c) << " at " << step << " %";
        }
    }
}

TEST_F(WindowTest, PicturesAndCaptionsAreNamedForScreenReaders) {
    EXPECT_EQ(W(C::imPole)->accessibleName(), QStringLiteral("Карта"));
    EXPECT_EQ(W(C::imHoom)->accessibleName(), QStringLiteral("Дом"));
    EXPECT_EQ(W(C::imGorcentr)->accessibleName(), QStringLiteral("Городской центр"));
    EXPECT_EQ(W(C::imSol)->accessibleName(), QStringLiteral("Солнце"));
    EXPECT_EQ(W(C::imFood)->accessibleName(), QStringLiteral("Еда"));
    for (const LayoutEntry& e : Layout) {
        if (e.K != Kind::Image) continue;
        EXPECT_FALSE(W(e.Id)->accessibleName().isEmpty()) << ControlName(e.Id);
    }
    // This asks the accessibility interface, as a screen reader does, and so checks the name that
    // is really announced rather than a property of the widget.
    QAccessibleInterface* year = QAccessible::queryAccessibleInterface(W(C::BHod));
    ASSERT_TRUE(year);
    EXPECT_EQ(year->text(QAccessible::Name), QStringLiteral("=ХОД="));
}

// ---- start-up

TEST_F(WindowTest, StartsWithTheBareGridAndTheGameControlsDisabled) {
    const QImage map = MapPixels_(*window);
    // The size is settled first, because the pixel loops below would otherwise read outside the
    // image.
    ASSERT_EQ(map.size(), QSize(MapPixels, MapPixels));
    EXPECT_EQ(GridPixelsNotSilver(map), 0);
    for (int x = 0; x < MapSize; ++x)
        for (int y = 0; y < MapSize; ++y)
            ASSERT_EQ(PixelsOtherThan(map, SquareRect(x, y), FieldGreen), 0) << x << "," << y;

    // isEnabled is also false when a parent is disabled, so this tells what the player can use,
    // not which control was switched off itself.
    for (C c : {C::Panel1, C::Panel2, C::Panel3, C::Panel4, C::imPole, C::BHod})
        EXPECT_FALSE(W(c)->isEnabled()) << ControlName(c);
    // isHidden reports the widget's own state, whatever its parents do; isVisible would also be
    // false for a shown child of a hidden panel.
    for (C c : {C::GB1, C::Panel7, C::Panel9, C::PHelp, C::PanImage}) EXPECT_TRUE(W(c)->isHidden()) << ControlName(c);
    EXPECT_TRUE(W(C::imsol1)->isHidden() || !W(C::imsol1)->isVisible());
    EXPECT_EQ(static_cast<QLabel*>(W(C::LGod))->text(), QStringLiteral("Тервания 2"));
    EXPECT_TRUE(static_cast<QPlainTextEdit*>(W(C::MText))->toPlainText().isEmpty());
}

TEST_F(WindowTest, TheSunsRunThroughTheirFramesFromStartUp) {
    auto* fast = static_cast<PictureBox*>(W(C::imSol));
    auto* slow = static_cast<PictureBox*>(W(C::imSol_2));
    std::set<QString> fastSeen, slowSeen;
    // The condition also collects: each poll notes the frames on show. In the 800 ms the fast sun
    // needs for four frames at 200 ms each, the slow one at 400 ms changes about twice, so two of
    // its frames are enough.
    const bool cycled = WaitFor([&] {
        fastSeen.insert(fast->picture());
        slowSeen.insert(slow->picture());
        return fastSeen.size() == 4 && slowSeen.size() >= 2;
    });
    EXPECT_TRUE(cycled) << fastSeen.size() << " fast frames, " << slowSeen.size() << " slow frames";
    // Timers fire from the event loop, which does not run between these lines, so the widgets and
    // the model cannot drift apart during the comparison.
    EXPECT_EQ(fast->picture(), QString::fromUtf8(SunFrames[g().Scr.SunFrame[0]]));
    EXPECT_EQ(slow->picture(), QString::fromUtf8(SunFrames[g().Scr.SunFrame[1]]));
    const auto* timer = window->findChild<QTimer*>(QStringLiteral("TimerSol"));
    ASSERT_TRUE(timer);
    EXPECT_EQ(timer->interval(), 200);
    EXPECT_EQ(window->findChild<QTimer*>(QStringLiteral("TimerSol_2"))->interval(), 400);
}

// ---- the window shows the screen model

TEST_F(WindowTest, ANewGameEnablesThePanelsAndPaintsEverySquare) {
    Menu(C::MNew);
    for (C c : {C::Panel1, C::Panel2, C::Panel3, C::Panel4, C::imPole, C::BHod})
        EXPECT_TRUE(W(c)->isEnabled()) << ControlName(c);

    const QImage map = MapPixels_(*window);
    EXPECT_EQ(GridPixelsNotSilver(map), 0) << "pictures never cover the grid";
    for (int x = 0; x < MapSize; ++x)
        for (int y = 0; y < MapSize; ++y) {
            const int type = g().S.Map[x][y].Type;
            QImage expected(SquarePixels, SquarePixels, QImage::Format_RGB32);
            expected.fill(FieldGreen);
            // The painter is a temporary that ends with this statement, so the drawing is complete
            // before the image is compared. The green fill beneath shows through wherever the
            // picture is transparent.
            QPainter(&expected).drawImage(0, 0, Picture(QString::fromUtf8(CellPicture[type]), expected.size(), 1.0));
            const QImage square = map.copy(SquareRect(x, y));
            ASSERT_EQ(square, expected) << "square " << x << "," << y << " shows the picture of type " << type;
            // If a picture were missing, both images could be plain green and still agree. This
            // check rules that out, and so demands a visible picture for free land as well.
            ASSERT_GT(PixelsOtherThan(map, SquareRect(x, y), FieldGreen), 0)
                << "square " << x << "," << y << " is bare";
        }
}

TEST_F(WindowTest, EveryCaptionVisibilityAndEnabledStateFollowsTheModel) {
    Menu(C::MNew);
    Menu(C::NHelp);
    Screen& s = g().Scr;
    s[C::LPahar].Color = clSilver;  // as the census filters recolour themselves
    // The ampersand is there on purpose: Qt can take a single one in a caption as the mark of a
    // shortcut key.
    SetText(s, C::LChel, "changed & shown");
    Show(s, C::MSave, false);
    Move(C::LSchet);  // any event renders
    for (const LayoutEntry& e : Layout) {
        SCOPED_TRACE(ControlName(e.Id));
        const ControlState& st = s[e.Id];
        // An entry is either a menu action or a widget; actions have no geometry or palette, so
        // they are finished here.
        if (QAction* action = window->menuAction(e.Id)) {
            EXPECT_EQ(action->isVisible(), st.Visible);
            if (st.Visible) {
                EXPECT_EQ(action->isEnabled(), st.Enabled);  // Qt disables what it hides
            }
            continue;
        }
        QWidget* w = W(e.Id);
        if (!w) continue;
        // The model keeps each control's own visibility, and isHidden is its counterpart: a shown
        // label in a hidden panel agrees with the model, where isVisible would not.
        EXPECT_EQ(w->isHidden(), !st.Visible);
        // This attribute marks a widget that was disabled itself. isEnabled would also be false
        // under a disabled parent and disagree with the model's per-control state.
        EXPECT_EQ(w->testAttribute(Qt::WA_ForceDisabled), !st.Enabled);
        const bool captioned = e.K == Kind::Label || e.K == Kind::FramedText || e.K == Kind::Button ||
                               e.K == Kind::PictureButton || e.K == Kind::GroupBox;
        if (captioned) {
            // Where a widget doubles an ampersand to have it shown literally, the pair is folded
            // back first: "changed && shown" then equals the model's "changed & shown".
            EXPECT_EQ(Caption(w).replace(QLatin1String("&&"), QLatin1String("&")), QString::fromStdString(st.Text));
        }
    }
    EXPECT_EQ(W(C::LPahar)->palette().color(QPalette::Window), QColor(192, 192, 192));
    // A child widget lets its parent show through unless it fills its own background, so the
    // palette colour alone would not be seen.
    EXPECT_TRUE(W(C::LPahar)->autoFillBackground());
    EXPECT_FALSE(W(C::PHelp)->isHidden());
}

TEST_F(WindowTest, TheHelpPanelOpensFromTheMenuAndClosesWithItsButton) {
    auto* help = static_cast<QPlainTextEdit*>(W(C::Memo1));
    EXPECT_EQ(help->toPlainText(), QString::fromStdString(HelpText()));
    EXPECT_TRUE(help->isReadOnly());

    Menu(C::NHelp);
    // Choosing the command a second time must leave the panel open; a toggle would fail here.
    Menu(C::NHelp);
    EXPECT_TRUE(W(C::PHelp)->isVisible());
    static_cast<QPushButton*>(W(C::BitBtn2))->click();
    EXPECT_FALSE(W(C::PHelp)->isVisible());
}

TEST_F(WindowTest, TheInformationMemoShowsItsLinesWithTheNewestInView) {
    for (int i = 0; i < 60; ++i) MemoAdd(g().Scr, "строка " + std::to_string(i));
    // MemoAdd changes the model alone; the move is the event that brings the lines into the
    // widget.
    Move(C::LSchet);
    auto* memo = static_cast<QPlainTextEdit*>(W(C::MText));
    // Each line is one text block, so a stray line break at the end would make 61.
    EXPECT_EQ(memo->document()->blockCount(), 60);
    EXPECT_EQ(memo->document()->lastBlock().text(), QStringLiteral("строка 59"));
    EXPECT_EQ(memo->verticalScrollBar()->value(), memo->verticalScrollBar()->maximum());
    // With nothing to scroll, the check above would pass as 0 equals 0. Sixty lines must overflow
    // the memo for it to mean anything.
    EXPECT_GT(memo->verticalScrollBar()->maximum(), 0);
}

// After every step of play the memo widget holds exactly the game's lines:
// lines added, replaced, and cleared with nothing after them (a year turn
// of a quiet year), which only a redraw of the cleared memo shows.
TEST_F(WindowTest, TheInformationMemoHoldsTheGamesLinesAfterEveryStep) {
    const auto shown = [&] {
        const QString text = static_cast<QPlainTextEdit*>(W(C::MText))->toPlainText();
        std::vector<std::string> lines;
        // Splitting an empty text yields one empty line, while an empty memo in the model has no
        // lines at all.
        if (!text.isEmpty())
            for (const QString& line : text.split(QLatin1Char('\n'))) lines.push_back(line.toStdString());
        return lines;
    };
    // The steps build on one another and must stay in order: the second choice replaces the first,
    // the cancelling needs a pending choice, and the added lines give the quiet year something to
    // clear.
    const struct {
        const char* Name;
        std::function<void()> Act;
    } steps[] = {
        {"a new game", [&] { Menu(C::MNew); }},
        {"a house chosen", [&] { Click(C::imHoom); }},
        {"a field chosen instead", [&] { Click(C::imPol); }},
        {"the choice cancelled", [&] { Click(C::imOtmena); }},
        {"lines of the game's own", [&] { MemoAdd(g().Scr, "первая"), MemoAdd(g().Scr, "вторая"), Move(C::LSchet); }},
        {"a quiet year", [&] { Click(C::BHod); }},
        {"another year", [&] { Click(C::BHod); }},
    };
    bool clearedToNothing = false;
    for (const auto& step : steps) {
        SCOPED_TRACE(step.Name);
        // Noted before the step, so that a memo which was already empty does not count as cleared.
        const bool had = !g().Scr.Memo.empty();
        step.Act();
        EXPECT_EQ(shown(), g().Scr.Memo);
        clearedToNothing |= had && g().Scr.Memo.empty();
    }
    // Guards the test itself: if the rules changed so that no step ended with an empty memo, the
    // case it is meant for would go untested.
    EXPECT_TRUE(clearedToNothing) << "some step clears the memo and writes nothing after";
}

// ---- mouse moves and clicks reach the game as the player makes them

TEST_F(WindowTest, AMoveOverAControlWithoutAHandlerLeavesTheHintLines) {
    Menu(C::MNew);
    Move(C::imHoom);
    const std::string houseHint = g().Scr[C::LText].Text;
    // A hint must be there first, or the checks that it stays unchanged would compare empty
    // strings.
    EXPECT_NE(houseHint.find("Дом"), std::string::npos);
    EXPECT_EQ(static_cast<QLabel*>(W(C::LText))->text(), QString::fromStdString(houseHint));

    Move(C::BPerepis);  // no handler; the panel beneath would clear the line
    EXPECT_EQ(g().Scr[C::LText].Text, houseHint);
    Move(C::LText2);
    EXPECT_EQ(g().Scr[C::LText].Text, houseHint);
    Move(C::Panel4);
    EXPECT_EQ(g().Scr[C::LText].Text, "");

    // A memo's text area speaks for the memo.
    Move(static_cast<QPlainTextEdit*>(W(C::MText))->viewport(), QPoint(5, 5));
    EXPECT_EQ(g().Scr[C::LText].Text, " Окно информации");
}

TEST_F(WindowTest, AMoveOverADisabledControlReachesTheLiveControlBeneathIt) {
    Move(C::LSchet);
    // The line has to hold something before the next move, otherwise its clearing could not be
    // told from nothing happening.
    ASSERT_NE(g().Scr[C::LText].Text, "");
    Move(C::imHoom);  // its panel waits for a game; the main panel's hint clears the line
    EXPECT_EQ(g().Scr[C::LText].Text, "");
}

TEST_F(WindowTest, AClickOnTheMapActsOnTheSquareUnderThePointer) {
    Menu(C::MNew);
    int tx = -1, ty = -1;
    // The search runs backwards from the far corner and stops at the first free square, whose tx
    // ends both loops. That keeps the target away from square 0, 0, where the pointer is left
    // below.
    for (int x = MapSize - 1; x >= 0 && tx < 0; --x)
        for (int y = MapSize - 1; y >= 0 && tx < 0; --y)
            if (g().S.Map[x][y].Type == ctEmpty) {
                tx = x;
                ty = y;
            }
    ASSERT_GE(tx, 0);
    Move(C::imPole, SquareRect(0, 0).center());  // the pointer was last seen elsewhere
    Click(C::imPol);                             // a field goes on any free square
    // Without a pending building the click on the map would not place anything, and the failure
    // would be blamed on the wrong step.
    ASSERT_TRUE(g().I.BuildPending);
    Click(C::imPole, SquareRect(tx, ty).center());
    EXPECT_EQ(g().S.Map[tx][ty].Type, ctField);
    EXPECT_EQ(window->map()->square(tx, ty), ctField);
    // The widget's whole text equals the model's last line, so the memo holds that one line and
    // nothing from the choice before it.
    EXPECT_EQ(static_cast<QPlainTextEdit*>(W(C::MText))->toPlainText(), QString::fromStdString(g().Scr.Memo.back()));
}

TEST_F(WindowTest, APressThatLeavesTheControlIsNoClick) {
    Menu(C::MNew);
    // The press lands on the picture and the release, sent to the same widget, lies at x = 40,
    // outside it. A complete click here would leave a building pending.
    Send(W(C::imHoom), QEvent::MouseButtonPress, {2, 2}, Qt::LeftButton, Qt::LeftButton);
    Send(W(C::imHoom), QEvent::MouseButtonRelease, {40, 2}, Qt::LeftButton, Qt::NoButton);
    EXPECT_FALSE(g().I.BuildPending);
}

// ---- what the game asks of the window

TEST_F(WindowTest, SavingAsksForAFileAndReportsInAMessageBox) {
    QTemporaryDir dir;
    const std::string path = (dir.path() + QStringLiteral("/game.tvn")).toStdString();
    Menu(C::MNew);
    // The scripted dialogs answer the file question with this path, so no real dialog opens.
    dialogs->files = {path};
    Menu(C::MSave);
    EXPECT_EQ(dialogs->asked, std::vector<FileRequest>{FileRequest::Save});
    ASSERT_EQ(dialogs->messages.size(), 1u);
    EXPECT_EQ(dialogs->messages[0], QStringLiteral("Игра удачно сохранена! :)"));
    // Looks at the bytes on disk, so a success message without a complete file does not pass.
    EXPECT_EQ(QFile(QString::fromStdString(path)).size(), 2525);
    // The window takes requests out of the model once it has served them; left there, they could
    // be served again at the next event.
    EXPECT_TRUE(g().Scr.Messages.empty());
    EXPECT_EQ(g().Scr.File, FileRequest::None);
}

TEST_F(WindowTest, OpeningAGameRepaintsTheMapAndRefusalsComeAsMessages) {
    QTemporaryDir dir;
    const std::string saved = (dir.path() + QStringLiteral("/a.tvn")).toStdString();
    Menu(C::MNew);
    dialogs->files = {saved};
    Menu(C::MSave);
    // Kept from before the other landscape replaces it, to compare with what loading brings back.
    const std::vector<int32_t> types = SquareTypes(g());

    dialogs->files = {std::nullopt};  // cancelled: nothing happens
    Menu(C::MOpen);
    // The one message is still that of the save.
    EXPECT_EQ(dialogs->messages.size(), 1u);

    dialogs->files = {dir.path().toStdString() + "/missing.tvn"};
    Menu(C::MOpen);
    ASSERT_EQ(dialogs->messages.size(), 2u);
    EXPECT_EQ(dialogs->messages[1], QStringLiteral("Файл не удается открыть! :("));

    Menu(C::MNew);  // another landscape
    dialogs->files = {saved};
    Menu(C::MOpen);
    EXPECT_EQ(dialogs->messages.size(), 2u) << "success says nothing";
    EXPECT_EQ(SquareTypes(g()), types);
    // The model alone could be right while the canvas shows the old landscape, so the canvas is
    // checked square by square as well.
    for (int x = 0; x < MapSize; ++x)
        for (int y = 0; y < MapSize; ++y) ASSERT_EQ(window->map()->square(x, y), g().S.Map[x][y].Type);
}

TEST_F(WindowTest, ExitClosesTheWindowWithoutAQuestion) {
    Click(C::imHoom);
    Menu(C::MExit);
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(dialogs->messages.empty());
}

}  // namespace
}  // namespace tv::ui::test
