// What the chronicle shows, for every front end that draws it: one tab per
// subject, the figures each of its charts draws and how (on which axis, on
// what scale, as lines, steps or layers, which are on at first), the colour
// of each figure's line, what its legend says, and the texts of the
// chronicle's window. The figures' names are the columns of the exported
// table (state/chronicle.h); the drawing itself (ticks, labels, the box of
// figures under the pointer) is the front end's own.
#pragma once

#include <algorithm>
#include <array>
#include <span>
#include <string>
#include <string_view>

#include "screen/commands.h"
#include "screen/screen.h"
#include "state/chronicle.h"

namespace tv {

// What one chart draws.
struct ChartLines {
    std::span<const Figure> Left;   // on the left axis
    std::string_view LeftTitle;     // the left axis's title, or empty
    std::span<const Figure> Right;  // on an axis of their own at the right, if any
    std::string_view RightTitle;
    // The left axis can be switched to a logarithmic scale (and is so at
    // first): a symmetric one, sign(v) * log10(1 + |v|), on which a
    // hundred and a million are both readable, nothing lies on its own line
    // "0" below the line "1", and figures below zero lie as far below it as
    // the same figures above.
    bool MayBeLogarithmic;
    bool Stacked;  // the left figures as areas one on another, adding up
    // Each year's figure holds for the whole year: drawn as a step, level
    // from half a year before it to half a year after it.
    bool Steps;
    std::span<const Figure> Off = {};  // switched off until the player switches them on
};

// Symmetric logarithmic: the place of `v` on a logarithmic axis (see
// ChartLines::MayBeLogarithmic). 0 for 0, 1.04 for 10, -2 for -99.
double SymmetricLog(double v);

// What the legend of a chart says of figure `f`: its name, and on a chart
// with an axis at each side, which of them it is drawn on.
std::string LegendName(const ChartLines& lines, Figure f);

// One way a tab draws its subject; a tab with several offers a choice
// between them under their Choice captions.
struct ChronicleView {
    std::string_view Choice;
    ChartLines Lines;
};

struct ChroniclePanel {
    std::string_view Tab;
    std::span<const ChronicleView> Views;
};

namespace chronicle_view {
inline constexpr Figure People[] = {Figure::Population, Figure::Working, Figure::Idle, Figure::Children,
                                    Figure::Homeless};
inline constexpr Figure BirthsAndDeaths[] = {Figure::Born, Figure::Died};
inline constexpr Figure Life[] = {Figure::LifeExpectancy};
inline constexpr Figure Stocks[] = {Figure::Food, Figure::Wood, Figure::Stone, Figure::Hides, Figure::Iron};
inline constexpr Figure Incomes[] = {Figure::FoodIncome, Figure::WoodIncome, Figure::StoneIncome, Figure::HidesIncome,
                                     Figure::IronIncome};
inline constexpr Figure Score[] = {Figure::Score};
inline constexpr Figure Buildings[] = {
    Figure::Houses,      Figure::Fields, Figure::Granaries,          Figure::Sawmills,
    Figure::Quarries,    Figure::Lodges, Figure::Workshops,          Figure::Schools,
    Figure::Hospitals,   Figure::Mines,  Figure::WorkersSettlements, Figure::Fisheries,
    Figure::TownCentres, Figure::Huts};

// Huts go up by the dozen where the homeless are many, and would squash the
// layers of the few buildings the player raised: they are off at first (the
// homeless themselves are on "Жители").
inline constexpr Figure HutsAtFirst[] = {Figure::Huts};

// clang-format off
inline constexpr ChronicleView PeopleViews[] = {{"", {People, N_("человек"), {}, "", false, false, false}}};
inline constexpr ChronicleView LifeViews[] = {
    {"", {BirthsAndDeaths, N_("человек за год"), Life, N_("лет"), false, false, false}}};
// Stocks of a million beside stocks of a hundred, and the food's income
// beside the iron's: all readable on a logarithmic scale. Incomes may fall
// below zero.
inline constexpr ChronicleView GoodsViews[] = {{N_("Запасы"), {Stocks, "", {}, "", true, false, false}},
                                               {N_("Доход за год"), {Incomes, "", {}, "", true, false, false}}};
inline constexpr ChronicleView ScoreViews[] = {{"", {Score, N_("очков"), {}, "", false, false, false}}};
inline constexpr Figure Raised[] = {Figure::Raised};
// A building stands for a whole year: whole counts, as steps. The second
// view tells how many were raised each year.
inline constexpr ChronicleView BuildingViews[] = {
    {N_("Стоят"), {Buildings, N_("построек"), {}, "", false, true, true, HutsAtFirst}},
    {N_("Построено за год"), {Raised, N_("построек"), {}, "", false, false, true}}};
// clang-format on
}  // namespace chronicle_view

inline constexpr std::array<ChroniclePanel, 5> ChroniclePanels = {{
    {N_("Жители"), chronicle_view::PeopleViews},
    {N_("Рождения и смерти"), chronicle_view::LifeViews},
    {N_("Запасы"), chronicle_view::GoodsViews},
    {N_("Счет"), chronicle_view::ScoreViews},
    {N_("Постройки"), chronicle_view::BuildingViews},
}};
inline constexpr int ChroniclePanelCount = static_cast<int>(ChroniclePanels.size());

namespace detail {
// Every figure but the year is drawn by some chart.
constexpr bool EveryFigureDrawn() {
    std::array<bool, FigureCount> drawn{};
    for (const ChroniclePanel& p : ChroniclePanels)
        for (const ChronicleView& v : p.Views) {
            for (Figure f : v.Lines.Left) drawn[static_cast<size_t>(f)] = true;
            for (Figure f : v.Lines.Right) drawn[static_cast<size_t>(f)] = true;
            if (v.Lines.Left.empty() || (p.Views.size() > 1) == v.Choice.empty()) return false;
            // A figure off at first is one the chart draws, and the player
            // can switch it on from the legend.
            for (Figure f : v.Lines.Off)
                if (std::find(v.Lines.Left.begin(), v.Lines.Left.end(), f) == v.Lines.Left.end() &&
                    std::find(v.Lines.Right.begin(), v.Lines.Right.end(), f) == v.Lines.Right.end())
                    return false;
        }
    for (int i = 0; i < FigureCount; ++i)
        if (drawn[static_cast<size_t>(i)] == (i == static_cast<int>(Figure::Year))) return false;
    return true;
}
}  // namespace detail
static_assert(detail::EveryFigureDrawn(), "each figure but the year has a chart, a tab with views names them");

// The colour of each figure's line: one family for the people, the colours
// of the goods for the stocks and their incomes, distinct hues for the
// building types.
namespace detail {
constexpr std::array<Rgb, FigureCount> MakeFigureColours() {
    std::array<Rgb, FigureCount> c{};
    const auto set = [&c](Figure f, Rgb rgb) { c[static_cast<size_t>(f)] = rgb; };
    set(Figure::Population, {0x1f, 0x4e, 0x9c});
    set(Figure::Working, {0x2e, 0x8b, 0x57});
    set(Figure::Idle, {0xe6, 0x95, 0x00});
    set(Figure::Children, {0xd6, 0x3c, 0x8c});
    set(Figure::Homeless, {0x8b, 0x45, 0x13});
    set(Figure::Born, {0x2e, 0x8b, 0x57});
    set(Figure::Died, {0xb2, 0x22, 0x22});
    set(Figure::LifeExpectancy, {0x1f, 0x4e, 0x9c});
    constexpr Rgb goods[] = {
        {0xc8, 0x96, 0x0c}, {0x8b, 0x5a, 0x2b}, {0x70, 0x80, 0x90}, {0xd2, 0x69, 0x1e}, {0x2f, 0x6f, 0xa7}};
    static_assert(std::size(goods) == ResourceCount);
    for (int r = 0; r < ResourceCount; ++r) {
        set(static_cast<Figure>(static_cast<int>(Figure::Food) + r), goods[r]);
        set(static_cast<Figure>(static_cast<int>(Figure::FoodIncome) + r), goods[r]);
    }
    set(Figure::Score, {0x6a, 0x3d, 0x9a});
    set(Figure::Raised, {0x5d, 0x40, 0x37});
    constexpr Rgb buildings[] = {{0x1f, 0x77, 0xb4}, {0x2c, 0xa0, 0x2c}, {0xff, 0x7f, 0x0e}, {0x8c, 0x56, 0x4b},
                                 {0x7f, 0x7f, 0x7f}, {0x17, 0xbe, 0xcf}, {0x94, 0x67, 0xbd}, {0xe3, 0x77, 0xc2},
                                 {0xd6, 0x27, 0x28}, {0x39, 0x3b, 0x79}, {0xbc, 0xbd, 0x22}, {0x6b, 0xae, 0xd6},
                                 {0x00, 0x00, 0x00}, {0xa5, 0x51, 0x94}};
    static_assert(std::size(buildings) == std::size(chronicle_view::Buildings));
    for (size_t i = 0; i < std::size(buildings); ++i) set(chronicle_view::Buildings[i], buildings[i]);
    return c;
}
}  // namespace detail
inline constexpr std::array<Rgb, FigureCount> FigureColours = detail::MakeFigureColours();

// The texts of the chronicle's window.
inline constexpr std::string_view ChronicleTitle = ExtraOf(Extra::Chronicle).Caption;  // the command's name
inline constexpr std::string_view ChronicleLogScale = N_("Логарифмическая шкала");
inline constexpr std::string_view ChronicleTotal = N_("Всего");                   // the sum of stacked figures
inline constexpr std::string_view ChronicleAbsent = "—";                          // a figure the year's record lacks
inline constexpr std::string_view ChronicleOnLeftAxis = N_("{0} (шкала слева)");  // a figure's name in the legend
inline constexpr std::string_view ChronicleOnRightAxis = N_("{0} (шкала справа)");
inline constexpr std::string_view ChronicleExportCaption = N_("Экспорт в CSV…");
inline constexpr std::string_view ChronicleExportTitle = N_("Экспорт летописи");
inline constexpr std::string_view ChronicleExportName = N_("летопись.csv");  // offered for a game never saved
// The desktop's export: its file dialog, the name offered beside a saved
// game ("поселок" + suffix) and its answer, {0} the file's name.
inline constexpr std::string_view ChronicleExportFilter = N_("Таблица CSV (*.csv)");
inline constexpr std::string_view ChronicleExportSuffix = N_("-летопись.csv");
inline constexpr std::string_view ChronicleExportedTo = N_("Летопись сохранена в файл {0}");

// The line over the charts: why the chronicle is empty or begins late, or
// nothing when it holds the game from its first year.
std::string ChronicleNote(const Chronicle& c);

}  // namespace tv
