/*
 * Converts between numbers and their text without keeping any state. Reading goes through val,
 * which gathers a cleaned copy of the number for strtod or hands "&" forms to radix_value. Writing
 * goes through str, which takes seven rounded digits and an exponent from snprintf and lays them
 * out itself; print_form builds on it. cint relies on round_half_even and then limits the result.
 */
#include "platform/basic/basic_text.h"

#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace platform::basic {

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// "&H1F", "&O17", "&17": the text after "&".
double radix_value(std::string_view s) {
    int base = 8;
    size_t i = 0;
    if (i < s.size() && (s[i] == 'H' || s[i] == 'h')) {
        base = 16;
        ++i;
    } else if (i < s.size() && (s[i] == 'O' || s[i] == 'o')) {
        ++i;
    }
    uint64_t v = 0;
    int digits = 0;
    // Sixteen hex digits just fill the 64 bits, so the limit keeps v from overflowing.
    for (; i < s.size() && digits < 16; ++i) {
        char c = s[i];
        int d = is_digit(c)              ? c - '0'
                : (c >= 'A' && c <= 'F') ? c - 'A' + 10
                : (c >= 'a' && c <= 'f') ? c - 'a' + 10
                                         : 99;
        if (d >= base) break;
        v = v * uint64_t(base) + uint64_t(d);
        ++digits;
    }
    const int short_digits = base == 16 ? 4 : 6, long_digits = base == 16 ? 8 : 11;
    // Both the digit count and the value decide the width. "&HFFFF" gives -1, but "&H0FFFF" has
    // five digits and gives 65535; octal 200000 has six digits but is 65536, too big for a word,
    // and stays positive.
    if (digits <= short_digits && v <= 0xFFFF) return double(int16_t(uint16_t(v)));
    if (digits <= long_digits && v <= 0xFFFFFFFF) return double(int32_t(uint32_t(v)));
    return double(v);
}

std::string with_sign(bool negative, const std::string& digits) {
    return (negative ? "-" : " ") + digits;
}

}  // namespace

double val(std::string_view text) {
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n')) ++i;
    if (i < text.size() && text[i] == '&') return radix_value(text.substr(i + 1));
    std::string num;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) num += text[i++];
    // Digits on both sides of the point count together, so ".5" and "5." are numbers while "-" or
    // "." alone gives 0.
    size_t mantissa = 0;
    while (i < text.size() && is_digit(text[i])) num += text[i++], ++mantissa;
    if (i < text.size() && text[i] == '.') {
        num += text[i++];
        while (i < text.size() && is_digit(text[i])) num += text[i++], ++mantissa;
    }
    if (mantissa == 0) return 0;
    if (i < text.size() && (text[i] == 'E' || text[i] == 'e' || text[i] == 'D' || text[i] == 'd')) {
        // The exponent is gathered apart and joined only if it has a digit, so "5E+" reads as 5.
        // It starts with "e" whatever the letter was, since strtod does not take D.
        std::string exp = "e";
        size_t j = i + 1;
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) exp += text[j++];
        size_t digits = 0;
        while (j < text.size() && is_digit(text[j]) && digits < 6) exp += text[j++], ++digits;
        if (digits > 0) num += exp;
    }
    return std::strtod(num.c_str(), nullptr);
}

double round_half_even(double x) {
    // Infinity minus its own floor would be NaN and upset the comparisons below.
    if (!std::isfinite(x)) return x;
    double f = std::floor(x);
    double d = x - f;
    if (d > 0.5) return f + 1;
    if (d < 0.5) return f;
    // At an exact half the even neighbour wins: for -2.5, f is -3, which is odd, so the result is
    // -2.
    return std::fmod(f, 2.0) == 0 ? f : f + 1;
}

int cint(double x) {
    if (std::isnan(x)) return 0;
    double r = round_half_even(x);
    // The limits are tested as doubles before the cast, because casting a value outside the int
    // range is undefined.
    if (r >= double(INT_MAX)) return INT_MAX;
    if (r <= double(INT_MIN)) return INT_MIN;
    return int(r);
}

std::string str(long long n) {
    // Negating after the change to unsigned keeps the lowest long long from overflowing.
    std::string digits = std::to_string(n < 0 ? -(unsigned long long)(n) : (unsigned long long)(n));
    return with_sign(n < 0, digits);
}
std::string str(int n) { return str((long long)n); }
std::string str(long n) { return str((long long)n); }

std::string str(double x) {
    float f = float(x);
    // A finite double too large for a float keeps its own value, so 1e39 still prints as " 1E+39".
    double v = std::isfinite(f) ? double(f) : x;
    if (!std::isfinite(v)) return std::signbit(v) ? "-1.701412E+38" : " 1.701412E+38";
    if (v == 0) return " 0";
    bool negative = v < 0;
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.6e", std::fabs(v));  // d.dddddde+XX
    // Skips the point at buf[1]; the exponent starts after the "e" at buf[8]. 12.5 arrives as
    // 1.250000e+01 and becomes digits "125" with e = 1 once its zeros are trimmed.
    std::string digits = std::string(1, buf[0]) + std::string(buf + 2, 6);
    int e = std::atoi(buf + 9);
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    std::string out;
    // The exponent is taken after rounding, so 9999999.6 has already become 1E+07 here.
    if (e >= -2 && e <= 6) {
        if (e >= 0) {
            std::string whole = digits.substr(0, std::min(digits.size(), size_t(e) + 1));
            // Puts back zeros that the trimming took: 1200 has digits "12" and e = 3, so two are
            // added.
            whole.append(size_t(e) + 1 - whole.size(), '0');
            std::string frac = digits.size() > size_t(e) + 1 ? digits.substr(size_t(e) + 1) : "";
            out = frac.empty() ? whole : whole.append(1, '.').append(frac);
        } else {
            // For 0.05, e is -2, which gives one zero after the point: ".05".
            out = std::string(1, '.').append(size_t(-e - 1), '0').append(digits);
        }
    } else {
        out = digits.substr(0, 1);
        if (digits.size() > 1) out.append(1, '.').append(digits, 1);
        char ex[16];
        std::snprintf(ex, sizeof ex, "E%c%02d", e < 0 ? '-' : '+', e < 0 ? -e : e);
        out += ex;
    }
    return with_sign(negative, out);
}

// The integer overloads keep whole numbers away from the seven-digit form: 12345678 is written in
// full, where the same double gives " 1.234568E+07 ".
std::string print_form(int n) { return str(n) + " "; }
std::string print_form(long n) { return str(n) + " "; }
std::string print_form(long long n) { return str(n) + " "; }
std::string print_form(double x) { return str(x) + " "; }

}  // namespace platform::basic
