// Code page 437 as Unicode: all 256 positions, including the symbols that
// the PC shows for the control codes 1-31 and 127.
#pragma once

#include <cstdint>
#include <string>

namespace platform {

char32_t cp437_to_unicode(uint8_t c);
// The UTF-8 bytes of cp437_to_unicode(c).
std::string cp437_to_utf8(uint8_t c);
// The code page 437 position of a Unicode character, or -1 when none.
int unicode_to_cp437(char32_t u);
// Append the UTF-8 form of `u` to `out`.
void append_utf8(std::string& out, char32_t u);

}  // namespace platform
