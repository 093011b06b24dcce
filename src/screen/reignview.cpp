/*
 * Turns a reign's entry into display strings, once as the labelled lines of a summary and once as
 * a row of the table. Both take the ending and the date from the same helpers, so the two views
 * agree.
 */
#include "screen/reignview.h"

#include <cstdio>
#include <ctime>

#include "lang/phrase.h"

namespace tv {

// EndingText indexes Endings by the enum's value; this checks the count but not the order.
static_assert(reign_text::Endings.size() == size_t(ReignEnd::Count));

std::string DateText(int64_t date) {
    const std::time_t t = static_cast<std::time_t>(date);
    std::tm local{};
    // A time that cannot be converted gives an empty string.
    if (localtime_r(&t, &local) == nullptr) return {};
    char text[16];
    // tm_mon counts from 0 and tm_year from 1900, so 11 and 125 become "12" and "2025".
    std::snprintf(text, sizeof text, "%02d.%02d.%04d", local.tm_mday, local.tm_mon + 1, local.tm_year + 1900);
    return text;
}

namespace {

std::string EndingText(ReignEnd e) { return std::string(Tr(reign_text::Endings[size_t(e)])); }

std::string PlaceText(int place) {
    return place > 0 ? Tr(reign_text::PlaceTaken, place) : std::string(Tr(reign_text::PlaceNone));
}

}  // namespace

std::vector<SummaryLine> SummaryLines(const ReignReport& r) {
    namespace t = reign_text;
    const ReignEntry& e = r.Entry;
    std::vector<SummaryLine> lines;
    // While the name is still to be asked for, the ruler's line is left out, giving eight lines
    // instead of nine.
    if (!r.AskName) lines.push_back({Tr(t::Ruler), e.Ruler});
    lines.push_back({Tr(t::Score), std::to_string(e.Score)});
    lines.push_back({Tr(t::BestScore), std::to_string(e.BestScore)});
    lines.push_back({Tr(t::Years), std::to_string(e.Years)});
    lines.push_back({Tr(t::LargestPopulation), std::to_string(e.LargestPopulation)});
    lines.push_back({Tr(t::BuildingsRaised), std::to_string(e.BuildingsRaised)});
    lines.push_back({Tr(t::Ending), EndingText(e.Ending)});
    lines.push_back({Tr(t::Place), PlaceText(r.Place)});
    lines.push_back({Tr(t::Date), DateText(e.Date)});
    return lines;
}

TopTenRow TopTenRowOf(const ReignEntry& e, int place) {
    return {std::to_string(place),
            e.Ruler,
            std::to_string(e.Score),
            std::to_string(e.Years),
            std::to_string(e.LargestPopulation),
            EndingText(e.Ending),
            DateText(e.Date)};
}

}  // namespace tv
