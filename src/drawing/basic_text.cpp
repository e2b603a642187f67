// Small text and number helpers in the manner of the old BASIC.
#include "drawing/basic_text.h"

#include <cctype>
#include <cmath>

#include "platform/basic/basic_text.h"

namespace lanterna::drawing {

namespace {
bool is_digit(char c) { return c >= '0' && c <= '9'; }
}  // namespace

// One index walks the text part by part, and the text passes only if the walk stops exactly at its
// end; val then reads the checked text.
std::optional<double> DecimalItem(std::string_view s) {
    s = TrimRight(TrimLeft(s));
    size_t i = 0, digits = 0;
    auto run = [&] {
        size_t n = 0;
        for (; i < s.size() && is_digit(s[i]); ++i) ++n;
        return n;
    };
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    digits = run();
    if (i < s.size() && s[i] == '.') {
        ++i;
        digits += run();
    }
    // Digits on both sides of the point count together: "5." and ".5" pass, a lone "." or sign
    // does not.
    if (digits == 0) return {};
    if (i < s.size() && std::string_view("EeDd").find(s[i]) != std::string_view::npos) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
        if (run() == 0) return {};
    }
    if (i != s.size()) return {};
    return platform::basic::val(s);
}

std::optional<int> WholeWord(double v) {
    if (!std::isfinite(v)) return {};
    const double r = platform::basic::round_half_even(v);
    // Tested after rounding: 32767.4 passes as 32767, while 32767.5 goes to the even 32768 and is
    // refused.
    if (r < -32768 || r > 32767) return {};
    return int(r);
}

// An empty needle is found at 0.
size_t FindNoCase(std::string_view text, std::string_view needle) {
    if (needle.size() > text.size()) return std::string_view::npos;
    // toupper is undefined for negative values, which a plain char above 7Fh may have.
    auto up = [](char c) { return std::toupper(static_cast<unsigned char>(c)); };
    for (size_t i = 0; i + needle.size() <= text.size(); ++i) {
        size_t k = 0;
        while (k < needle.size() && up(text[i + k]) == up(needle[k])) ++k;
        if (k == needle.size()) return i;
    }
    return std::string_view::npos;
}

// Both trims return views into the caller's text, which must outlive them; a text of blanks alone
// gives an empty view.
std::string_view TrimLeft(std::string_view s) {
    const size_t i = s.find_first_not_of(' ');
    return i == std::string_view::npos ? std::string_view{} : s.substr(i);
}

std::string_view TrimRight(std::string_view s) {
    const size_t i = s.find_last_not_of(' ');
    return i == std::string_view::npos ? std::string_view{} : s.substr(0, i + 1);
}

}  // namespace lanterna::drawing
