// What the program keeps between runs: the zoom step, the list of recent
// games, the aids switched off and whether the first steps were shown. The player's own are in the desktop's
// configuration folder
// (~/.config/tervania/tervania.conf); tests keep theirs elsewhere.
#pragma once

#include <QSettings>
#include <QStringList>
#include <QVariantMap>
#include <memory>

namespace tv::ui {

class Preferences {
public:
    // The player's settings, organisation and application "tervania".
    static std::unique_ptr<Preferences> User();
    // Settings in the file `path`, in the same format.
    static std::unique_ptr<Preferences> InFile(const QString& path);
    // Settings that last only as long as this object: nothing is written.
    static std::unique_ptr<Preferences> InMemory();

    int Zoom() const;  // a zoom step; the normal size when none is kept
    void SetZoom(int percent);
    // Full paths, newest first. Read from the file each time, so that games
    // another running copy saved show up too.
    QStringList RecentGames() const;
    void SetRecentGames(const QStringList& paths);
    // "Вид" → "Подсветка мест для стройки": on unless switched off.
    bool PlacementMarks() const;
    void SetPlacementMarks(bool on);
    // The advisor's first steps were shown once, at the first start.
    bool FirstStepsShown() const;
    void SetFirstStepsShown();

private:
    explicit Preferences(std::unique_ptr<QSettings> settings) : settings_(std::move(settings)) {}
    QVariant Value(const QString& key) const;
    void SetValue(const QString& key, const QVariant& value);

    std::unique_ptr<QSettings> settings_;  // null: in memory
    QVariantMap memory_;
};

// The list of recent games: the last RecentLimit games saved or opened,
// newest first, each once.
inline constexpr int RecentLimit = 8;
// `list` with `path` on top (moved there when it was already listed).
QStringList WithRecentGame(QStringList list, const QString& path);

}  // namespace tv::ui
