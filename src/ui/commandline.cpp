#include "ui/commandline.h"

#include <QFile>

#include "ui/advisorwindow.h"
#include "ui/mainwindow.h"

namespace tv::ui {

namespace {

const QString Program = QStringLiteral("tervania");
const QString SeedOption = QStringLiteral("--seed");

QString Synopsis() { return QStringLiteral("Использование: tervania [--seed N] [ФАЙЛ.tvn]\n"); }

QString HelpText() {
    return Synopsis() + QStringLiteral(
                            "Тервания: пошаговая экономическая стратегия о поселении терванистов.\n"
                            "\n"
                            "  ФАЙЛ.tvn    открыть эту сохранённую игру, как через «Игра» → «Открыть»\n"
                            "  --seed N    начальное число генератора случайных чисел (от 0 до 4294967295)\n"
                            "              вместо часов: с одним и тем же N новая игра выходит та же\n"
                            "  --help      показать эту справку и выйти\n"
                            "  --version   показать версию и выйти\n");
}

CommandLine Wrong(QString problem) {
    CommandLine line;
    line.What = CommandLine::Action::Wrong;
    line.Problem = std::move(problem);
    return line;
}

// A seed is written in decimal digits alone and fits 32 bits.
std::optional<uint32_t> SeedFrom(const QString& text) {
    if (text.isEmpty() || text.size() > 10) return std::nullopt;
    uint64_t value = 0;
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return std::nullopt;
        value = value * 10 + uint64_t(c.unicode() - '0');
    }
    if (value > UINT32_MAX) return std::nullopt;
    return uint32_t(value);
}

QString BadSeed(const QString& text) {
    return QStringLiteral("после --seed нужно число от 0 до 4294967295, а не «%1»").arg(text);
}

}  // namespace

CommandLine ParseCommandLine(const QStringList& arguments) {
    CommandLine line;
    bool optionsEnd = false;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& arg = arguments[i];
        const bool option = !optionsEnd && arg.startsWith(QLatin1Char('-')) && arg != QLatin1String("-");
        if (!option) {
            if (!line.File.isEmpty())
                return Wrong(
                    QStringLiteral("можно открыть только одну игру, а названы «%1» и «%2»").arg(line.File, arg));
            line.File = arg;
        } else if (arg == QLatin1String("--")) {
            optionsEnd = true;
        } else if (arg == QLatin1String("--help")) {
            line.What = CommandLine::Action::Help;
            return line;
        } else if (arg == QLatin1String("--version")) {
            line.What = CommandLine::Action::Version;
            return line;
        } else if (arg == SeedOption || arg.startsWith(SeedOption + QLatin1Char('='))) {
            QString value;
            if (arg == SeedOption) {
                if (++i == arguments.size())
                    return Wrong(QStringLiteral("после --seed нужно число от 0 до 4294967295"));
                value = arguments[i];
            } else {
                value = arg.mid(SeedOption.size() + 1);
            }
            line.Seed = SeedFrom(value);
            if (!line.Seed) return Wrong(BadSeed(value));
        } else {
            return Wrong(QStringLiteral("неизвестный параметр «%1»").arg(arg));
        }
    }
    return line;
}

Answer AnswerFor(const CommandLine& line) {
    switch (line.What) {
        case CommandLine::Action::Help: return {HelpText(), {}, 0};
        case CommandLine::Action::Version:
            return {QStringLiteral("Тервания %1\n").arg(QStringLiteral(TERVANIA_VERSION)), {}, 0};
        case CommandLine::Action::Wrong:
            return {{},
                    Program + QStringLiteral(": ") + line.Problem + QLatin1Char('\n') + Synopsis() +
                        QStringLiteral("Подробнее: tervania --help\n"),
                    2};
        case CommandLine::Action::Play: break;
    }
    return {};
}

std::unique_ptr<MainWindow> StartWindow(const CommandLine& line, uint32_t clockSeed, std::unique_ptr<Dialogs> dialogs,
                                        std::unique_ptr<Preferences> prefs) {
    auto window = std::make_unique<MainWindow>(line.Seed.value_or(clockSeed), std::move(dialogs), std::move(prefs));
    ShowFirstStepsOnce(*window);  // before the window shows: it may move aside to make room
    window->show();
    if (!line.File.isEmpty()) window->OpenGame(line.File);
    return window;
}

}  // namespace tv::ui
