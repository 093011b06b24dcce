// The chronicle: a record of every year taken as the game goes, the table
// kept beside the saved game, and the rule by which an opened game takes its
// earlier years back or begins its chronicle anew.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "child_process.h"
#include "fixture.h"
#include "persist/chroniclefile.h"
#include "persist/savefile.h"
#include "rules/commands/files.h"
#include "rules/commands/newgame.h"
#include "rules/commands/window.h"
#include "rules/reign.h"
#include "screen/chronicleview.h"
#include "temp_folder.h"

namespace tv {
namespace {

using test::TempFolder;

// These texts are compared whole with the queued boxes. A save that writes both files queues Saved
// alone, one that loses just the table queues Saved and then ChronicleNotSaved, and one that
// cannot write the game queues CannotCreate alone.
constexpr const char* Saved = "Игра удачно сохранена! :)";
constexpr const char* CannotCreate = "Файл не удается создать! :(";
constexpr const char* ChronicleNotSaved = "Летопись не удается сохранить рядом с игрой! :(";

// Copies the texts in queue order and leaves the queue as it was, so a test that saves twice must
// clear Scr.Messages in between or it meets the first save's box again.
std::vector<std::string> Boxes(const Game& g) {
    std::vector<std::string> texts;
    for (const PendingMessage& m : g.Scr.Messages) texts.push_back(m.Text);
    return texts;
}

// Reduces a chronicle to its year numbers, oldest first, so that a gap, a repeat or a wrong
// beginning shows up in a comparison with Range.
std::vector<int32_t> YearsOf(const Chronicle& c) {
    std::vector<int32_t> years;
    for (const YearFigures& y : c.Years()) years.push_back(Get(y, Figure::Year));
    return years;
}

// Both ends are included: Range(0, 6) holds seven years, and Range(12, 12) the single year 12 of a
// chronicle begun anew.
std::vector<int32_t> Range(int32_t first, int32_t last) {
    std::vector<int32_t> r;
    for (int32_t y = first; y <= last; ++y) r.push_back(y);
    return r;
}

// Both helpers copy byte for byte by iterators, with no stop at a NUL and no change of line ends,
// which the cases with a NUL, a CR or a byte order mark depend on.
std::string Text(const std::vector<uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }
std::vector<uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

// A settlement that lives through its years with something to show: a
// granary keeps the food, a field and a lodge feed it.
std::unique_ptr<Game> Settlement(uint32_t seed = 5) {
    // The seed has a default, so tests that name none all start from the same game. The lodge at
    // 4, 4 is the one that AGameSavedDuringTheYearKeepsItsChronicle clicks to hire workers.
    auto g = test::NewGame(seed);
    test::ClearLandscape(*g);
    test::PutBuilding(*g, ctGranary, 3, 3);
    test::PutBuilding(*g, ctGranary, 3, 4);
    test::PutBuilding(*g, ctLodge, 4, 4);
    return g;
}

// Ends each year by the button the player presses, so the recording is tested as part of the real
// turn. SavedSettlement expects Saved alone in the queue after twelve such years, so the turns
// themselves must leave no box behind.
void EndYears(Game& g, int n) {
    for (int i = 0; i < n; ++i) test::Press(g, ControlId::BHod);
}

// ---------------------------------------------------------------- recording

TEST(Chronicle, EachFigureIsTheCounterThePanelsShow) {
    TCounters c;
    std::array<int32_t, CounterWords> words{};
    // Each word gets a number of its own, so a figure filled from a neighbouring counter cannot
    // pass by having the same value.
    for (int i = 0; i < CounterWords; ++i) words[i] = 1000 + i;
    c = CountersFromWords(words);
    const YearFigures y = FiguresOf(c);
    const std::pair<Figure, int32_t> expected[] = {
        {Figure::Year, c.Year},
        {Figure::Population, c.Population},
        {Figure::Working, c.Working},
        {Figure::Idle, c.Idle},
        {Figure::Children, c.Children},
        {Figure::Homeless, c.Homeless},
        {Figure::Born, c.BornThisYear},
        {Figure::Died, c.DiedThisYear},
        {Figure::LifeExpectancy, c.LifeExpectancy},
        {Figure::Food, c.Food},
        {Figure::Iron, c.Iron},
        {Figure::FoodIncome, c.FoodIncome},
        {Figure::IronIncome, c.IronIncome},
        {Figure::Score, c.Score},
        {Figure::Houses, c.BuildingCount(ctHouse)},
        {Figure::Granaries, c.BuildingCount(ctGranary)},
        {Figure::WorkersSettlements, c.BuildingCount(ctWorkersSettlement)},
        {Figure::Fisheries, c.FisheryCount},
        {Figure::TownCentres, c.TownCentreCount},
        {Figure::Huts, c.HutCount},
    };
    for (const auto& [figure, value] : expected) EXPECT_EQ(Get(y, figure), value) << SpecOf(figure).Name.Id;
    // Stocks and incomes are each a run of ResourceCount neighbouring figures, starting at Food
    // and FoodIncome and in the order of Stock(r) and Income(r). Putting a figure inside a run, or
    // reordering one, breaks this indexing.
    for (int r = 0; r < ResourceCount; ++r) {
        EXPECT_EQ(y[int(Figure::Food) + r], c.Stock(r));
        EXPECT_EQ(y[int(Figure::FoodIncome) + r], c.Income(r));
    }
}

TEST(Chronicle, BeginsWithANewGameAndTakesTheEndOfEveryYear) {
    auto g = MakeGame(3);
    EXPECT_TRUE(g->Chron.Empty()) << "no game, no chronicle";

    MNewClick(*g);
    // Year 0 is recorded by the start of the game itself, before any turn. This is why the loop
    // below expects year + 1 entries after each year.
    ASSERT_EQ(g->Chron.Size(), 1u);
    EXPECT_EQ(g->Chron.Last(), FiguresOf(g->S));
    EXPECT_EQ(Get(g->Chron.Last(), Figure::Population), 25);
    EXPECT_EQ(Get(g->Chron.Last(), Figure::FoodIncome), -2500);

    // What the player does during a year is not a year of its own.
    test::ClearLandscape(*g);
    // Choosing the field and clicking a square builds one in the middle of year 0. The count is
    // asserted first, so that an unchanged chronicle means the building was not recorded as a
    // year, and not that nothing was built.
    test::Press(*g, ControlId::imPol);
    test::ClickSquare(*g, 5, 5);
    ASSERT_EQ(g->S.C.BuildingCount(ctField), 1);
    EXPECT_EQ(g->Chron.Size(), 1u);

    for (int year = 1; year <= 6; ++year) {
        // The version has to differ after each recording; the test asks for no particular step, so
        // callers may compare it for equality but should not count with it.
        const uint64_t before = g->Chron.Version();
        test::Press(*g, ControlId::BHod);
        ASSERT_EQ(g->Chron.Size(), size_t(year) + 1);
        EXPECT_EQ(g->Chron.Last(), FiguresOf(g->S)) << "the figures the panels show at the end of year " << year;
        EXPECT_NE(g->Chron.Version(), before);
    }
    EXPECT_EQ(YearsOf(g->Chron), Range(0, 6));
    // The chronicle starts at year 0 and has lost nothing, so index 1 is year 1, the first year
    // end after the field was laid.
    EXPECT_EQ(Get(g->Chron[1], Figure::Fields), 1);

    MNewClick(*g);
    EXPECT_EQ(YearsOf(g->Chron), Range(0, 0)) << "a new game, a new chronicle";
}

TEST(Chronicle, ASettlementThatDiesOutEndsItsChronicleAndTheNextGameBeginsAnother) {
    auto g = test::NewGame(8);
    // The loop runs until a turn leaves nobody alive; the bound of 50 makes the test fail, not
    // hang, if the settlement refuses to die.
    for (int year = 1; g->S.C.Population > 0; ++year) {
        ASSERT_LT(year, 50);
        // Set again before each turn, since settlers may remain after the one before: a life span
        // of 0 for everyone living, and no women among them.
        for (int32_t i = 0; i < g->S.C.Population; ++i) g->S.Settlers[i].Male = 1, g->S.Settlers[i].LifeSpan = 0;
        test::Press(*g, ControlId::BHod);
    }
    // Read before the boxes are closed, because ReignClosed starts a new game and the year goes
    // back to 0.
    const int32_t last = g->S.C.Year;
    EXPECT_EQ(YearsOf(g->Chron), Range(0, last));
    EXPECT_EQ(Get(g->Chron.Last(), Figure::Population), 0) << "the year it died out is recorded";

    MessageClosed(*g);  // "Ваша тервания ВЫМЕРЛА! :(" closed: the reign's summary keeps its chronicle
    // The pointer is asserted before it is followed. The summary must still show the dead
    // settlement's years here, between the closing of the message and the start of the next game.
    ASSERT_TRUE(g->Scr.Reign && g->Scr.Reign->Chron);
    EXPECT_EQ(YearsOf(*g->Scr.Reign->Chron), Range(0, last));
    ReignClosed(*g, "");  // and then a new game
    EXPECT_EQ(YearsOf(g->Chron), Range(0, 0));
    EXPECT_EQ(Get(g->Chron.Last(), Figure::Population), 25);
}

TEST(Chronicle, KeepsTheLatestYearsWhenItIsFull) {
    Chronicle c;
    TCounters counters;
    // Records years 0 to MaxYears + 2, three more than fit. Years 0, 1 and 2 are pushed out, so
    // the first one kept is 3 and the last is MaxYears + 2.
    for (size_t i = 0; i < Chronicle::MaxYears + 3; ++i) {
        counters.Year = int32_t(i);
        c.Record(counters);
    }
    EXPECT_EQ(c.Size(), Chronicle::MaxYears);
    EXPECT_EQ(Get(c[0], Figure::Year), 3);
    EXPECT_EQ(Get(c.Last(), Figure::Year), int32_t(Chronicle::MaxYears) + 2);
}

// Every front end heads its charts with this line: why the chronicle is
// empty, or from which year it is kept.
TEST(Chronicle, TellsWhenItIsEmptyOrBeginsLate) {
    const struct {
        std::vector<int32_t> Years;
        std::string Note;
    } cases[] = {
        {{}, "Летопись пуста: начните новую игру или откройте сохраненную."},
        {{0, 1, 2}, ""},
        {{3}, "Летопись ведется с года 3: записи о более ранних годах не найдены."},
        {{1999, 2000}, "Летопись ведется с года 1999: записи о более ранних годах не найдены."},
    };
    // Each case records bare year numbers into a fresh chronicle, because the note depends on the
    // first year kept: none gives the invitation to start, 0 gives no note, and {1999, 2000} names
    // 1999 and not the latest year.
    for (const auto& c : cases) {
        Chronicle chronicle;
        TCounters counters;
        for (int32_t year : c.Years) {
            counters.Year = year;
            chronicle.Record(counters);
        }
        EXPECT_EQ(ChronicleNote(chronicle), c.Note) << c.Years.size() << " years";
    }
}

// A chart with an axis at each side says in its legend which axis each
// figure is drawn on; a chart with one axis names the figures alone.
TEST(Chronicle, TheLegendSaysWhichAxisAFigureIsOn) {
    const ChartLines& life = chronicle_view::LifeViews[0].Lines;
    const ChartLines& people = chronicle_view::PeopleViews[0].Lines;
    const struct {
        const ChartLines& Lines;
        Figure F;
        std::string Legend;
    } cases[] = {
        {life, Figure::Born, "Родилось (шкала слева)"},
        {life, Figure::Died, "Умерло (шкала слева)"},
        {life, Figure::LifeExpectancy, "Ср. продолжительность жизни (шкала справа)"},
        {people, Figure::Population, "Численность"},
    };
    // The side comes from the chart's lines and not from the figure alone, so each case pairs a
    // figure with a view: LifeViews[0] has two axes, PeopleViews[0] one and therefore no suffix.
    for (const auto& c : cases) EXPECT_EQ(LegendName(c.Lines, c.F), c.Legend);
}

// The logarithmic axis is symmetric: nothing at 0, each power of ten a step
// further from it, below zero as far as above.
TEST(Chronicle, TheLogarithmicScaleIsSymmetricAboutNothing) {
    // The places fit the sign of the value times log10(1 + |value|): 99 gives log10(100) = 2, -99
    // gives -2, and 0 gives 0 where a plain logarithm would have no value. Hence the inputs one
    // short of a power of ten.
    const struct {
        double Value, Place;
    } cases[] = {{0, 0}, {9, 1}, {99, 2}, {-99, -2}, {999999, 6}, {-9, -1}};
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(SymmetricLog(c.Value), c.Place) << c.Value;
}

// ---------------------------------------------------------------- the table

TEST(ChronicleTable, HasARussianHeadingAndOnePlainRowPerYear) {
    // A new game has year 0 alone, so the whole file is a heading and one row. Both are spelled
    // out here and not built from ChronicleHeading(), because columns are found by name on
    // reading: a renamed column would no longer be recognised in tables already saved.
    auto g = test::NewGame(3);
    const std::string text = Text(ChronicleTable(g->Chron.Years()));
    EXPECT_EQ(text,
              "Год,Численность,Работающих,Свободных,Детей,БОМЖей,Родилось,Умерло,Ср. продолжительность жизни,"
              "Еда,Древесина,Камень,Шкуры,Железо,Доход: еда,Доход: древесина,Доход: камень,Доход: шкуры,"
              "Доход: железо,Счет,Дома,Поля,Закрома,Лесопилки,Каменоломни,Сторожки,Мастерские,Школы,Больницы,"
              "Шахты,Рабочие поселки,Рыбацкие,Городские центры,Лачуги,Построено за год\n"
              "0,25,0,25,0,0,0,0,80,40000,2000,800,390,60,-2500,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0\n");

    // The widest numbers, both signs, and a year after the counter wrapped.
    YearFigures wide{};
    // The first row is year INT32_MAX with INT32_MIN everywhere else; the next is year INT32_MIN,
    // which the parser must accept as the year that follows.
    wide.Values.fill(INT32_MIN);
    wide[0] = INT32_MAX;
    YearFigures next = wide;
    next[0] = INT32_MIN;
    next[1] = INT32_MAX;
    const std::deque<YearFigures> years = {wide, next};
    const std::vector<uint8_t> table = ChronicleTable(years);
    const TableResult back = ParseChronicleTable(table);
    ASSERT_TRUE(back) << int(back.Refusal) << " on line " << back.Line;
    EXPECT_EQ(back.Years, years);
    // The heading comes without its line end, hence the + 1. Each of the two rows has one
    // INT32_MAX of 10 characters, 34 INT32_MIN of 11, 34 commas and a line end, 419 bytes in all,
    // so half of the rest is exactly one row.
    const std::string rows = Text(table).substr(ChronicleHeading().size() + 1);
    EXPECT_EQ(rows.find('\r'), std::string::npos);
    EXPECT_LE(rows.size() / 2, ChronicleRowMaxBytes);
}

TEST(ChronicleTable, LivesBesideTheSavedGameUnderItsName) {
    const std::pair<std::string, std::string> names[] = {
        {"/home/p/Игры/поселок.tvn", "/home/p/Игры/поселок.chronicle.csv"},
        {"/home/p/OLD.TVN", "/home/p/OLD.chronicle.csv"},
        {"save", "save.chronicle.csv"},
        {"/tmp/a.tvn.bak", "/tmp/a.tvn.bak.chronicle.csv"},
        {"/tmp/a.tvnx", "/tmp/a.tvnx.chronicle.csv"},
    };
    // A .tvn ending is dropped whether in small or capital letters; any other ending stays and the
    // suffix is added after it, so a.tvnx and a.tvn.bak keep their full names.
    for (const auto& [game, table] : names) EXPECT_EQ(ChronicleFileFor(game), table);
}

// Spoils the table of a three-year chronicle (years 4..6) in one way each;
// every one of them is refused whole, for its own reason, on its line.
struct BadTable {
    const char* Name;
    // Edits the text of ThreeYears in place. It has to change something, or the test stops at that
    // case.
    std::function<void(std::string&)> Spoil;
    TableRefusal Refusal;
    size_t Line;
};

// A pattern that is not found fails the test, but ASSERT leaves just this function: the caller
// goes on with the text unchanged. Patterns such as "\n5," begin with the line end so that they
// hit the year field and not a 5 elsewhere.
void ReplaceFirst(std::string& text, const std::string& what, const std::string& with) {
    const size_t at = text.find(what);
    ASSERT_NE(at, std::string::npos) << what;
    text.replace(at, what.size(), with);
}

const BadTable BadTables[] = {
    {"empty", [](std::string& t) { t.clear(); }, TableRefusal::Heading, 0},
    {"another heading", [](std::string& t) { ReplaceFirst(t, "Год", "Year"); }, TableRefusal::Heading, 1},
    {"quoted heading", [](std::string& t) { ReplaceFirst(t, "Год", "\"Год\""); }, TableRefusal::Heading, 1},
    {"a figure's column twice", [](std::string& t) { ReplaceFirst(t, ",Лачуги", ",Еда"); }, TableRefusal::Heading, 1},
    {"an empty name", [](std::string& t) { ReplaceFirst(t, ",Лачуги", ","); }, TableRefusal::Heading, 1},
    {"a tab in a name", [](std::string& t) { ReplaceFirst(t, ",Лачуги", ",Лач\tуги"); }, TableRefusal::Heading, 1},
    {"lines ending in CR alone", [](std::string& t) { std::replace(t.begin(), t.end(), '\n', '\r'); },
     TableRefusal::Heading, 1},
    {"two byte order marks", [](std::string& t) { t = "\xEF\xBB\xBF\xEF\xBB\xBF" + t; }, TableRefusal::Heading, 1},
    {"an empty line between years", [](std::string& t) { ReplaceFirst(t, "\n5,", "\n\n5,"); }, TableRefusal::EmptyLine,
     3},
    {"an empty line at the end", [](std::string& t) { t += "\n"; }, TableRefusal::EmptyLine, 5},
    {"a field too few", [](std::string& t) { ReplaceFirst(t, ",0\n5,", "\n5,"); }, TableRefusal::FieldCount, 2},
    {"a field too many", [](std::string& t) { ReplaceFirst(t, "\n6,", ",0\n6,"); }, TableRefusal::FieldCount, 3},
    {"a comma at the end", [](std::string& t) { t.insert(t.size() - 1, ","); }, TableRefusal::FieldCount, 4},
    {"a field more", [](std::string& t) { ReplaceFirst(t, "\n5,", "\n5,,"); }, TableRefusal::FieldCount, 3},
    {"an empty year", [](std::string& t) { ReplaceFirst(t, "\n5,", "\n,"); }, TableRefusal::NotANumber, 3},
    {"a space", [](std::string& t) { ReplaceFirst(t, "\n5,", "\n 5,"); }, TableRefusal::NotANumber, 3},
    {"a plus", [](std::string& t) { ReplaceFirst(t, "\n5,", "\n+5,"); }, TableRefusal::NotANumber, 3},
    {"a lone minus", [](std::string& t) { ReplaceFirst(t, ",0\n5,", ",-\n5,"); }, TableRefusal::NotANumber, 2},
    {"a fraction", [](std::string& t) { ReplaceFirst(t, "\n5,25,", "\n5,25.0,"); }, TableRefusal::NotANumber, 3},
    {"an exponent", [](std::string& t) { ReplaceFirst(t, "\n5,25,", "\n5,2e1,"); }, TableRefusal::NotANumber, 3},
    {"thousands grouped", [](std::string& t) { ReplaceFirst(t, ",40000,", ",40 000,"); }, TableRefusal::NotANumber, 2},
    {"a quoted number", [](std::string& t) { ReplaceFirst(t, "\n5,", "\n\"5\","); }, TableRefusal::NotANumber, 3},
    {"a word", [](std::string& t) { ReplaceFirst(t, "\n5,", "\nпять,"); }, TableRefusal::NotANumber, 3},
    {"a NUL", [](std::string& t) { ReplaceFirst(t, "\n5,", std::string("\n5\0,", 4)); }, TableRefusal::NotANumber, 3},
    {"a CR inside a row", [](std::string& t) { ReplaceFirst(t, "\n5,", "\n5\r,"); }, TableRefusal::NotANumber, 3},
    {"above 32 bits", [](std::string& t) { ReplaceFirst(t, "\n5,25,", "\n5,2147483648,"); }, TableRefusal::NotANumber,
     3},
    {"below 32 bits", [](std::string& t) { ReplaceFirst(t, "\n5,25,", "\n5,-2147483649,"); }, TableRefusal::NotANumber,
     3},
    {"eleven digits", [](std::string& t) { ReplaceFirst(t, "\n5,25,", "\n5,00000000025,"); }, TableRefusal::NotANumber,
     3},
    {"a year repeated", [](std::string& t) { ReplaceFirst(t, "\n5,", "\n4,"); }, TableRefusal::YearsOutOfOrder, 3},
    {"a year left out", [](std::string& t) { ReplaceFirst(t, "\n6,", "\n7,"); }, TableRefusal::YearsOutOfOrder, 4},
    {"years backwards", [](std::string& t) { ReplaceFirst(t, "\n5,", "\n3,"); }, TableRefusal::YearsOutOfOrder, 3},
};

// Builds the text that the bad tables and the spreadsheet variants start from. Population and food
// are set to give the patterns ",25," and ",40000," something to find, so changing them here
// breaks those cases.
std::string ThreeYears() {
    TCounters c;
    c.Population = 25;
    c.Food = 40000;
    std::deque<YearFigures> years;
    for (int32_t year : {4, 5, 6}) {
        c.Year = year;
        years.push_back(FiguresOf(c));
        years.back().Absent.reset();  // every figure written
    }
    return Text(ChronicleTable(years));
}

TEST(ChronicleTable, ABadTableIsRefusedWholeForItsReason) {
    const std::string good = ThreeYears();
    // The unspoilt table must be read first; otherwise each refusal below could come from a fault
    // common to all the cases.
    ASSERT_TRUE(ParseChronicleTable(Bytes(good)));
    for (const BadTable& c : BadTables) {
        SCOPED_TRACE(c.Name);
        std::string text = good;
        c.Spoil(text);
        // Catches a case whose edit did nothing, which would otherwise be reported as a wrong
        // refusal.
        ASSERT_NE(text, good);
        const TableResult r = ParseChronicleTable(Bytes(text));
        EXPECT_EQ(r.Refusal, c.Refusal);
        EXPECT_EQ(r.Line, c.Line);
        EXPECT_TRUE(r.Years.empty()) << "nothing of a refused table is kept";
    }
}

TEST(ChronicleTable, WhatASpreadsheetMayMakeOfItReadsTheSame) {
    const std::string good = ThreeYears();
    // What the plain table reads as is the measure for the variants, so they are compared by
    // figures and not by text.
    const std::deque<YearFigures> years = ParseChronicleTable(Bytes(good)).Years;
    ASSERT_EQ(years.size(), 3u);
    std::string crlf;
    for (char ch : good) crlf += ch == '\n' ? std::string("\r\n") : std::string(1, ch);
    std::string mixed = good;
    // The line end before year 5 closes the row of year 4, so that one line has CR LF and the rest
    // keep LF: the line end is settled line by line, not once for the file.
    ReplaceFirst(mixed, "\n5,", "\r\n5,");
    const std::pair<const char*, std::string> variants[] = {
        {"a byte order mark", "\xEF\xBB\xBF" + good},
        {"CR LF", crlf},
        {"CR LF on one line only", mixed},
        {"no line end after the last year", good.substr(0, good.size() - 1)},
        {"leading zeros and minus zero",
         [&] {
             std::string t = good;
             ReplaceFirst(t, "\n5,25,", "\n0005,0025,");
             ReplaceFirst(t, ",40000,", ",-0,");  // year 4
             return t;
         }()},
    };
    for (const auto& [name, text] : variants) {
        SCOPED_TRACE(name);
        const TableResult r = ParseChronicleTable(Bytes(text));
        ASSERT_TRUE(r) << int(r.Refusal) << " on line " << r.Line;
        std::deque<YearFigures> expected = years;
        // In this variant 0005 and 0025 still read as 5 and 25, but the food of year 4 was
        // replaced by -0 and must read as 0, not 40000. The case is found by the start of its
        // name, so renaming it loses the exception.
        if (std::string(name).starts_with("leading")) expected[0][int(Figure::Food)] = 0;
        EXPECT_EQ(r.Years, expected);
    }
    // A heading with no rows is a valid table of no years. The result is true with Years empty, so
    // callers who need a year must check for one as well as for a refusal.
    const TableResult headingOnly = ParseChronicleTable(Bytes(ChronicleHeading() + "\n"));
    EXPECT_TRUE(headingOnly);
    EXPECT_TRUE(headingOnly.Years.empty());
}

// Tables of other versions: the heading says which column is which. A
// column of a later version is passed over, whatever it holds; a figure
// whose column an earlier version did not write, or whose field is empty, is
// absent, and the table written back says so with an empty field.
TEST(ChronicleTable, ColumnsAreReadByTheirNamesAndMissingFiguresAreAbsent) {
    // Builds the expected row from the other side: everything is marked absent first, then the
    // year and the listed figures are filled in and unmarked. The year is never absent, as a row
    // without one is refused.
    const auto year = [](int32_t y, std::initializer_list<std::pair<Figure, int32_t>> present) {
        YearFigures r{};
        r.Absent.set();
        r[0] = y;
        r.Absent[0] = false;
        for (const auto& [f, v] : present) {
            r[static_cast<size_t>(f)] = v;
            r.Absent[static_cast<size_t>(f)] = false;
        }
        return r;
    };
    const struct {
        const char* Name;
        std::string Text;
        std::deque<YearFigures> Years;
    } cases[] = {
        {"an earlier version's few columns",
         "Год,Численность,Еда\n4,25,40000\n5,26,39000\n",
         {year(4, {{Figure::Population, 25}, {Figure::Food, 40000}}),
          year(5, {{Figure::Population, 26}, {Figure::Food, 39000}})}},
        {"columns in another order", "Еда,Год\n7,4\n", {year(4, {{Figure::Food, 7}})}},
        {"a later version's columns, whatever they hold",
         "Год,Погода,Еда,Настроение\n4,ясно,7,\"весело\"\n5,,8,\n",
         {year(4, {{Figure::Food, 7}}), year(5, {{Figure::Food, 8}})}},
        {"empty fields",
         "Год,Численность,Еда\n4,,7\n5,3,\n",
         {year(4, {{Figure::Food, 7}}), year(5, {{Figure::Population, 3}})}},
        {"the year alone", "Год\n-1\n0\n", {year(-1, {}), year(0, {})}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const TableResult r = ParseChronicleTable(Bytes(c.Text));
        ASSERT_TRUE(r) << int(r.Refusal) << " on line " << r.Line;
        EXPECT_EQ(r.Years, c.Years);
        // Written back under today's full heading and read again, the years must come out equal,
        // so an absent figure stays absent and does not turn into a recorded 0.
        const std::vector<uint8_t> written = ChronicleTable(r.Years);
        EXPECT_EQ(ParseChronicleTable(written).Years, c.Years);
    }
    // Today's heading, an absent figure an empty field.
    const std::deque<YearFigures> food = {year(4, {{Figure::Food, 7}})};
    // Gives the year, then a comma for each other figure with a number after Food's alone: nine
    // commas stand between 4 and 7, and 25 more follow.
    std::string row = "4";
    for (int i = 1; i < FigureCount; ++i) row += i == int(Figure::Food) ? ",7" : ",";
    EXPECT_EQ(Text(ChronicleTable(food)), ChronicleHeading() + "\n" + row + "\n");
}

TEST(ChronicleTable, NoMoreYearsThanAChronicleKeeps) {
    std::string text = ChronicleHeading() + "\n";
    std::string rest;
    // One zero for each figure but the year, which is put in front of it row by row.
    for (int i = 0; i < FigureCount - 1; ++i) rest += ",0";
    text.reserve(text.size() + (Chronicle::MaxYears + 1) * (8 + rest.size()));
    for (size_t year = 0; year < Chronicle::MaxYears; ++year) text += std::to_string(year) + rest + "\n";
    const TableResult full = ParseChronicleTable(Bytes(text));
    ASSERT_TRUE(full);
    EXPECT_EQ(full.Years.size(), Chronicle::MaxYears);
    // A full chronicle has to fit under the size limit, since a larger file is passed over on
    // opening and its years would be lost.
    EXPECT_LE(text.size(), MaxChronicleFileSize);

    text += std::to_string(Chronicle::MaxYears) + rest + "\n";
    const TableResult over = ParseChronicleTable(Bytes(text));
    EXPECT_EQ(over.Refusal, TableRefusal::TooManyYears);
    EXPECT_EQ(over.Line, Chronicle::MaxYears + 2);
}

// ---------------------------------------------------------------- with the game's files

class ChronicleFiles : public ::testing::Test {
protected:
    // googletest makes a new fixture object for each test, so no test sees files saved by another.
    TempFolder dir;

    // Goes the player's way in two steps: the menu click asks for a file, and FileChosen answers
    // with the path.
    static void Save(Game& g, const std::string& path) {
        Dispatch(g, ControlId::MSave, EventKind::Click);
        FileChosen(g, path);
    }
    static void Open(Game& g, const std::string& path) {
        Dispatch(g, ControlId::MOpen, EventKind::Click);
        // FileChosen is given nothing but the path, for saving and opening alike, so the pending
        // request decides what is done with it. A failure here leaves this helper alone, and the
        // calling test runs on with the game unopened.
        ASSERT_EQ(g.Scr.File, FileRequest::Open);
        FileChosen(g, path);
    }
    // A settlement of twelve years saved to NAME.tvn, with its table beside it.
    std::unique_ptr<Game> SavedSettlement(const std::string& name) {
        auto g = Settlement();
        EndYears(*g, 12);
        Save(*g, dir / name);
        // EXPECT and not ASSERT, because ASSERT returns without a value and cannot stand in a
        // function that returns one.
        EXPECT_EQ(Boxes(*g), std::vector<std::string>{Saved});
        g->Scr.Messages.clear();
        return g;
    }
};

TEST_F(ChronicleFiles, SavingAndOpeningBringBackEveryYear) {
    const auto g = SavedSettlement("поселок.tvn");
    // A save leaves three files side by side under one stem. The list is compared whole, so a
    // forgotten temporary file would also fail here.
    EXPECT_EQ(dir.Names(), (std::vector<std::string>{"поселок.chronicle.csv", "поселок.settlement", "поселок.tvn"}));
    EXPECT_EQ(test::ReadAll(dir / "поселок.chronicle.csv"), ChronicleTable(g->Chron.Years()));
    EXPECT_EQ(g->Chron.GameFile, dir / "поселок.tvn");

    // Another seed and three years of its own: opening must replace these years entirely, not add
    // the saved ones to them.
    auto other = test::NewGame(77);
    EndYears(*other, 3);
    Open(*other, dir / "поселок.tvn");
    EXPECT_TRUE(other->Scr.Messages.empty());
    EXPECT_EQ(other->Chron.Years(), g->Chron.Years());
    EXPECT_EQ(YearsOf(other->Chron), Range(0, 12));
    EXPECT_EQ(other->Chron.GameFile, dir / "поселок.tvn");

    // The opened game goes on where it was, its chronicle with it.
    test::Press(*other, ControlId::BHod);
    EXPECT_EQ(YearsOf(other->Chron), Range(0, 13));
    EXPECT_EQ(other->Chron.Last(), FiguresOf(other->S));
}

TEST_F(ChronicleFiles, AGameSavedDuringTheYearKeepsItsChronicle) {
    auto g = Settlement();
    EndYears(*g, 4);
    // Set after the fourth year was recorded, so the stocks already differ from the record before
    // anything is hired or built.
    test::SetStocks(*g, {40000, 9000, 9000, 9000, 900});
    // Hiring and building after the turn change workers, incomes, stocks
    // and counts, not the figures of the year's end.
    test::ClickSquare(*g, 4, 4);  // the lodge's dialog
    test::Press(*g, ControlId::BPlus);
    test::Press(*g, ControlId::BOk);
    test::Press(*g, ControlId::imPol);
    test::ClickSquare(*g, 9, 9);
    ASSERT_EQ(g->S.C.BuildingCount(ctField), 1);
    // These three prove that the counters have moved away from the last record. Without them the
    // save would be no different from one made right after a turn, and the test would show
    // nothing.
    ASSERT_NE(g->S.C.Working, Get(g->Chron.Last(), Figure::Working));
    ASSERT_NE(g->S.C.HidesIncome, Get(g->Chron.Last(), Figure::HidesIncome));
    ASSERT_NE(g->S.C.Food, Get(g->Chron.Last(), Figure::Food));
    Save(*g, dir / "mid.tvn");

    auto other = MakeGame(2);
    Open(*other, dir / "mid.tvn");
    EXPECT_EQ(YearsOf(other->Chron), Range(0, 4));
    // The last year comes back as the table recorded it at the year's end and is not rebuilt from
    // the opened game, whose workers, incomes and stocks have changed since.
    EXPECT_EQ(other->Chron.Years(), g->Chron.Years());
}

TEST_F(ChronicleFiles, OnlyTheTableOfThisGamesYearIsTakenBack) {
    const auto g = SavedSettlement("game.tvn");
    const std::string table = dir / "game.chronicle.csv";
    const std::vector<uint8_t> good = test::ReadAll(table);

    // Every figure of the last year in turn, one more than it was: those only
    // a year turn changes tell another game; the others may have moved since.
    for (const FigureSpec& f : Figures) {
        SCOPED_TRACE(std::string(f.Name.Id));
        std::deque<YearFigures> years = g->Chron.Years();
        // Raising the year itself turns the last row into 13 after 11, which is already refused as
        // out of order; the result is the same chronicle begun anew.
        years.back()[int(f.Id)] += 1;
        test::WriteAll(table, ChronicleTable(years));
        auto other = MakeGame(4);
        Open(*other, dir / "game.tvn");
        // A figure fixed within the year must equal the opened game's, or the whole table is
        // rejected. Any other is taken as it stands in the table, here with its extra 1, because
        // hiring or building may explain the difference.
        if (f.FixedWithinYear)
            EXPECT_EQ(YearsOf(other->Chron), Range(12, 12)) << "the chronicle begins with the opened year";
        else
            EXPECT_EQ(other->Chron.Years(), years);
    }

    // This table is well formed but ends with year 11, while the opened game is in year 12.
    std::deque<YearFigures> earlier = g->Chron.Years();
    earlier.pop_back();  // saved a year before
    const std::pair<const char*, std::vector<uint8_t>> others[] = {
        {"the table of an earlier save", ChronicleTable(earlier)},
        {"a table without years", Bytes(ChronicleHeading() + "\n")},
        {"a damaged table",
         [&] {
             auto b = good;
             // One damaged byte costs the whole table: the sound rows around it are not rescued,
             // and the game opens with no message about it.
             b[b.size() / 2] = 'x';
             return b;
         }()},
    };
    for (const auto& [name, bytes] : others) {
        SCOPED_TRACE(name);
        test::WriteAll(table, bytes);
        auto other = MakeGame(4);
        Open(*other, dir / "game.tvn");
        EXPECT_TRUE(other->Scr.Messages.empty());
        EXPECT_EQ(YearsOf(other->Chron), Range(12, 12));
        // The single year left is made from the counters of the opened game, as there is no record
        // to take it from.
        EXPECT_EQ(other->Chron.Last(), FiguresOf(other->S));
    }
}

// Whatever lies where the table should be, the game opens as saved, its memo
// as it was, and the chronicle begins with the opened year.
TEST_F(ChronicleFiles, NoTableEverStopsTheGameFromOpening) {
    const auto g = SavedSettlement("game.tvn");
    const std::string table = dir / "game.chronicle.csv";
    const std::vector<uint8_t> saved = test::ReadAll(dir / "game.tvn");
    // Each entry puts one kind of thing at the table's path. The pipe and the device are there
    // because an ordinary open of a pipe waits for a writer and /dev/zero never ends: a mistake
    // with either would show as a hang and not as a failed check.
    const std::pair<const char*, std::function<void()>> cases[] = {
        {"missing", [&] { std::filesystem::remove(table); }},
        {"a folder", [&] { std::filesystem::create_directory(table); }},
        {"a pipe without a writer", [&] { ASSERT_EQ(::mkfifo(table.c_str(), 0600), 0); }},
        {"an endless device", [&] { std::filesystem::create_symlink("/dev/zero", table); }},
        {"larger than any chronicle",
         [&] {
             test::WriteAll(table, {});
             std::filesystem::resize_file(table, MaxChronicleFileSize + 1);  // sparse: no disk taken
         }},
        {"binary junk",
         [&] {
             std::vector<uint8_t> junk(5000);
             // A fixed formula, so the junk is the same in each run and a failure can be repeated.
             for (size_t i = 0; i < junk.size(); ++i) junk[i] = uint8_t(i * 7919 >> 3);
             test::WriteAll(table, junk);
         }},
    };
    for (const auto& [name, make] : cases) {
        SCOPED_TRACE(name);
        // Clears what the case before left, since mkfifo and create_symlink fail on a name already
        // taken. For a symlink this removes the link and not the device it points to.
        std::filesystem::remove_all(table);
        make();
        auto other = test::NewGame(6);
        MemoAdd(other->Scr, "старое сообщение");
        Open(*other, dir / "game.tvn");
        EXPECT_TRUE(other->Scr.Messages.empty());
        // Serializing the opened game again must give the saved bytes, which compares the entire
        // state in one step.
        EXPECT_EQ(SerializeGame(other->S), saved);
        EXPECT_EQ(other->Scr.Memo, std::vector<std::string>{"старое сообщение"});
        EXPECT_EQ(YearsOf(other->Chron), Range(12, 12));
    }
}

// CI runs as root, who reads any file: the unreadable table is tried as the
// player (child_process.h).
TEST_F(ChronicleFiles, AnUnreadableTableIsLikeNone) {
    const auto g = SavedSettlement("game.tvn");
    // The folder must let the player in and the game must be readable to him, so that the table,
    // with no rights at all, is the one thing he cannot read. The rights are set before the fork,
    // while the process still owns the files.
    ASSERT_EQ(::chmod(dir.Path().c_str(), 0777), 0);
    ASSERT_EQ(::chmod((dir / "game.tvn").c_str(), 0644), 0);
    ASSERT_EQ(::chmod((dir / "game.chronicle.csv").c_str(), 0), 0);
    // A check that fails in the child is not counted by the parent's googletest, so the result
    // travels as the exit status: 0 when the game opened in year 12 with that year alone, 1
    // otherwise. The Open helper is avoided for the same reason, as its ASSERT would go unnoticed.
    const int status = test::AsPlayer([&] {
        auto other = MakeGame(4);
        Dispatch(*other, ControlId::MOpen, EventKind::Click);
        FileChosen(*other, dir / "game.tvn");
        const bool opened = other->Scr.Messages.empty() && other->S.C.Year == 12;
        return opened && YearsOf(other->Chron) == Range(12, 12) ? 0 : 1;
    });
    EXPECT_EQ(status, 0) << "1: the game did not open or took the table; 99: no ordinary user";
}

TEST_F(ChronicleFiles, ATableThatCannotBeWrittenIsToldAndTheGameStaysSaved) {
    auto g = Settlement();
    EndYears(*g, 2);
    std::filesystem::create_directory(dir / "game.chronicle.csv");  // nothing can be renamed over it
    Save(*g, dir / "game.tvn");
    // The order matters: the game is written and reported first, and the table's failure is a
    // second box that takes nothing back.
    EXPECT_EQ(Boxes(*g), (std::vector<std::string>{Saved, ChronicleNotSaved}));
    EXPECT_EQ(test::ReadAll(dir / "game.tvn"), SerializeGame(g->S));
    EXPECT_TRUE(std::filesystem::is_directory(dir / "game.chronicle.csv"));
    EXPECT_EQ(dir.Names(), (std::vector<std::string>{"game.chronicle.csv", "game.settlement", "game.tvn"}))
        << "no temporary left";

    g->Scr.Messages.clear();
    Save(*g, dir / "no/such/folder.tvn");
    EXPECT_EQ(Boxes(*g), std::vector<std::string>{CannotCreate}) << "no game saved, no chronicle tried";
}

// The table's name is the game's, not one the player chose: in a folder
// others may write, a link planted under it must not lead the save into
// another of his files. The link is replaced by the table.
TEST_F(ChronicleFiles, ALinkInPlaceOfTheTableIsReplacedNotWrittenThrough) {
    const std::vector<uint8_t> diary = Bytes("дневник\n");
    test::WriteAll(dir / "diary.txt", diary);
    // The link's target lies in the same folder, so a save that followed the link would overwrite
    // the diary, and the comparison below would show it.
    std::filesystem::create_symlink(dir / "diary.txt", dir / "g.chronicle.csv");
    auto g = Settlement();
    EndYears(*g, 2);
    Save(*g, dir / "g.tvn");
    EXPECT_EQ(Boxes(*g), std::vector<std::string>{Saved});
    EXPECT_EQ(test::ReadAll(dir / "diary.txt"), diary);
    // is_symlink looks at the name itself without following it, so this tells a real file from a
    // link that merely leads to the right contents.
    EXPECT_FALSE(std::filesystem::is_symlink(dir / "g.chronicle.csv"));
    EXPECT_EQ(test::ReadAll(dir / "g.chronicle.csv"), ChronicleTable(g->Chron.Years()));
}

TEST_F(ChronicleFiles, ASaveBeforeAnyGameHasAnEmptyTableAndOpensWithYearZero) {
    // MakeGame starts no game, so the chronicle is empty and the table is written as a heading
    // without rows.
    auto g = MakeGame(1);
    Save(*g, dir / "empty.tvn");
    EXPECT_EQ(Boxes(*g), std::vector<std::string>{Saved});
    EXPECT_EQ(Text(test::ReadAll(dir / "empty.chronicle.csv")), ChronicleHeading() + "\n");

    auto other = MakeGame(2);
    Open(*other, dir / "empty.tvn");
    // A table with no years cannot hold the opened one, so the chronicle begins with the game's
    // own year, 0, and is not left empty.
    EXPECT_EQ(YearsOf(other->Chron), Range(0, 0));
}

}  // namespace
}  // namespace tv
