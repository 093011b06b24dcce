// The advisor as the player reads it: each trouble of a small settlement
// said in its line, with its squares and what to do, most urgent first; the
// first steps ticking themselves off through a scripted first year; and
// asking it leaves the game, its generator and every later save untouched.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "fixture.h"
#include "language.h"
#include "persist/savefile.h"
#include "random_play.h"
#include "rules/advisor.h"
#include "rules/commands/placement.h"
#include "rules/forecast.h"
#include "state_gen.h"

namespace tv {
namespace {

using test::PutBuilding;
using test::PutTerrain;

// Covers the fortifying price 10000-3000-2000-500-250 in each of its five amounts, so a case about
// poverty has to lower a stock itself.
constexpr Amounts Plenty = {100000, 10000, 10000, 10000, 10000};

// A game in play on an empty map, nobody alive yet, plenty in stock.
std::unique_ptr<Game> Settlement() {
    auto g = test::NewGame(3);
    test::ClearLandscape(*g);
    // The settlers are blanked while Population still tells how many there are; setting it to zero
    // first would leave the loop nothing to do. The two recounts below then bring the derived
    // counters in line with the empty list.
    for (int32_t i = 0; i < g->S.C.Population; ++i) g->S.Settlers[i] = TSettler{};
    g->S.C.Population = 0;
    RecountProfessions(g->S);
    RecountPopulation(g->S);
    test::SetStocks(*g, Plenty);
    return g;
}

// n settlers of `profession` aged 30, men or women, at work or not.
void People(Game& g, int32_t profession, int n, bool women = false, bool employed = false) {
    // AddSettlers gives the index of the first newcomer, and the newcomers run from there to the
    // end of the list. The loop therefore leaves people from earlier calls as they were, and a
    // case can mix groups by calling this more than once.
    const int32_t first = test::AddSettlers(g, profession, n);
    for (int32_t i = first; i < g.S.C.Population; ++i) {
        g.S.Settlers[i].Male = women ? 0 : 1;
        g.S.Settlers[i].Employed = employed ? 1 : 0;
    }
    // Employed was written directly into the settlers, so the counters are recounted before the
    // panel is refreshed.
    RecountPopulation(g.S);
    RefreshStatusPanel(g);
}

// Puts a building and returns its index in Buildings. A yearsLeft of 0 or more is turned into an
// age, Lifetime - yearsLeft; the default -1 keeps the age PutBuilding gave it. `workers` sets only
// the building's own count, so a case that wants matching people adds them with People, employed,
// as the sawmill case does with 2 and 2.
int32_t Built(Game& g, int32_t type, int x, int y, int32_t yearsLeft = -1, int32_t workers = 0) {
    const int32_t k = PutBuilding(g, type, x, y);
    TBuilding& b = g.S.Buildings[k];
    if (yearsLeft >= 0) b.Age = b.Lifetime - yearsLeft;
    b.Workers = workers;
    RefreshStatusPanel(g);
    return k;
}

// Takes map coordinates, which count from 0, while the advisor's texts count from 1: the square
// {5, 4} here is 6:5 in the line the player reads.
std::vector<MapSquare> Squares(std::initializer_list<std::pair<int, int>> list) {
    std::vector<MapSquare> squares;
    for (auto [x, y] : list) squares.push_back({int8_t(x), int8_t(y)});
    return squares;
}

// The squares where `type` may be built now, row by row: y is the outer loop. The vectors are
// compared element by element, so the advisor has to list its squares in this same order.
std::vector<MapSquare> Where(const Game& g, int32_t type) {
    std::vector<MapSquare> squares;
    const SquareMarks allowed = AllowedSquares(g.S, type);
    for (int y = 0; y < MapSize; ++y)
        for (int x = 0; x < MapSize; ++x)
            if (allowed[x][y]) squares.push_back({int8_t(x), int8_t(y)});
    return squares;
}

// The first line on the topic, or nullptr if there is none. The pointer leads into a.Lines, so the
// Advice must outlive it.
const AdviceLine* LineAbout(const Advice& a, Topic topic) {
    for (const AdviceLine& l : a.Lines)
        if (l.About == topic) return &l;
    return nullptr;
}

// One trouble and the line expected for it: `make` brings a fresh Settlement into the trouble, and
// the other fields are compared with what Advise says. `squares` is a function because some
// answers, such as where a granary may go, can be worked out only from the finished game.
struct TroubleCase {
    const char* what;
    std::function<void(Game&)> make;
    Topic about;
    Severity level;
    const char* text;    // the whole line, or nullptr to leave it unread
    const char* remedy;  // the whole remedy, or nullptr
    bool chance;
    std::function<std::vector<MapSquare>(const Game&)> squares;
};

TEST(Advisor, EachTroubleInItsLineWithItsSquaresAndWhatToDo) {
    const TroubleCase cases[] = {
        {"a worked sawmill at the end of its service",
         [](Game& g) {
             // One year left means the building falls at the next turn, which is a Danger; the
             // houses of the next case have two years left and get only a Warning. The two
             // employed woodcutters match the sawmill's two workers, who are the ones losing their
             // work.
             PutTerrain(g, 4, 4, ctForest);
             Built(g, ctSawmill, 5, 4, 1, 2);
             People(g, prWoodcutter, 2, false, true);
         },
         Topic::Falls, Severity::Danger,
         "При следующем ходе рухнет постройка «Лесопилка»: 6:5. Без работы останутся: 2.",
         "Укрепление даёт ещё 30 лет службы за 10000-3000-2000-500-250.", false,
         [](const Game&) {
             return Squares({{5, 4}});
         }},
        {"two houses with two years left, too poor to fortify",
         [](Game& g) {
             Built(g, ctField, 2, 1);
             Built(g, ctHouse, 1, 1, 2);
             Built(g, ctHouse, 2, 2, 2);
             // Without iron the fortifying price cannot be met, so the remedy turns from
             // fortifying to building a replacement in time.
             g.S.C.Iron = 0;
         },
         Topic::Falls, Severity::Warning, "Через 2 года рухнут постройки «Дом»: 2:2, 3:3.",
         "На укрепление (10000-3000-2000-500-250) запасов мало: поставьте замену заранее.", false,
         [](const Game&) {
             return Squares({{1, 1}, {2, 2}});
         }},
        {"the food gone at the next turn",
         [](Game& g) {
             // Ten people eat 1000 a year, 100 each, and nobody works the field. With 100 in stock
             // the food runs out at the next turn.
             People(g, prHunter, 10);
             Built(g, ctField, 9, 9);
             g.S.C.Food = 100;
             RefreshStatusPanel(g);
         },
         Topic::Famine, Severity::Danger,
         "При следующем ходе голод: еды не останется (запас 100, за год -1000). Голод отнимет у каждого 4 года жизни.",
         nullptr, false,
         [](const Game&) {
             return Squares({{9, 9}});
         }},
        {"no granary: the whole harvest lost",
         [](Game& g) {
             Built(g, ctField, 7, 6);
             Built(g, ctHouse, 7, 7);
             g.S.C.Food = 30000;
         },
         Topic::Granaries, Severity::Warning, "Закромов нет: в конце хода пропадёт вся еда, 30000.",
         "Поставьте закрома рядом с домом: каждые хранят 20000 еды.", false,
         [](const Game& g) { return Where(g, ctGranary); }},
        {"one granary for more than it holds",
         [](Game& g) {
             Built(g, ctGranary, 3, 3);
             // One granary holds 20000, so 26000 - 20000 = 6000 is lost.
             g.S.C.Food = 26000;
         },
         Topic::Granaries, Severity::Warning, "Закрома вмещают 20000 еды: в конце хода пропадёт 6000.", nullptr, false,
         [](const Game&) {
             return Squares({{3, 3}});
         }},
        {"a field chosen, and the food spent since",
         [](Game& g) {
             // The field is chosen while the stock still covers it, and only then is the stock
             // lowered. The line names the price less what is left: 20000 - 15000 = 5000 food and
             // 300 - 250 = 50 wood.
             test::Press(g, ControlId::imPol);
             g.S.C.Food = 15000;
             g.S.C.Wood = 250;
         },
         Topic::Pending, Severity::Warning, "На «Поле» уже не хватает: 5000 еды, 50 древесины.", nullptr, false,
         [](const Game&) { return std::vector<MapSquare>{}; }},
        {"idle ploughmen beside an empty field",
         [](Game& g) {
             People(g, prPloughman, 3);
             Built(g, ctField, 0, 14);
         },
         Topic::Idle, Severity::Advice, "Свободных пахарей: 3, а в постройках «Поле» есть места: 80.",
         "Щелкните по постройке и нажимайте «>>>>>>».", false,
         [](const Game&) {
             return Squares({{0, 14}});
         }},
        {"idle woodcutters and a forest to build by",
         [](Game& g) {
             // A forest in the corner of the map has just two neighbours by a side, {1, 0} and {0,
             // 1}. The diagonal {1, 1} is not among the expected squares, and the order is that of
             // a scan row by row.
             People(g, prWoodcutter, 2);
             PutTerrain(g, 0, 0, ctForest);
         },
         Topic::NoWorkplace, Severity::Advice, "Свободных лесорубов: 2, а постройки «Лесопилка» нет ни одной.",
         "Поставьте «Лесопилка» (5000-80-0-60-0).", false,
         [](const Game&) {
             return Squares({{1, 0}, {0, 1}});
         }},
        {"idle woodcutters and no forest anywhere", [](Game& g) { People(g, prWoodcutter, 2); }, Topic::NoWorkplace,
         Severity::Advice, nullptr,
         "Поставить «Лесопилка» пока негде: В этом месте нет леса для заготовки... постройте поближе к лесу!", false,
         [](const Game&) { return std::vector<MapSquare>{}; }},
        {"mothers and no places: homeless newborns",
         [](Game& g) {
             // The women are left unemployed, because a woman at work bears no children. The line
             // gives an average and an upper bound rather than a certain number, so Chance is
             // true.
             People(g, prHunter, 6, true);
             Built(g, ctField, 4, 4);
         },
         Topic::HomelessBorn, Severity::Warning,
         "Мест не хватит: в среднем 1,7 новорождённых, самое большее 4, станут БОМЖами и поставят лачуги.",
         "Поставьте дом рядом с полем или городским центром: в нём 20 мест.", true,
         [](const Game& g) { return Where(g, ctHouse); }},
        {"homeless in their huts",
         [](Game& g) {
             // What the nine steal is told as a yearly average, hence Chance is true here as well.
             People(g, prHomeless, 9);
             Built(g, ctHut, 11, 2);
             Built(g, ctHut, 12, 2);
         },
         Topic::Theft, Severity::Warning,
         "БОМЖи (9) воруют, в среднем за год: 673 еды, 448 древесины, 223 камня, 155 шкур, 43 железа.", nullptr, true,
         [](const Game&) {
             return Squares({{11, 2}, {12, 2}});
         }},
    };
    // Each case starts from its own Settlement, so troubles do not pile up from one to the next. A
    // case may still raise lines on other topics, which is why the line is looked up by its topic
    // and not by its place.
    for (const TroubleCase& k : cases) {
        SCOPED_TRACE(k.what);
        auto g = Settlement();
        k.make(*g);
        const Advice a = Advise(*g);
        const AdviceLine* line = LineAbout(a, k.about);
        // Must stop the test here, since the checks below read through the pointer.
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(line->Level, k.level);
        if (k.text) {
            EXPECT_EQ(line->Text, k.text);
        }
        if (k.remedy) {
            EXPECT_EQ(line->Remedy, k.remedy);
        }
        // Holds for the cases with a nullptr remedy too: its words are left unread there, but
        // there must be some.
        EXPECT_FALSE(line->Remedy.empty());
        EXPECT_EQ(line->Chance, k.chance);
        EXPECT_EQ(line->Squares, k.squares(*g));
        // Most urgent first.
        for (size_t i = 1; i < a.Lines.size(); ++i) EXPECT_LE(a.Lines[i - 1].Level, a.Lines[i].Level);
        // A lower Severity is more urgent, so the test on the first line means Danger or Warning.
        // The summary is empty exactly then; with nothing worse than Advice at the front it must
        // say something.
        EXPECT_EQ(a.Summary.empty(), a.Lines.front().Level <= Severity::Warning);
    }
}

TEST(Advisor, NothingToSayBeforeAGameAndAllWellInAQuietOne) {
    auto g = MakeGame(1);
    Advice a = Advise(*g);
    EXPECT_TRUE(a.Lines.empty());
    EXPECT_EQ(a.Summary, advice_text::NoGame);
    ASSERT_TRUE(a.ShowFirstSteps);
    for (const FirstStep& step : a.FirstSteps) EXPECT_FALSE(step.Done) << step.Text;

    // Men only, housed, fed, every one at work: nothing to fear.
    g = Settlement();
    // The field's 4 workers are the four ploughmen added below. At 500 food each they bring 2000 a
    // year against the 400 they eat, and the 1000 in stock is far below the 20000 a granary holds.
    Built(*g, ctField, 5, 5, -1, 4);
    Built(*g, ctHouse, 5, 6);
    Built(*g, ctGranary, 5, 7);
    People(*g, prPloughman, 4, false, true);
    g->S.C.Food = 1000;
    RefreshStatusPanel(*g);
    a = Advise(*g);
    EXPECT_EQ(a.Summary, advice_text::AllWell);
    // Lines of mere Advice may remain in a quiet settlement; Danger and Warning may not.
    for (const AdviceLine& l : a.Lines) EXPECT_GT(l.Level, Severity::Warning) << l.Text;
}

// The first steps of a new game, as a player takes them: each ticks itself
// off when the game shows it done. The starting stocks do not stretch to a
// workplace for every trade in the first year: the quarry comes in the second.
TEST(Advisor, TheFirstStepsTickThroughAScriptedFirstYear) {
    // The values are used as indexes into Advice::FirstSteps, so they must keep the advisor's
    // order, and StepCount must equal its length, which `done` checks each time it asks.
    enum Step { NewGame, Field, Ploughmen, House, Granary, Trades, Mothers, Year, StepCount };
    auto g = test::NewGame(12);
    const auto done = [&](Step step) {
        const Advice a = Advise(*g);
        EXPECT_EQ(a.FirstSteps.size(), size_t(StepCount));
        return a.FirstSteps.at(step).Done;
    };
    // True when the steps up to `last` are done and the later ones are not. For House that means
    // NewGame to House done, and Granary, Trades and Year still open. Mothers is left out because
    // it depends on which women are at work, not on how far the script has come; it has its own
    // check at the end.
    const auto doneUpTo = [&](Step last) {
        for (int step = NewGame; step < StepCount; ++step)
            if (step != Mothers && done(Step(step)) != (step <= last)) return false;
        return true;
    };
    // Puts a building of `type` on an allowed square, as the player does.
    const auto build = [&](int32_t type) {
        // Asked again for each building, since the map changes as the script builds. An ASSERT in
        // this lambda leaves only the lambda, and the test goes on after it.
        const std::vector<MapSquare> squares = Where(*g, type);
        ASSERT_FALSE(squares.empty()) << CellTypeNames[type];
        const MapSquare at = squares[squares.size() / 2];
        test::Press(*g, CellTypes[type].Button);
        test::ClickSquare(*g, at.X, at.Y);
        // If the game refused the building, the last line of the memo is printed as the likely
        // reason.
        ASSERT_EQ(g->S.Map[at.X][at.Y].Type, type) << g->Scr.Memo.back();
    };
    // Opens each building of the type by clicking it, and closes it with OK before going on to the
    // next. Twelve presses may be more than there are free places or idle people; a refused press
    // hires nobody and only adds a line to the memo.
    const auto hireAll = [&](int32_t type) {
        for (int32_t k = 0; k < g->S.BuildingCount; ++k) {
            if (g->S.Buildings[k].Type != type) continue;
            test::ClickSquare(*g, g->S.Buildings[k].CellX, g->S.Buildings[k].CellY);
            for (int i = 0; i < 12; ++i) test::Press(*g, ControlId::BPlus);
            test::Press(*g, ControlId::BOk);
        }
    };
    ASSERT_TRUE(Advise(*g).ShowFirstSteps);
    EXPECT_TRUE(doneUpTo(NewGame));
    build(ctField);
    EXPECT_TRUE(doneUpTo(Field));
    hireAll(ctField);
    EXPECT_TRUE(doneUpTo(Ploughmen));
    build(ctHouse);
    EXPECT_TRUE(doneUpTo(House));
    build(ctGranary);
    EXPECT_TRUE(doneUpTo(Granary));
    for (int32_t type : {ctSawmill, ctLodge, ctFishery}) build(type);
    EXPECT_FALSE(done(Trades)) << "the stonecutters have no quarry yet";
    EXPECT_NE(Advise(*g).FirstSteps[Trades].Text.find("«Каменоломня»"), std::string::npos);
    for (int32_t type : {ctSawmill, ctLodge, ctFishery}) hireAll(type);
    test::Press(*g, ControlId::BHod);
    ASSERT_EQ(g->S.C.Year, 1);
    // Steps are judged one by one, not as a chain: the year is ticked while Trades, which stands
    // before it, is still open.
    EXPECT_TRUE(done(Year));
    EXPECT_FALSE(done(Trades));
    build(ctQuarry);
    EXPECT_TRUE(doneUpTo(Year));
    // Women at work bear no children: with every woman at work the step is
    // undone, and done again with them at home.
    const auto womenAtWork = [&](int32_t employed) {
        // Only the settlers' Employed is written, with no recount and no change to the buildings'
        // Workers, so the Mothers step has to follow from the settlers themselves. Women without a
        // trade are left as they are.
        for (int32_t i = 0; i < g->S.C.Population; ++i)
            if (g->S.Settlers[i].Male == 0 && IsTrade(g->S.Settlers[i].Profession))
                g->S.Settlers[i].Employed = employed;
    };
    womenAtWork(1);
    EXPECT_FALSE(done(Mothers));
    womenAtWork(0);
    EXPECT_TRUE(done(Mothers));
    // The list belongs to a game's first years.
    test::Press(*g, ControlId::BHod);
    // This was the second turn, so the list is shown in years 0 and 1 and gone in year 2.
    EXPECT_FALSE(Advise(*g).ShowFirstSteps);
}

// What asking changes: nothing. The state, the interaction, the screen and
// the generator are as they were, and the years after it play out to the
// same saves as without asking.
TEST(Advisor, AskingLeavesTheGameAndEveryLaterSaveAsTheyWere) {
    const auto expectUntouched = [](Game& g, const std::string& where) {
        SCOPED_TRACE(where);
        // The twin is copied before anything is asked, so it carries the state and the generator
        // of a game in which the advisor was never opened.
        auto without = std::make_unique<Game>(g);
        const std::vector<uint8_t> bytes = SerializeGame(g.S);
        const uint32_t rand = g.Rand.State();
        const uint64_t memo = g.Scr.MemoRevision, map = g.Scr.MapRevision, chronicle = g.Chron.Version();
        const std::vector<std::string> lines = g.Scr.Memo;
        const auto controls = g.Scr.Ctl;
        const TInteraction in = g.I;
        (void)Advise(g);
        (void)PlacementMarks(g);
        EXPECT_EQ(SerializeGame(g.S), bytes);
        // A random number drawn while advising could leave the saved bytes equal now and still
        // change the years that follow; the generator's state shows it at once.
        EXPECT_EQ(g.Rand.State(), rand);
        EXPECT_EQ(g.Scr.MemoRevision, memo);
        EXPECT_EQ(g.Scr.Memo, lines);
        EXPECT_EQ(g.Scr.MapRevision, map);
        EXPECT_EQ(g.Chron.Version(), chronicle);
        for (int c = 0; c < ControlCount; ++c) EXPECT_EQ(g.Scr.Ctl[c].Text, controls[c].Text);
        EXPECT_EQ(g.I.PendingType, in.PendingType);
        EXPECT_EQ(g.I.CemeteryExists, in.CemeteryExists);
        EXPECT_EQ(g.I.AnyModeActive(), in.AnyModeActive());
        // Plays up to three turns in both games and compares them after each, so a difference is
        // reported with the year it first appears. A message waiting on the screen ends the run
        // early, perhaps before the first turn.
        for (int year = 0; year < 3 && g.Scr.Messages.empty(); ++year) {
            Dispatch(g, ControlId::BHod, EventKind::Click);
            Dispatch(*without, ControlId::BHod, EventKind::Click);
            EXPECT_EQ(SerializeGame(g.S), SerializeGame(without->S)) << "year " << year;
            EXPECT_EQ(g.Rand.State(), without->Rand.State());
        }
    };
    // The shape follows from the seed, so a failing settlement can be built again from its number
    // alone. Seed 12, for example, gives 2532 % 1500 = 1032 settlers and 84 buildings, with a
    // cemetery, a full map and famine. A full map comes with the other two each time, since a
    // multiple of 6 is one of 2 and of 3.
    for (uint32_t seed = 1; seed <= 24; ++seed) {
        test::StateShape shape;
        shape.Settlers = int32_t(seed * 211 % 1500);
        shape.Buildings = int32_t(seed * 7 % 120);
        shape.Cemetery = seed % 2 == 0;
        shape.FullMap = seed % 6 == 0;
        shape.Famine = seed % 3 == 0;
        shape.GameSeed = seed;
        auto g = test::RandomGame(seed, shape);
        if (seed % 4 == 0) test::Press(*g, ControlId::imHoom);
        expectUntouched(*g, "settlement " + std::to_string(seed));
    }
}

// In English the advisor says everything in English: its lines, what to do,
// the summary and the first steps, with the retraining button's fee put in.
TEST(Advisor, InEnglishEveryTextIsEnglish) {
    const test::InLanguage english(Language::English);
    // Looks for Cyrillic in UTF-8: a lead byte D0 or D1 followed by a continuation byte, whose top
    // two bits are 10. «Д» is D0 94, and 94 & C0 = 80, so it is found; the English quotes start
    // with E2 and pass. Writing the bound as i + 1 < size keeps an empty text from wrapping around
    // below zero.
    const auto russianIn = [](const std::string& text) {
        for (size_t i = 0; i + 1 < text.size(); ++i)
            if ((text[i] == '\xD0' || text[i] == '\xD1') && (uint8_t(text[i + 1]) & 0xC0) == 0x80) return true;
        return false;
    };
    auto g = MakeGame(1);
    Advice a = Advise(*g);
    EXPECT_EQ(a.Summary, "No game yet.");
    EXPECT_EQ(a.FirstSteps.front().Text, "Start a game: “Game” → “New”.");
    for (uint32_t seed = 1; seed <= 12; ++seed) {
        test::StateShape shape;
        shape.Settlers = int32_t(seed * 211 % 1500);
        shape.Buildings = int32_t(seed * 7 % 120);
        shape.Famine = seed % 3 == 0;
        shape.GameSeed = seed;
        g = test::RandomGame(seed, shape);
        if (seed % 4 == 0) test::Press(*g, ControlId::imHoom);
        a = Advise(*g);
        SCOPED_TRACE("settlement " + std::to_string(seed));
        EXPECT_FALSE(russianIn(a.Summary)) << a.Summary;
        // The line and its remedy are joined so that one search covers both.
        for (const AdviceLine& l : a.Lines) EXPECT_FALSE(russianIn(l.Text + l.Remedy)) << l.Text << " " << l.Remedy;
        for (const FirstStep& step : a.FirstSteps) EXPECT_FALSE(russianIn(step.Text)) << step.Text;
    }
}

}  // namespace
}  // namespace tv
