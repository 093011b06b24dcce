// The window's tests need a QApplication for the whole run.
#include <QApplication>
#include <gtest/gtest.h>

#include "ui/app.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    tv::ui::PrepareApplication(app);
    return RUN_ALL_TESTS();
}
