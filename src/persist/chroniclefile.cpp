#include "persist/chroniclefile.h"

#include <charconv>
#include <cstring>
#include <string_view>
#include <utility>

#include "persist/savefile.h"

namespace tv {

namespace {

constexpr std::string_view TableSuffix = ".chronicle.csv";
constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";
constexpr int MaxDigits = 10;  // 2147483648 and below

void Append(std::vector<uint8_t>& out, std::string_view text) { out.insert(out.end(), text.begin(), text.end()); }

// Reads the table line by line; a line is handed out without its LF or CR LF.
class Lines {
public:
    explicit Lines(std::string_view text) : rest_(text) {}
    bool Next(std::string_view& line) {
        if (rest_.empty()) return false;
        const size_t end = rest_.find('\n');
        line = rest_.substr(0, end);
        rest_.remove_prefix(end == std::string_view::npos ? rest_.size() : end + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        ++number_;
        return true;
    }
    size_t Number() const { return number_; }

private:
    std::string_view rest_;
    size_t number_ = 0;
};

// One row's fields into `year`; the refusal when the row is not one.
TableRefusal ParseRow(std::string_view row, YearFigures& year) {
    const char* p = row.data();
    const char* const end = p + row.size();
    for (int i = 0; i < FigureCount; ++i) {
        if (i > 0) {
            if (p == end) return TableRefusal::FieldCount;
            if (*p != ',') return TableRefusal::NotANumber;
            ++p;
        }
        const bool negative = p != end && *p == '-';
        if (negative) ++p;
        const char* const digits = p;
        int64_t value = 0;
        while (p != end && *p >= '0' && *p <= '9') {
            if (p - digits == MaxDigits) return TableRefusal::NotANumber;
            value = value * 10 + (*p - '0');
            ++p;
        }
        if (p == digits) return TableRefusal::NotANumber;
        if (negative) value = -value;
        if (value < INT32_MIN || value > INT32_MAX) return TableRefusal::NotANumber;
        year[i] = static_cast<int32_t>(value);
    }
    if (p != end) return *p == ',' ? TableRefusal::FieldCount : TableRefusal::NotANumber;
    return TableRefusal::None;
}

// The year after `year`, as the game's counter gets there (it wraps).
bool Follows(int32_t year, int32_t previous) {
    return static_cast<uint32_t>(year) == static_cast<uint32_t>(previous) + 1u;
}

}  // namespace

std::string ChronicleFileFor(const std::string& gamePath) { return BesideSavedGame(gamePath, TableSuffix); }

const std::string& ChronicleHeading() {
    static const std::string heading = [] {
        std::string h;
        for (const FigureSpec& f : Figures) {
            if (!h.empty()) h += ',';
            h += f.Name;
        }
        return h;
    }();
    return heading;
}

std::vector<uint8_t> ChronicleTable(const std::deque<YearFigures>& years) {
    std::vector<uint8_t> out;
    out.reserve(ChronicleHeading().size() + 1 + years.size() * (FigureCount * 4));
    Append(out, ChronicleHeading());
    out.push_back('\n');
    char field[16];
    for (const YearFigures& year : years) {
        for (int i = 0; i < FigureCount; ++i) {
            if (i > 0) out.push_back(',');
            const auto written = std::to_chars(field, field + sizeof field, year[i]);
            out.insert(out.end(), field, written.ptr);
        }
        out.push_back('\n');
    }
    return out;
}

TableResult ParseChronicleTable(std::span<const uint8_t> bytes) {
    std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    if (text.starts_with(ByteOrderMark)) text.remove_prefix(ByteOrderMark.size());
    Lines lines(text);
    TableResult result;
    const auto refuse = [&](TableRefusal why) {
        result.Years.clear();
        result.Refusal = why;
        result.Line = lines.Number();
        return std::move(result);
    };

    std::string_view line;
    if (!lines.Next(line) || line != ChronicleHeading()) return refuse(TableRefusal::Heading);
    while (lines.Next(line)) {
        if (line.empty()) return refuse(TableRefusal::EmptyLine);
        if (result.Years.size() == Chronicle::MaxYears) return refuse(TableRefusal::TooManyYears);
        YearFigures year{};
        if (const TableRefusal why = ParseRow(line, year); why != TableRefusal::None) return refuse(why);
        if (!result.Years.empty() && !Follows(Get(year, Figure::Year), Get(result.Years.back(), Figure::Year)))
            return refuse(TableRefusal::YearsOutOfOrder);
        result.Years.push_back(year);
    }
    return result;
}

std::optional<std::deque<YearFigures>> ReadChronicleBeside(const std::string& gamePath, const TCounters& game) {
    ReadResult file = ReadFileAtMost(ChronicleFileFor(gamePath), MaxChronicleFileSize);
    if (file.St != ReadResult::Status::Ok) return std::nullopt;
    TableResult table = ParseChronicleTable(file.Bytes);
    if (!table || table.Years.empty() || !SameYearAs(table.Years.back(), game)) return std::nullopt;
    return std::move(table.Years);
}

}  // namespace tv
