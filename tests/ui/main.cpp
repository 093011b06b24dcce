// The window's tests need a QApplication for the whole run. They draw on Qt's
// offscreen platform unless told otherwise, so they run (and are listed at
// build time) without a display. The desktop's configuration folder is one
// of their own: no test reads or writes the player's settings.
#include <QApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "ui/app.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    const QTemporaryDir config;
    if (!config.isValid()) return 1;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(config.path()));
    QApplication app(argc, argv);
    tv::ui::PrepareApplication(app);
    return RUN_ALL_TESTS();
}
