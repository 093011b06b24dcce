// The two lines under the map name the square under the pointer and tell
// what stands there; the square is remembered as the target of the next click.
#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "rules/rules.h"

namespace tv {

namespace {

enum class Second : int8_t { Text, Income };

struct CellInfo {
    std::string_view Description;  // appended to the square's name
    Second How = Second::Text;
    std::string_view SecondLine;   // when How is Text
};

constexpr auto CellInfos = std::to_array<CellInfo>({
    {"Здесь пока нет ничего, что имело бы значение!", Second::Text, ""},
    {"ГОРЫ.", Second::Text, ""},
    {"ЛЕС.", Second::Text, ""},
    {"ОЗЕРО. Здесь можно ловить рыбу.", Second::Text, ""},
    {"КЛАДБИЩЕ. Мертвым ведь тоже надо где-то жить! :)", Second::Text, " Какой нафиг доход?! :0"},
    {"ЛАЧУГА. А-а-а! Ну, тут у нас БОМЖики поселились...", Second::Text, ""},
    {"ДОМ. Тут живут жители нашей тервании.", Second::Text, ""},
    {"ПОЛЕ. А здесь мы выращиваем зерно!", Second::Income, ""},
    {"ЗАКРОМА. Где-то же надо хранить наш урожай...", Second::Text, ""},
    {"ЛЕСОПИЛКА. Без кола не построишь и двора! :)", Second::Income, ""},
    {"КАМЕНОЛОМНЯ. Тоже нужный ресурс...", Second::Income, ""},
    {"СТОРОЖКА. Здесь тебе и еды и шкур добудем.", Second::Income, ""},
    {"МАСТЕРСКАЯ. До чего дошел прогресс!!!", Second::Text, "увеличивает срок службы строения"},
    {"ШКОЛА. Думаю тут комментарии излишни.", Second::Text, "позволяет переучивать терванистов"},
    {"БОЛЬНИЦА. Это просто превосходно! :)", Second::Text,
     "чем больше врачей работает в больнице - тем больше продожительность жизни!"},
    {"ШАХТА. А вот и железо подоспело.", Second::Income, ""},
    {"РАБОЧИЙ ПОСЕЛОК. И камень тебе и железо!", Second::Income, ""},
    {"РЫБАЦКАЯ. Рыба тоже вкусная... :)", Second::Income, ""},
    {"ГОРОДСКОЙ ЦЕНТР. Ну что, просто круто! :)", Second::Text,
     "увеличивает вместимость наших домов на 10 мест и + 40 мест в нем самом"},
});
static_assert(CellInfos.size() == CellTypeCount);

// The square of an image pixel. A drag that leaves the map still reports
// positions beyond it; those count as the nearest square on the edge.
int SquareOf(int pixel) { return std::clamp((pixel - 1) / CellPitch, 0, MapSize - 1); }

std::string IncomeLine(const TBuilding& b) {
    std::string s(" доход: (");
    for (int r = 0; r < ResourceCount; ++r) {
        if (r > 0) s.push_back('-');
        s.append(std::to_string(b.Income[r]));
    }
    s.push_back(')');
    return s;
}

}  // namespace

void imPoleMouseMove(Game& g, int X, int Y) {
    TCounters& c = g.S.C;
    c.HoverCellX = SquareOf(X);
    c.HoverCellY = SquareOf(Y);
    const TMapCell& cell = g.S.Map[c.HoverCellX][c.HoverCellY];
    const CellInfo& info = CellInfos[cell.Type];
    const TBuilding& b = g.S.Buildings[cell.Building];

    std::string first(" (");
    first.append(std::to_string(c.HoverCellX + 1));
    first.push_back(':');
    first.append(std::to_string(c.HoverCellY + 1));
    first.append(")  ");
    first.append(info.Description);
    if (cell.Type > ctHut) {
        first.append(" (прослужит: ");
        first.append(std::to_string(b.Lifetime - b.Age));
        first.append(" лет)");
    }
    SetText(g.Scr, ControlId::LText2,
            info.How == Second::Income ? IncomeLine(b) : std::string(info.SecondLine));
    SetText(g.Scr, ControlId::LText, std::move(first));
}

}  // namespace tv
