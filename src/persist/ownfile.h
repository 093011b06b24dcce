// Files the game writes on its own (not the save the player names).
// (A small stand-in until the shared store of the game's own files is in
// place: the same names, the same promises, the save's reader and writer.)
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "persist/savefile.h"

namespace tv {

// Reads at most `limit` bytes of a regular file the player owns, without
// following a final link and without blocking.
ReadResult ReadOwnFile(const std::string& path, size_t limit);
// Atomic like WriteFileAtomically, never through a link: a link at `path`
// is replaced by the file. The folder is made (0700) where missing.
WriteResult WriteOwnFile(const std::string& path, std::span<const uint8_t> bytes);
// The player's data folder: $XDG_DATA_HOME/tervania or ~/.local/share/tervania.
std::string DataFolder();

}  // namespace tv
