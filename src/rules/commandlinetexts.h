// What the desktop program says about its command line (--help, --version,
// a wrong command line), in the language the command line asks for with
// --lang, or else Russian. Numbers and names take their places {0}, {1}, ...
// (lang/phrase.h).
#pragma once

#include <string_view>

#include "lang/tr.h"

namespace tv::command_line_text {

inline constexpr std::string_view Synopsis = N_("Использование: tervania [--seed N] [--lang L] [ФАЙЛ.tvn]\n");
// TRANSLATORS: keep the options and the columns as they are; FILE.tvn may be
// said in your language, as it is in the synopsis.
inline constexpr std::string_view Help =
    N_("Тервания: пошаговая экономическая стратегия о поселении терванистов.\n"
       "\n"
       "  ФАЙЛ.tvn    открыть эту сохранённую игру, как через «Игра» → «Открыть»\n"
       "  --seed N    начальное число генератора случайных чисел (от 0 до 4294967295)\n"
       "              вместо часов: с одним и тем же N новая игра выходит та же\n"
       "  --lang L    язык игры на этот раз: ru (русский) или en (английский)\n"
       "  --help      показать эту справку и выйти\n"
       "  --version   показать версию и выйти\n");
inline constexpr std::string_view Version = N_("Тервания {0}\n");
inline constexpr std::string_view More = N_("Подробнее: tervania --help\n");
inline constexpr std::string_view TwoGames = N_("можно открыть только одну игру, а названы «{0}» и «{1}»");
inline constexpr std::string_view NoSeed = N_("после --seed нужно число от 0 до 4294967295");
inline constexpr std::string_view BadSeed = N_("после --seed нужно число от 0 до 4294967295, а не «{0}»");
inline constexpr std::string_view NoLanguage = N_("после --lang нужен язык: ru или en");
inline constexpr std::string_view BadLanguage = N_("после --lang нужен язык: ru или en, а не «{0}»");
inline constexpr std::string_view Unknown = N_("неизвестный параметр «{0}»");

}  // namespace tv::command_line_text
