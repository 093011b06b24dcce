// Writes real saved games into a folder, as seeds for the fuzzers (and their
// chronicles' tables into a second folder, when one is named): the save of
// a program that has no game yet, a new game, and settlements grown by
// playing: buildings put up under their rules, workers hired, years turned
// until births, deaths, a cemetery and huts have happened; and beside the
// chronicles, tables as other versions of the game write them.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "persist/chroniclefile.h"
#include "persist/savefile.h"
#include "rules/catalogue.h"
#include "rules/commands/window.h"
#include "rules/events.h"

namespace {

using tv::ControlId;
using tv::EventKind;
using tv::Game;

void Click(Game& g, ControlId c, int x = 0, int y = 0) { tv::Dispatch(g, c, EventKind::Click, x, y); }

// Message boxes closed as the player would, so a settlement that died out
// starts its new game.
void CloseMessages(Game& g) {
    while (!g.Scr.Messages.empty()) tv::MessageClosed(g);
}

// Chooses the building of `button` and clicks the free squares one by one
// until one takes it; cancels when none does.
bool Build(Game& g, ControlId button) {
    const int32_t type = tv::TypeOfButton(button);
    Click(g, button);
    if (!g.I.BuildPending) return false;
    for (int x = 0; x < tv::MapSize; ++x)
        for (int y = 0; y < tv::MapSize; ++y) {
            if (g.S.Map[x][y].Type != tv::ctEmpty) continue;
            const int px = x * tv::CellPitch + 15, py = y * tv::CellPitch + 15;
            tv::Dispatch(g, ControlId::imPole, EventKind::MouseMove, px, py);
            Click(g, ControlId::imPole, px, py);
            if (g.S.Map[x][y].Type == type) return true;
            if (!g.I.BuildPending) return false;
        }
    Click(g, ControlId::imOtmena);
    return false;
}

// Opens the dialog of every worked building and hires as many as will come.
void HireEveryone(Game& g) {
    for (int32_t k = 0; k < g.S.BuildingCount; ++k) {
        const tv::TBuilding& b = g.S.Buildings[k];
        if (b.MaxWorkers == 0) continue;
        const int px = b.CellX * tv::CellPitch + 15, py = b.CellY * tv::CellPitch + 15;
        tv::Dispatch(g, ControlId::imPole, EventKind::MouseMove, px, py);
        Click(g, ControlId::imPole, px, py);
        if (!g.I.BuildingDialogOpen) continue;
        for (int i = 0; i < 20; ++i) Click(g, ControlId::BPlus);
        Click(g, ControlId::BOk);
    }
}

void Year(Game& g) {
    Click(g, ControlId::BHod);
    CloseMessages(g);
}

std::filesystem::path tableFolder;  // where the chronicles go, if anywhere

// The chronicle as the game saves it beside the game; its reader must take it.
bool WriteTable(const std::string& name, const Game& g) {
    const std::vector<uint8_t> bytes = tv::ChronicleTable(g.Chron.Years());
    if (const tv::TableResult back = tv::ParseChronicleTable(bytes); !back || back.Years != g.Chron.Years()) {
        std::fprintf(stderr, "%s: the game's own chronicle is refused\n", name.c_str());
        return false;
    }
    std::ofstream out(tableFolder / tv::ChronicleFileFor(name), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

// Every save the game makes must open again: a refusal here means the reader
// rejects something play produces.
bool Write(const std::filesystem::path& folder, const std::string& name, const Game& g) {
    if (!tableFolder.empty() && !WriteTable(name, g)) return false;
    const std::vector<uint8_t> bytes = tv::SerializeGame(g.S);
    if (const tv::ParseResult back = tv::ParseGame(bytes); !back) {
        std::fprintf(stderr, "%s: the game's own save is refused: %s\n", name.c_str(), back.Error.c_str());
        return false;
    }
    std::ofstream out(folder / name, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    std::string types;
    for (int32_t k = 0; k < g.S.BuildingCount; ++k) types += " " + std::to_string(g.S.Buildings[k].Type);
    std::printf("%s: %zu bytes, year %d, %d settlers, %d buildings of types%s\n", name.c_str(), bytes.size(),
                g.S.C.Year, g.S.C.Population, g.S.BuildingCount, types.c_str());
    return static_cast<bool>(out);
}

// Tables of other versions of the game, which the reader must take too: an
// earlier one with few columns, a later one with columns of its own in
// another order, and years that lack figures.
bool WriteOtherTables() {
    const std::pair<const char*, std::string_view> tables[] = {
        {"earlier.chronicle.csv", "Год,Численность,Еда\n0,25,40000\n1,26,39010\n2,27,38100\n"},
        {"later.chronicle.csv",
         "Еда,Погода,Год,Счет,Численность\n40000,ясно,0,0,25\n39010,,1,12,26\n38100,\"дождь\",2,,27\r\n"},
        {"absent.chronicle.csv", "Год,Численность,Еда,Лачуги\n7,,5,\n8,3,,0\n9,,,\n"},
    };
    bool ok = true;
    for (const auto& [name, text] : tables) {
        const std::span<const uint8_t> bytes(reinterpret_cast<const uint8_t*>(text.data()), text.size());
        if (!tv::ParseChronicleTable(bytes)) {
            std::fprintf(stderr, "%s: a table of another version is refused\n", name);
            ok = false;
        }
        std::ofstream out(tableFolder / name, std::ios::binary | std::ios::trunc);
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
        ok &= static_cast<bool>(out);
    }
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: %s FOLDER [CHRONICLE_FOLDER]\n", argv[0]);
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::filesystem::create_directories(folder);
    if (argc == 3) {
        tableFolder = argv[2];
        std::filesystem::create_directories(tableFolder);
    }
    bool ok = tableFolder.empty() || WriteOtherTables();

    auto g = tv::MakeGame(1);
    ok &= Write(folder, "empty.tvn", *g);
    Click(*g, ControlId::MNew);
    ok &= Write(folder, "new.tvn", *g);

    // A granary beside a house beside a field first: without granaries the
    // food spoils at the end of every year and the settlement starves. Then
    // years of play, with houses for the homeless while stocks allow, and
    // saves along the way: a young settlement of many building types, then
    // one with huts, then one with a cemetery.
    for (uint32_t seed : {7u, 2024u}) {
        auto grown = tv::MakeGame(seed);
        Click(*grown, ControlId::MNew);
        for (ControlId b : {ControlId::imPol, ControlId::imHoom, ControlId::imZakroma, ControlId::imRybackay,
                            ControlId::imStorojka, ControlId::imLesopilka, ControlId::imKamenolomny})
            Build(*grown, b);
        for (int year = 1; year <= 50; ++year) {
            if (year % 4 == 1) HireEveryone(*grown);
            if (grown->S.C.Homeless > 0) Build(*grown, ControlId::imHoom);
            if (grown->S.C.BuildingCount(tv::ctGranary) == 0) Build(*grown, ControlId::imZakroma);
            if (year % 10 == 3)
                for (ControlId b :
                     {ControlId::imPol, ControlId::imSchkola, ControlId::imSchahta, ControlId::imRabpos,
                      ControlId::imMasterskay, ControlId::imGorcentr, ControlId::imBolnica, ControlId::imRybackay})
                    Build(*grown, b);
            Year(*grown);
            if (year == 4 || year == 25 || year == 50)
                ok &= Write(folder, "grown-" + std::to_string(seed) + "-" + std::to_string(year) + ".tvn", *grown);
        }
    }
    return ok ? 0 : 1;
}
