// What the program keeps between runs, for every edition: the desktop keeps
// it in a file of the player's configuration folder, the page in the
// browser's storage; both hold the same bytes.
//
// The file is UTF-8 text. Its first line names it and its version,
//   tervania-settings 1
// then one setting a line, `key=value`, in the order of the table below; a
// list is its key once per element, and an empty list or text is left out. A value is the setting's bytes, with
// '%', the control characters and every byte that is not part of valid UTF-8
// written %XX (two hex digits): a file name is kept as the system's bytes,
// whatever they are. A number is decimal, a yes or no is 1 or 0.
//
// Every version reads the files of every other: a line of a key this version
// does not know (a setting a later version added) is kept as it is and
// written back after ours; a value that cannot be read leaves its setting at
// its default. A file without the heading is the earlier format, the INI
// file Qt's QSettings wrote ([window] zoom=..., [games] recent=...), read for
// the settings it had.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "lang/tr.h"
#include "persist/wholefile.h"

namespace tv {

// One row per setting: its type (int32_t, bool, std::string as bytes, or
// std::vector<std::string>), its name here, its key in the file, its value
// when the file has none. Adding a setting is adding its row.
// clang-format off
#define TV_SETTINGS(ROW)                                                                         \
    /* the zoom step, in per cent; 0 when none was chosen (the normal size) */                 \
    ROW(int32_t, Zoom, "zoom", 0)                                                                \
    /* the games last saved or opened, newest first, as the system names their files */       \
    ROW(std::vector<std::string>, RecentGames, "recent", {})                                     \
    /* "Вид" → "Подсветка мест для стройки": where a waiting building may stand is marked */     \
    ROW(bool, PlacementMarks, "placement-marks", true)                                           \
    /* the advisor has opened by itself with its first steps, at the first start */             \
    ROW(bool, FirstStepsShown, "first-steps-shown", false)                                       \
    /* the language the player chose, by its code ("ru", "en"); empty: never chosen (Russian) */ \
    ROW(std::string, Language, "language", "")                                                 \
    /* the name the ruler gave his last entry of the top ten, offered for the next */         \
    ROW(std::string, RulerName, "ruler", {})
// clang-format on

struct Settings {
#define TV_SETTINGS_FIELD(type, name, key, initial) type name = initial;
    TV_SETTINGS(TV_SETTINGS_FIELD)
#undef TV_SETTINGS_FIELD
    // The lines of keys this version does not know, as they were.
    std::vector<std::string> Unknown;

    friend bool operator==(const Settings&, const Settings&) = default;
};

// The version this program writes.
inline constexpr int SettingsVersion = 1;
// The largest settings file read: far beyond what the settings take.
inline constexpr size_t MaxSettingsFileSize = 1 << 20;

// The file's bytes.
std::vector<uint8_t> SettingsText(const Settings& s);
// Settings from a file of any version; never refused: what cannot be read
// is left at its default.
Settings ParseSettings(std::span<const uint8_t> bytes);

// One setting by its key, as the file writes its value (a list's elements
// one a line), for a front end that reaches every setting the same way (the
// page): nothing for a key no setting has. Setting it takes the same text;
// false when the key is unknown or the text is not a value of the setting,
// which then stays as it was.
std::optional<std::string> SettingValue(const Settings& s, std::string_view key);
bool SetSettingValue(Settings& s, std::string_view key, std::string_view text);

// Where the desktop keeps the settings, in ConfigFolder(); empty without a
// home. The earlier program's file lies beside it.
std::string SettingsFile();
std::string EarlierSettingsFile();

// The settings kept at `path`, read as a file of the game's own
// (ReadOwnFile); where there is no such file, those of the earlier format at
// `earlier` (if named); where neither is there, the defaults.
Settings ReadSettings(const std::string& path, const std::string& earlier = {});
// Writes them to `path` as a file of the game's own (WriteOwnFile).
WriteResult WriteSettings(const std::string& path, const Settings& s);

// The player's message when the settings cannot be written.
namespace settings_msg {
inline constexpr const char* NotSaved = N_("Настройки игры не удается сохранить! :(");
}

}  // namespace tv
