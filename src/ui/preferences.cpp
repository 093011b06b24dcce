#include "ui/preferences.h"

#include "screen/zoom.h"

namespace tv::ui {

namespace {

const QString ZoomKey = QStringLiteral("window/zoom");
const QString RecentKey = QStringLiteral("games/recent");
const QString PlacementMarksKey = QStringLiteral("aids/placementMarks");
const QString FirstStepsKey = QStringLiteral("advisor/firstStepsShown");

}  // namespace

std::unique_ptr<Preferences> Preferences::User() {
    return std::unique_ptr<Preferences>(new Preferences(std::make_unique<QSettings>(
        QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("tervania"), QStringLiteral("tervania"))));
}

std::unique_ptr<Preferences> Preferences::InFile(const QString& path) {
    return std::unique_ptr<Preferences>(new Preferences(std::make_unique<QSettings>(path, QSettings::NativeFormat)));
}

std::unique_ptr<Preferences> Preferences::InMemory() { return std::unique_ptr<Preferences>(new Preferences(nullptr)); }

QVariant Preferences::Value(const QString& key) const {
    if (!settings_) return memory_.value(key);
    settings_->sync();
    return settings_->value(key);
}

void Preferences::SetValue(const QString& key, const QVariant& value) {
    if (!settings_) {
        memory_.insert(key, value);
        return;
    }
    settings_->setValue(key, value);
    settings_->sync();
}

int Preferences::Zoom() const {
    bool number = false;
    const int percent = Value(ZoomKey).toInt(&number);
    return number ? ValidZoom(percent) : NormalZoom;
}

void Preferences::SetZoom(int percent) { SetValue(ZoomKey, ValidZoom(percent)); }

QStringList Preferences::RecentGames() const {
    QStringList list;
    for (const QString& path : Value(RecentKey).toStringList())
        if (!path.isEmpty() && !list.contains(path) && list.size() < RecentLimit) list << path;
    return list;
}

void Preferences::SetRecentGames(const QStringList& paths) { SetValue(RecentKey, paths); }

bool Preferences::PlacementMarks() const {
    const QVariant v = Value(PlacementMarksKey);
    return !v.isValid() || v.toBool();
}

void Preferences::SetPlacementMarks(bool on) { SetValue(PlacementMarksKey, on); }

bool Preferences::FirstStepsShown() const { return Value(FirstStepsKey).toBool(); }

void Preferences::SetFirstStepsShown() { SetValue(FirstStepsKey, true); }

QStringList WithRecentGame(QStringList list, const QString& path) {
    list.removeAll(path);
    list.prepend(path);
    while (list.size() > RecentLimit) list.removeLast();
    return list;
}

}  // namespace tv::ui
