// The file commands of the menu: saving the game and opening a saved one.
// The window shows the file dialog the command asks for and hands the chosen
// path back to FileChosen; answers go to modal message boxes.
#include <algorithm>
#include <iterator>
#include <utility>

#include "persist/savefile.h"
#include "rules/rules.h"

namespace tv {

namespace {

constexpr const char* CannotOpenNow = "Сейчас Вы не можете открыть игру!";
constexpr const char* Saved = "Игра удачно сохранена! :)";
constexpr const char* CannotCreate = "Файл не удается создать! :(";
constexpr const char* CannotOpen = "Файл не удается открыть! :(";

void Tell(Game& g, std::string text) { g.Scr.Messages.push_back({std::move(text), AfterMessage::Nothing}); }

// Success is reported only once the file is complete on disk.
void SaveTo(Game& g, const std::string& path) {
    const std::vector<uint8_t> bytes = SerializeGame(g.S);
    Tell(g, WriteFileAtomically(path, bytes).Ok ? Saved : CannotCreate);
}

// The game controls come alive and the dialogs close, as after a new game.
void ShowGameControls(Game& g) {
    for (ControlId c : {ControlId::Panel2, ControlId::Panel4, ControlId::Panel1, ControlId::Panel3, ControlId::imPole})
        Enable(g.Scr, c, true);
    Show(g.Scr, ControlId::GB1, false);
    Show(g.Scr, ControlId::Panel7, false);
    Enable(g.Scr, ControlId::BHod, true);
}

// The loaded game replaces the saved part of the state; the squares keep their
// pixel geometry, which the file does not carry.
void TakeState(Game& g, const TGameState& loaded) {
    g.S.C = loaded.C;
    for (int x = 0; x < MapSize; ++x)
        for (int y = 0; y < MapSize; ++y) {
            g.S.Map[x][y].Type = loaded.Map[x][y].Type;
            g.S.Map[x][y].Building = loaded.Map[x][y].Building;
        }
    std::copy(std::begin(loaded.Buildings), std::end(loaded.Buildings), std::begin(g.S.Buildings));
    g.S.BuildingCount = loaded.BuildingCount;
    std::copy(std::begin(loaded.Settlers), std::end(loaded.Settlers), std::begin(g.S.Settlers));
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
    if (file.St == ReadResult::Status::CannotOpen) return Tell(g, CannotOpen);
    if (file.St == ReadResult::Status::TooLarge) return Tell(g, save_msg::TooLarge);
    const ParseResult parsed = ParseGame(file.Bytes);
    if (!parsed) return Tell(g, parsed.Error);

    ShowGameControls(g);
    ResetGameState(g);
    TakeState(g, *parsed.State);
    g.I.CemeteryExists = HasCemetery(g.S);
    RecountProfessions(g);
    RefreshStatusPanel(g);
    RedrawMap(g);
}

}  // namespace

// Saving is possible at any moment: with or without a game, with an action
// pending or a dialog open; the game goes on unchanged.
void MSaveClick(Game& g) { g.Scr.File = FileRequest::Save; }

void MOpenClick(Game& g) {
    if (g.I.AnyModeActive()) return Tell(g, CannotOpenNow);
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
