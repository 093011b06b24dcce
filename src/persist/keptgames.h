// The kept settlements: one slot for each settlement, in a folder of the
// game's own (on the desktop, "settlements" in the player's data folder; on
// the page, a folder of its in-memory file system that the browser's storage
// mirrors). A slot is one file, ID.kept, named by the settlement's identity
// and written whole or not at all:
//
//   tervania-kept 1
//   heading H
//   game G
//   chronicle C
//
// and after these four lines H bytes of the settlement's heading (exactly a
// NAME.settlement file, persist/settlementfile.h), G bytes of the game as a
// .tvn file holds it, C bytes of its chronicle's table as NAME.chronicle.csv
// holds it, and nothing more. The heading comes first, so that the list of
// kept settlements reads only the start of each file.
//
// The reader takes all or nothing: another first line, sizes that are not
// plain decimal numbers or do not add up to the file's length, a heading
// refused by its reader or naming another settlement than the file's name
// refuse the slot. The game and the chronicle in it are then checked by their
// own readers when the slot is opened, as a saved game and its table are.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "persist/chroniclefile.h"
#include "persist/savefile.h"
#include "persist/settlementfile.h"
#include "state/settlement.h"

namespace tv {

// The version this program writes; the reader knows every one up to it.
inline constexpr int KeptFileVersion = 1;
// The four lines before the heading, at their longest.
inline constexpr size_t KeptLinesMaxBytes = 64;
// Enough of a slot's start to read its heading.
inline constexpr size_t KeptHeadBytes = KeptLinesMaxBytes + MaxSettlementFileSize;
// No slot is larger: a bigger file is refused before it is read.
inline constexpr size_t MaxKeptFileSize = KeptHeadBytes + MaxSaveFileSize + MaxChronicleFileSize;

// "ID.kept", and back: the identity a slot's file name carries, or nothing
// for any other name.
std::string KeptFileName(const SettlementId& id);
std::optional<SettlementId> KeptFileId(std::string_view name);

struct KeptSlot {
    SettlementHeading Heading;
    std::vector<uint8_t> Game;       // as a .tvn file holds it
    std::vector<uint8_t> Chronicle;  // as NAME.chronicle.csv holds it
};

std::vector<uint8_t> KeptFile(const SettlementHeading& h, std::span<const uint8_t> game,
                              std::span<const uint8_t> chronicle);
// The slot of settlement `id` in `bytes`, whole, or nothing.
std::optional<KeptSlot> ParseKeptFile(std::span<const uint8_t> bytes, const SettlementId& id);
// Its heading alone, from at least the first KeptHeadBytes of the file (or
// all of it, when shorter): nothing when the start is not a slot's of `id`.
std::optional<SettlementHeading> ParseKeptHeading(std::span<const uint8_t> start, const SettlementId& id);

// ---------------------------------------------------------------- the folder

// Where the desktop keeps them: "settlements" in the player's data folder
// (DataFolder()), or nothing where the player has none.
std::string KeptSettlementsFolder();

// The headings of the slots in `folder`, the most recently played first (the
// identity decides between equal times). Anything else in the folder, a slot
// that cannot be read or whose start is refused, is passed over; a folder
// that cannot be read has none.
std::vector<SettlementHeading> ListKept(const std::string& folder);
// How many files in `folder` are named as slots are: at least as many as
// ListKept would find, and found without reading them.
size_t CountKeptFiles(const std::string& folder);
std::string KeptPath(const std::string& folder, const SettlementId& id);
// The slot's file, read as the game's own files are (no link followed, never
// blocking, only a regular file of the player's).
ReadResult ReadKept(const std::string& folder, const SettlementId& id);
WriteResult WriteKept(const std::string& folder, const SettlementId& id, std::span<const uint8_t> bytes);
// Removes the slot; true when it is gone.
bool RemoveKept(const std::string& folder, const SettlementId& id);

// Which settlements the games running at the same time have in play, so that
// two of them never keep the same slot. Each game holds the settlement it
// plays; taking another lets the one before go.
class SettlementLocks {
public:
    virtual ~SettlementLocks() = default;
    // Takes `id` for this game, or answers false when another running game
    // holds it; the settlement held before is let go either way.
    virtual bool Take(const SettlementId& id) = 0;
    // Whether another running game holds `id`.
    virtual bool HeldElsewhere(const SettlementId& id) = 0;
};
// Locks between the programs of one machine: an advisory lock on the file
// ID.lock in `folder`, which the system lets go when the program ends, however
// it ends.
std::shared_ptr<SettlementLocks> FolderLocks(const std::string& folder);

}  // namespace tv
