// The lines of a screen object file's text, one at a time: a line ends
// with CR LF, LF or CR, and a 1Ah byte ends the file.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace lanterna::drawing {

class ObjectLines {
public:
    explicit ObjectLines(std::string_view file) : rest_(file.substr(0, file.find('\x1A'))) {}

    // The next line without its end, or nothing at the end of the file.
    std::optional<std::string_view> next() {
        if (rest_.empty()) return {};
        const size_t end = rest_.find_first_of("\r\n");
        const std::string_view line = rest_.substr(0, end);
        size_t skip = end == std::string_view::npos ? rest_.size() : end + 1;
        if (end != std::string_view::npos && rest_[end] == '\r' && end + 1 < rest_.size() &&
            rest_[end + 1] == '\n')
            ++skip;
        rest_.remove_prefix(skip);
        ++number_;
        return line;
    }
    // What follows the last line read.
    std::string_view rest() const { return rest_; }
    // The number (from 1) of the last line read.
    size_t number() const { return number_; }

private:
    std::string_view rest_;
    size_t number_ = 0;
};

}  // namespace lanterna::drawing
