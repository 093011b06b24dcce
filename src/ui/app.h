// What the program and its tests set up on the application object.
#pragma once

class QApplication;

namespace tv::ui {

inline constexpr const char* AppTitle = "Тервания v2.2";

// The application's name and title, a style that looks the same on every
// desktop, and Qt's own texts (dialog buttons) in Russian.
void PrepareApplication(QApplication& app);

// Makes the pictures available under ":/"; safe to call more than once.
void EnsureAssets();

}  // namespace tv::ui
