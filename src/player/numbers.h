// Numbers as the player reads them from its arguments and prompts.
#pragma once

#include <cstdint>
#include <string_view>

namespace player {

// A whole number: blanks around it, an optional sign, digits, nothing else.
bool ParseWholeNumber(std::string_view text, int32_t& value);
// A real number: blanks around it, an optional sign, digits with an
// optional point and fraction (or a point and a fraction), an optional
// exponent, nothing else; it must be finite.
bool ParseRealNumber(std::string_view text, double& value);

// The tempo word for tempo value t: 21000 - 250 x t, as a 16-bit word.
uint16_t TempoWord(int32_t t);

}  // namespace player
