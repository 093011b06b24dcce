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

#include "lang/tr.h"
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
inline constexpr std::string_view FirstStepsTitle = N_("Первые шаги");
inline constexpr std::string_view ForecastTitle = N_("Что нас ждёт");
inline constexpr std::string_view RemedyLead = N_("Что делать: ");
inline constexpr std::string_view ChanceMark = N_("по вероятности");  // beside a line about chance
inline constexpr std::array<std::string_view, SeverityCount> SeverityNames = {N_("Опасно"), N_("Внимание"), N_("Совет"),
                                                                              N_("Заметка")};
inline constexpr std::string_view StepDone = N_("сделано"),
                                  StepToDo = N_("не сделано");  // a first step, to a screen reader
inline constexpr std::string_view NoGame = N_("Игры пока нет.");
inline constexpr std::string_view AllWell = N_("Ближайшие годы ничем не грозят.");

// Words that go with a number.
inline constexpr std::string_view YearOne = N_("год"), YearFew = N_("года"), YearMany = N_("лет");
// The resources as "не хватит чего": food, wood, stone, hides, iron.
inline constexpr std::array<std::string_view, 5> ResourceOf = {N_("еды"), N_("древесины"), N_("камня"), N_("шкур"),
                                                               N_("железа")};
inline constexpr std::string_view Amount = N_("{0} {1}");  // an amount of a resource: "300 древесины"
inline constexpr std::string_view ListSeparator = ", ";

// Buildings that fall.
inline constexpr std::string_view FallsNext = N_("При следующем ходе рухнет постройка «{0}»: {1}.");
inline constexpr std::string_view FallsNextMany = N_("При следующем ходе рухнут постройки «{0}»: {1}.");
inline constexpr std::string_view FallsLater = N_("Через {0} рухнет постройка «{1}»: {2}.");
inline constexpr std::string_view FallsLaterMany = N_("Через {0} рухнут постройки «{1}»: {2}.");
inline constexpr std::string_view FallsIdle = N_(" Без работы останутся: {0}.");
inline constexpr std::string_view FortifyIt = N_("Укрепление даёт ещё {0} службы за {1}.");
inline constexpr std::string_view FortifyShort = N_("На укрепление ({0}) запасов мало: поставьте замену заранее.");

// Food.
inline constexpr std::string_view FamineNext =
    N_("При следующем ходе голод: еды не останется (запас {0}, за год {1}). Голод отнимет у каждого {2} жизни.");
inline constexpr std::string_view FamineLater =
    N_("Еда кончится через {0}: после хода её будет {1}, а за год {2}. Голод отнимет у каждого {3} жизни.");
inline constexpr std::string_view MoreFood =
    N_("Наймите пахарей на поля (каждый даёт {0} еды) или рыбаков в рыбацкие (каждый {1}); нет мест — распашите "
       "поле.");
inline constexpr std::string_view NoGranary = N_("Закромов нет: в конце хода пропадёт вся еда, {0}.");
inline constexpr std::string_view GranariesFull = N_("Закрома вмещают {0} еды: в конце хода пропадёт {1}.");
inline constexpr std::string_view BuildGranary = N_("Поставьте закрома рядом с домом: каждые хранят {0} еды.");

// The action waiting on the map.
inline constexpr std::string_view BuildingFor = N_("«{0}»");
inline constexpr std::string_view FortifyFor = N_("укрепления");
inline constexpr std::string_view ShortNow = N_("На {0} уже не хватает: {1}.");
inline constexpr std::string_view ShortAfterTurn = N_("После хода на {0} не хватит: {1}.");
inline constexpr std::string_view ShortMeans =
    N_("Цена берётся целиком: запас уйдёт ниже нуля, и пока он не поднимется, ничего нельзя будет выбрать. Отмените "
       "действие или поставьте до хода.");

// Housing, births and the homeless.
inline constexpr std::string_view Housing = N_("Мест для жилья после хода: {0}, взрослых: {1}, свободно: {2}.");
inline constexpr std::string_view Births =
    N_("При следующем ходе родится в среднем {0}, самое большее {1}: возможных матерей {2}.");
inline constexpr std::string_view NoBirths = N_("Детей не будет: возможных матерей {0}, а нужно хотя бы {1}.");
inline constexpr std::string_view HomelessBorn =
    N_("Мест не хватит: в среднем {0} новорождённых, самое большее {1}, станут БОМЖами и поставят лачуги.");
inline constexpr std::string_view BuildHouse = N_("Поставьте дом рядом с полем или городским центром: в нём {0} мест.");
inline constexpr std::string_view Theft = N_("БОМЖи ({0}) воруют, в среднем за год: {1}.");
inline constexpr std::string_view TheftRemedy = N_("Выгнать их нельзя: не допускайте новых, стройте дома заранее.");
inline constexpr std::string_view WorkingWomen =
    N_("Работающих женщин старше {0} лет: {1}, а работающие не рожают. Без работы их в среднем рождалось бы {2} в год, "
       "а сейчас {3}.");
inline constexpr std::string_view LeaveMothers = N_("Освободите от работы нескольких женщин: «{0}» → «{1}».");
inline constexpr std::string_view Deaths = N_("При следующем ходе от старости умрут около {0}.");

// Work.
inline constexpr std::string_view Idle = N_("Свободных {0}: {1}, а в постройках «{2}» есть места: {3}.");
inline constexpr std::string_view Hire = N_("Щелкните по постройке и нажимайте «{0}».");
inline constexpr std::string_view NoWorkplace = N_("Свободных {0}: {1}, а постройки «{2}» нет ни одной.");
inline constexpr std::string_view BuildWorkplace = N_("Поставьте «{0}» ({1}).");
inline constexpr std::string_view NowhereToBuild = N_("Поставить «{0}» пока негде: {1}");
inline constexpr std::string_view Unstaffed = N_("«{0}» стоит без работников: {1}. Свободных {2} нет.");
inline constexpr std::string_view Retrain = N_("Переучите свободных в школе: «{0}» → «{1}».");
inline constexpr std::string_view BuildSchool = N_("Чтобы переучивать свободных, поставьте школу.");

// The first steps.
inline constexpr std::string_view StepNewGame = N_("Начните игру: «{0}» → «{1}».");
inline constexpr std::string_view StepField =
    N_("Распашите поле (кнопка «{0}»): каждый пахарь на нём даёт {1} еды в год.");
inline constexpr std::string_view StepPloughmen = N_("Наймите пахарей: щелкните по полю и нажимайте «{0}».");
inline constexpr std::string_view StepHouse =
    N_("До новорождённых поставьте дом рядом с полем: в нём {0} мест, а без места ребёнок вырастет БОМЖом.");
inline constexpr std::string_view StepGranary =
    N_("Поставьте закрома рядом с домом: без них вся еда пропадает в конце года, а каждые хранят {0}.");
inline constexpr std::string_view StepTrades = N_("Дайте дело каждому ремеслу: свободным нужна постройка их ремесла.");
inline constexpr std::string_view StepTradesLeft = N_(" Ещё нужны: {0}.");
inline constexpr std::string_view StepMothers =
    N_("Оставьте без работы женщин старше {0} лет, хотя бы {1}: работающие не рожают.");
inline constexpr std::string_view StepYear = N_("Закончите год кнопкой «{0}».");

}  // namespace advice_text

}  // namespace tv
