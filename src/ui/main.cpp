// The program: the application object, the one window, the message loop.
#include <QApplication>
#include <QMessageBox>
#include <ctime>
#include <exception>

#include "ui/app.h"
#include "ui/mainwindow.h"

namespace {

void ShowFatal(const QString& text) {
    QMessageBox box(QMessageBox::Critical, QString::fromUtf8(tv::ui::AppTitle), text, QMessageBox::Ok);
    box.exec();
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    // Whatever escapes start-up or the loop is shown, and the program still
    // ends normally.
    try {
        tv::ui::PrepareApplication(app);
        tv::ui::MainWindow window(static_cast<uint32_t>(std::time(nullptr)));
        window.show();
        QApplication::exec();
    } catch (const std::exception& ex) {
        ShowFatal(QString::fromUtf8(ex.what()));
    } catch (...) {
        ShowFatal(QString());
    }
    return 0;
}
