// What the program keeps between runs (persist/settings.h): the zoom step,
// the list of recent games, and whatever setting is added there. The
// player's own are in the desktop's configuration folder
// (~/.config/tervania/tervania.settings, or the earlier program's
// tervania.conf until the first is written); tests keep theirs elsewhere.
#pragma once

#include <QString>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "persist/settings.h"

#include "lang/language.h"

namespace tv::ui {

class Preferences {
public:
    // The player's settings, in SettingsFile().
    static std::unique_ptr<Preferences> User();
    // Settings in the file `path`, in the same format.
    static std::unique_ptr<Preferences> InFile(const QString& path);
    // Settings that last only as long as this object: nothing is written.
    static std::unique_ptr<Preferences> InMemory();

    // Every setting, read from the file each time, so that what another
    // running copy changed meanwhile shows up too.
    Settings Read() const;
    // Reads the settings again, lets `change` change them, and writes them
    // back; false when they could not be written. Unwritten settings hold
    // for the rest of the run (the file is not read again until a write
    // succeeds), not beyond.
    bool Change(const std::function<void(Settings&)>& change);

    int Zoom() const;  // a zoom step; the normal size when none is kept
    bool SetZoom(int percent);
    // The language the player chose; Russian when he never chose, or the
    // settings name one the game does not speak.
    Language GameLanguage() const;
    bool SetGameLanguage(Language l);
    // Full paths as the system names the files, newest first, each once.
    std::vector<std::string> RecentGames() const;
    bool SetRecentGames(const std::vector<std::string>& paths);

private:
    Preferences(std::string path, std::string earlier, bool inMemory)
        : path_(std::move(path)), earlier_(std::move(earlier)), inMemory_(inMemory) {}

    std::string path_, earlier_;
    bool inMemory_;
    Settings memory_;       // the settings in memory, or the last ones written
    bool unsaved_ = false;  // the last write failed: memory_ holds what it did not write
};

// The list of recent games: the last RecentLimit games saved or opened,
// newest first, each once.
inline constexpr int RecentLimit = 8;
// `list` with `path` on top (moved there when it was already listed).
std::vector<std::string> WithRecentGame(std::vector<std::string> list, const std::string& path);

}  // namespace tv::ui
