// The lines of a text file the game writes (the chronicle's table, the
// settings), as the readers take them: one by one, each without the LF or
// CR LF that ends it, after the UTF-8 byte order mark an editor or a
// spreadsheet may have put first.
#pragma once

#include <cstddef>
#include <string_view>

namespace tv {

inline constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

class TextLines {
public:
    explicit TextLines(std::string_view text) : rest_(text) {
        if (rest_.starts_with(ByteOrderMark)) rest_.remove_prefix(ByteOrderMark.size());
    }
    // The next line, false after the last. A text ending in a line feed
    // has no empty line after it.
    bool Next(std::string_view& line) {
        if (rest_.empty()) return false;
        const size_t end = rest_.find('\n');
        line = rest_.substr(0, end);
        rest_.remove_prefix(end == std::string_view::npos ? rest_.size() : end + 1);
        if (line.ends_with('\r')) line.remove_suffix(1);
        ++number_;
        return true;
    }
    // The number of the line Next gave last, from 1.
    size_t Number() const { return number_; }

private:
    std::string_view rest_;
    size_t number_ = 0;
};

}  // namespace tv
