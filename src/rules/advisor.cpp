/*
 * Turns a game and its forecast into advice lines, with a severity and, where they apply, map
 * squares and a remedy, and into the checklist of first steps. Advise runs the forecast once and
 * hands it to Advisor, whose topic methods append to one shared list that is then sorted by
 * severity. Tally counts settlers and buildings beforehand, so the topics look numbers up instead
 * of walking those records again. Figures from c_ are today's, figures from f_ are the forecast's,
 * and some topics compare the two. Without a game in play no forecast is run and the checklist
 * comes back unticked.
 */
#include "rules/advisor.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "lang/phrase.h"
#include "rules/catalogue.h"
#include "rules/commands/retraining.h"
#include "rules/forecast.h"
#include "rules/text.h"
#include "rules/turn/population.h"
#include "rules/turn/yearturn.h"
#include "screen/layout.h"

namespace tv {

namespace {

namespace T = advice_text;

std::string Num(int64_t n) { return std::to_string(n); }

constexpr Plural YearsWord{T::YearOne, T::YearFew, T::YearMany};

// The first steps are shown in a game's first years.
constexpr int32_t FirstStepsYears = 2;

// A turn of food income and of wear further than this is a note, not a warning.
constexpr int32_t SoonTurns = 3;

std::string Years(int32_t n) { return Counted(n, YearsWord); }
// A control's caption as the window shows it; the retraining button's has its fee put in.
Phrase Caption(ControlId c) { return c == ControlId::BPereuchit ? RetrainingCaption() : Phrase(LayoutOf(c).Text); }

// Coordinates are narrowed to int8_t, which holds them as long as MapSize is at most 128.
MapSquare At(int32_t x, int32_t y) { return {static_cast<int8_t>(x), static_cast<int8_t>(y)}; }
MapSquare At(const TBuilding& b) { return At(b.CellX, b.CellY); }

// The separator goes in front of each square but the first, so one square stands alone and an
// empty list gives an empty string.
std::string SquareList(const std::vector<MapSquare>& squares) {
    std::string s;
    for (const MapSquare& q : squares) {
        if (!s.empty()) s += T::ListSeparator;
        s += SquareNumbers(q.X, q.Y);
    }
    return s;
}

std::vector<MapSquare> MarkedSquares(const SquareMarks& marks) {
    std::vector<MapSquare> squares;
    // Marks are indexed [x][y] but walked with y outside, so the list runs row by row: (3,0) comes
    // before (0,1).
    for (int y = 0; y < MapSize; ++y)
        for (int x = 0; x < MapSize; ++x)
            if (marks[x][y]) squares.push_back(At(x, y));
    return squares;
}

// The amounts above nothing, whole: "1200 еды, 30 древесины".
std::string AmountList(const std::array<double, ResourceCount>& amounts) {
    std::string s;
    for (int r = 0; r < ResourceCount; ++r) {
        // Rounded before the test, so that no "0" is listed: 0.4 becomes 0 and is left out, 0.5
        // becomes 1 and is told. If nothing rounds above zero, the result is empty.
        const long long n = std::llround(amounts[r]);
        if (n <= 0) continue;
        if (!s.empty()) s += T::ListSeparator;
        s += Tr(T::Amount, Num(n), T::ResourceOf[r]);
    }
    return s;
}

// The building a trade works in.
const CellTypeSpec* WorkplaceOf(int32_t trade) {
    // The first type in table order with this trade wins. Types without a trade hold a negative
    // number there, so callers pass real trades, and they must be ready for null.
    for (const CellTypeSpec& t : CellTypes)
        if (t.Trade == trade) return &t;
    return nullptr;
}

// What the settlement holds, trade by trade and type by type, in one pass each.
struct Tally {
    std::array<int32_t, ProfessionCount> IdleOf{};                // idle settlers by trade
    std::array<int32_t, CellTypeCount> Standing{};                // buildings by type
    std::array<int32_t, CellTypeCount> OpenPlaces{};              // free workplaces by type
    std::array<std::vector<MapSquare>, CellTypeCount> Open;       // buildings with free workplaces
    std::array<std::vector<MapSquare>, CellTypeCount> Unstaffed;  // worked buildings nobody works in
    // Squares for the advice lines to point at, in the order of the building records. FoodPlaces
    // holds just the fields and fisheries that still have room for workers.
    std::vector<MapSquare> Dwellings, Huts, Granaries, FoodPlaces;

    explicit Tally(const TGameState& s) {
        for (int32_t i = 0; i < s.C.Population; ++i) {
            const TSettler& p = s.Settlers[i];
            // IsTrade comes before the count because the profession is used as an array index.
            if (p.Employed == 0 && IsTrade(p.Profession)) ++IdleOf[p.Profession];
        }
        for (int32_t k = 0; k < s.BuildingCount; ++k) {
            const TBuilding& b = s.Buildings[k];
            // The type indexes the arrays here and the catalogue below, so a record with a type
            // outside the table is passed over.
            if (b.Type < 0 || b.Type >= CellTypeCount) continue;
            ++Standing[b.Type];
            if (b.Housing > 0) Dwellings.push_back(At(b));
            if (b.Type == ctHut) Huts.push_back(At(b));
            if (b.Type == ctGranary) Granaries.push_back(At(b));
            // Types without a trade employ nobody; stopping here keeps them out of the open and
            // the unstaffed lists, though they are counted as standing.
            if (CellTypes[b.Type].Trade < 0) continue;
            if (b.Workers < b.MaxWorkers) {
                // With 5 places and 3 workers this adds 2. A building with places and no workers
                // lands in both Open and Unstaffed.
                OpenPlaces[b.Type] += b.MaxWorkers - b.Workers;
                Open[b.Type].push_back(At(b));
                if (b.Type == ctField || b.Type == ctFishery) FoodPlaces.push_back(At(b));
            }
            if (b.Workers <= 0) Unstaffed[b.Type].push_back(At(b));
        }
    }
};

// Gathers the lines for one request. It keeps references to the game and the forecast, so both
// must outlive it, and Lines is meant to be called once, since it moves the collected list out.
class Advisor {
public:
    Advisor(const Game& g, const YearForecast& f) : g_(g), s_(g.S), c_(g.S.C), f_(f), tally_(g.S) {}

    std::vector<AdviceLine> Lines() {
        // The order of these calls is part of the result: the stable sort keeps it among lines of
        // equal severity.
        Falls();
        Food();
        Granaries();
        Pending();
        People();
        Work();
        // Most urgent first; within a severity, topic by topic as written.
        std::stable_sort(lines_.begin(), lines_.end(),
                         [](const AdviceLine& a, const AdviceLine& b) { return a.Level < b.Level; });
        return std::move(lines_);
    }

private:
    // The returned reference points into lines_ and may dangle after the next Add, which can move
    // the vector's storage. Callers therefore fill in Remedy and Chance before adding another
    // line.
    AdviceLine& Add(Topic about, Severity level, std::string text, std::vector<MapSquare> squares = {}) {
        AdviceLine& line = lines_.emplace_back();
        line.About = about;
        line.Level = level;
        line.Text = std::move(text);
        line.Squares = std::move(squares);
        return line;
    }

    // Buildings that fall, by turn and type; a hut falling is good news.
    void Falls() {
        // Chosen once from today's stocks and shared by all the lines on falls: how to fortify if
        // the price can be paid, otherwise what it costs.
        const std::string remedy = Affordable(c_, FortifyRequired)
                                       ? Tr(T::FortifyIt, Years(FortifyYears), Dashed(FortifyRequired))
                                       : Tr(T::FortifyShort, Dashed(FortifyRequired));
        // Marks falls already covered by an earlier line. With a field in turn 1, a field in turn
        // 2 and another field in turn 1, the first pass takes the first and third together and the
        // second gets its own line.
        std::vector<bool> told(f_.Falls.size());
        for (size_t i = 0; i < f_.Falls.size(); ++i) {
            const Fall& first = f_.Falls[i];
            if (told[i] || first.Type == ctHut) continue;
            std::vector<MapSquare> squares;
            int32_t workers = 0;
            for (size_t j = i; j < f_.Falls.size(); ++j) {
                const Fall& fall = f_.Falls[j];
                if (fall.Turn != first.Turn || fall.Type != first.Type) continue;
                told[j] = true;
                squares.push_back(At(fall.X, fall.Y));
                // Summed over the whole group, so the text names everyone the falls leave without
                // work.
                workers += fall.Workers;
            }
            const std::string_view name = CellTypeNames[first.Type];
            const bool many = squares.size() > 1;
            std::string text = first.Turn == 1 ? Tr(many ? T::FallsNextMany : T::FallsNext, name, SquareList(squares))
                                               : Tr(many ? T::FallsLaterMany : T::FallsLater, Years(first.Turn), name,
                                                    SquareList(squares));
            if (workers > 0) text += Tr(T::FallsIdle, Num(workers));
            const Severity level = first.Turn == 1 ? Severity::Danger : Severity::Warning;
            Add(Topic::Falls, level, std::move(text), std::move(squares)).Remedy = remedy;
        }
    }

    void Food() {
        const std::string remedy =
            Tr(T::MoreFood, Num(CellTypes[ctField].Yield[0].PerWorker), Num(CellTypes[ctFishery].Yield[0].PerWorker));
        if (f_.Famine) {
            Add(Topic::Famine, Severity::Danger,
                Tr(T::FamineNext, Num(c_.Food), Num(c_.FoodIncome), Years(FamineYears)), tally_.FoodPlaces)
                .Remedy = remedy;
        } else if (f_.FamineTurn > 1) {
            // Famine in turn 2 or 3 is a warning, from turn 4 on a note; famine at the next turn
            // was handled above as a danger.
            const Severity level = f_.FamineTurn <= SoonTurns ? Severity::Warning : Severity::Note;
            Add(Topic::Famine, level,
                Tr(T::FamineLater, Years(f_.FamineTurn), Num(f_.Stocks[rsFood]), Num(c_.FoodIncome),
                   Years(FamineYears)),
                tally_.FoodPlaces)
                .Remedy = remedy;
        }
    }

    void Granaries() {
        if (f_.Spoiled <= 0) return;
        // No room at all is taken as having no granary, and the line then points at squares where
        // one may stand. Otherwise it points at the granaries there are.
        const bool none = f_.GranaryRoom == 0;
        AdviceLine& line = none ? Add(Topic::Granaries, Severity::Warning, Tr(T::NoGranary, Num(f_.Spoiled)),
                                      MarkedSquares(AllowedSquares(s_, ctGranary)))
                                : Add(Topic::Granaries, Severity::Warning,
                                      Tr(T::GranariesFull, Num(f_.GranaryRoom), Num(f_.Spoiled)), tally_.Granaries);
        line.Remedy = Tr(T::BuildGranary, Num(GranaryCapacity));
    }

    // The price of the action waiting on the map is taken whole when the
    // square is clicked, whatever the stocks are by then.
    void Pending() {
        const TInteraction& in = g_.I;
        if (!in.BuildPending && !in.FortifyPending) return;
        // A pending building is named first should both flags be set.
        const std::string what =
            in.BuildPending ? Tr(T::BuildingFor, CellTypeOf(in.PendingType).Name) : std::string(Tr(T::FortifyFor));
        std::array<double, ResourceCount> shortNow{}, shortAfter{};
        bool now = false, after = false;
        for (int r = 0; r < ResourceCount; ++r) {
            // Both shortages are needed because the click may come before or after the year turn.
            // For a cost of 30 with 40 in stock and 25 forecast, shortNow is 0 and shortAfter is
            // 5, so the player is warned about the turn.
            shortNow[r] = std::max<double>(0, double(in.PendingCost[r]) - c_.Stock(r));
            shortAfter[r] = std::max<double>(0, double(in.PendingCost[r]) - f_.Stocks[r]);
            now = now || shortNow[r] > 0;
            after = after || shortAfter[r] > 0;
        }
        // A shortage today takes precedence in the text; the later one is told when today's stocks
        // suffice.
        if (!now && !after) return;
        const std::string text =
            now ? Tr(T::ShortNow, what, AmountList(shortNow)) : Tr(T::ShortAfterTurn, what, AmountList(shortAfter));
        Add(Topic::Pending, Severity::Warning, text).Remedy = Tr(T::ShortMeans);
    }

    void People() {
        // Places left after the turn. The same number limits both birth estimates below, so their
        // figures can be compared.
        const int32_t free = f_.Places - f_.Housed;
        const BirthOdds odds = BirthsExpected(f_.Mothers, f_.Population, free);
        if (odds.MostHomeless > 0) {
            AdviceLine& line = Add(Topic::HomelessBorn, Severity::Warning,
                                   Tr(T::HomelessBorn, Tenths(odds.ExpectedHomeless), Num(odds.MostHomeless)),
                                   MarkedSquares(AllowedSquares(s_, ctHouse)));
            line.Chance = true;
            // A new house gets the town centre's bonus too while one stands, so the promised
            // places include it.
            const int32_t housePlaces =
                StartRecord(ctHouse).Housing + (c_.TownCentreCount > 0 ? TownCentreHouseBonus : 0);
            line.Remedy = Tr(T::BuildHouse, Num(housePlaces));
        }
        if (f_.Homeless > 0) {
            const std::array<double, ResourceCount> loss = TheftExpected(f_.Homeless);
            AdviceLine& line =
                Add(Topic::Theft, Severity::Warning, Tr(T::Theft, Num(f_.Homeless), AmountList(loss)), tally_.Huts);
            line.Chance = true;
            line.Remedy = Tr(T::TheftRemedy);
        }
        const std::string leave = Tr(T::LeaveMothers, Caption(ControlId::BPerepis), Caption(ControlId::BUvolit));
        // An empty settlement is left out, as there is nobody to advise about.
        if (f_.Population > 0 && f_.Mothers < MothersForABirth()) {
            AdviceLine& line =
                Add(Topic::NoBirths, Severity::Advice, Tr(T::NoBirths, Num(f_.Mothers), Num(MothersForABirth())));
            // Sending women home can help just where some are working, so without them the line
            // has no remedy.
            if (f_.WorkingWomen > 0) line.Remedy = leave;
        }
        // Added without any condition, so the list of lines is not empty while a game is in play.
        Add(Topic::Housing, Severity::Note, Tr(T::Housing, Num(f_.Places), Num(f_.Housed), Num(free)),
            tally_.Dwellings);
        if (odds.Most > 0)
            Add(Topic::Births, Severity::Note, Tr(T::Births, Tenths(odds.Expected), Num(odds.Most), Num(f_.Mothers)))
                .Chance = true;
        if (f_.WorkingWomen > 0) {
            // The same estimate as above, as if all working women were mothers at home; the text
            // sets it beside the present expectation to show what their work costs in births.
            const double freed = BirthsExpected(f_.Mothers + f_.WorkingWomen, f_.Population, free).Expected;
            AdviceLine& line =
                Add(Topic::WorkingWomen, Severity::Note,
                    Tr(T::WorkingWomen, Num(MotherAge), Num(f_.WorkingWomen), Tenths(freed), Tenths(odds.Expected)));
            line.Chance = true;
            line.Remedy = leave;
        }
        if (f_.Dying > 0) Add(Topic::Deaths, Severity::Note, Tr(T::Deaths, Num(f_.Dying))).Chance = true;
    }

    // Where a building of `type` may go, or why it may go nowhere.
    void WhereToBuild(AdviceLine& line, const CellTypeSpec& type) {
        // Asks the same placement test for every square, so the marked squares follow the building
        // rules. The remedy gives the price, or the refusal when no square is left.
        const SquareMarks allowed = AllowedSquares(s_, type.Type);
        line.Squares = MarkedSquares(allowed);
        if (!line.Squares.empty()) {
            line.Remedy = Tr(T::BuildWorkplace, type.Name, Dashed(type.Cost));
            return;
        }
        // CannotBuildHere serves as "no reason found yet": both loops stop at the first empty
        // square whose refusal says something else. With no empty square on the map it stays and
        // is itself the reason.
        Phrase why = CannotBuildHere;
        for (int x = 0; x < MapSize && why == Phrase(CannotBuildHere); ++x)
            for (int y = 0; y < MapSize && why == Phrase(CannotBuildHere); ++y)
                if (s_.Map[x][y].Type == ctEmpty) why = TestPlacement(s_, type.Type, x, y).Refusal;
        line.Remedy = Tr(T::NowhereToBuild, type.Name, why.Text());
    }

    void Work() {
        const bool school = c_.BuildingCount(ctSchool) > 0;
        int32_t idle = 0;
        // Summed over all trades before the main loop, because an unstaffed building can be filled
        // by retraining settlers of any other trade.
        for (int32_t trade = prPloughman; trade <= prFisherman; ++trade) idle += tally_.IdleOf[trade];
        for (int32_t trade = prPloughman; trade <= prFisherman; ++trade) {
            const CellTypeSpec* place = WorkplaceOf(trade);
            const int32_t n = tally_.IdleOf[trade];
            if (!place) continue;
            // At most one line per trade: idle settlers with open places, idle settlers with no
            // building of their trade, or a building without workers and nobody idle to staff it.
            // Idle settlers whose buildings are all full get no line.
            if (n > 0 && tally_.OpenPlaces[place->Type] > 0) {
                Add(Topic::Idle, Severity::Advice,
                    Tr(T::Idle, place->Workers, Num(n), place->Name, Num(tally_.OpenPlaces[place->Type])),
                    tally_.Open[place->Type])
                    .Remedy = Tr(T::Hire, Caption(ControlId::BPlus));
            } else if (n > 0 && tally_.Standing[place->Type] == 0) {
                WhereToBuild(
                    Add(Topic::NoWorkplace, Severity::Advice, Tr(T::NoWorkplace, place->Workers, Num(n), place->Name)),
                    *place);
            } else if (n == 0 && !tally_.Unstaffed[place->Type].empty()) {
                AdviceLine& line =
                    Add(Topic::Unstaffed, Severity::Note,
                        Tr(T::Unstaffed, place->Name, SquareList(tally_.Unstaffed[place->Type]), place->Workers),
                        tally_.Unstaffed[place->Type]);
                // This trade has nobody idle here, so the idle ones are of other trades and need a
                // school to change.
                if (idle > 0)
                    line.Remedy = school ? Tr(T::Retrain, Caption(ControlId::BPerepis), Caption(ControlId::BPereuchit))
                                         : std::string(Tr(T::BuildSchool));
            }
        }
    }

    // References to the caller's data, not copies; tally_ is a count taken at construction and
    // does not follow later changes.
    const Game& g_;
    const TGameState& s_;
    const TCounters& c_;
    const YearForecast& f_;
    const Tally tally_;
    std::vector<AdviceLine> lines_;
};

// The texts are built with or without a game; a null forecast means there is none.
std::vector<FirstStep> FirstSteps(const Game& g, const YearForecast* f) {
    const TGameState& s = g.S;
    const TCounters& c = s.C;
    const Tally tally(s);
    // A field with a ploughman at work.
    const bool ploughing = tally.Standing[ctField] > int32_t(tally.Unstaffed[ctField].size());
    // The trades whose idle settlers have no building of their trade.
    std::string missing;
    // A trade is missing when someone of it is idle and no building of its type stands. Two idle
    // fishermen with no fishery add the fishery; once one stands, even fully staffed, it is
    // dropped.
    for (int32_t trade = prPloughman; trade <= prFisherman; ++trade) {
        const CellTypeSpec* place = WorkplaceOf(trade);
        if (!place || tally.IdleOf[trade] == 0 || tally.Standing[place->Type] > 0) continue;
        if (!missing.empty()) missing += T::ListSeparator;
        missing += Tr(T::BuildingFor, place->Name);
    }
    const bool playing = f != nullptr;
    // The second value of each entry ticks the step, read from the present state and not from what
    // was ticked before, so a step can become undone again. Only the mothers' step needs the
    // forecast, hence its null check.
    std::vector<FirstStep> steps = {
        {Tr(T::StepNewGame, Caption(ControlId::N1), Caption(ControlId::MNew)), playing},
        {Tr(T::StepField, CellTypeNames[ctField], Num(CellTypes[ctField].Yield[0].PerWorker)),
         tally.Standing[ctField] > 0},
        {Tr(T::StepPloughmen, Caption(ControlId::BPlus)), ploughing},
        {Tr(T::StepHouse, Num(StartRecord(ctHouse).Housing)), tally.Standing[ctHouse] > 0},
        {Tr(T::StepGranary, Num(GranaryCapacity)), tally.Standing[ctGranary] > 0},
        {std::string(Tr(T::StepTrades)) + (missing.empty() ? "" : Tr(T::StepTradesLeft, missing)), missing.empty()},
        {Tr(T::StepMothers, Num(MotherAge), Num(MothersForABirth())), f && f->Mothers >= MothersForABirth()},
        {Tr(T::StepYear, Caption(ControlId::BHod)), c.Year >= 1},
    };
    // Some conditions hold even without a game, such as no trade missing a building, so every tick
    // is cleared.
    if (!playing)
        for (FirstStep& step : steps) step.Done = false;
    return steps;
}

}  // namespace

// The enabled map picture is the sign of a game in play, so this answer depends on the screen
// state and not on the settlement's figures.
bool GameInPlay(const Game& g) { return g.Scr[ControlId::imPole].Enabled; }

Advice Advise(const Game& g) {
    Advice a;
    const bool playing = GameInPlay(g);
    // With FirstStepsYears at 2 the steps show in years 0 and 1 and are gone from year 2.
    a.ShowFirstSteps = !playing || g.S.C.Year < FirstStepsYears;
    if (!playing) {
        a.Summary = Tr(T::NoGame);
        if (a.ShowFirstSteps) a.FirstSteps = FirstSteps(g, nullptr);
        return a;
    }
    const YearForecast f = ForecastYear(g);
    a.Lines = Advisor(g, f).Lines();
    const bool urgent =
        std::any_of(a.Lines.begin(), a.Lines.end(), [](const AdviceLine& l) { return l.Level <= Severity::Warning; });
    // Notes and mere advice do not count as urgent, so the reassuring summary can stand above a
    // list that still has lines.
    if (!urgent) a.Summary = Tr(T::AllWell);
    if (a.ShowFirstSteps) a.FirstSteps = FirstSteps(g, &f);
    return a;
}

}  // namespace tv
