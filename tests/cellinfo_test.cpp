/*
 * Moves the mouse over the map and checks the square found and the two lines written about it,
 * LText and LText2. A move turns pixels into a square and keeps it in HoverCellX and HoverCellY; a
 * click carries no position and acts on that square, so a move has to come first. Other tests put
 * terrain and buildings on an empty map and read back descriptions, remaining years and incomes.
 */
#include "fixture.h"
#include "rules/commands/cellinfo.h"
#include "rules/commands/placement.h"
#include "rules/stats.h"

namespace tv {
namespace {

using test::PutBuilding;
using test::Text;

// Clearing the landscape lets the tests put terrain and buildings where they like and makes an
// untouched square read as empty.
std::unique_ptr<Game> Settlement() {
    auto g = test::NewGame(21);
    test::ClearLandscape(*g);
    return g;
}

// Cuts behind the ")  " that closes the coordinates. Without it npos + 3 wraps round to 2, and the
// two characters returned match no expected prefix.
std::string Prefix(const Game& g) {
    const std::string& t = g.Scr[ControlId::LText].Text;
    return t.substr(0, t.find(")  ") + 3);
}

TEST(CellInfo, PixelsMapToSquaresAndDragsBeyondTheMapClampToTheEdge) {
    // The rows fit (pixel - 1) / 31, held to 0..14: 31 gives 0, 32 gives 1, 465 gives 14, and 466
    // would give 15 and is held at 14. The text counts squares from 1, the state from 0.
    const struct {
        int X, Y;
        int x, y;
        const char* prefix;
    } cases[] = {
        {1, 1, 0, 0, " (1:1)  "},
        {0, 0, 0, 0, " (1:1)  "},
        {31, 31, 0, 0, " (1:1)  "},       // grid crossing: the square left and above
        {32, 32, 1, 1, " (2:2)  "},
        {465, 465, 14, 14, " (15:15)  "},
        {2 * 31 + 5, 4 * 31 + 5, 2, 4, " (3:5)  "},
        {-1, -1, 0, 0, " (1:1)  "},
        {-400, 700, 0, 14, " (1:15)  "},
        {466, 3, 14, 0, " (15:1)  "},
        {100000, -100000, 14, 0, " (15:1)  "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.X << "," << c.Y);
        auto g = Settlement();
        imPoleMouseMove(*g, c.X, c.Y);
        EXPECT_EQ(g->S.C.HoverCellX, c.x);
        EXPECT_EQ(g->S.C.HoverCellY, c.y);
        EXPECT_EQ(Prefix(*g), c.prefix);
    }
}

TEST(CellInfo, AClickAfterADragOutOfTheMapActsOnTheEdgeSquare) {
    auto g = Settlement();
    test::SetStocks(*g, CellTypes[ctField].Cost);
    test::Press(*g, ControlId::imPol);
    // 480 is past the right edge and -20 above the top, so the square is (14, 0).
    imPoleMouseMove(*g, 480, -20);
    imPoleClick(*g);
    EXPECT_EQ(g->S.Map[14][0].Type, ctField);
    test::ExpectMapConsistent(*g);
}

TEST(CellInfo, DescriptionsYearsAndSecondLines) {
    auto g = Settlement();
    test::PutTerrain(*g, 0, 1, ctMountains);
    test::PutTerrain(*g, 0, 2, ctForest);
    test::PutTerrain(*g, 0, 3, ctLake);
    PutBuilding(*g, ctCemetery, 1, 0);
    PutBuilding(*g, ctHut, 1, 1);
    const int32_t house = PutBuilding(*g, ctHouse, 1, 2);
    // A house serves 23 years, so an age of 5 leaves the 18 shown; the school's 86 less 90 gives
    // -4, printed as it is.
    g->S.Buildings[house].Age = 5;
    const int32_t school = PutBuilding(*g, ctSchool, 1, 3);
    g->S.Buildings[school].Age = 90;  // past its service: between turns
    PutBuilding(*g, ctWorkshop, 1, 4);
    PutBuilding(*g, ctHospital, 1, 5);
    PutBuilding(*g, ctTownCentre, 1, 6);
    PutBuilding(*g, ctGranary, 1, 7);
    const struct {
        int x, y;
        const char* first;
        const char* second;
    } cases[] = {
        {0, 0, " (1:1)  Здесь пока нет ничего, что имело бы значение!", ""},
        {0, 1, " (1:2)  ГОРЫ.", ""},
        {0, 2, " (1:3)  ЛЕС.", ""},
        {0, 3, " (1:4)  ОЗЕРО. Здесь можно ловить рыбу.", ""},
        {1, 0, " (2:1)  КЛАДБИЩЕ. Мертвым ведь тоже надо где-то жить! :)", " Какой нафиг доход?! :0"},
        {1, 1, " (2:2)  ЛАЧУГА. А-а-а! Ну, тут у нас БОМЖики поселились...", ""},
        {1, 2, " (2:3)  ДОМ. Тут живут жители нашей тервании. (прослужит: 18 лет)", ""},
        {1, 3, " (2:4)  ШКОЛА. Думаю тут комментарии излишни. (прослужит: -4 лет)",
         "позволяет переучивать терванистов"},
        {1, 4, " (2:5)  МАСТЕРСКАЯ. До чего дошел прогресс!!! (прослужит: 45 лет)",
         "увеличивает срок службы строения"},
        {1, 5, " (2:6)  БОЛЬНИЦА. Это просто превосходно! :) (прослужит: 72 лет)",
         "чем больше врачей работает в больнице - тем больше продожительность жизни!"},
        {1, 6, " (2:7)  ГОРОДСКОЙ ЦЕНТР. Ну что, просто круто! :) (прослужит: 150 лет)",
         "увеличивает вместимость наших домов на 10 мест и + 40 мест в нем самом"},
        {1, 7, " (2:8)  ЗАКРОМА. Где-то же надо хранить наш урожай... (прослужит: 52 лет)", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first);
        // Old text in the second line shows that a square without one clears it and does not
        // merely leave it alone.
        SetText(g->Scr, ControlId::LText2, "прежняя");
        test::HoverSquare(*g, c.x, c.y);
        EXPECT_EQ(Text(*g, ControlId::LText), c.first);
        EXPECT_EQ(Text(*g, ControlId::LText2), c.second);
    }
}

TEST(CellInfo, WorkerBuildingsShowTheirOwnYield) {
    // The five numbers are food, wood, stone, hides and iron. Workers replace the starting value
    // of what they produce: one fisherman turns the fishery's 100 food into 400, while its 5, 5, 3
    // and 1 stay.
    const struct {
        TCellType type;
        int32_t workers;
        const char* first;
        const char* second;
    } cases[] = {
        {ctField, 4, "ПОЛЕ. А здесь мы выращиваем зерно! (прослужит: 96 лет)", " доход: (2000-0-0-0-0)"},
        {ctLodge, 0, "СТОРОЖКА. Здесь тебе и еды и шкур добудем. (прослужит: 17 лет)", " доход: (1000-0-0-0-0)"},
        {ctSawmill, 2, "ЛЕСОПИЛКА. Без кола не построишь и двора! :) (прослужит: 12 лет)",
         " доход: (0-40-0-0-0)"},
        {ctQuarry, 1, "КАМЕНОЛОМНЯ. Тоже нужный ресурс... (прослужит: 21 лет)", " доход: (0-0-15-0-0)"},
        {ctMine, 1, "ШАХТА. А вот и железо подоспело. (прослужит: 28 лет)", " доход: (0-0-0-0-5)"},
        {ctWorkersSettlement, 1, "РАБОЧИЙ ПОСЕЛОК. И камень тебе и железо! (прослужит: 38 лет)",
         " доход: (0-0-10-0-7)"},
        {ctFishery, 1, "РЫБАЦКАЯ. Рыба тоже вкусная... :) (прослужит: 5 лет)", " доход: (400-5-5-3-1)"},
    };
    for (const auto& c : cases) {
        auto g = Settlement();
        const int32_t k = PutBuilding(*g, c.type, 6, 9);
        // Workers are written straight into the record, so the income must be recomputed before
        // the hover reads it.
        g->S.Buildings[k].Workers = c.workers;
        RecomputeIncome(g->S);
        test::HoverSquare(*g, 6, 9);
        EXPECT_EQ(Text(*g, ControlId::LText), std::string(" (7:10)  ") + c.first);
        EXPECT_EQ(Text(*g, ControlId::LText2), c.second);
    }
}

TEST(CellInfo, HoverTouchesNothingButTheHoveredSquareAndTheTwoLines) {
    auto g = Settlement();
    PutBuilding(*g, ctHouse, 3, 3);
    const auto memo = g->Scr.Memo;
    // Hovering has its own square beside the selected one, and moving the first must not move the
    // second.
    const int32_t selX = g->S.C.SelCellX;
    test::HoverSquare(*g, 10, 12);
    EXPECT_EQ(g->S.C.SelCellX, selX);
    EXPECT_EQ(g->Scr.Memo, memo);
}

}  // namespace
}  // namespace tv
