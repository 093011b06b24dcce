// What the player reads of the kept settlements, in both editions: the list's
// window, the answers of "Продолжить" and of the list, and a failure to keep.
// Numbers and names take their places {0}, {1}, ... through Fill
// (state/fill.h).
#pragma once

namespace tv::kept_text {

inline constexpr const char* Title = "Сохраненные поселения";
inline constexpr const char* Year = "Год";
inline constexpr const char* Population = "Численность";
inline constexpr const char* Score = "Счет";
inline constexpr const char* Played = "Последняя игра";
inline constexpr const char* Where = "Сейчас";
inline constexpr const char* Here = "в игре";              // in play in this window
inline constexpr const char* Elsewhere = "в другом окне";  // in play in another window of the game
// Day, month, year, hours, minutes, each of two digits but the year.
inline constexpr const char* PlayedAt = "{0}.{1}.{2} {3}:{4}";
inline constexpr const char* OpenButton = "Открыть";
inline constexpr const char* DeleteButton = "Удалить";
inline constexpr const char* CloseButton = "Закрыть";
inline constexpr const char* CancelButton = "Отмена";
inline constexpr const char* Note =
    "Поселение сохраняется само после каждого года и перед тем, как его сменит другая игра. "
    "Хранятся {0} последних поселений.";
inline constexpr const char* None = "Сохраненных поселений пока нет.";
// Year, population, score.
inline constexpr const char* DeleteQuestion =
    "Удалить поселение {0} года (численность {1}, счет {2})? Вернуть его будет нельзя.";
inline constexpr const char* Failed =
    "Поселение не удается сохранить среди сохраненных поселений! :( Игра идет дальше; "
    "чтобы ее не потерять, сохраните ее в файл.";
inline constexpr const char* Damaged = "Игру открыть нельзя: сохраненное поселение повреждено! :(";
inline constexpr const char* Gone = "Поселение не найдено: его удалили.";

}  // namespace tv::kept_text
