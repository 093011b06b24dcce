// The program: the command line, the application object, the one window,
// the message loop.
#include <QApplication>
#include <cstdio>
#include <ctime>
#include <exception>
#include <string>
#include <utility>
#include <vector>

#include "persist/keptgames.h"
#include "persist/ownfile.h"
#include "persist/wholefile.h"
#include "ui/app.h"
#include "ui/commandline.h"
#include "ui/mainwindow.h"

namespace {

int Print(const tv::ui::Answer& answer) {
    std::fputs(answer.Out.toUtf8().constData(), stdout);
    std::fputs(answer.Err.toUtf8().constData(), stderr);
    return answer.Status;
}

}  // namespace

int main(int argc, char* argv[]) {
    // From here on a write past the file size limit fails and is told,
    // whoever writes (the game, or Qt for its own files), instead of ending
    // the program with the game in play.
    tv::IgnoreFileSizeSignal();
    // The whole command line is read, as the system's bytes, before the
    // window system is asked for, so that a wrong one is answered where
    // there is no display. Qt takes its own options when it starts.
    const tv::ui::CommandLine line = tv::ui::ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    if (line.Lang) tv::SetCurrentLanguage(*line.Lang);
    if (line.What != tv::ui::CommandLine::Action::Play) return Print(tv::ui::AnswerFor(line));
    QApplication app(argc, argv);
    // Whatever escapes start-up or the loop is shown, and the program still
    // ends normally.
    try {
        auto prefs = tv::ui::Preferences::User();
        // Russian unless the player chose another language, whatever the
        // system's; --lang chooses for this run alone.
        tv::SetCurrentLanguage(line.Lang.value_or(prefs->GameLanguage()));
        tv::ui::PrepareApplication(app);
        const auto window = tv::ui::StartWindow(line, static_cast<uint32_t>(std::time(nullptr)),
                                                tv::ui::MakeQtDialogs(), std::move(prefs), tv::KeptSettlementsFolder());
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
