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
// touches the game in progress. The writer never leaves a half-written file
// where a good one stood, but where the folder leaves no other way (see
// WriteFileAtomically).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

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

// A whole file read into memory, refusing anything that cannot be a saved game
// before reading it whole (devices, pipes, folders, files larger than the
// largest save).
struct ReadResult {
    enum class Status : int8_t { Ok, CannotOpen, TooLarge };
    Status St = Status::CannotOpen;
    std::vector<uint8_t> Bytes;
};
ReadResult ReadSaveFile(const std::string& path);
// The same for any file of at most `limit` bytes.
ReadResult ReadFileAtMost(const std::string& path, size_t limit);

// Writes `bytes` to `path` exactly when the player may open that file for
// writing himself (root keeps root's rights), so that the file is either the
// new content, fully on disk, or left exactly as it was: a temporary file in
// the target's folder is written, flushed and renamed over it. The temporary
// is unnamed until just before the rename where the file system allows, and
// its name is short and ours; ours that a killed save left are removed. A
// link is written through to its file; an existing file keeps its
// permissions and, where the system lets the saver give it, its owner and
// group. A file the player may write in a folder that takes no new file from
// him is written over in place, which cannot be atomic. A write past the file
// size limit fails the save, never the program. `Error` is a diagnostic for
// the developer, not for the player.
struct WriteResult {
    bool Ok = false;
    std::string Error;
};
WriteResult WriteFileAtomically(const std::string& path, std::span<const uint8_t> bytes);

// The extension of a saved game's name, without the dot.
inline constexpr const char* GameFileSuffix = "tvn";

// The name of a file that goes with the saved game at `gamePath`: NAME.tvn
// (the suffix matched in any case) -> NAME + `suffix`; a name without that
// ending keeps it whole and gets `suffix` after it.
std::string BesideSavedGame(const std::string& gamePath, std::string_view suffix);

// The player's messages of the open command when the file is not a game.
namespace save_msg {
inline constexpr const char* TooLarge = "Игру открыть нельзя: файл слишком большой для сохраненной игры! :(";
}

}  // namespace tv
