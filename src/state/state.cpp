#include "state/state.h"

#include <cassert>
#include <cstring>
#include <type_traits>

#include "rules/game.h"

namespace tv {

const std::array<std::string_view, 36> MaleNames = {
    "Бандобрас", "Изенгрим", "Фродо",     "Марчо",    "Бланко",   "Тан",      "Боромир",  "Дэнетор",
    "Леголас",   "Гимли",    "Хэм",       "Рори",     "Гэндальф", "Аделард",  "Санчо",    "Йомен",
    "Исилдур",   "Саруман",  "Сэм",       "Тэд",      "Элронд",   "Углук",    "Гришнак",  "Лембас",
    "Пиппин",    "Мериадок", "Келеберн",  "Фангорн",  "Митрандир", "Тэоден",  "Арагорн",  "Беорн",
    "Дунадан",   "Трейн",    "Муруган",   "Трандуил",
};

const std::array<std::string_view, 17> FemaleNames = {
    "Эмина",   "Эвина",   "Эсмеральда", "Фэтти",      "Мерри",   "Дольна",
    "Златэника", "Лучиэнь", "Эльвинг",  "Лориэна",    "Галадриэль", "Феанора",
    "Альвин",  "Лорна",   "Фенарета",   "Аделаида",   "Селестина",
};

const std::array<std::string_view, ProfessionCount> ProfessionNames = {
    "Ребенок", "Нахлебник", "БОМЖ",  "Пахарь", "Лесоруб", "Камнетес",
    "Охотник", "Мастер",    "Врач",  "Шахтер", "Рабочий", "Рыбак",
};

const std::array<std::string_view, 10> PromptMessages = {
    "У нас не хватает ресурсов на эту постройку :(",
    "Действие отменено!",
    "Куда прикажете поставить дом?",
    "Где распахать поле?",
    "Для закромов выбирайте место получше, чтоб не пропало ничего!",
    "Выберите место для лесопилки возле леса!",
    "Выберите место в горах для каменоломни",
    "Сторожку лучше строить ближе к лесу!",
    "Покажите место, где построить",
    "Отметьте на карте место под больницу.",
};

int32_t& TCounters::Stock(int r) {
    switch (r) {
        case rsFood: return Food;
        case rsWood: return Wood;
        case rsStone: return Stone;
        case rsHides: return Hides;
        default: return Iron;
    }
}

int32_t& TCounters::Income(int r) {
    switch (r) {
        case rsFood: return FoodIncome;
        case rsWood: return WoodIncome;
        case rsStone: return StoneIncome;
        case rsHides: return HidesIncome;
        default: return IronIncome;
    }
}

int32_t& TCounters::BuildingCount(int32_t type) {
    switch (type) {
        case ctHut: return HutCount;
        case ctFishery: return FisheryCount;
        case ctTownCentre: return TownCentreCount;
        default:
            assert(type >= ctHouse && type <= ctWorkersSettlement);
            return BuildingCounts[static_cast<size_t>(type - ctHouse)];
    }
}

int32_t& TCounters::ProfessionCount(int32_t trade) {
    assert(IsTrade(trade));
    return ProfessionCounts[static_cast<size_t>(trade - prPloughman)];
}

std::array<int32_t, CounterWords> CounterWordsOf(const TCounters& c) {
    std::array<int32_t, CounterWords> w{};
    std::memcpy(w.data(), &c, sizeof c);
    return w;
}

static_assert(std::is_trivially_copyable_v<TCounters>);

TCounters CountersFromWords(const std::array<int32_t, CounterWords>& w) {
    TCounters c;
    std::memcpy(static_cast<void*>(&c), w.data(), sizeof c);
    return c;
}

int32_t Random(Game& g, int32_t n) {
    if (n <= 0) return 0;
    return g.Rand.Raw() % n;
}

void ResetGameState(Game& g) {
    TCounters& c = g.S.C;
    const int32_t hx = c.HoverCellX, hy = c.HoverCellY;
    c = TCounters{};
    c.HoverCellX = hx;
    c.HoverCellY = hy;
    c.SelCellX = 1;
    c.SelCellY = 1;
    for (auto& column : g.S.Map)
        for (auto& cell : column) {
            cell.Type = ctEmpty;
            cell.Building = 0;
        }
    for (auto& b : g.S.Buildings) b = TBuilding{};
    g.S.BuildingCount = 0;
    for (auto& s : g.S.Settlers) s = TSettler{};
    TInteraction& in = g.I;
    in.PendingType = 0;
    in.PendingCost = {};
    in.BuildPending = in.DemolishPending = in.FortifyPending = false;
    in.BuildingDialogOpen = in.CensusOpen = false;
    in.CemeteryExists = false;
}

void SetUpCellGeometry(Game& g) {
    for (int x = 0; x < MapSize; ++x)
        for (int y = 0; y < MapSize; ++y) {
            g.S.Map[x][y].PixelX = x * CellPitch + 1;
            g.S.Map[x][y].PixelY = y * CellPitch + 1;
        }
}

void AddSettler(Game& g) {
    TSettler& s = g.S.Settlers[g.S.C.Population];
    if (Random(g, 2) == 0) {
        s.Name = Random(g, 36);
        s.Male = 1;
    } else {
        s.Name = Random(g, 17);
        s.Male = 0;
    }
    s.LifeSpan = Random(g, 50) + 60;
    s.Age = 0;
    s.Profession = prChild;
    s.Employed = 0;
    g.S.C.Population += 1;
}

}  // namespace tv
