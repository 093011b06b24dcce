// The cell types: one row per type with every fact about it (its name and
// picture, what building it costs and where it may stand, the record a new
// one starts with, who works there and what each worker makes, and every
// text the game writes about it), and the fixed prices of construction.
// Read-only data, checked at compile time; a new type is one more row.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "lang/phrase.h"
#include "screen/controls.h"
#include "screen/layout.h"
#include "screen/screen.h"
#include "state/state.h"

namespace tv {

using Amounts = std::array<int32_t, ResourceCount>;  // food, wood, stone, hides, iron

// ---- the parts of a row

// Where a type may be built: a condition on the square (already found empty)
// and its side neighbours, and the text that refuses a square failing it.
enum class RuleKind : int8_t {
    None,             // any empty square
    Beside,           // a side neighbour is of type A or B
    BesideLeftRight,  // the left or right neighbour is of type A
    PopulationAbove,  // Population > Threshold
    TownCentre,       // Population > Threshold, and no town centre stands yet
};

struct PlacementRule {
    RuleKind Kind = RuleKind::None;
    int32_t A = ctEmpty;
    int32_t B = ctEmpty;
    int32_t Threshold = 0;
    std::string_view Refusal{};
};

constexpr PlacementRule Beside(int32_t a, int32_t b, std::string_view refusal) {
    return {RuleKind::Beside, a, b, 0, refusal};
}
constexpr PlacementRule Beside(int32_t a, std::string_view refusal) { return Beside(a, a, refusal); }
constexpr PlacementRule BesideLeftRight(int32_t a, std::string_view refusal) {
    return {RuleKind::BesideLeftRight, a, a, 0, refusal};
}
constexpr PlacementRule PopulationAbove(int32_t threshold, std::string_view refusal) {
    return {RuleKind::PopulationAbove, ctEmpty, ctEmpty, threshold, refusal};
}
constexpr PlacementRule OneTownCentre(int32_t threshold, std::string_view refusal) {
    return {RuleKind::TownCentre, ctEmpty, ctEmpty, threshold, refusal};
}

// What a new building of the type starts with; Age and Workers start at 0
// and the square is where it is put up.
struct StartFigures {
    int32_t Housing = 0;
    int32_t Lifetime = 0;
    int32_t MaxWorkers = 0;
    Amounts Income{};
};

// The part of a building's income that its workers make: up to two
// resources, each at a fixed rate per worker. Other parts are left alone.
struct YieldPart {
    int8_t Resource = -1;
    int32_t PerWorker = 0;
};
using WorkerYield = std::array<YieldPart, 2>;

// How a click on the square with nothing pending answers (placement.cpp).
enum class Answer : int8_t {
    Line,    // one memo line: Text
    Lines,   // the title, Text (or the places of a dwelling), and the years left
    Dialog,  // the Lead lines, then the building dialog under the title
};

struct SquareAnswer {
    Answer How = Answer::Line;
    std::string_view Text{};                 // the memo line, or the line under the title
    std::string_view Title{};                // title prefix, followed by the square's numbers
    bool TellsHousing = false;               // the line under the title tells the places
    std::array<std::string_view, 2> Lead{};  // lines written before the dialog opens
};

// The two hint lines over the square (cellinfo.cpp): the description after
// the square's numbers, and the second line, fixed or the building's income.
enum class Second : int8_t { Text, Income };

struct HoverInfo {
    std::string_view Description{};
    Second How = Second::Text;
    std::string_view SecondLine{};  // when How is Text
};

// ---- the row

struct CellTypeSpec {
    TCellType Type = ctEmpty;
    std::string_view Name{};  // CellTypeNames
    // The control that holds the type's picture, shown on its squares of the
    // map; a building the player puts up shows its button's (Picture is left
    // at Count then).
    ControlId Picture = ControlId::Count;

    // What the player builds (left empty for the other types).
    ControlId Button = ControlId::Count;      // chooses the type
    ControlId CountLabel = ControlId::Count;  // the status panel's count of the type
    Amounts Cost{};                           // needed to choose it, paid when it is placed
    int8_t Prompt = -1;                       // entry of PromptMessages shown when it is chosen
    StartFigures Start{};
    PlacementRule Rule{};
    std::string_view Built{};  // the memo line when it is put up

    // A building standing.
    std::string_view Destroyed{};  // said by DestroyedLine when it falls or is pulled down
    int32_t Trade = -1;            // the trade that works there, or -1
    std::string_view Workers{};    // that trade in the plural, as the hire refusal names it
    WorkerYield Yield{};           // what each worker makes

    // What the game says of a square of the type.
    SquareAnswer Click{};
    HoverInfo Hover{};
};

// "Покажите место, где построить": the prompt of every type without one of its own.
inline constexpr int8_t ShowWhereToBuild = 8;

namespace cell_rows {
using C = ControlId;

inline constexpr auto Rows = std::to_array<CellTypeSpec>({
    {
        .Type = ctEmpty,
        .Name = N_("Пусто"),
        .Picture = C::imPusto,
        .Click = {.Text = N_("Здесть пока ничего нет.")},
        .Hover = {N_("Здесь пока нет ничего, что имело бы значение!")},
    },
    {
        .Type = ctMountains,
        .Name = N_("Горы"),
        .Picture = C::imGory,
        .Click = {.Text = N_("Здесь находятся горы, источник камня и железа.")},
        .Hover = {N_("ГОРЫ.")},
    },
    {
        .Type = ctForest,
        .Name = N_("Лес"),
        .Picture = C::imLes,
        .Click = {.Text = N_("Лес дает нам древисину, шкуры и еду!")},
        .Hover = {N_("ЛЕС.")},
    },
    {
        .Type = ctLake,
        .Name = N_("Озеро"),
        .Picture = C::imOzero,
        .Click = {.Text = N_("Озеро - это прекрасное место для отдыха... и рыбки наловить можно!")},
        .Hover = {N_("ОЗЕРО. Здесь можно ловить рыбу.")},
    },
    {
        // Put up by the year turn for its first death; never falls, never pulled down.
        .Type = ctCemetery,
        .Name = N_("Кладбище"),
        .Picture = C::imMogila,
        .Start = {.Lifetime = 10000},
        .Click = {.Text = N_("Кладбище - пристанище мертвых! Без него, ну никак нельзя.")},
        .Hover = {N_("КЛАДБИЩЕ. Мертвым ведь тоже надо где-то жить! :)"), Second::Text, N_(" Какой нафиг доход?! :0")},
    },
    {
        // Put up by the homeless in the year turn, to last the settlement's
        // life expectancy of that year (HutRecord).
        .Type = ctHut,
        .Name = N_("Лачуга"),
        .Picture = C::imLachuga,
        .Destroyed = N_("ЛАЧУГА. Это хорошо! :)"),
        .Click = {.Text = N_("Лачуги сооружают себе БОМЖи не спрашивая никого можно или нет! И нет надежды их "
                             "выгнать от сюда... :(")},
        .Hover = {N_("ЛАЧУГА. А-а-а! Ну, тут у нас БОМЖики поселились...")},
    },
    {
        // A standing town centre gives every house TownCentreHouseBonus more places.
        .Type = ctHouse,
        .Name = N_("Дом"),
        .Button = C::imHoom,
        .CountLabel = C::LHoom,
        .Cost = {5000, 300, 80, 80, 3},
        .Prompt = 2,
        .Start = {.Housing = 20, .Lifetime = 23},
        .Rule =
            Beside(ctField, ctTownCentre,
                   N_("Дом надо строить возле поля или городского центра! Наши жители очень любят такие места! :)")),
        .Built = N_("Дом построен, а значит наши терванисты не станут БОМЖами! :)"),
        .Destroyed = N_("ДОМ."),
        .Click = {.How = Answer::Lines, .Title = N_("ДОМ: (квадрат {0})"), .TellsHousing = true},
        .Hover = {N_("ДОМ. Тут живут жители нашей тервании.")},
    },
    {
        .Type = ctField,
        .Name = N_("Поле"),
        .Button = C::imPol,
        .CountLabel = C::LPole,
        .Cost = {20000, 300, 80, 60, 0},
        .Prompt = 3,
        .Start = {.Lifetime = 96, .MaxWorkers = 80},
        .Built = N_("Поле распахано! Теперь отправьте на него работать свободных пахарей!"),
        .Destroyed = N_("ПОЛЕ."),
        .Trade = prPloughman,
        .Workers = N_("пахарей"),
        .Yield = {{{rsFood, 500}}},
        .Click = {.How = Answer::Dialog, .Title = N_("ПОЛЕ: (квадрат {0})")},
        .Hover = {N_("ПОЛЕ. А здесь мы выращиваем зерно!"), Second::Income},
    },
    {
        // Each keeps GranaryCapacity food through the winter.
        .Type = ctGranary,
        .Name = N_("Закрома"),
        .Button = C::imZakroma,
        .CountLabel = C::LZakroma,
        .Cost = {200, 500, 500, 130, 0},
        .Prompt = 4,
        .Start = {.Lifetime = 52},
        .Rule = Beside(ctHouse, N_("Сооружайте закрома возле домов, так надежней!")),
        .Built = N_("Закрома построены! Будет где хранить урожай! :)"),
        .Destroyed = N_("ЗАКРОМА."),
        .Click = {.How = Answer::Lines,
                  .Text = N_("Служит для хранения урожая."),
                  .Title = N_("ЗАКРОМА: (квадрат {0})")},
        .Hover = {N_("ЗАКРОМА. Где-то же надо хранить наш урожай...")},
    },
    {
        .Type = ctSawmill,
        .Name = N_("Лесопилка"),
        .Button = C::imLesopilka,
        .CountLabel = C::LLesopilka,
        .Cost = {5000, 80, 0, 60, 0},
        .Prompt = 5,
        .Start = {.Lifetime = 12, .MaxWorkers = 12},
        .Rule = Beside(ctForest, N_("В этом месте нет леса для заготовки... постройте поближе к лесу!")),
        .Built = N_("Лесопилка сооружена! Отправьте лесорубов на заготовку древесины, нам еще так много предстоит "
                    "построить!"),
        .Destroyed = N_("ЛЕСОПИЛКА."),
        .Trade = prWoodcutter,
        .Workers = N_("лесорубов"),
        .Yield = {{{rsWood, 20}}},
        .Click = {.How = Answer::Dialog, .Title = N_("ЛЕСОПИЛКА: (квадрат {0})")},
        .Hover = {N_("ЛЕСОПИЛКА. Без кола не построишь и двора! :)"), Second::Income},
    },
    {
        .Type = ctQuarry,
        .Name = N_("Каменоломня"),
        .Button = C::imKamenolomny,
        .CountLabel = C::LKamenolomny,
        .Cost = {2000, 200, 20, 40, 1},
        .Prompt = 6,
        .Start = {.Lifetime = 21, .MaxWorkers = 12},
        .Rule = Beside(ctMountains, N_("Каменоломню нужно строить в горном районе.")),
        .Built = N_("У нас есть каменоломня, отправьте туда работать камнетесов."),
        .Destroyed = N_("КАМЕНОЛОМНЯ."),
        .Trade = prStonecutter,
        .Workers = N_("камнетесов"),
        .Yield = {{{rsStone, 15}}},
        .Click = {.How = Answer::Dialog, .Title = N_("КАМЕНОЛОМНЯ: (квадрат {0})")},
        .Hover = {N_("КАМЕНОЛОМНЯ. Тоже нужный ресурс..."), Second::Income},
    },
    {
        // Its 1000 food comes without workers and stays; the hunters add hides.
        .Type = ctLodge,
        .Name = N_("Сторожка"),
        .Button = C::imStorojka,
        .CountLabel = C::LStorojka,
        .Cost = {3000, 300, 100, 20, 1},
        .Prompt = 7,
        .Start = {.Lifetime = 17, .MaxWorkers = 12, .Income = {1000, 0, 0, 0, 0}},
        .Rule = Beside(ctForest, N_("Зверья в лесу больше! Так что лучше строить сторожку возле леса.")),
        .Built = N_("Теперь наши охотники могут приносить нам добычу и шкуры! :)"),
        .Destroyed = N_("СТОРОЖКА."),
        .Trade = prHunter,
        .Workers = N_("охотников"),
        .Yield = {{{rsHides, 10}}},
        .Click = {.How = Answer::Dialog, .Title = N_("СТОРОЖКА: (квадрат {0})")},
        .Hover = {N_("СТОРОЖКА. Здесь тебе и еды и шкур добудем."), Second::Income},
    },
    {
        // Each craftsman at work adds a year to every building's Lifetime (workforce.h).
        .Type = ctWorkshop,
        .Name = N_("Мастерская"),
        .Button = C::imMasterskay,
        .CountLabel = C::LMasterskay,
        .Cost = {10000, 600, 600, 600, 400},
        .Prompt = ShowWhereToBuild,
        .Start = {.Lifetime = 45, .MaxWorkers = 15},
        .Rule =
            PopulationAbove(60,
                            // TRANSLATORS: {2} is the population the workshop needs (more than that).
                            N_("Надо строить на свободном месте и наше население должно быть более {2} человек!!!")),
        .Built = N_("Вот это да-а-а! Мастерская! Теперь наши здания будут дольше служить, вот только туда бы работать "
                    "послать мастеров?! ;)"),
        .Destroyed = N_("МАСТЕРСКАЯ."),
        .Trade = prCraftsman,
        .Workers = N_("мастеров"),
        .Click = {.How = Answer::Dialog, .Title = N_("МАСТЕРСКАЯ: (квадрат {0})")},
        .Hover = {N_("МАСТЕРСКАЯ. До чего дошел прогресс!!!"), Second::Text, N_("увеличивает срок службы строения")},
    },
    {
        // Retraining (retraining.cpp) needs one standing.
        .Type = ctSchool,
        .Name = N_("Школа"),
        .Button = C::imSchkola,
        .CountLabel = C::LSchkola,
        .Cost = {6000, 400, 700, 150, 0},
        .Prompt = ShowWhereToBuild,
        .Start = {.Lifetime = 86},
        .Built = N_("У нас есть школа! Теперь наши терванисты смогут переучиваться на другие специальности."),
        .Destroyed = N_("ШКОЛА."),
        .Click = {.How = Answer::Lines,
                  .Text = N_("Когда построена школа, Вы можете переучивать терванистов на другие специальности, ну-у, "
                             "естественно, за 'скромную плату' :)"),
                  .Title = N_("ШКОЛА: (квадрат {0})")},
        .Hover = {N_("ШКОЛА. Думаю тут комментарии излишни."), Second::Text, N_("позволяет переучивать терванистов")},
    },
    {
        // Each doctor at work adds a year to every settler's LifeSpan (workforce.h).
        .Type = ctHospital,
        .Name = N_("Больница"),
        .Button = C::imBolnica,
        .CountLabel = C::LBolnica,
        .Cost = {2000, 800, 1000, 500, 200},
        .Prompt = 9,
        .Start = {.Lifetime = 72, .MaxWorkers = 30},
        .Rule = Beside(ctTownCentre, N_("Больници могут быть только рядом с городским центром! Нет городского центра, "
                                        "нет и больниц! Вот! :)")),
        .Built = N_("У нас появилась больница! Очень хорошо для общества! :)"),
        .Destroyed = N_("БОЛЬНИЦА."),
        .Trade = prDoctor,
        .Workers = N_("врачей"),
        .Click = {.How = Answer::Dialog,
                  .Title = N_("БОЛЬНИЦА: (квадрат {0})"),
                  // The year is written in words; YearsInWords holds it to YearsPerWorker.
                  .Lead = {N_("Больница служит для увеличения продолжительности жизни наших терванистов!"),
                           N_("Каждый работающий врач повышает продолжительность жизни на один год!!! :)")}},
        .Hover = {N_("БОЛЬНИЦА. Это просто превосходно! :)"), Second::Text,
                  N_("чем больше врачей работает в больнице - тем больше продожительность жизни!")},
    },
    {
        .Type = ctMine,
        .Name = N_("Шахта"),
        .Button = C::imSchahta,
        .CountLabel = C::LSchahta,
        .Cost = {8000, 600, 300, 0, 50},
        .Prompt = ShowWhereToBuild,
        .Start = {.Lifetime = 28, .MaxWorkers = 12},
        .Rule = BesideLeftRight(ctMountains, N_("Шахту можно построить только слева или справа от гор!")),
        .Built = N_("Шахта построена!"),
        .Destroyed = N_("ШАХТА."),
        .Trade = prMiner,
        .Workers = N_("шахтеров"),
        .Yield = {{{rsIron, 5}}},
        .Click = {.How = Answer::Dialog, .Title = N_("ШАХТА: (квадрат {0})")},
        .Hover = {N_("ШАХТА. А вот и железо подоспело."), Second::Income},
    },
    {
        .Type = ctWorkersSettlement,
        .Name = N_("Рабочий поселок"),
        .Button = C::imRabpos,
        .CountLabel = C::LRabpos,
        .Cost = {10000, 1000, 800, 800, 160},
        .Prompt = ShowWhereToBuild,
        .Start = {.Housing = 15, .Lifetime = 38, .MaxWorkers = 17},
        .Rule = Beside(ctMountains, N_("Рабочий поселок нужно строить в горном районе.")),
        .Built = N_("Рабочий поселок готов! Часть наших терванистов могут жить теперь там!"),
        .Destroyed = N_("РАБОЧИЙ ПОСЕЛОК."),
        .Trade = prWorker,
        .Workers = N_("рабочих"),
        .Yield = {{{rsStone, 10}, {rsIron, 7}}},
        .Click = {.How = Answer::Dialog, .Title = N_("РАБОЧИЙ ПОСЕЛОК: (квадрат {0})")},
        .Hover = {N_("РАБОЧИЙ ПОСЕЛОК. И камень тебе и железо!"), Second::Income},
    },
    {
        // Its small amounts come without workers and stay; the fishermen add food.
        .Type = ctFishery,
        .Name = N_("Рыбацкая"),
        .Button = C::imRybackay,
        .CountLabel = C::LRybackay,
        .Cost = {0, 30, 5, 10, 0},
        .Prompt = ShowWhereToBuild,
        .Start = {.Housing = 5, .Lifetime = 5, .MaxWorkers = 10, .Income = {100, 5, 5, 3, 1}},
        .Rule = Beside(ctLake, N_("Чтобы ловить рыбу, поблизости должно быть озеро!")),
        .Built = N_("Рыбацкая построена!"),
        .Destroyed = N_("РЫБАЦКАЯ."),
        .Trade = prFisherman,
        .Workers = N_("рыбаков"),
        .Yield = {{{rsFood, 400}}},
        .Click = {.How = Answer::Dialog, .Title = N_("РЫБАЦКАЯ: (квадрат {0})")},
        .Hover = {N_("РЫБАЦКАЯ. Рыба тоже вкусная... :)"), Second::Income},
    },
    {
        // Gives every house TownCentreHouseBonus more places while it stands.
        .Type = ctTownCentre,
        .Name = N_("Городской центр"),
        .Button = C::imGorcentr,
        .Cost = {50000, 1500, 3000, 1000, 1500},
        .Prompt = ShowWhereToBuild,
        .Start = {.Housing = 40, .Lifetime = 150},
        // The number is written in words; TownCentreNeedsInWords holds it to the rule.
        .Rule = OneTownCentre(200, N_("Надо строить на свободном месте и наше население должно быть более двухсот "
                                      "человек!!!")),
        // TRANSLATORS: {1} is the places a town centre adds to every house.
        .Built = N_("Ну-у-у! Теперь у нас есть город! Вместимость наших домов возрасла на {1} мест"),
        .Destroyed = N_("ГОРОДСКОЙ ЦЕНТР."),
        .Click = {.How = Answer::Lines,
                  // TRANSLATORS: {0} is the places in the town centre itself.
                  .Text = N_("Дает дополнительно {0} мест жилья! и увеличивает кол. мест в ДОМАХ!"),
                  .Title = N_("ГОРОДСКОЙ ЦЕНТР: (квадрат {0})")},
        .Hover = {N_("ГОРОДСКОЙ ЦЕНТР. Ну что, просто круто! :)"), Second::Text,
                  // TRANSLATORS: {1} places more in every house, {0} places in the town centre itself.
                  N_("увеличивает вместимость наших домов на {1} мест и + {0} мест в нем самом")},
    },
});

}  // namespace cell_rows

// Indexed by TCellType.
inline constexpr const auto& CellTypes = cell_rows::Rows;

// ---- views of the rows

// The row of `type`, or a row with nothing in it for a value no type has.
inline constexpr CellTypeSpec NoCellType{.Type = ctEmpty};
constexpr const CellTypeSpec& CellTypeOf(int32_t type) {
    return type >= 0 && type < CellTypeCount ? CellTypes[type] : NoCellType;
}

// The names of the types, indexed by TCellType.
inline constexpr std::array<std::string_view, CellTypeCount> CellTypeNames = [] {
    std::array<std::string_view, CellTypeCount> names{};
    for (int t = 0; t < CellTypeCount; ++t) names[t] = CellTypes[t].Name;
    return names;
}();

// The control whose picture a type's squares show.
constexpr ControlId PictureHolder(const CellTypeSpec& s) {
    return s.Picture != ControlId::Count ? s.Picture : s.Button;
}

// The picture of each cell type on the map (the building buttons show the same).
inline constexpr std::array<const char*, CellTypeCount> CellPicture = [] {
    std::array<const char*, CellTypeCount> pictures{};
    for (int t = 0; t < CellTypeCount; ++t) pictures[t] = LayoutOf(PictureHolder(CellTypes[t])).Picture;
    return pictures;
}();

// The record a new building of `type` receives (a house gets the town
// centre's extra places at placement). Age, Workers and the square are 0.
constexpr TBuilding StartRecord(int32_t type) {
    const StartFigures& f = CellTypes[type].Start;
    TBuilding b;
    b.Type = type;
    b.Housing = f.Housing;
    b.Lifetime = f.Lifetime;
    b.MaxWorkers = f.MaxWorkers;
    b.Income = f.Income;
    return b;
}

// The two structures the year turn puts up by itself, free and anywhere empty.
inline constexpr TBuilding CemeteryRecord = StartRecord(ctCemetery);
constexpr TBuilding HutRecord(int32_t lifeExpectancy) {
    TBuilding b = StartRecord(ctHut);
    b.Lifetime = lifeExpectancy;
    return b;
}

// The type a building button chooses, or ctEmpty for any other control.
constexpr int32_t TypeOfButton(ControlId c) {
    for (const CellTypeSpec& s : CellTypes)
        if (s.Button == c && c != ControlId::Count) return s.Type;
    return ctEmpty;
}

// Every stock at least the matching amount; a negative stock fails even a zero amount.
bool Affordable(const TCounters& c, const Amounts& cost);

// ---- construction constants
inline constexpr int32_t TownCentreHouseBonus = 10;                        // places a town centre adds to every house
inline constexpr Amounts FortifyRequired = {10000, 3000, 2000, 500, 250};  // to choose fortify
inline constexpr Amounts FortifyPrice = {10000, 3000, 2000, 500, 200};     // paid when it succeeds
inline constexpr int32_t FortifyYears = 30;
// The years a craftsman at work adds to the life of every building, and a
// doctor at work to the life of every settler.
inline constexpr int32_t YearsPerWorker = 1;

// ---- placement
inline constexpr std::string_view OnlyOneTownCentre = N_("Городской центр может быть только один!");
inline constexpr std::string_view CannotBuildHere = N_("Здесь нельзя строить!");

struct PlacementVerdict {
    bool Allowed = true;
    Phrase Refusal{};           // when not allowed
    bool CancelsBuild = false;  // a second town centre: the build is dropped too
    bool SquareTaken = false;   // something stands there already (CannotBuildHere)
};

// The type's own condition for the square (x, y); the caller has already
// found the square empty. Neighbours off the map do not exist.
PlacementVerdict TestPlacementRule(const TGameState& s, int32_t type, int x, int y);

// Whether a building of `type` may stand on (x, y): the square must be empty,
// and then the type's own condition holds. The click that puts a building
// up, the hint over a square and the marks of the squares all ask here, so
// they never disagree.
PlacementVerdict TestPlacement(const TGameState& s, int32_t type, int x, int y);

// Every square where a building of `type` may stand now.
SquareMarks AllowedSquares(const TGameState& s, int32_t type);

// ---- texts
// A text of the type's row, said with the type's own figures: {0} the places
// a new building of the type gives, {1} the places a town centre adds to
// every house, {2} the population its placement rule asks for.
Phrase SaidOf(const CellTypeSpec& t, std::string_view text);
// The memo line of a building that falls or is pulled down: {0} its Destroyed text.
inline constexpr std::string_view DestroyedLine = N_("Разрушена постройка: {0}");

// Figures the texts write in words, held to the rules they state.
static_assert(CellTypes[ctTownCentre].Rule.Threshold == 200, "the town centre's refusal says «двухсот» in words");
static_assert(YearsPerWorker == 1, "the hospital says «на один год» in words");

// ---- consistency of the rows
namespace detail {
constexpr bool CatalogueConsistent() {
    for (int t = 0; t < CellTypeCount; ++t) {
        const CellTypeSpec& s = CellTypes[t];
        if (s.Type != t || s.Name.empty()) return false;
        if (*LayoutOf(PictureHolder(s)).Picture == '\0') return false;
        const bool buildable = IsPlayerBuilding(t);
        if (buildable != (s.Button != ControlId::Count)) return false;
        if (buildable != (s.Prompt >= 0)) return false;
        if (buildable != !s.Built.empty()) return false;
        if (buildable && s.Start.Lifetime <= 0) return false;
        if (!buildable && (s.CountLabel != ControlId::Count || s.Rule.Kind != RuleKind::None)) return false;
        if ((IsBuildingType(t) && t != ctCemetery) == s.Destroyed.empty()) return false;
        // Somebody can work exactly where a trade works; the click opens the
        // dialog there and only there, and only workers make a yield.
        const bool worked = s.Trade >= 0;
        if (worked != (s.Start.MaxWorkers > 0) || worked != !s.Workers.empty()) return false;
        if (worked != (s.Click.How == Answer::Dialog)) return false;
        if (!worked && s.Yield[0].Resource >= 0) return false;
        for (int u = 0; u < t; ++u)
            if (buildable && CellTypes[u].Button == s.Button) return false;
    }
    return true;
}
}  // namespace detail
static_assert(CellTypes.size() == CellTypeCount, "one row per cell type");
static_assert(detail::CatalogueConsistent(), "every row in TCellType order, and each buildable type complete");

}  // namespace tv
