// The chronicle: the settlement's figures of every year, one record a year,
// kept beside the game so that its history can be drawn and exported. Every
// figure but one is a word of the counter block, read as the status panels
// show it; the buildings raised in the year are counted from the records. A
// record is taken at the end of each year turn and when a game begins or is
// opened, and costs one copy of the counter block and one pass over the
// buildings.
#pragma once

#include <array>
#include <bitset>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>

#include "lang/tr.h"
#include "state/state.h"

namespace tv {

// The figures of a year, in the order of the exported table's columns.
// clang-format off
enum class Figure : int8_t {
    Year,
    Population, Working, Idle, Children, Homeless,
    Born, Died, LifeExpectancy,
    Food, Wood, Stone, Hides, Iron,
    FoodIncome, WoodIncome, StoneIncome, HidesIncome, IronIncome,
    Score,
    Houses, Fields, Granaries, Sawmills, Quarries, Lodges, Workshops, Schools, Hospitals, Mines,
    WorkersSettlements, Fisheries, TownCentres, Huts,
    Raised,
    Count
};
// clang-format on
inline constexpr int FigureCount = static_cast<int>(Figure::Count);

struct FigureSpec {
    Figure Id;
    // The column's heading in the chronicle's table, in Russian whatever the
    // language (the table is a file of the game's), and, said in the current
    // language, the chart's legend.
    Msg Name;
    int8_t Word;  // the counter word it is read from, or NoWord
    // Only a year turn (or a new or opened game) changes it: the player's
    // actions during the year (building, hiring, retraining) leave it alone,
    // so a saved game still shows it as its last record does.
    bool FixedWithinYear;
};

// A figure no counter word holds: counted from the records (FiguresOf).
inline constexpr int8_t NoWord = -1;

namespace detail {
constexpr int8_t WordAt(size_t offset) { return static_cast<int8_t>(offset / sizeof(int32_t)); }
constexpr int8_t BuildingWord(int32_t type) {
    return static_cast<int8_t>(WordAt(offsetof(TCounters, BuildingCounts)) + (type - ctHouse));
}
}  // namespace detail

#define TV_WORD(field) detail::WordAt(offsetof(TCounters, field))
inline constexpr std::array<FigureSpec, FigureCount> Figures = {{
    {Figure::Year, NC_("chronicle", "Год"), TV_WORD(Year), true},
    {Figure::Population, NC_("chronicle", "Численность"), TV_WORD(Population), true},
    {Figure::Working, NC_("chronicle", "Работающих"), TV_WORD(Working), false},
    {Figure::Idle, NC_("chronicle", "Свободных"), TV_WORD(Idle), false},
    {Figure::Children, NC_("chronicle", "Детей"), TV_WORD(Children), true},
    {Figure::Homeless, NC_("chronicle", "БОМЖей"), TV_WORD(Homeless), true},
    {Figure::Born, NC_("chronicle", "Родилось"), TV_WORD(BornThisYear), true},
    {Figure::Died, NC_("chronicle", "Умерло"), TV_WORD(DiedThisYear), true},
    {Figure::LifeExpectancy, NC_("chronicle", "Ср. продолжительность жизни"), TV_WORD(LifeExpectancy), true},
    {Figure::Food, NC_("chronicle", "Еда"), TV_WORD(Food), false},
    {Figure::Wood, NC_("chronicle", "Древесина"), TV_WORD(Wood), false},
    {Figure::Stone, NC_("chronicle", "Камень"), TV_WORD(Stone), false},
    {Figure::Hides, NC_("chronicle", "Шкуры"), TV_WORD(Hides), false},
    {Figure::Iron, NC_("chronicle", "Железо"), TV_WORD(Iron), false},
    {Figure::FoodIncome, NC_("chronicle", "Доход: еда"), TV_WORD(FoodIncome), false},
    {Figure::WoodIncome, NC_("chronicle", "Доход: древесина"), TV_WORD(WoodIncome), false},
    {Figure::StoneIncome, NC_("chronicle", "Доход: камень"), TV_WORD(StoneIncome), false},
    {Figure::HidesIncome, NC_("chronicle", "Доход: шкуры"), TV_WORD(HidesIncome), false},
    {Figure::IronIncome, NC_("chronicle", "Доход: железо"), TV_WORD(IronIncome), false},
    {Figure::Score, NC_("chronicle", "Счет"), TV_WORD(Score), true},
    {Figure::Houses, NC_("chronicle", "Дома"), detail::BuildingWord(ctHouse), false},
    {Figure::Fields, NC_("chronicle", "Поля"), detail::BuildingWord(ctField), false},
    {Figure::Granaries, NC_("chronicle", "Закрома"), detail::BuildingWord(ctGranary), false},
    {Figure::Sawmills, NC_("chronicle", "Лесопилки"), detail::BuildingWord(ctSawmill), false},
    {Figure::Quarries, NC_("chronicle", "Каменоломни"), detail::BuildingWord(ctQuarry), false},
    {Figure::Lodges, NC_("chronicle", "Сторожки"), detail::BuildingWord(ctLodge), false},
    {Figure::Workshops, NC_("chronicle", "Мастерские"), detail::BuildingWord(ctWorkshop), false},
    {Figure::Schools, NC_("chronicle", "Школы"), detail::BuildingWord(ctSchool), false},
    {Figure::Hospitals, NC_("chronicle", "Больницы"), detail::BuildingWord(ctHospital), false},
    {Figure::Mines, NC_("chronicle", "Шахты"), detail::BuildingWord(ctMine), false},
    {Figure::WorkersSettlements, NC_("chronicle", "Рабочие поселки"), detail::BuildingWord(ctWorkersSettlement), false},
    {Figure::Fisheries, NC_("chronicle", "Рыбацкие"), TV_WORD(FisheryCount), false},
    {Figure::TownCentres, NC_("chronicle", "Городские центры"), TV_WORD(TownCentreCount), false},
    {Figure::Huts, NC_("chronicle", "Лачуги"), TV_WORD(HutCount), false},
    {Figure::Raised, NC_("chronicle", "Построено за год"), NoWord, false},
}};
#undef TV_WORD

constexpr const FigureSpec& SpecOf(Figure f) { return Figures[static_cast<size_t>(f)]; }

namespace detail {
constexpr bool FiguresInOrder() {
    for (int i = 0; i < FigureCount; ++i) {
        const FigureSpec& f = Figures[i];
        if (static_cast<int>(f.Id) != i || f.Name.Id.empty()) return false;
        if (f.Word != NoWord && (f.Word < 0 || f.Word >= CounterWords)) return false;
        // Names head the columns of a comma-separated table.
        if (f.Name.Id.find(',') != std::string_view::npos) return false;
    }
    return Figures[0].Id == Figure::Year;
}
}  // namespace detail
static_assert(detail::FiguresInOrder(), "the figures follow their enum, each a counter word under a name");

// The figures of one year. A record the game takes holds every figure; one
// read back from a table written before a figure was kept lacks it, and a
// figure it lacks is absent (drawn as a gap, exported as an empty field),
// never a zero. An absent figure's value is 0 and means nothing.
struct YearFigures {
    std::array<int32_t, FigureCount> Values{};
    std::bitset<FigureCount> Absent;

    int32_t& operator[](size_t i) { return Values[i]; }
    const int32_t& operator[](size_t i) const { return Values[i]; }
    bool Has(Figure f) const { return !Absent[static_cast<size_t>(f)]; }
    // Two records are the same when they lack the same figures and agree on
    // the others.
    friend bool operator==(const YearFigures& a, const YearFigures& b) {
        if (a.Absent != b.Absent) return false;
        for (size_t i = 0; i < a.Values.size(); ++i)
            if (!a.Absent[i] && a.Values[i] != b.Values[i]) return false;
        return true;
    }
};

inline int32_t Get(const YearFigures& y, Figure f) { return y[static_cast<size_t>(f)]; }

// The buildings the ruler raised (every type but the cemetery and the huts,
// which the settlers put up) that are `age` years old: those of age 1 at
// the end of a year turn went up in the year it ended, those of age 0 in
// the year under way.
int32_t BuildingsOfAge(const TGameState& s, int32_t age);

// The figures of the year as the game holds them now: the counter words,
// and the buildings raised in the year that ended (BuildingsOfAge 1).
YearFigures FiguresOf(const TGameState& s);
// The same from the counter block alone; the figures it does not hold are
// absent.
YearFigures FiguresOf(const TCounters& c);

// Whether a chronicle whose last record is `last` belongs to a game whose
// counters are `c`: the same year, and the same figures where only a year
// turn changes them (those the record has).
bool SameYearAs(const YearFigures& last, const TCounters& c);

class Chronicle {
public:
    // The most years kept: the oldest goes when a new one would pass it.
    static constexpr size_t MaxYears = 100000;

    const std::deque<YearFigures>& Years() const { return years_; }
    bool Empty() const { return years_.empty(); }
    size_t Size() const { return years_.size(); }
    const YearFigures& operator[](size_t i) const { return years_[i]; }
    const YearFigures& Last() const { return years_.back(); }

    // Appends the record of the year the game shows.
    void Record(const TGameState& s);
    void Record(const TCounters& c);
    // A chronicle that begins with the year the game shows.
    void Restart(const TGameState& s);
    // Years read back from a file: consecutive, at most MaxYears.
    void Assign(std::deque<YearFigures> years);

    // Changes with every change of the records, and differs between any two
    // chronicles of the program that hold different records; a copy keeps it.
    uint64_t Version() const { return version_; }
    // Changes when the chronicle begins anew (Restart, Assign: a new game,
    // another game opened), not with a year recorded.
    uint64_t History() const { return history_; }

    // The saved game this chronicle was last saved with or opened from (its
    // path), empty for a game never saved.
    std::string GameFile;

private:
    void Touch();

    std::deque<YearFigures> years_;
    uint64_t version_ = 0;
    uint64_t history_ = 0;
};

}  // namespace tv
