// The program: the command line, the application object, the one window,
// the message loop.
#include <QApplication>
#include <cstdio>
#include <ctime>
#include <exception>
#include <optional>

#include "persist/ownfile.h"
#include "ui/app.h"
#include "ui/commandline.h"
#include "ui/mainwindow.h"

namespace {

int Print(const tv::ui::Answer& answer) {
    std::fputs(answer.Out.toUtf8().constData(), stdout);
    std::fputs(answer.Err.toUtf8().constData(), stderr);
    return answer.Status;
}

// --help and --version are answered before the window system is asked for,
// so that they work where there is no display. Anything else waits until Qt
// has taken its own options.
std::optional<int> AnswerEarly(int argc, char* argv[]) {
    QStringList arguments;
    for (int i = 1; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
    const tv::ui::CommandLine line = tv::ui::ParseCommandLine(arguments);
    if (line.What != tv::ui::CommandLine::Action::Help && line.What != tv::ui::CommandLine::Action::Version)
        return std::nullopt;
    return Print(tv::ui::AnswerFor(line));
}

}  // namespace

int main(int argc, char* argv[]) {
    if (const std::optional<int> status = AnswerEarly(argc, argv)) return *status;
    QApplication app(argc, argv);
    const tv::ui::CommandLine line = tv::ui::ParseCommandLine(QApplication::arguments().mid(1));
    if (line.What != tv::ui::CommandLine::Action::Play) return Print(tv::ui::AnswerFor(line));
    // Whatever escapes start-up or the loop is shown, and the program still
    // ends normally.
    try {
        tv::ui::PrepareApplication(app);
        const auto window = tv::ui::StartWindow(line, static_cast<uint32_t>(std::time(nullptr)),
                                                tv::ui::MakeQtDialogs(), tv::ui::Preferences::User());
        // The top ten lives in the player's data folder.
        window->game().OwnFolder = tv::DataFolder();
        QApplication::exec();
    } catch (const std::exception& ex) {
        tv::ui::ShowErrorBox(nullptr, QString::fromUtf8(ex.what()));
    } catch (...) {
        tv::ui::ShowErrorBox(nullptr, QString());
    }
    return 0;
}
