// What "Итоги правления" and "Десятка лучших" show, for every front end:
// their texts, the lines of a reign's summary and the rows of the table,
// all put together here so that both editions say the same.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "screen/screen.h"
#include "state/reign.h"

namespace tv {

namespace reign_text {
inline constexpr std::string_view SummaryTitle = "Итоги правления";
inline constexpr std::string_view TopTenTitle = "Десятка лучших";

// "Завершить правление": the question before it, and its two answers.
inline constexpr std::string_view EndQuestion =
    "Завершить правление? Поселение войдет в летопись, его итоги будут подведены, а затем начнется новая игра.";
inline constexpr std::string_view EndYes = "Завершить";
inline constexpr std::string_view EndNo = "Отмена";

// The lines of a summary.
inline constexpr std::string_view Ruler = "Правитель";
inline constexpr std::string_view Score = "Счет";
inline constexpr std::string_view BestScore = "Лучший счет";
inline constexpr std::string_view Years = "Лет правления";
inline constexpr std::string_view LargestPopulation = "Наибольшая численность";
inline constexpr std::string_view BuildingsRaised = "Построено зданий";
inline constexpr std::string_view Ending = "Конец правления";
inline constexpr std::string_view Place = "Место в десятке лучших";
inline constexpr std::string_view Date = "Дата";
inline constexpr std::string_view PlaceTaken = "{0}-е";
inline constexpr std::string_view PlaceNone = "не вошло";

// How a reign ended, in ReignEnd order.
inline constexpr std::array<std::string_view, 2> Endings = {"Тервания вымерла", "Правление завершено"};

// The name of the ruler of a new entry.
inline constexpr std::string_view NamePrompt = "Правление вошло в десятку лучших! Имя правителя:";
inline constexpr std::string_view NameHint = "Не больше {0} знаков";
// The ruler of a new entry whose name was left empty.
inline constexpr std::string_view Nameless = "Староста";

// The chronicle of a reign of the table, when it was not kept.
inline constexpr std::string_view NoChronicle = "Летопись этого правления не сохранилась.";

// The buttons of the two windows.
inline constexpr std::string_view NewGame = "Новая игра";
inline constexpr std::string_view Close = "Закрыть";
inline constexpr std::string_view ShowSummary = "Итоги правления…";

// "Десятка лучших": its columns, and the line of an empty table.
inline constexpr std::array<std::string_view, 7> Columns = {
    "Место", "Правитель", "Счет", "Лет", "Наибольшая численность", "Конец", "Дата",
};
inline constexpr std::string_view Empty =
    "В десятке лучших пока никого нет: завершите правление, и оно займет в ней место.";

// A table of the top ten that could not be read, and one that could not be
// written.
inline constexpr std::string_view Refused =
    "Десятка лучших не прочитана: ее файл поврежден или изменен вне игры. Он отложен как «{0}», начата новая "
    "десятка.";
inline constexpr std::string_view RefusedStays =
    "Десятка лучших не прочитана: ее файл поврежден или изменен вне игры, и отложить его не удалось. Новые итоги "
    "не будут записаны, пока он на месте: «{0}».";
inline constexpr std::string_view NotWritten = "Десятку лучших не удается сохранить! :(";
}  // namespace reign_text

// A date as the player reads it: "31.12.2025", in local time.
std::string DateText(int64_t date);

// The lines of a summary: a label and its value each.
struct SummaryLine {
    std::string_view Label;
    std::string Value;
};
std::vector<SummaryLine> SummaryLines(const ReignReport& r);

// A row of "Десятка лучших", in the order of reign_text::Columns.
using TopTenRow = std::array<std::string, reign_text::Columns.size()>;
TopTenRow TopTenRowOf(const ReignEntry& e, int place);

}  // namespace tv
