/*
 * Holds the constant name and message tables and gives access to the counter block by resource, by
 * building type or trade, and as a plain array of words. The accessors by key hand out references
 * or pointers into the block itself, so a caller changes the stored count directly. The word
 * conversions copy the struct's memory as it lies, which makes the order of its fields the order
 * of the words.
 */
#include "state/state.h"

#include <cassert>
#include <cstring>
#include <type_traits>

#include "lang/tr.h"

namespace tv {

// clang-format off
// The settlers' names.
const std::array<std::string_view, 36> MaleNames = {
    // TRANSLATORS: the settlers' names: Tolkien's where the name is his, spelt
    // as English books spell it; the others written in Latin letters as they sound.
    N_("Бандобрас"),  N_("Изенгрим"),   N_("Фродо"),      N_("Марчо"),      N_("Бланко"),     N_("Тан"),
    N_("Боромир"),    N_("Дэнетор"),    N_("Леголас"),    N_("Гимли"),      N_("Хэм"),        N_("Рори"),
    N_("Гэндальф"),   N_("Аделард"),    N_("Санчо"),      N_("Йомен"),      N_("Исилдур"),    N_("Саруман"),
    N_("Сэм"),        N_("Тэд"),        N_("Элронд"),     N_("Углук"),      N_("Гришнак"),    N_("Лембас"),
    N_("Пиппин"),     N_("Мериадок"),   N_("Келеберн"),   N_("Фангорн"),    N_("Митрандир"),  N_("Тэоден"),
    N_("Арагорн"),    N_("Беорн"),      N_("Дунадан"),    N_("Трейн"),      N_("Муруган"),    N_("Трандуил"),
};

const std::array<std::string_view, 17> FemaleNames = {
    N_("Эмина"),       N_("Эвина"),       N_("Эсмеральда"),  N_("Фэтти"),       N_("Мерри"),       N_("Дольна"),
    N_("Златэника"),   N_("Лучиэнь"),     N_("Эльвинг"),     N_("Лориэна"),     N_("Галадриэль"),  N_("Феанора"),
    N_("Альвин"),      N_("Лорна"),       N_("Фенарета"),    N_("Аделаида"),    N_("Селестина"),
};

// Listed in the order of TProfession, so entry 3 is prPloughman's. An entry left out would shift
// the later names and leave the last one empty without a compile error.
const std::array<std::string_view, ProfessionCount> ProfessionNames = {
    N_("Ребенок"),    N_("Нахлебник"),  N_("БОМЖ"),       N_("Пахарь"),     N_("Лесоруб"),    N_("Камнетес"),
    N_("Охотник"),    N_("Мастер"),     N_("Врач"),       N_("Шахтер"),     N_("Рабочий"),    N_("Рыбак"),
};

// What the memo says when a building is chosen (and when it cannot be).
const std::array<std::string_view, 10> PromptMessages = {
    N_("У нас не хватает ресурсов на эту постройку :("),
    N_("Действие отменено!"),
    N_("Куда прикажете поставить дом?"),
    N_("Где распахать поле?"),
    N_("Для закромов выбирайте место получше, чтоб не пропало ничего!"),
    N_("Выберите место для лесопилки возле леса!"),
    N_("Выберите место в горах для каменоломни"),
    N_("Сторожку лучше строить ближе к лесу!"),
    N_("Покажите место, где построить"),
    N_("Отметьте на карте место под больницу."),
};
// clang-format on

int32_t& TCounters::Stock(int r) {
    switch (r) {
        case rsFood: return Food;
        case rsWood: return Wood;
        case rsStone: return Stone;
        case rsHides: return Hides;
        // rsIron has no case of its own: it comes here, as would any number that is not a
        // resource.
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
    // These eleven types lie in the array in enum order: ctHospital (14) is at index 14 - 6 = 8,
    // which is word 33 of the block.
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
    // The terrain and the cemetery have no word, so they must not be passed here; ask CountWord
    // where the type may be one of them.
    assert(word && "a counted building type");
    return *word;
}

int32_t& TCounters::ProfessionCount(int32_t trade) {
    assert(IsTrade(trade));
    // Trades start at prPloughman (3): prDoctor (8) is at index 5, word 45 of the block.
    return ProfessionCounts[static_cast<size_t>(trade - prPloughman)];
}

std::array<int32_t, CounterWords> CounterWordsOf(const TCounters& c) {
    std::array<int32_t, CounterWords> w{};
    std::memcpy(w.data(), &c, sizeof c);
    return w;
}

// Copying the block with memcpy is defined only while this holds; a string or vector member would
// break it.
static_assert(std::is_trivially_copyable_v<TCounters>);

TCounters CountersFromWords(const std::array<int32_t, CounterWords>& w) {
    TCounters c;
    std::memcpy(static_cast<void*>(&c), w.data(), sizeof c);
    return c;
}

void SetUpCellGeometry(TGameState& s) {
    for (int x = 0; x < MapSize; ++x)
        for (int y = 0; y < MapSize; ++y) {
            // The 1 steps over the grid line before the square: column 14 starts at 14 * 31 + 1 =
            // 435 and its picture ends at 464, just before the last line at 465.
            s.Map[x][y].PixelX = x * CellPitch + 1;
            s.Map[x][y].PixelY = y * CellPitch + 1;
        }
}

}  // namespace tv
