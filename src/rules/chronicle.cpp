#include "rules/chronicle.h"

#include "persist/chroniclefile.h"
#include "persist/ownfile.h"

namespace tv {

namespace {

constexpr const char* ChronicleNotSaved = N_("Летопись не удается сохранить рядом с игрой! :(");

// The years taken back, or a chronicle that begins with the year opened.
void TakeChronicle(Game& g, std::optional<std::deque<YearFigures>> years) {
    if (years)
        g.Chron.Assign(std::move(*years));
    else
        g.Chron.Restart(g.S);
}

}  // namespace

void StartChronicle(Game& g) {
    g.Chron.Restart(g.S);
    g.Chron.GameFile.clear();
}

void RecordYear(Game& g) { g.Chron.Record(g.S); }

// The table's name comes from the game's, not from the player, and the
// folder may be open to others: it is written as a file of the game's own,
// never through a link someone left under that name.
void SaveChronicleBeside(Game& g, const std::string& gamePath) {
    g.Chron.GameFile = gamePath;
    if (!WriteOwnFile(ChronicleFileFor(gamePath), ChronicleTable(g.Chron.Years())).Ok)
        QueueMessage(g.Scr, ChronicleNotSaved);
}

// The earlier years come back only from the table saved with this very game;
// without it the chronicle begins with the year opened.
void OpenChronicleBeside(Game& g, const std::string& gamePath) {
    TakeChronicle(g, ReadChronicleBeside(gamePath, g.S.C));
    g.Chron.GameFile = gamePath;
}

void OpenChronicleFrom(Game& g, std::span<const uint8_t> table) {
    TakeChronicle(g, ChronicleOfGame(table, g.S.C));
    g.Chron.GameFile.clear();
}

}  // namespace tv
