#include "rules/commands/files.h"

#include <string>
#include <utility>

#include "persist/savefile.h"
#include "rules/chronicle.h"
#include "rules/commands/window.h"
#include "rules/keeping.h"
#include "rules/mapview.h"
#include "rules/settlement.h"
#include "rules/stats.h"

namespace tv {

namespace {

constexpr const char* CannotOpenNow = N_("Сейчас Вы не можете открыть игру!");
constexpr const char* Saved = N_("Игра удачно сохранена! :)");
constexpr const char* CannotOpen = N_("Файл не удается открыть! :(");

// Success is reported only once the file is complete on disk. The
// chronicle goes beside a saved game only; failing to write it leaves the
// game saved and says so in a box of its own.
void SaveTo(Game& g, const std::string& path) {
    const std::vector<uint8_t> bytes = SerializeGame(g.S);
    if (!WriteFileAtomically(path, bytes).Ok) return QueueMessage(g.Scr, CannotCreate);
    QueueMessage(g.Scr, Saved);
    ReportFile(g.Scr, FileOutcome::Saved, path);
    SaveChronicleBeside(g, path);
    SaveSettlementBeside(g, path);
}

bool HasCemetery(const TGameState& s) {
    for (int k = 0; k < s.BuildingCount; ++k)
        if (s.Buildings[k].Type == ctCemetery) return true;
    return false;
}

// The whole file is read and checked before anything of the game in progress
// changes, so a bad file leaves it exactly as it was.
void OpenFrom(Game& g, const std::string& path) {
    const ReadResult file = ReadSaveFile(path);
    if (file.St == ReadResult::Status::CannotOpen) return QueueMessage(g.Scr, CannotOpen);
    if (file.St == ReadResult::Status::TooLarge) return QueueMessage(g.Scr, save_msg::TooLarge);
    if (!OpenGameImage(g, file.Bytes)) return;
    OpenChronicleBeside(g, path);
    OpenSettlementBeside(g, path);
    ReportFile(g.Scr, FileOutcome::Opened, path);
    MarkKept(g);
}

}  // namespace

// The checked image is read straight into the reset game, without a second
// copy of a full settlement on the side.
bool OpenGameImage(Game& g, std::span<const uint8_t> bytes) {
    if (std::string refusal = CheckSavedGame(bytes); !refusal.empty()) {
        QueueMessage(g.Scr, std::move(refusal));
        return false;
    }
    KeepSettlement(g);
    ShowGameControls(g);
    ResetGameState(g);
    LoadSavedGame(bytes, g.S);
    g.I.CemeteryExists = HasCemetery(g.S);
    RecountProfessions(g.S);
    RefreshStatusPanel(g);
    RedrawMap(g);
    return true;
}

// Saving is possible at any moment: with or without a game, with an action
// pending or a dialog open; the game goes on unchanged.
void MSaveClick(Game& g) { g.Scr.File = FileRequest::Save; }

void MOpenClick(Game& g) {
    if (g.I.AnyModeActive()) return QueueMessage(g.Scr, CannotOpenNow);
    g.Scr.File = FileRequest::Open;
}

void FileChosen(Game& g, const std::optional<std::string>& path) {
    const FileRequest request = std::exchange(g.Scr.File, FileRequest::None);
    if (!path) return;
    switch (request) {
        case FileRequest::Save: SaveTo(g, *path); break;
        case FileRequest::Open: OpenFrom(g, *path); break;
        case FileRequest::None: break;
    }
}

}  // namespace tv
