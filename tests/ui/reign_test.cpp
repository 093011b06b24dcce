// The end of a reign in the window: "Игра" → "Завершить правление" asks
// once and ends it, "Итоги правления" shows the reign with its charts and
// asks a new entry's ruler's name, and "Игра" → "Десятка лучших" lists the
// best reigns and opens each one's summary again.
#include <QAction>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include "rules/reign.h"
#include "screen/reignview.h"
#include "ui/chroniclechart.h"
#include "ui/chroniclewindow.h"
#include "ui/window_fixture.h"

namespace tv::ui::test {
namespace {

using C = ControlId;

// The tests play through the window's own controls and leave the replies to the dialogs in
// advance; the dialogs record each reign's report for checking afterwards. What can only be seen
// while a dialog is open is checked in a callback that runs meanwhile.
class Reign : public WindowTest {
protected:
    QAction* End() { return window->extraAction(Extra::EndReign); }
    QAction* Best() { return window->extraAction(Extra::TopTen); }
    // Clicks the real button, and a disabled QPushButton ignores click(), so years pass only while
    // the window allows it.
    void Years(int n) {
        for (int i = 0; i < n; ++i) static_cast<QPushButton*>(W(C::BHod))->click();
    }
    // Joins each row's two labels with a space, as in "Лет правления:" and "6" giving "Лет
    // правления: 6". Each row must have a QLabel in both columns, as the casts are unchecked.
    static QStringList Figures(ReignDialog& d) {
        QStringList lines;
        for (int row = 0; row < d.figures()->rowCount(); ++row)
            lines << static_cast<QLabel*>(d.figures()->itemAt(row, QFormLayout::LabelRole)->widget())->text() + " " +
                         static_cast<QLabel*>(d.figures()->itemAt(row, QFormLayout::FieldRole)->widget())->text();
        return lines;
    }
};

TEST_F(Reign, EndingFromTheMenuAsksOnceSumsUpAndStartsANewGame) {
    EXPECT_FALSE(End()->isEnabled()) << "no reign before a game";
    EXPECT_TRUE(Best()->isEnabled());

    Menu(C::MNew);
    ASSERT_TRUE(End()->isEnabled());
    Years(3);
    // Kept from before the end, because the game that follows gets another id, and the entry must
    // carry the old one.
    const SettlementId settlement = g().Settlement;

    dialogs->answers = {false};
    End()->trigger();
    EXPECT_EQ(dialogs->questions.size(), 1u);
    EXPECT_EQ(dialogs->questions.back().toStdString(), reign_text::EndQuestion);
    EXPECT_TRUE(dialogs->reigns.empty()) << "\"Отмена\": the reign goes on";
    EXPECT_EQ(g().S.C.Year, 3);

    // Spaces at both ends and three in the middle: the list must hold the name trimmed, with one
    // space between the words.
    dialogs->names = {"  Ярослав   Мудрый "};
    End()->trigger();
    EXPECT_EQ(dialogs->questions.size(), 2u) << "asked once each time";
    ASSERT_EQ(dialogs->reigns.size(), 1u);
    const ReignReport& r = dialogs->reigns[0];
    EXPECT_TRUE(r.EndsGame);
    EXPECT_TRUE(r.AskName);
    EXPECT_EQ(r.Entry.Years, 3);
    EXPECT_EQ(r.Entry.Settlement, settlement);
    EXPECT_EQ(r.Entry.Ending, ReignEnd::Ended);
    EXPECT_EQ(g().S.C.Year, 0) << "a new game once the summary closed";
    EXPECT_NE(g().Settlement, settlement);
    EXPECT_EQ(static_cast<QLabel*>(W(C::LGod))->text(), QStringLiteral("ГОД: 0"));
    const TopTen t = LookAtTopTen(g());
    ASSERT_EQ(t.size(), 1u);
    EXPECT_EQ(t[0].Ruler, "Ярослав Мудрый");

    // While a box waits, or the trade choice locks the game menu, it is not offered.
    QueueMessage(g().Scr, "x");
    dialogs->whileMessageShown = [&] { EXPECT_FALSE(End()->isEnabled()); };
    Menu(C::NHelp);
    // Shows that a message really came up, without which the check in the callback would never
    // have run.
    EXPECT_EQ(dialogs->messages.size(), 1u);
}

TEST_F(Reign, TheSummaryShowsTheFiguresTheWholeChronicleAndTakesTheName) {
    Menu(C::MNew);
    Years(6);
    // Taken before the reign ends, since the new game afterwards starts another chronicle.
    const int32_t years = int32_t(g().Chron.Size());
    // A callback that never ran would fail no check, so the test asserts this flag afterwards. It
    // is set first because a failing ASSERT leaves only the lambda, not the test.
    bool shown = false;
    dialogs->whileReignShown = [&](ReignDialog& d) {
        shown = true;
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Итоги правления"));
        const QStringList lines = Figures(d);
        ASSERT_EQ(lines.size(), 8) << "no ruler's line while his name is asked";
        // The game can still be read here: the new one replaces it only after the summary has
        // closed.
        EXPECT_EQ(lines[0], QStringLiteral("Счет: ") + QString::number(g().S.C.Score));
        EXPECT_EQ(lines[2], QStringLiteral("Лет правления: 6"));
        EXPECT_EQ(lines[5], QStringLiteral("Конец правления: Правление завершено"));
        EXPECT_EQ(lines[6], QStringLiteral("Место в десятке лучших: 1-е"));
        ASSERT_NE(d.nameField(), nullptr);
        EXPECT_EQ(d.nameField()->text(), QStringLiteral("Староста"));
        EXPECT_EQ(d.nameField()->selectedText(), d.nameField()->text()) << "typing replaces the offered name";
        EXPECT_EQ(d.nameField()->maxLength(), RulerNameMaxChars);
        ASSERT_NE(d.chronicle(), nullptr);
        EXPECT_FALSE(d.chronicle()->isWindow()) << "the charts lie in the summary";
        EXPECT_EQ(d.chronicle()->chart(0)->Line(Figure::Population)->points().size(), years)
            << "every year of the reign";
        EXPECT_EQ(d.closeButton()->text(), QStringLiteral("Новая игра"));
        d.nameField()->clear();
        // Cyrillic, accented Greek and an emoji that takes two UTF-16 units in a QString: the name
        // must come through the field and the conversion to UTF-8 unchanged.
        d.nameField()->insert(QStringLiteral("Анна Ἀλέξανδρα 👑"));
    };
    End()->trigger();
    ASSERT_TRUE(shown);
    EXPECT_EQ(LookAtTopTen(g()).at(0).Ruler, "Анна Ἀλέξανδρα 👑");
    EXPECT_EQ(g().RulerName, "Анна Ἀλέξανδρα 👑") << "offered next time";
}

TEST_F(Reign, ASettlementThatDiesOutIsToldThenSummedUp) {
    Menu(C::MNew);
    // Stops as soon as a reign is summed up, because a new settlement has begun by then and
    // another pass would doom that one too. The limit of 60 years only keeps a failure from
    // looping forever.
    for (int year = 0; year < 60 && dialogs->reigns.empty(); ++year) {
        // Done anew before each year, so that settlers who joined since the last pass are caught
        // too.
        for (int32_t i = 0; i < g().S.C.Population; ++i) g().S.Settlers[i].Male = 1, g().S.Settlers[i].LifeSpan = 0;
        Years(1);
    }
    ASSERT_EQ(dialogs->messages.size(), 1u);
    EXPECT_EQ(dialogs->messages[0], QStringLiteral("Ваша тервания ВЫМЕРЛА! :("));
    ASSERT_EQ(dialogs->reigns.size(), 1u) << "then the summary";
    EXPECT_EQ(dialogs->reigns[0].Entry.Ending, ReignEnd::DiedOut);
    EXPECT_EQ(g().S.C.Year, 0);
    EXPECT_EQ(g().S.C.Population, 25);
}

TEST_F(Reign, TheTopTenListsTheBestAndOpensEachSummary) {
    bool shown = false;
    dialogs->whileTopTenShown = [&](QDialog& d) {
        shown = true;
        auto& top = static_cast<TopTenDialog&>(d);
        EXPECT_EQ(top.windowTitle(), QStringLiteral("Десятка лучших"));
        EXPECT_TRUE(top.table()->isHidden());
        // isVisible() also needs the dialog itself to be on the screen, whereas isHidden() above
        // looks only at the table's own state.
        EXPECT_TRUE(top.empty()->isVisible());
        EXPECT_FALSE(top.summaryButton()->isEnabled());
    };
    Best()->trigger();
    ASSERT_TRUE(shown);

    Menu(C::MNew);
    Years(2);
    dialogs->names = {"Первый"};
    End()->trigger();
    // No new game is started by hand: ending the first reign has already begun the one these years
    // belong to.
    Years(4);
    dialogs->names = {"Второй"};
    End()->trigger();
    ASSERT_EQ(dialogs->reigns.size(), 2u);

    // Reset, or the flag left from the empty list would hide a second callback that never ran.
    shown = false;
    dialogs->whileTopTenShown = [&](QDialog& d) {
        shown = true;
        auto& top = static_cast<TopTenDialog&>(d);
        QTableWidget* table = top.table();
        ASSERT_TRUE(table->isVisible());
        ASSERT_EQ(table->rowCount(), 2);
        QStringList headings;
        for (int c = 0; c < table->columnCount(); ++c) headings << table->horizontalHeaderItem(c)->text();
        EXPECT_EQ(headings.join('|'), QStringLiteral("Место|Правитель|Счет|Лет|Наибольшая численность|Конец|Дата"));
        // The expected cells come from the list in its own order, so the test need not know which
        // of the two reigns scored higher. Places count from 1 and rows from 0, hence row + 1.
        const TopTen t = LookAtTopTen(g());
        for (int row = 0; row < 2; ++row) {
            const TopTenRow cells = TopTenRowOf(t[size_t(row)], row + 1);
            for (int c = 0; c < table->columnCount(); ++c)
                EXPECT_EQ(table->item(row, c)->text().toStdString(), cells[size_t(c)]) << row << "," << c;
        }
        // The second row's summary, opened again: its figures, no new game.
        table->selectRow(1);
        // The summary opens while the list is still showing, which is why the reports grow from
        // two to three inside this callback.
        top.summaryButton()->click();
        ASSERT_EQ(dialogs->reigns.size(), 3u);
        const ReignReport& past = dialogs->reigns.back();
        EXPECT_FALSE(past.EndsGame);
        EXPECT_EQ(past.Place, 2);
        EXPECT_EQ(past.Entry, t[1]);
    };
    const int32_t year = g().S.C.Year;
    Best()->trigger();
    ASSERT_TRUE(shown);
    EXPECT_EQ(g().S.C.Year, year) << "looking changes nothing";
}

// Each call makes a window of its own and destroys it on return, so only the settings file can
// carry the name from one to the next.
TEST(ReignNames, TheNameGivenIsOfferedAgainAfterARestart) {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("tervania.settings"));
    const auto endOneReign = [&](const std::string& typed) {
        auto scripted = std::make_unique<ScriptedDialogs>();
        ScriptedDialogs* d = scripted.get();
        d->names = {typed};
        MainWindow w(1u, std::move(scripted), Preferences::InFile(file));
        w.menuAction(C::MNew)->trigger();
        w.extraAction(Extra::EndReign)->trigger();
        EXPECT_EQ(d->reigns.size(), 1u);
        // Returns the name that was offered, not the one typed. It is copied out before the
        // window, which owns the dialogs and their reports, is destroyed.
        return d->reigns.empty() ? std::string() : d->reigns[0].DefaultName;
    };
    EXPECT_EQ(endOneReign(" Ярослав  Мудрый "), "Староста") << "the first time";
    // Read through a fresh Preferences object, so the tidied name must really be in the file.
    EXPECT_EQ(Preferences::InFile(file)->Read().RulerName, "Ярослав Мудрый");
    EXPECT_EQ(endOneReign("x"), "Ярослав Мудрый") << "kept in the settings";
}

}  // namespace
}  // namespace tv::ui::test
