// What the player reads of the kept settlements, in both editions: the list's
// window, the answers of "Продолжить" and of the list, and a failure to keep.
// Marked for the catalogue and shown through Tr; numbers and names take
// their places {0}, {1}, ... (lang/phrase.h).
#pragma once

#include "lang/tr.h"

namespace tv::kept_text {

inline constexpr const char* Title = N_("Сохраненные поселения");
inline constexpr const char* Year = N_("Год");
inline constexpr const char* Population = N_("Численность");
inline constexpr const char* Score = N_("Счет");
inline constexpr const char* Played = N_("Последняя игра");
inline constexpr const char* Where = N_("Сейчас");
inline constexpr const char* Here = N_("в игре");              // in play in this window
inline constexpr const char* Elsewhere = N_("в другом окне");  // in play in another window of the game
// Day, month, year, hours, minutes, each of two digits but the year.
// TRANSLATORS: the date and time a kept settlement was last played, put in
// the order the language writes them.
inline constexpr const char* PlayedAt = N_("{0}.{1}.{2} {3}:{4}");
inline constexpr const char* OpenButton = N_("Открыть");
inline constexpr const char* DeleteButton = N_("Удалить");
inline constexpr const char* CloseButton = N_("Закрыть");
inline constexpr const char* CancelButton = N_("Отмена");
inline constexpr const char* Note =
    N_("Поселение сохраняется само после каждого года и перед тем, как его сменит другая игра. "
       "Хранятся {0} последних поселений.");
inline constexpr const char* None = N_("Сохраненных поселений пока нет.");
// Year, population, score.
inline constexpr const char* DeleteQuestion =
    N_("Удалить поселение {0} года (численность {1}, счет {2})? Вернуть его будет нельзя.");
inline constexpr const char* Failed =
    N_("Поселение не удается сохранить среди сохраненных поселений! :( Игра идет дальше; "
       "чтобы ее не потерять, сохраните ее в файл.");
inline constexpr const char* Damaged = N_("Игру открыть нельзя: сохраненное поселение повреждено! :(");
inline constexpr const char* Gone = N_("Поселение не найдено: его удалили.");

}  // namespace tv::kept_text
