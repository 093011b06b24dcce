// The golden game: one fixed game played through the window's own dispatch,
// whose final saved file and memo are pinned here. Any change of behaviour
// anywhere in the rules changes them, so nothing changes unnoticed.
//
// The game, from seed 1: a new settlement puts up its field, houses, granary,
// lodge, fisheries, sawmill and quarry, hires and fires, sees its first
// homeless put up their huts and its buildings fall; it builds a school, fires
// a woodcutter from the census and retrains him, pulls a fishery down, and is
// saved and opened again. Then a caravan arrives: the settlement as saved,
// joined by 175 settlers of every trade with a store of goods, opened like any
// saved game. With more than 200 settlers it builds a town centre with a
// hospital beside it, more fields and houses, a mine, a workers' settlement
// and a workshop, fortifies the town centre, leaves its fields untended for a
// year of famine, and then is kept by a careful elder for twenty more years.
//
// Every choice of the elder follows from the game as it stands, and squares
// are taken in reading order, so the same rules always give the same game.
// If a change of the rules is meant, the hash and memo below change with it,
// in the same commit, with a message that says why.
#include <set>
#include <string>
#include <vector>

#include "fixture.h"
#include "invariants.h"
#include "language.h"
#include "persist/savefile.h"
#include "rules/commands/files.h"
#include "rules/commands/window.h"
#include "rules/game.h"
#include "rules/settlers.h"
#include "rules/stats.h"
#include "rules/workforce.h"
#include "sha256.h"
#include "temp_folder.h"

namespace tv {
namespace {

using test::Press;

// The player's hand, and what the game has been seen to go through.
class Elder {
public:
    explicit Elder(Game& g) : g_(g) {}

    void Click(ControlId c) {
        Press(g_, c);
        Look();
    }
    void Square(int x, int y) {
        test::ClickSquare(g_, x, y);
        Look();
    }

    // The type put up on the first square in reading order that takes it.
    void Build(int32_t type) {
        for (int y = 0; y < MapSize; ++y)
            for (int x = 0; x < MapSize; ++x) {
                if (g_.S.Map[x][y].Type != ctEmpty || !TestPlacementRule(g_.S, type, x, y).Allowed) continue;
                Click(CellTypes[type].Button);
                Square(x, y);
                if (g_.S.Map[x][y].Type == type)
                    Built.insert(type);
                else
                    ADD_FAILURE() << "year " << g_.S.C.Year << ": no " << CellTypeNames[type] << " went up: "
                                  << (g_.Scr.Memo.empty() ? "" : g_.Scr.Memo.back());
                return;
            }
        ADD_FAILURE() << "year " << g_.S.C.Year << ": no square takes " << CellTypeNames[type];
    }
    bool CanBuild(int32_t type) const {
        if (!Affordable(g_.S.C, CellTypes[type].Cost)) return false;
        for (int y = 0; y < MapSize; ++y)
            for (int x = 0; x < MapSize; ++x)
                if (g_.S.Map[x][y].Type == ctEmpty && TestPlacementRule(g_.S, type, x, y).Allowed) return true;
        return false;
    }

    const TBuilding& First(int32_t type) const {
        for (int32_t k = 0; k < g_.S.BuildingCount; ++k)
            if (g_.S.Buildings[k].Type == type) return g_.S.Buildings[k];
        ADD_FAILURE() << "no " << CellTypeNames[type] << " stands";
        return g_.S.Buildings[0];
    }
    int32_t Count(int32_t type) const {
        int32_t n = 0;
        for (int32_t k = 0; k < g_.S.BuildingCount; ++k) n += g_.S.Buildings[k].Type == type;
        return n;
    }

    // Presses a button of the dialog of the first building of the type n times.
    void Staff(int32_t type, int n, ControlId button = ControlId::BPlus) {
        const TBuilding& b = First(type);
        Square(b.CellX, b.CellY);
        ASSERT_TRUE(g_.I.BuildingDialogOpen) << CellTypeNames[type];
        for (int i = 0; i < n; ++i) Click(button);
        Click(ControlId::BOk);
    }

    // Every worker building takes idle settlers of its trade while it has room.
    void StaffAll() {
        for (int32_t k = 0; k < g_.S.BuildingCount; ++k) {
            const TBuilding b = g_.S.Buildings[k];
            const int32_t trade = BuildingTrade(b.Type);
            if (trade < 0 || b.Workers >= b.MaxWorkers || Idle(trade) == 0) continue;
            Square(b.CellX, b.CellY);
            while (g_.S.Buildings[k].Workers < b.MaxWorkers && Idle(trade) > 0) Click(ControlId::BPlus);
            Click(ControlId::BOk);
        }
    }

    // A careful year: what fell is put up again, the settlers get homes and
    // the food a granary, and every idle hand is hired.
    void Maintain() {
        for (int32_t t : {ctFishery, ctSawmill, ctQuarry, ctLodge, ctMine, ctWorkersSettlement})
            if (Count(t) == 0 && CanBuild(t)) Build(t);
        for (int i = 0; i < 3 && Places() < g_.S.C.Working + g_.S.C.Idle + 10 && CanBuild(ctHouse); ++i)
            Build(ctHouse);
        if (g_.S.C.Food + g_.S.C.FoodIncome > 20000 * Count(ctGranary) && CanBuild(ctGranary)) Build(ctGranary);
        StaffAll();
    }

    // The census on settler k, stepping with the filter in force.
    void Census(int32_t k) {
        if (!g_.I.CensusOpen) Click(ControlId::BPerepis);
        ASSERT_TRUE(g_.I.CensusOpen);
        while (g_.S.C.CensusIndex < k) Click(ControlId::Button2);
        while (g_.S.C.CensusIndex > k) Click(ControlId::Button1);
    }

    void Years(int n) {
        for (int i = 0; i < n; ++i) {
            Click(ControlId::BHod);
            ASSERT_TRUE(g_.Scr.Messages.empty()) << "the settlement died out in year " << g_.S.C.Year;
            ASSERT_TRUE(test::AllInvariants(g_)) << "year " << g_.S.C.Year;
            for (const std::string& line : g_.Scr.Memo) {
                Famine |= line == Tr("В тервании ГОЛОД!");
                Collapse |= line.starts_with(Tr(DestroyedLine, ""));
            }
            const TCounters& c = g_.S.C;
            Trail += "year " + std::to_string(c.Year) + ": " + std::to_string(c.Population) + " settlers, " +
                     std::to_string(g_.S.BuildingCount) + " buildings, score " + std::to_string(c.Score) + "\n";
        }
    }

    // Through the menu and the file dialog, closing the box that answers.
    void Save(const std::string& path) {
        Click(ControlId::MSave);
        FileChosen(g_, path);
        ASSERT_EQ(g_.Scr.Messages.size(), 1u);
        EXPECT_EQ(g_.Scr.Messages[0].Text, Tr("Игра удачно сохранена! :)"));
        MessageClosed(g_);
    }
    void Open(const std::string& path) {
        Click(ControlId::MOpen);
        FileChosen(g_, path);
        ASSERT_TRUE(g_.Scr.Messages.empty()) << g_.Scr.Messages[0].Text;
        Look();
    }

    std::set<int32_t> Built;
    bool Famine = false, Collapse = false, Homeless = false, Hut = false;
    std::string Trail;  // one line a year, printed when the game ends differently

private:
    int32_t Places() const {
        int32_t p = 0;
        for (int32_t k = 0; k < g_.S.BuildingCount; ++k) p += g_.S.Buildings[k].Housing;
        return p;
    }
    int32_t Idle(int32_t trade) const {
        int32_t n = 0;
        for (int32_t i = 0; i < g_.S.C.Population; ++i)
            n += g_.S.Settlers[i].Profession == trade && g_.S.Settlers[i].Employed == 0;
        return n;
    }
    void Look() {
        Homeless |= g_.S.C.Homeless > 0;
        Hut |= Count(ctHut) > 0;
    }

    Game& g_;
};

// The settlement as saved in `path`, joined by settlers of every trade and a
// store of goods: a file the game opens like any other.
void WriteCaravan(const std::string& path, const std::string& caravan) {
    auto camp = MakeGame(7);
    LoadSavedGame(test::ReadAll(path), camp->S);
    const std::pair<int32_t, int> joining[] = {
        {prPloughman, 55}, {prWorker, 17},     {prMiner, 12},   {prCraftsman, 15}, {prDoctor, 30},
        {prStonecutter, 12}, {prWoodcutter, 12}, {prHunter, 12}, {prFisherman, 10},
    };
    int n = 0;
    for (auto [trade, count] : joining)
        for (int i = 0; i < count; ++i, ++n) {
            AddSettler(*camp);
            TSettler& s = camp->S.Settlers[camp->S.C.Population - 1];
            s.Age = 18 + n % 25;
            s.LifeSpan = 70 + n % 31;
            s.Profession = trade;
        }
    TCounters& c = camp->S.C;
    c.Food = 160000;
    c.Wood = 15000;
    c.Stone = 12000;
    c.Hides = 5000;
    c.Iron = 3000;
    RecountProfessions(camp->S);
    RecountPopulation(camp->S);
    RefreshStatusPanel(*camp);
    test::WriteAll(caravan, SerializeGame(camp->S));
}

// The pinned end of the game: the same file whatever language it is played
// in, and the memo in that language.
constexpr const char* FinalSha256 = "0c9f2f19c74b9b28651ccfe0a05f4e92c6b39c4c217bc654d6a0f30bedd64002";
const std::vector<std::string> FinalMemo = {
    "Разрушена постройка: ДОМ.",
    "Разрушена постройка: РЫБАЦКАЯ.",
    "У нас новый: Камнетес",
    "У нас новый: Охотник",
    "У нас новый: Охотник",
};
const std::vector<std::string> FinalMemoInEnglish = {
    "Building lost: HOUSE.", "Building lost: FISHERY.", "New hand: Quarryman", "New hand: Hunter", "New hand: Hunter",
};

void PlayTheGoldenGame(const std::vector<std::string>& finalMemo) {
    test::TempFolder files;
    auto session = MakeGame(1);
    Game& g = *session;
    Elder e(g);
    e.Click(ControlId::MNew);

    // The first year: food, a home, a store, hides and wood, and hands for them.
    for (int32_t t : {ctField, ctHouse, ctGranary, ctLodge, ctFishery, ctSawmill}) e.Build(t);
    e.Staff(ctField, 6);
    e.Staff(ctFishery, 3);
    e.Staff(ctLodge, 4);
    e.Years(1);
    // The first homeless have put up their huts, which nobody may pull down.
    e.Click(ControlId::imPusto);
    e.Square(e.First(ctHut).CellX, e.First(ctHut).CellY);
    EXPECT_EQ(g.Scr.Memo.back(), Tr("Здесь мы ничего не можем разрушить!"));
    e.Click(ControlId::imOtmena);
    e.Build(ctQuarry);
    e.Staff(ctQuarry, 5);
    e.Staff(ctSawmill, 7);
    e.Years(2);
    e.Build(ctHouse);
    e.Years(2);  // the fishery falls after its five years
    e.Build(ctFishery);
    e.Staff(ctFishery, 3);
    e.Years(8);  // and again, then the sawmill after its twelve
    e.Build(ctSawmill);
    e.Staff(ctSawmill, 7);
    e.Build(ctFishery);
    e.Staff(ctFishery, 3);
    e.Years(3);

    // A school; the first woodcutter the census finds is fired and learns to be a miner.
    e.Build(ctSchool);
    e.Census(0);
    e.Click(ControlId::LLesorub);
    e.Click(ControlId::Button2);
    EXPECT_EQ(g.Scr[ControlId::LTrueRab].Text, Tr("Трудится! :)"));
    e.Click(ControlId::BUvolit);
    e.Click(ControlId::BPereuchit);
    e.Click(ControlId::Button9);
    EXPECT_EQ(g.Scr[ControlId::LProf].Text, Tr("Профессия: {0}", ProfessionNames[prMiner]));
    e.Click(ControlId::LVce);
    e.Click(ControlId::BitBtn1);
    // A fishery pulled down before its time and put up again; three ploughmen sent home.
    e.Click(ControlId::imPusto);
    e.Square(e.First(ctFishery).CellX, e.First(ctFishery).CellY);
    e.Build(ctFishery);
    e.Staff(ctFishery, 3);
    e.Staff(ctField, 3, ControlId::BMinus);
    e.Years(2);
    const std::string middle = files / "middle.tvn";
    e.Save(middle);
    e.Open(middle);
    e.Years(2);

    // The caravan.
    e.Save(middle);
    const std::string caravan = files / "caravan.tvn";
    WriteCaravan(middle, caravan);
    e.Open(caravan);
    ASSERT_GT(g.S.C.Population, 200);
    e.Build(ctTownCentre);
    e.Build(ctHospital);
    e.Build(ctField);
    e.Build(ctField);
    for (int i = 0; i < 4; ++i) e.Build(ctHouse);
    for (int i = 0; i < 2; ++i) e.Build(ctGranary);
    e.Build(ctMine);
    e.Build(ctWorkersSettlement);
    e.Build(ctWorkshop);
    e.Build(ctLodge);
    for (int32_t t : {ctMine, ctWorkersSettlement, ctWorkshop, ctHospital, ctLodge, ctQuarry, ctSawmill, ctFishery})
        e.Staff(t, 30);
    e.Click(ControlId::imUkrepit);
    e.Square(e.First(ctTownCentre).CellX, e.First(ctTownCentre).CellY);
    EXPECT_EQ(g.Scr.Memo.back(), Tr("Постройка была удачно укреплена! :)"));
    e.Years(1);
    EXPECT_EQ(g.Scr.Memo.back(), Tr("В тервании ГОЛОД!")) << "the new fields were left untended";
    for (int i = 0; i < 20; ++i) {
        e.Maintain();
        e.Years(1);
    }

    const std::string last = files / "last.tvn";
    e.Save(last);
    const std::string sha = test::Sha256Hex(test::ReadAll(last));
    const std::string update =
        "\nThe golden game ended differently. If the change of behaviour is meant, pin the new SHA-256 and memo "
        "here in the same commit, with a message that says why. The game year by year:\n" +
        e.Trail;
    EXPECT_EQ(sha, FinalSha256) << update;
    EXPECT_EQ(g.Scr.Memo, finalMemo) << update;

    // The game still goes through what it is here to cover.
    for (int32_t t = ctHouse; t <= ctTownCentre; ++t) EXPECT_TRUE(e.Built.contains(t)) << CellTypeNames[t];
    EXPECT_TRUE(e.Famine) << "no year of famine";
    EXPECT_TRUE(e.Collapse) << "no building fell";
    EXPECT_TRUE(e.Homeless) << "nobody was homeless";
    EXPECT_TRUE(e.Hut) << "no hut stood";
}

TEST(GoldenGame, AFixedGameEndsInThePinnedFileAndMemo) { PlayTheGoldenGame(FinalMemo); }

// The language is only what the game says: the same game played in English
// saves exactly the same file.
TEST(GoldenGame, InEnglishTheSameFileAndTheMemoInEnglish) {
    const test::InLanguage english(Language::English);
    PlayTheGoldenGame(FinalMemoInEnglish);
}

TEST(GoldenGame, TheHashIsSha256) {
    const auto hex = [](std::string_view text) {
        return test::Sha256Hex({reinterpret_cast<const uint8_t*>(text.data()), text.size()});
    };
    EXPECT_EQ(hex(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_EQ(hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    EXPECT_EQ(hex("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq"),
              "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1");
}

}  // namespace
}  // namespace tv
