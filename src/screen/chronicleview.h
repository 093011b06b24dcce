// What the chronicle shows, for every front end that draws it: one tab per
// subject, the figures each of its charts draws and how, the colour of each
// figure's line, and the texts of the chronicle's window. The figures' names
// are the columns of the exported table (state/chronicle.h); how a chart is
// drawn (axes, ticks, hover) is the front end's own.
#pragma once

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
    bool MayBeLogarithmic;          // the left axis can be switched to a logarithmic scale
    bool Stacked;                   // the left figures as areas one on another, adding up
};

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
inline constexpr Figure Incomes[] = {Figure::FoodIncome, Figure::WoodIncome, Figure::StoneIncome,
                                     Figure::HidesIncome, Figure::IronIncome};
inline constexpr Figure Score[] = {Figure::Score};
inline constexpr Figure Buildings[] = {
    Figure::Houses,  Figure::Fields,    Figure::Granaries, Figure::Sawmills,           Figure::Quarries,
    Figure::Lodges,  Figure::Workshops, Figure::Schools,   Figure::Hospitals,          Figure::Mines,
    Figure::WorkersSettlements, Figure::Fisheries, Figure::TownCentres, Figure::Huts};

inline constexpr ChronicleView PeopleViews[] = {{"", {People, "человек", {}, "", false, false}}};
inline constexpr ChronicleView LifeViews[] = {{"", {BirthsAndDeaths, "человек за год", Life, "лет", false, false}}};
// Stocks of a million beside stocks of a hundred: both readable on a
// logarithmic scale. Incomes may fall below zero.
inline constexpr ChronicleView GoodsViews[] = {{"Запасы", {Stocks, "", {}, "", true, false}},
                                               {"Доход за год", {Incomes, "", {}, "", false, false}}};
inline constexpr ChronicleView ScoreViews[] = {{"", {Score, "", {}, "", false, false}}};
inline constexpr Figure Raised[] = {Figure::Raised};
// The buildings that stand, one type on another; or those raised each year.
inline constexpr ChronicleView BuildingViews[] = {{"Стоят", {Buildings, "построек", {}, "", false, true}},
                                                  {"Построено за год", {Raised, "построек", {}, "", false, false}}};
}  // namespace chronicle_view

inline constexpr std::array<ChroniclePanel, 5> ChroniclePanels = {{
    {"Жители", chronicle_view::PeopleViews},
    {"Рождения и смерти", chronicle_view::LifeViews},
    {"Запасы", chronicle_view::GoodsViews},
    {"Счет", chronicle_view::ScoreViews},
    {"Постройки", chronicle_view::BuildingViews},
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
    constexpr Rgb goods[] = {{0xc8, 0x96, 0x0c}, {0x8b, 0x5a, 0x2b}, {0x70, 0x80, 0x90}, {0xd2, 0x69, 0x1e},
                             {0x2f, 0x6f, 0xa7}};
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
inline constexpr std::string_view ChronicleLogScale = "Логарифмическая шкала";
inline constexpr std::string_view ChronicleTotal = "Всего";  // the sum of stacked figures
inline constexpr std::string_view ChronicleExportCaption = "Экспорт в CSV…";
inline constexpr std::string_view ChronicleExportTitle = "Экспорт летописи";
inline constexpr std::string_view ChronicleExportName = "летопись.csv";  // offered for a game never saved

// The line over the charts: why the chronicle is empty or begins late, or
// nothing when it holds the game from its first year.
std::string ChronicleNote(const Chronicle& c);

}  // namespace tv
