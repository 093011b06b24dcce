#include "state/state.h"

#include <cassert>
#include <cstring>
#include <type_traits>

namespace tv {

// clang-format off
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
// clang-format on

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

int32_t* TCounters::CountWord(int32_t type) {
    if (type >= ctHouse && type <= ctWorkersSettlement) return &BuildingCounts[static_cast<size_t>(type - ctHouse)];
    switch (type) {
        case ctHut: return &HutCount;
        case ctFishery: return &FisheryCount;
        case ctTownCentre: return &TownCentreCount;
        default: return nullptr;
    }
}

int32_t& TCounters::BuildingCount(int32_t type) {
    int32_t* word = CountWord(type);
    assert(word && "a counted building type");
    return *word;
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

void SetUpCellGeometry(TGameState& s) {
    for (int x = 0; x < MapSize; ++x)
        for (int y = 0; y < MapSize; ++y) {
            s.Map[x][y].PixelX = x * CellPitch + 1;
            s.Map[x][y].PixelY = y * CellPitch + 1;
        }
}

}  // namespace tv
