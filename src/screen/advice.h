// What the advisor tells, as plain data for every front end that shows it
// (the desktop's window, the page's panel): its lines, most urgent first,
// each with the squares it is about, and the first steps of a new game; the
// colours of the marks on the map; and every text of the advisor, in one
// table, with {0}, {1}, ... where figures go (Fill, rules/text.h).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "screen/commands.h"
#include "screen/screen.h"

namespace tv {

// How urgent a line is, most urgent first.
enum class Severity : int8_t { Danger, Warning, Advice, Note };
inline constexpr int SeverityCount = 4;

struct MapSquare {
    int8_t X = 0, Y = 0;
    friend bool operator==(const MapSquare&, const MapSquare&) = default;
};

// What a line is about; lines of one topic come together, in this order
// within their severity.
enum class Topic : int8_t {
    Falls,         // buildings that fall in a coming turn
    Famine,        // the food runs out
    Granaries,     // food the granaries cannot hold
    Pending,       // a stock that will not pay for the action waiting on the map
    HomelessBorn,  // newborns without a place to live
    Theft,         // what the homeless steal
    Idle,          // idle settlers while their trade has places
    NoWorkplace,   // idle settlers of a trade no building employs
    Unstaffed,     // buildings nobody works in
    NoBirths,      // too few mothers for any child
    Housing,       // places against people
    Births,        // the newborns to expect
    WorkingWomen,  // women at work bear no children
    Deaths,        // the old who die
    Count
};

struct AdviceLine {
    Topic About = Topic::Count;
    Severity Level = Severity::Note;
    std::string Text;
    std::string Remedy;              // what the player can do about it, or empty
    bool Chance = false;             // its figures are what the rules' odds give on average
    std::vector<MapSquare> Squares;  // marked on the map while the pointer is on the line
    friend bool operator==(const AdviceLine&, const AdviceLine&) = default;
};

struct FirstStep {
    std::string Text;
    bool Done = false;
    friend bool operator==(const FirstStep&, const FirstStep&) = default;
};

struct Advice {
    std::vector<AdviceLine> Lines;  // most urgent first; empty before a game
    std::string Summary;            // over the lines: all is well, or no game yet
    bool ShowFirstSteps = false;    // a new game's first years
    std::vector<FirstStep> FirstSteps;
    friend bool operator==(const Advice&, const Advice&) = default;
};

// The marks on the map: the squares of the line under the pointer, in the
// colour of its severity, and the squares where a waiting building may stand.
inline constexpr std::array<Rgb, SeverityCount> SeverityColours = {{
    {0xd7, 0x26, 0x1e},  // danger: red
    {0xff, 0x8c, 0x00},  // warning: orange
    {0x1e, 0x6f, 0xd9},  // advice: blue
    {0x6e, 0x6e, 0x6e},  // note: grey
}};
inline constexpr Rgb PlacementMarkColour{0xff, 0xf0, 0x3c};  // bright yellow, clear on green and on every picture

constexpr Rgb ColourOf(Severity s) { return SeverityColours[static_cast<size_t>(s)]; }

// Every text the advisor shows.
namespace advice_text {

// The window.
inline constexpr std::string_view Title = ExtraOf(Extra::Advisor).Caption;
inline constexpr std::string_view FirstStepsTitle = "Первые шаги";
inline constexpr std::string_view ForecastTitle = "Что нас ждёт";
inline constexpr std::string_view RemedyLead = "Что делать: ";
inline constexpr std::string_view ChanceMark = "по вероятности";  // beside a line about chance
inline constexpr std::array<std::string_view, SeverityCount> SeverityNames = {"Опасно", "Внимание", "Совет", "Заметка"};
inline constexpr std::string_view StepDone = "сделано", StepToDo = "не сделано";  // a first step, to a screen reader
inline constexpr std::string_view NoGame = "Игры пока нет.";
inline constexpr std::string_view AllWell = "Ближайшие годы ничем не грозят.";

// Words that go with a number.
inline constexpr std::string_view YearOne = "год", YearFew = "года", YearMany = "лет";
// The resources as "не хватит чего": food, wood, stone, hides, iron.
inline constexpr std::array<std::string_view, 5> ResourceOf = {"еды", "древесины", "камня", "шкур", "железа"};
inline constexpr std::string_view Amount = "{0} {1}";  // an amount of a resource: "300 древесины"
inline constexpr std::string_view ListSeparator = ", ";

// Buildings that fall.
inline constexpr std::string_view FallsNext = "При следующем ходе рухнет постройка «{0}»: {1}.";
inline constexpr std::string_view FallsNextMany = "При следующем ходе рухнут постройки «{0}»: {1}.";
inline constexpr std::string_view FallsLater = "Через {0} рухнет постройка «{1}»: {2}.";
inline constexpr std::string_view FallsLaterMany = "Через {0} рухнут постройки «{1}»: {2}.";
inline constexpr std::string_view FallsIdle = " Без работы останутся: {0}.";
inline constexpr std::string_view FortifyIt = "Укрепление даёт ещё {0} службы за {1}.";
inline constexpr std::string_view FortifyShort = "На укрепление ({0}) запасов мало: поставьте замену заранее.";

// Food.
inline constexpr std::string_view FamineNext =
    "При следующем ходе голод: еды не останется (запас {0}, за год {1}). Голод отнимет у каждого {2} жизни.";
inline constexpr std::string_view FamineLater =
    "Еда кончится через {0}: после хода её будет {1}, а за год {2}. Голод отнимет у каждого {3} жизни.";
inline constexpr std::string_view MoreFood =
    "Наймите пахарей на поля (каждый даёт {0} еды) или рыбаков в рыбацкие (каждый {1}); нет мест — распашите поле.";
inline constexpr std::string_view NoGranary = "Закромов нет: в конце хода пропадёт вся еда, {0}.";
inline constexpr std::string_view GranariesFull = "Закрома вмещают {0} еды: в конце хода пропадёт {1}.";
inline constexpr std::string_view BuildGranary = "Поставьте закрома рядом с домом: каждые хранят {0} еды.";

// The action waiting on the map.
inline constexpr std::string_view BuildingFor = "«{0}»";
inline constexpr std::string_view FortifyFor = "укрепления";
inline constexpr std::string_view ShortNow = "На {0} уже не хватает: {1}.";
inline constexpr std::string_view ShortAfterTurn = "После хода на {0} не хватит: {1}.";
inline constexpr std::string_view ShortMeans =
    "Цена берётся целиком: запас уйдёт ниже нуля, и пока он не поднимется, ничего нельзя будет выбрать. Отмените "
    "действие или поставьте до хода.";

// Housing, births and the homeless.
inline constexpr std::string_view Housing = "Мест для жилья после хода: {0}, взрослых: {1}, свободно: {2}.";
inline constexpr std::string_view Births =
    "При следующем ходе родится в среднем {0}, самое большее {1}: возможных матерей {2}.";
inline constexpr std::string_view NoBirths = "Детей не будет: возможных матерей {0}, а нужно хотя бы {1}.";
inline constexpr std::string_view HomelessBorn =
    "Мест не хватит: в среднем {0} новорождённых, самое большее {1}, станут БОМЖами и поставят лачуги.";
inline constexpr std::string_view BuildHouse = "Поставьте дом рядом с полем или городским центром: в нём {0} мест.";
inline constexpr std::string_view Theft = "БОМЖи ({0}) воруют, в среднем за год: {1}.";
inline constexpr std::string_view TheftRemedy = "Выгнать их нельзя: не допускайте новых, стройте дома заранее.";
inline constexpr std::string_view WorkingWomen =
    "Работающих женщин старше {0} лет: {1}, а работающие не рожают. Без работы их в среднем рождалось бы {2} в год, "
    "а сейчас {3}.";
inline constexpr std::string_view LeaveMothers = "Освободите от работы нескольких женщин: «{0}» → «{1}».";
inline constexpr std::string_view Deaths = "При следующем ходе от старости умрут около {0}.";

// Work.
inline constexpr std::string_view Idle = "Свободных {0}: {1}, а в постройках «{2}» есть места: {3}.";
inline constexpr std::string_view Hire = "Щелкните по постройке и нажимайте «{0}».";
inline constexpr std::string_view NoWorkplace = "Свободных {0}: {1}, а постройки «{2}» нет ни одной.";
inline constexpr std::string_view BuildWorkplace = "Поставьте «{0}» ({1}).";
inline constexpr std::string_view NowhereToBuild = "Поставить «{0}» пока негде: {1}";
inline constexpr std::string_view Unstaffed = "«{0}» стоит без работников: {1}. Свободных {2} нет.";
inline constexpr std::string_view Retrain = "Переучите свободных в школе: «{0}» → «{1}».";
inline constexpr std::string_view BuildSchool = "Чтобы переучивать свободных, поставьте школу.";

// The first steps.
inline constexpr std::string_view StepNewGame = "Начните игру: «{0}» → «{1}».";
inline constexpr std::string_view StepField = "Распашите поле (кнопка «{0}»): каждый пахарь на нём даёт {1} еды в год.";
inline constexpr std::string_view StepPloughmen = "Наймите пахарей: щелкните по полю и нажимайте «{0}».";
inline constexpr std::string_view StepHouse =
    "До новорождённых поставьте дом рядом с полем: в нём {0} мест, а без места ребёнок вырастет БОМЖом.";
inline constexpr std::string_view StepGranary =
    "Поставьте закрома рядом с домом: без них вся еда пропадает в конце года, а каждые хранят {0}.";
inline constexpr std::string_view StepTrades = "Дайте дело каждому ремеслу: свободным нужна постройка их ремесла.";
inline constexpr std::string_view StepTradesLeft = " Ещё нужны: {0}.";
inline constexpr std::string_view StepMothers =
    "Оставьте без работы женщин старше {0} лет, хотя бы {1}: работающие не рожают.";
inline constexpr std::string_view StepYear = "Закончите год кнопкой «{0}».";

}  // namespace advice_text

}  // namespace tv
