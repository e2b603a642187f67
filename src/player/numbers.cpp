/*
 * Checks the whole text against a strict grammar before accepting a number, and computes tempo
 * words. Both parsers leave `value` untouched when they return false.
 */
#include "player/numbers.h"

#include <cmath>
#include <cstdlib>
#include <string>

namespace player {

namespace {

std::string_view trim(std::string_view t) {
    auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!t.empty() && blank(t.front())) t.remove_prefix(1);
    while (!t.empty() && blank(t.back())) t.remove_suffix(1);
    return t;
}

bool digit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

bool ParseWholeNumber(std::string_view text, int32_t& value) {
    std::string_view t = trim(text);
    size_t i = 0;
    bool negative = false;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) negative = t[i++] == '-';
    if (i == t.size()) return false;
    int64_t v = 0;
    for (; i < t.size(); ++i) {
        if (!digit(t[i])) return false;
        v = v * 10 + (t[i] - '0');
        // Stopping here keeps v far from overflowing 64 bits however many digits follow. The extra
        // 1 lets -2147483648 through; the check after the sign rejects +2147483648.
        if (v > int64_t(INT32_MAX) + 1) return false;
    }
    if (negative) v = -v;
    if (v > INT32_MAX || v < INT32_MIN) return false;
    value = int32_t(v);
    return true;
}

bool ParseRealNumber(std::string_view text, double& value) {
    std::string_view t = trim(text);
    size_t i = 0;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
    // Digits on both sides of the point count together, so "5." and ".5" pass while "." fails.
    size_t digits = 0;
    while (i < t.size() && digit(t[i])) ++i, ++digits;
    if (i < t.size() && t[i] == '.') {
        ++i;
        while (i < t.size() && digit(t[i])) ++i, ++digits;
    }
    if (digits == 0) return false;
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        ++i;
        if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
        size_t exp_digits = 0;
        while (i < t.size() && digit(t[i])) ++i, ++exp_digits;
        if (exp_digits == 0) return false;
    }
    if (i != t.size()) return false;
    // strtod needs a terminated string, which a view does not promise. The scan above has already
    // kept out forms strtod would take, such as "inf" and "0x10".
    std::string s(t);
    double v = std::strtod(s.c_str(), nullptr);
    if (!std::isfinite(v)) return false;
    value = v;
    return true;
}

uint16_t TempoWord(int32_t t) {
    // Computed in 64 bits so that no t overflows, then cut to 16: tempo 100 gives -4000, which
    // becomes 61536.
    int64_t w = 21000 - 250 * int64_t(t);
    return uint16_t(uint64_t(w) & 0xFFFF);
}

}  // namespace player
