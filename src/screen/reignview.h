// What "Итоги правления" and "Десятка лучших" show, for every front end:
// their texts, the lines of a reign's summary and the rows of the table,
// all put together here so that both editions say the same.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "lang/tr.h"
#include "screen/screen.h"
#include "state/reign.h"

namespace tv {

namespace reign_text {
inline constexpr std::string_view SummaryTitle = N_("Итоги правления");
inline constexpr std::string_view TopTenTitle = N_("Десятка лучших");

// "Завершить правление": the question before it, and its two answers.
inline constexpr std::string_view EndQuestion =
    N_("Завершить правление? Поселение войдет в летопись, его итоги будут подведены, а затем начнется новая игра.");
inline constexpr std::string_view EndYes = N_("Завершить");
inline constexpr std::string_view EndNo = N_("Отмена");

// The lines of a summary.
inline constexpr std::string_view Ruler = N_("Правитель");
inline constexpr std::string_view Score = N_("Счет");
inline constexpr std::string_view BestScore = N_("Лучший счет");
inline constexpr std::string_view Years = N_("Лет правления");
inline constexpr std::string_view LargestPopulation = N_("Наибольшая численность");
inline constexpr std::string_view BuildingsRaised = N_("Построено зданий");
inline constexpr std::string_view Ending = N_("Конец правления");
inline constexpr std::string_view Place = N_("Место в десятке лучших");
inline constexpr std::string_view Date = N_("Дата");
inline constexpr std::string_view PlaceTaken = N_("{0}-е");
inline constexpr std::string_view PlaceNone = N_("не вошло");

// How a reign ended, in ReignEnd order.
inline constexpr std::array<std::string_view, 2> Endings = {N_("Тервания вымерла"), N_("Правление завершено")};

// The name of the ruler of a new entry.
inline constexpr std::string_view NamePrompt = N_("Правление вошло в десятку лучших! Имя правителя:");
inline constexpr std::string_view NameHint = N_("Не больше {0} знаков");
// The ruler of a new entry whose name was left empty.
inline constexpr std::string_view Nameless = N_("Староста");

// The chronicle of a reign of the table, when it was not kept.
inline constexpr std::string_view NoChronicle = N_("Летопись этого правления не сохранилась.");

// The buttons of the two windows.
inline constexpr std::string_view NewGame = N_("Новая игра");
inline constexpr std::string_view Close = N_("Закрыть");
inline constexpr std::string_view ShowSummary = N_("Итоги правления…");

// "Десятка лучших": its columns, and the line of an empty table.
inline constexpr std::array<std::string_view, 7> Columns = {
    N_("Место"), N_("Правитель"), N_("Счет"), N_("Лет"), N_("Наибольшая численность"), N_("Конец"), N_("Дата"),
};
inline constexpr std::string_view Empty =
    N_("В десятке лучших пока никого нет: завершите правление, и оно займет в ней место.");

// A table of the top ten that could not be read, and one that could not be
// written.
inline constexpr std::string_view Refused = N_(
    "Десятка лучших не прочитана: ее файл поврежден или изменен вне игры. Он отложен как «{0}», начата новая десятка.");
inline constexpr std::string_view RefusedStays =
    N_("Десятка лучших не прочитана: ее файл поврежден или изменен вне игры, и отложить его не удалось. Новые итоги не "
       "будут записаны, пока он на месте: «{0}».");
inline constexpr std::string_view NotWritten = N_("Десятку лучших не удается сохранить! :(");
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
