// Files the game writes on its own, not the save the player names: the
// settings, the chronicle beside a saved game, the games and tables it keeps.
// The player never chose these names, and the folder they lie in may be open
// to others, so nothing is done through them that he did not mean: no link is
// followed, nothing but a regular file is read, a read never waits for a
// writer (a pipe, a device), and a write never lands in a file that is not
// his.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "persist/wholefile.h"

namespace tv {

// Reads at most `limit` bytes from `path`: opened without following a final
// symbolic link and without blocking, and refused (CannotOpen) unless it is a
// regular file the player owns (or, as root, root's own).
ReadResult ReadOwnFile(const std::string& path, size_t limit);

// The first `count` bytes of `path` (all of it when shorter), opened and
// refused as ReadOwnFile does: for a file whose first bytes say what it holds.
ReadResult ReadOwnFileStart(const std::string& path, size_t count);

// Writes `bytes` to `path` atomically, as WriteFileAtomically does, but never
// through a link: a symbolic link at `path`, whoever made it, is replaced by
// the new file, and the file it pointed to is left alone. Another user's file
// there is replaced by one of the player's (where the folder lets him), never
// written into. The player's own file keeps its permissions; where the folder
// takes no new file from him it is written over in place, as a save is. A
// folder, pipe or device at `path` is refused. Missing folders on the way
// are created, open to the player alone (0700).
WriteResult WriteOwnFile(const std::string& path, std::span<const uint8_t> bytes);

// Makes the folders of `folder` that are missing, open to the player alone,
// as WriteOwnFile does on its way; true when `folder` is one now.
bool MakeOwnFolders(const std::string& folder);

// The player's folders for the game's own files: $XDG_DATA_HOME and
// $XDG_CONFIG_HOME, or where those are unset, empty or relative (which the
// XDG rules say to ignore) $HOME/.local/share and $HOME/.config; each with
// "/tervania" appended. Without a home (no $HOME, no entry in the user
// database) they are empty, and the game keeps nothing.
std::string DataFolder();
std::string ConfigFolder();

}  // namespace tv
