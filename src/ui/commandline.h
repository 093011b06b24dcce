// The program's command line:  tervania [--seed N] [--lang L] [ФАЙЛ.tvn]
// with --help and --version, read from the system's bytes before Qt starts
// (so that it is answered where there is no display), Qt's own options
// (-platform, -style, ...) passed over for Qt to take; and the window
// started as it asks.
#pragma once

#include <QString>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "lang/language.h"
#include "lang/phrase.h"
#include "ui/dialogs.h"
#include "ui/preferences.h"

namespace tv::ui {

class MainWindow;

struct CommandLine {
    enum class Action : int8_t { Play, Help, Version, Wrong };
    Action What = Action::Play;
    std::optional<uint32_t> Seed;  // the game's generator starts here instead of at the clock
    std::string File;              // a saved game to open at start (the system's bytes), or empty
    // The language of this run (--lang), instead of the one the player chose
    // in the settings; it is not remembered.
    std::optional<Language> Lang;
    Phrase Problem;  // what is wrong with the command line (Wrong)
};

// Reads the arguments after the program's name. --help and --version win
// where they stand; what comes before them must be right. Qt's options, in
// either of the forms Qt takes (-style or --style, -style=NAME or -style
// NAME), are passed over with their values; any other option is wrong.
CommandLine ParseCommandLine(const std::vector<std::string>& arguments);

// What the program prints for --help, --version and a wrong command line, in
// the current language:
// text on `out` (--help, --version) or `err` (a wrong one), and the exit
// status (0, or 2 for a wrong command line). Nothing for Play.
struct Answer {
    QString Out, Err;
    int Status = 0;
};
Answer AnswerFor(const CommandLine& line);

// The window as the program starts: its generator seeded from the command
// line or else from `clockSeed`, shown at the remembered zoom, keeping its
// settlements in `keptFolder` (nothing kept when empty), and the game on the
// command line opened as "Открыть" opens it (with the same messages when it
// cannot be).
std::unique_ptr<MainWindow> StartWindow(const CommandLine& line, uint32_t clockSeed, std::unique_ptr<Dialogs> dialogs,
                                        std::unique_ptr<Preferences> prefs, const std::string& keptFolder = {});

}  // namespace tv::ui
