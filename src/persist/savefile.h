// The .tvn saved-game file: a plain little-endian dump of the saved part of
// the game, with no header, version or checksum.
//
//   offset 0     49 counter words, word 0 first (word 17 is Population = P)
//   offset 196   the map: for x 0..14, inside it y 0..14, Type then Building
//   offset 1996  BuildingCount = B
//   offset 2000  B building records of 13 words each
//   then         P settler records of 21 bytes: Name, the sex byte, LifeSpan,
//                Age, Profession, Employed
//
// Because the file carries no mark of its own, the reader trusts nothing: it
// checks the size against the counts, every index into a table and every
// square, and builds the game in a state of its own, so that a bad file never
// touches the game in progress. It is written by WriteFileAtomically
// (wholefile.h), which never leaves a half-written file where a good one
// stood.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "lang/tr.h"
#include "persist/wholefile.h"
#include "state/state.h"

namespace tv {

inline constexpr size_t SaveCounterBytes = CounterWords * 4;                    // 196
inline constexpr size_t SaveMapBytes = MapSize * MapSize * 2 * 4;               // 1800
inline constexpr size_t SaveHeaderBytes = SaveCounterBytes + SaveMapBytes + 4;  // 2000
inline constexpr size_t SaveBuildingBytes = 13 * 4;                             // 52
inline constexpr size_t SaveSettlerBytes = 5 * 4 + 1;                           // 21
static_assert(SaveHeaderBytes == 2000);

// The most settlers a game can hold: births stop before Population reaches
// MaxSettlers, so a file announcing MaxSettlers settlers was not written by
// the game, and loading it would leave no room for the next newborn.
inline constexpr int32_t MaxSavedPopulation = MaxSettlers - 1;

constexpr size_t SaveFileSize(int32_t buildings, int32_t settlers) {
    return SaveHeaderBytes + SaveBuildingBytes * static_cast<size_t>(buildings) +
           SaveSettlerBytes * static_cast<size_t>(settlers);
}
inline constexpr size_t MaxSaveFileSize = SaveFileSize(MaxBuildings, MaxSavedPopulation);

// The file image of the saved part of `s`: exactly
// SaveFileSize(s.BuildingCount, s.C.Population) bytes.
std::vector<uint8_t> SerializeGame(const TGameState& s);

// A file image read back. On success `State` holds the whole game (map cells
// without their pixel geometry, which is never saved); on refusal it is null
// and `Error` says why, in the player's words.
struct ParseResult {
    std::unique_ptr<TGameState> State;
    std::string Error;
    explicit operator bool() const { return State != nullptr; }
};
ParseResult ParseGame(std::span<const uint8_t> bytes);

// The two halves of ParseGame, for opening a game in place: the checks alone
// (empty when ParseGame would accept `bytes`, else its refusal), and reading
// an accepted image into a game whose records beyond the counts are unused
// (as ResetGameState leaves them). Only the squares' types and buildings are
// written, so they keep their pixel geometry.
std::string CheckSavedGame(std::span<const uint8_t> bytes);
void LoadSavedGame(std::span<const uint8_t> bytes, TGameState& s);

// The saved game at `path`, refused before it is read whole when it cannot
// be one (see ReadFileAtMost).
ReadResult ReadSaveFile(const std::string& path);

// The extension of a saved game's name, without the dot.
inline constexpr const char* GameFileSuffix = "tvn";
// What the file dialogs call a saved game, before its suffix: "Тервания (*.tvn)".
inline constexpr const char* GameFileKind = N_("Тервания");

// The name of a file that goes with the saved game at `gamePath`: NAME.tvn
// (the suffix matched in any case) -> NAME + `suffix`; a name without that
// ending keeps it whole and gets `suffix` after it.
std::string BesideSavedGame(const std::string& gamePath, std::string_view suffix);

// The player's messages of the open command when the file is not a game.
namespace save_msg {
inline constexpr const char* TooLarge = N_("Игру открыть нельзя: файл слишком большой для сохраненной игры! :(");
}

}  // namespace tv
