#include "ui/commandline.h"

#include <string_view>

#include "rules/commandlinetexts.h"
#include "ui/advisorwindow.h"
#include "ui/mainwindow.h"
#include "ui/widgets.h"

namespace tv::ui {

namespace {

const QString Program = QStringLiteral("tervania");
constexpr std::string_view SeedOption = "--seed";
constexpr std::string_view LanguageOption = "--lang";

namespace T = command_line_text;

QString Said(std::string_view text) { return ToQString(Tr(text)); }

CommandLine Wrong(Phrase problem) {
    CommandLine line;
    line.What = CommandLine::Action::Wrong;
    line.Problem = std::move(problem);
    return line;
}

// An argument as the player typed it, for a message.
std::string Shown(std::string_view arg) {
    return QString::fromLocal8Bit(arg.data(), qsizetype(arg.size())).toStdString();
}

// A seed is written in decimal digits alone and fits 32 bits.
std::optional<uint32_t> SeedFrom(std::string_view text) {
    if (text.empty() || text.size() > 10) return std::nullopt;
    uint64_t value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + uint64_t(c - '0');
    }
    if (value > UINT32_MAX) return std::nullopt;
    return uint32_t(value);
}

// Whether `arg` is the option `name` with a value: alone (the value is the
// next argument) or as NAME=VALUE.
bool IsOption(std::string_view arg, std::string_view name) {
    return arg == name || (arg.size() > name.size() && arg.starts_with(name) && arg[name.size()] == '=');
}

// The value of the option at `i`: what follows its '=', or the next argument
// (and `i` moves on to it); none when the command line ends first.
std::optional<std::string_view> ValueOf(const std::vector<std::string>& arguments, size_t& i, std::string_view name) {
    const std::string_view arg = arguments[i];
    if (arg != name) return arg.substr(name.size() + 1);
    if (++i == arguments.size()) return std::nullopt;
    return arguments[i];
}

// The options QApplication takes out of the command line itself (with one
// dash or two), and whether each takes the next argument as its value.
struct QtOption {
    std::string_view Name;
    bool TakesValue;
};
constexpr QtOption QtOptions[] = {
    {"-platform", true},        {"-platformpluginpath", true},
    {"-platformtheme", true},   {"-plugin", true},
    {"-qwindowgeometry", true}, {"-qwindowicon", true},
    {"-qwindowtitle", true},    {"-geometry", true},
    {"-title", true},           {"-icon", true},
    {"-display", true},         {"-name", true},
    {"-session", true},         {"-style", true},
    {"-stylesheet", true},      {"-reverse", false},
    {"-widgetcount", false},    {"-testability", false},
    {"-sync", false},           {"-nograb", false},
    {"-dograb", false},
};
// Those Qt also takes as -NAME=VALUE.
constexpr std::string_view QtValuePrefixes[] = {"-style=", "-stylesheet=", "-session=", "-qmljsdebugger="};

// How many arguments from `at` are one of Qt's options: 0 for none of them.
size_t QtOptionAt(const std::vector<std::string>& arguments, size_t at) {
    std::string_view arg = arguments[at];
    if (arg.starts_with("--")) arg.remove_prefix(1);
    for (const std::string_view prefix : QtValuePrefixes)
        if (arg.starts_with(prefix)) return 1;
    for (const QtOption& o : QtOptions)
        if (arg == o.Name) return !o.TakesValue ? 1 : at + 1 < arguments.size() ? 2 : 0;
    return 0;
}

}  // namespace

CommandLine ParseCommandLine(const std::vector<std::string>& arguments) {
    CommandLine line;
    bool optionsEnd = false;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& arg = arguments[i];
        const bool option = !optionsEnd && arg.starts_with('-') && arg != "-";
        if (!option) {
            if (!line.File.empty()) return Wrong(Phrase(T::TwoGames, Shown(line.File), Shown(arg)));
            line.File = arg;
        } else if (arg == "--") {
            optionsEnd = true;
        } else if (arg == "--help") {
            line.What = CommandLine::Action::Help;
            return line;
        } else if (arg == "--version") {
            line.What = CommandLine::Action::Version;
            return line;
        } else if (IsOption(arg, SeedOption)) {
            const std::optional<std::string_view> value = ValueOf(arguments, i, SeedOption);
            if (!value) return Wrong(T::NoSeed);
            line.Seed = SeedFrom(*value);
            if (!line.Seed) return Wrong(Phrase(T::BadSeed, Shown(*value)));
        } else if (IsOption(arg, LanguageOption)) {
            const std::optional<std::string_view> value = ValueOf(arguments, i, LanguageOption);
            if (!value) return Wrong(T::NoLanguage);
            line.Lang = LanguageFromCode(*value);
            if (!line.Lang) return Wrong(Phrase(T::BadLanguage, Shown(*value)));
        } else if (const size_t taken = QtOptionAt(arguments, i); taken > 0) {
            i += taken - 1;
        } else {
            return Wrong(Phrase(T::Unknown, Shown(arg)));
        }
    }
    return line;
}

Answer AnswerFor(const CommandLine& line) {
    switch (line.What) {
        case CommandLine::Action::Help: return {Said(T::Synopsis) + Said(T::Help), {}, 0};
        case CommandLine::Action::Version: return {ToQString(Tr(T::Version, std::string(TERVANIA_VERSION))), {}, 0};
        case CommandLine::Action::Wrong:
            return {{},
                    Program + QStringLiteral(": ") + ToQString(line.Problem.Text()) + QLatin1Char('\n') +
                        Said(T::Synopsis) + Said(T::More),
                    2};
        case CommandLine::Action::Play: break;
    }
    return {};
}

std::unique_ptr<MainWindow> StartWindow(const CommandLine& line, uint32_t clockSeed, std::unique_ptr<Dialogs> dialogs,
                                        std::unique_ptr<Preferences> prefs, const std::string& keptFolder) {
    auto window = std::make_unique<MainWindow>(line.Seed.value_or(clockSeed), std::move(dialogs), std::move(prefs));
    window->KeepSettlementsIn(keptFolder);
    ShowFirstStepsOnce(*window);  // before the window shows: it may move aside to make room
    window->show();
    if (!line.File.empty()) window->OpenGame(line.File);
    return window;
}

}  // namespace tv::ui
