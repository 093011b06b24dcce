#include "screen/reignview.h"

#include <cstdio>
#include <ctime>

#include "state/fill.h"

namespace tv {

static_assert(reign_text::Endings.size() == size_t(ReignEnd::Count));

std::string DateText(int64_t date) {
    const std::time_t t = static_cast<std::time_t>(date);
    std::tm local{};
    if (localtime_r(&t, &local) == nullptr) return {};
    char text[16];
    std::snprintf(text, sizeof text, "%02d.%02d.%04d", local.tm_mday, local.tm_mon + 1, local.tm_year + 1900);
    return text;
}

namespace {

std::string EndingText(ReignEnd e) { return std::string(reign_text::Endings[size_t(e)]); }

std::string PlaceText(int place) {
    return place > 0 ? Fill(reign_text::PlaceTaken, {Num(place)}) : std::string(reign_text::PlaceNone);
}

}  // namespace

std::vector<SummaryLine> SummaryLines(const ReignReport& r) {
    namespace t = reign_text;
    const ReignEntry& e = r.Entry;
    std::vector<SummaryLine> lines;
    if (!r.AskName) lines.push_back({t::Ruler, e.Ruler});
    lines.push_back({t::Score, Num(e.Score)});
    lines.push_back({t::BestScore, Num(e.BestScore)});
    lines.push_back({t::Years, Num(e.Years)});
    lines.push_back({t::LargestPopulation, Num(e.LargestPopulation)});
    lines.push_back({t::BuildingsRaised, Num(e.BuildingsRaised)});
    lines.push_back({t::Ending, EndingText(e.Ending)});
    lines.push_back({t::Place, PlaceText(r.Place)});
    lines.push_back({t::Date, DateText(e.Date)});
    return lines;
}

TopTenRow TopTenRowOf(const ReignEntry& e, int place) {
    return {Num(place),           e.Ruler,         Num(e.Score), Num(e.Years), Num(e.LargestPopulation),
            EndingText(e.Ending), DateText(e.Date)};
}

}  // namespace tv
