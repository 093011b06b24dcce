// What the program and its tests set up on the application object.
#pragma once

#include <QString>

#include "lang/language.h"

class QApplication;

namespace tv::ui {

// The game's title, as its window has it, in the current language.
QString AppTitle();
// The name of the installed launcher without ".desktop": desktops match the
// running window to its launcher and icon by it.
inline constexpr const char* DesktopFileName = "io.github.tervania.Tervania";

// The application's name, title and launcher, a style that looks the same on every
// desktop, and Qt's own texts (dialog buttons) in the current language.
void PrepareApplication(QApplication& app);

// Qt's own texts (the buttons and labels of its dialogs) and the
// application's title in the language the game speaks now: Qt's Russian
// translation for Russian, Qt's own English for English.
void FollowLanguage();

// Makes the pictures available under ":/"; safe to call more than once.
void EnsureAssets();

}  // namespace tv::ui
