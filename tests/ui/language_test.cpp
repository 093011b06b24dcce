// The window in another language: chosen from "Вид" → "Язык", it speaks at
// once in every caption, menu, hint and dialog, remembers the choice, and
// every English caption fits its control at the normal size, whose geometry
// never changes with the language.
#include <QAction>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>

#include "lang/tr.h"
#include "rules/catalogue.h"
#include "screen/commands.h"
#include "screen/controlnames.h"
#include "screen/layout.h"
#include "rules/buildings.h"
#include "rules/settlers.h"
#include "rules/stats.h"
#include "ui/advisorwindow.h"
#include "ui/app.h"
#include "ui/chroniclewindow.h"
#include "ui/mapcanvas.h"
#include "ui/window_fixture.h"

namespace tv::ui::test {
namespace {

using C = ControlId;

// What Qt's own file dialog calls its cancel button.
QString QtCancel() {
    QFileDialog dialog;
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    const auto* box = dialog.findChild<QDialogButtonBox*>();
    return box ? box->button(QDialogButtonBox::Cancel)->text() : QString();
}

class Language : public WindowTest {
protected:
    void Choose(tv::Language l) {
        for (const LanguageCommand& c : LanguageCommands)
            if (c.Chooses == l) window->extraAction(c.Command)->trigger();
    }
    QString Shown(C c) {
        QWidget* w = W(c);
        if (auto* label = qobject_cast<QLabel*>(w)) return label->text();
        if (auto* button = qobject_cast<QPushButton*>(w)) return button->text();
        if (auto* box = qobject_cast<QGroupBox*>(w)) return box->title();
        return {};
    }
};

TEST_F(Language, ChosenFromTheViewMenuTheWindowSpeaksItAtOnce) {
    QTemporaryDir folder;
    window = std::make_unique<MainWindow>(1u, std::make_unique<ScriptedDialogs>(),
                                          Preferences::InFile(folder.filePath(QStringLiteral("settings.conf"))));
    window->show();
    Menu(C::MNew);
    Click(C::imUkrepit);  // "У нас недостаточно ресурсов! :("
    const std::vector<std::string> memo = g().Scr.Memo;
    QStringList russian;
    for (int i = 0; i < ControlCount; ++i) russian << (W(C(i)) ? Shown(C(i)) : QString());
    EXPECT_TRUE(window->extraAction(Extra::Russian)->isChecked());

    Choose(tv::Language::English);
    EXPECT_TRUE(window->extraAction(Extra::English)->isChecked());
    EXPECT_FALSE(window->extraAction(Extra::Russian)->isChecked());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Tervania v2.2"));
    EXPECT_EQ(MenuTexts(window->menuBar()->actions()), QStringLiteral("Game|Edit|View|Help"));
    EXPECT_EQ(MenuTexts(window->extraMenu(Extra::Edit)->actions()), QStringLiteral("Undo|Redo"));
    EXPECT_EQ(MenuTexts(window->menuAction(C::N1)->menu()->actions()),
              QStringLiteral("New|Open|Recent Games|Continue|Saved Settlements…|Save|End the Reign|Top Ten|--|Exit"));
    EXPECT_EQ(MenuTexts(window->extraMenu(Extra::View)->actions()),
              QStringLiteral("Chronicle|Advisor|Highlight Building Sites|--|Zoom In|Zoom Out|Normal Size|--|Language"));
    // The languages keep their own names, so that either can be found again.
    EXPECT_EQ(MenuTexts(window->extraMenu(Extra::Language)->actions()), QStringLiteral("Русский|English"));
    EXPECT_EQ(window->menuAction(C::MSave)->toolTip(), QStringLiteral("Save (Ctrl+S)"));
    EXPECT_EQ(Shown(C::LGod), QStringLiteral("YEAR: 0"));
    EXPECT_EQ(Shown(C::BPereuchit), QStringLiteral("Retrain (500-20-10-5-1)"));
    EXPECT_EQ(W(C::Button1)->toolTip(), QStringLiteral("previous"));
    EXPECT_EQ(W(C::imHoom)->accessibleName(), QStringLiteral("House"));
    EXPECT_EQ(W(C::imHoom)->accessibleDescription(), QStringLiteral("Click to build: House (5000-300-80-80-3)"));
    EXPECT_TRUE(static_cast<QPlainTextEdit*>(W(C::Memo1))->toPlainText().contains(QStringLiteral("Good luck!")));
    EXPECT_EQ(QtCancel(), QStringLiteral("Cancel")) << "Qt's own dialogs speak English too";
    EXPECT_EQ(AppTitle(), QStringLiteral("Tervania v2.2"));
    // The memo keeps what it said; what comes next is in English.
    EXPECT_EQ(g().Scr.Memo, memo);
    Click(C::imUkrepit);
    EXPECT_EQ(g().Scr.Memo, std::vector<std::string>{"We don't have enough resources! :("});

    Choose(tv::Language::Russian);
    for (int i = 0; i < ControlCount; ++i) {
        if (!W(C(i))) continue;
        EXPECT_EQ(Shown(C(i)), russian[i]) << ControlName(C(i));
    }
    EXPECT_EQ(MenuTexts(window->menuBar()->actions()), QStringLiteral("Игра|Правка|Вид|Помощь"));
    EXPECT_EQ(QtCancel(), QStringLiteral("Отмена")) << "Qt's Russian translation (qt6-translations-l10n)";

    // Chosen, the language is kept for the next start; Russian until then.
    Choose(tv::Language::English);
    EXPECT_EQ(Preferences::InFile(folder.filePath(QStringLiteral("settings.conf")))->GameLanguage(),
              tv::Language::English);
}

// The windows beside the game follow the language at once, as the game's
// own window does.
TEST_F(Language, TheChronicleAndTheAdvisorFollowTheLanguageAtOnce) {
    Menu(C::MNew);
    Click(C::BHod);
    window->extraAction(Extra::Chronicle)->trigger();
    window->extraAction(Extra::Advisor)->trigger();
    ChronicleWindow* chronicle = ChronicleWindowOf(*window);
    AdvisorWindow* advisor = AdvisorWindowOf(*window);
    ASSERT_TRUE(chronicle && advisor);
    EXPECT_EQ(chronicle->tabs()->tabText(0), QStringLiteral("Жители"));

    Choose(tv::Language::English);
    EXPECT_EQ(chronicle->windowTitle(), QStringLiteral("Chronicle"));
    EXPECT_EQ(chronicle->exportButton()->text(), QStringLiteral("Export to CSV…"));
    QStringList tabs;
    for (int i = 0; i < chronicle->tabs()->count(); ++i) tabs << chronicle->tabs()->tabText(i);
    EXPECT_EQ(tabs.join(QLatin1Char('|')), QStringLiteral("People|Births and Deaths|Stocks|Score|Buildings"));
    EXPECT_EQ(advisor->windowTitle(), QStringLiteral("Advisor"));
    const QString shown = advisor->findChild<QLabel*>(QStringLiteral("AdviceSummary"))->text() +
                          advisor->findChild<QGroupBox*>(QStringLiteral("FirstSteps"))->title();
    for (const QChar ch : shown) EXPECT_FALSE(ch.script() == QChar::Script_Cyrillic) << shown.toStdString();

    Choose(tv::Language::Russian);
    EXPECT_EQ(chronicle->tabs()->tabText(1), QStringLiteral("Рождения и смерти"));
    EXPECT_EQ(advisor->findChild<QGroupBox*>(QStringLiteral("FirstSteps"))->title(), QStringLiteral("Первые шаги"));
}

// Whether `text` fits the control `c` as the window shows it at the normal
// size: a label after its caption has been set a little tighter, a button
// beside its glyph, a group box after its caption's indent.
::testing::AssertionResult Fits(QWidget* w, const LayoutEntry& e, const QString& text) {
    if (text.isEmpty()) return ::testing::AssertionSuccess();
    int room = 0, needs = 0;
    if (auto* label = qobject_cast<QLabel*>(w)) {
        room = label->contentsRect().width();
        needs = QFontMetrics(label->font()).horizontalAdvance(label->text());
    } else if (auto* button = qobject_cast<QPushButton*>(w)) {
        const int glyph = button->icon().isNull() ? 0 : button->iconSize().width() + 4;
        room = button->width() - glyph - 4;
        needs = QFontMetrics(button->font()).horizontalAdvance(text);
    } else if (auto* box = qobject_cast<QGroupBox*>(w)) {
        room = box->width() - 2 * 8;
        needs = QFontMetrics(box->font()).horizontalAdvance(text);
    } else {
        return ::testing::AssertionSuccess();
    }
    if (needs <= room) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << ControlName(e.Id) << ": \"" << text.toStdString() << "\" needs " << needs
                                         << " pixels, the control has " << room;
}

// Every caption the English window shows fits its control: the fixed ones,
// the figures of a settlement, the census, the building dialog of every
// type, the choice of a trade, and the hint line for every control and
// every kind of square.
TEST_F(Language, EveryEnglishCaptionFitsItsControlAtTheNormalSize) {
    Choose(tv::Language::English);
    std::vector<std::string> tooWide;
    const auto look = [&] {
        for (const LayoutEntry& e : Layout) {
            QWidget* w = W(e.Id);
            if (!w) continue;
            QString text;
            if (auto* box = qobject_cast<QGroupBox*>(w)) text = box->title();
            if (auto* button = qobject_cast<QPushButton*>(w)) text = button->text();
            if (auto* label = qobject_cast<QLabel*>(w)) text = label->text();
            if (auto r = Fits(w, e, text); !r) tooWide.push_back(r.message());
        }
    };
    Menu(C::MNew);
    // Every kind of square, one a square, and large figures everywhere.
    Game& game = g();
    for (int x = 0; x < MapSize; ++x)
        for (int y = 0; y < MapSize; ++y) game.S.Map[x][y] = {ctEmpty, 0, game.S.Map[x][y].PixelX, game.S.Map[x][y].PixelY};
    for (int32_t type = 0; type < CellTypeCount; ++type) {
        game.S.C.SelCellX = type % MapSize;
        game.S.C.SelCellY = type / MapSize;
        if (!IsBuildingType(type)) {
            game.S.Map[type % MapSize][type / MapSize].Type = type;
            continue;
        }
        AddBuilding(game, type == ctCemetery ? CemeteryRecord : type == ctHut ? HutRecord(99) : StartRecord(type));
        game.S.Buildings[game.S.BuildingCount - 1].Lifetime = 999;
    }
    for (int r = 0; r < ResourceCount; ++r) game.S.C.Stock(r) = 1234567;
    game.S.C.Year = 1999;
    game.S.C.Score = -1234567;
    for (int i = 0; i < 900; ++i) AddSettler(game);  // a hundred of every trade
    for (int32_t i = 0; i < game.S.C.Population; ++i) game.S.Settlers[i].Profession = prPloughman + i % TradeCount;
    RecountBuildings(game.S);
    RecountProfessions(game.S);
    RecountPopulation(game.S);
    RefreshStatusPanel(game);
    for (int32_t type = 0; type < CellTypeCount; ++type) {
        const QPoint square = SquareRect(type % MapSize, type / MapSize).center();
        window->Handle(C::imPole, EventKind::MouseMove, square);
        look();  // the hint lines over it
        window->Handle(C::imPole, EventKind::Click);
        look();  // the building dialog, where it opens
        window->Handle(C::BOk, EventKind::Click);
    }
    window->Handle(C::BPerepis, EventKind::Click);
    for (int i = 0; i < 12; ++i) {
        window->Handle(C::Button2, EventKind::Click);
        look();
    }
    for (const LayoutEntry& e : Layout) {
        if (e.Move == Handler::None || !W(e.Id)) continue;
        window->Handle(e.Id, EventKind::MouseMove);
        look();
    }
    std::sort(tooWide.begin(), tooWide.end());
    tooWide.erase(std::unique(tooWide.begin(), tooWide.end()), tooWide.end());
    for (const std::string& t : tooWide) ADD_FAILURE() << t;
}

}  // namespace
}  // namespace tv::ui::test
