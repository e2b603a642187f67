// Small text and number helpers shared by the CIRCLE statement and the
// screen object file, in the manner of the old BASIC (numbers themselves
// are read with platform::basic::val).
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace lanterna::drawing {

// The whole text as one decimal number (blanks around it allowed): a
// sign, digits, a point, digits and an exponent (E or D, a sign, digits);
// nothing when it holds anything else.
std::optional<double> DecimalItem(std::string_view s);

// The nearest whole number, halves to the even neighbour (as CINT rounds);
// nothing when the value is not finite or lies beyond the 16-bit range.
std::optional<int> WholeWord(double v);

// The first place of `needle` in `text`, letters compared without regard
// to case; npos when there is none.
size_t FindNoCase(std::string_view text, std::string_view needle);

// The text without its leading (or trailing) blanks.
std::string_view TrimLeft(std::string_view s);
std::string_view TrimRight(std::string_view s);

}  // namespace lanterna::drawing
