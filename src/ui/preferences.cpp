/*
 * Each getter goes through Read() and each setter through Change(), so the choice between the file
 * and the copy in memory is made in one place. Zoom, language and recent games are checked again
 * when read, because the file may hold values this program would not write.
 */
#include "ui/preferences.h"

#include <QFile>
#include <algorithm>

#include "screen/zoom.h"

namespace tv::ui {

std::unique_ptr<Preferences> Preferences::User() {
    return std::unique_ptr<Preferences>(new Preferences(SettingsFile(), EarlierSettingsFile(), false));
}

std::unique_ptr<Preferences> Preferences::InFile(const QString& path) {
    return std::unique_ptr<Preferences>(new Preferences(QFile::encodeName(path).toStdString(), {}, false));
}

std::unique_ptr<Preferences> Preferences::InMemory() {
    return std::unique_ptr<Preferences>(new Preferences({}, {}, true));
}

Settings Preferences::Read() const { return inMemory_ || unsaved_ ? memory_ : ReadSettings(path_, earlier_); }

bool Preferences::Change(const std::function<void(Settings&)>& change) {
    // The fresh settings are stored in memory_ and edited there, so after a failed write Read()
    // still returns the change.
    change(memory_ = Read());
    if (!inMemory_) unsaved_ = !WriteSettings(path_, memory_).Ok;
    return !unsaved_;
}

int Preferences::Zoom() const { return ValidZoom(Read().Zoom); }

bool Preferences::SetZoom(int percent) {
    return Change([&](Settings& s) { s.Zoom = ValidZoom(percent); });
}

Language Preferences::GameLanguage() const {
    return LanguageFromCode(Read().Language).value_or(Language::Russian);
}

bool Preferences::SetGameLanguage(Language l) {
    return Change([&](Settings& s) { s.Language = std::string(SpecOf(l).Code); });
}

std::vector<std::string> Preferences::RecentGames() const {
    std::vector<std::string> list;
    for (std::string& path : Read().RecentGames)
        if (!path.empty() && std::find(list.begin(), list.end(), path) == list.end() && list.size() < RecentLimit)
            list.push_back(std::move(path));
    return list;
}

bool Preferences::SetRecentGames(const std::vector<std::string>& paths) {
    return Change([&](Settings& s) { s.RecentGames = paths; });
}

std::vector<std::string> WithRecentGame(std::vector<std::string> list, const std::string& path) {
    // Erasing before inserting keeps each path once: adding c to a, b, c gives c, a, b. A ninth
    // path drops the last one.
    std::erase(list, path);
    list.insert(list.begin(), path);
    if (list.size() > RecentLimit) list.resize(RecentLimit);
    return list;
}

}  // namespace tv::ui
