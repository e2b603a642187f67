// The music language: one line at a time into the voice lists.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "player/trillo_state.h"

namespace player {

// Reads the digits from `pos` on; leaves `pos` on the last digit, or one
// before where it started when there is none. No digits read as 0.
int ReadNumber(const std::string& line, size_t& pos);

// Parses one line (its first 80 characters) into the parser state and the
// voice lists. kNoError, kDivisionByZero (a note with PitchDivisor 0) or
// kOutOfMemory.
int ParseMusicLine(TrilloState& s, std::string_view line);

}  // namespace player
