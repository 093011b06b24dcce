// What the program and its tests set up on the application object.
#pragma once

class QApplication;

namespace tv::ui {

inline constexpr const char* AppTitle = "Тервания v2.2";
// The name of the installed launcher without ".desktop": desktops match the
// running window to its launcher and icon by it.
inline constexpr const char* DesktopFileName = "io.github.tervania.Tervania";

// The application's name, title and launcher, a style that looks the same on every
// desktop, and Qt's own texts (dialog buttons) in Russian.
void PrepareApplication(QApplication& app);

// Makes the pictures available under ":/"; safe to call more than once.
void EnsureAssets();

}  // namespace tv::ui
