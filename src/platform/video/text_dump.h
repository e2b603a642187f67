// The text on the screen that is showing, as a test or a script reads it:
// 25 rows of 80 cells, characters in Unicode with their attribute bytes.
//
// Colour text reads page 0 of B800h, monochrome text B000h. A 40-column
// screen fills columns 1-40 and leaves 41-80 blank with attribute 00h.
// The graphics modes are read back through the font: a cell (8 x 8
// pixels; 40 columns in the 320 x 200 mode) whose set pixels are all of
// one colour and draw exactly a glyph shows that character, with the
// attribute background x 16 + ink as colour numbers; any other cell shows
// as U+2591 with attribute FFh.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace platform {

class Machine;
class Font;

struct ScreenText {
    static constexpr int kRows = 25, kColumns = 80;
    std::array<char32_t, kRows * kColumns> chars{};
    std::array<uint8_t, kRows * kColumns> attrs{};

    char32_t at(int row, int col) const { return chars[size_t(row - 1) * kColumns + (col - 1)]; }
    uint8_t attr(int row, int col) const { return attrs[size_t(row - 1) * kColumns + (col - 1)]; }
    // Row 1-25 as UTF-8.
    std::string row_text(int row) const;
};

ScreenText read_screen_text(const Machine& m, const Font& font);

// 25 lines of 80 characters (UTF-8), then 25 lines of 160 hexadecimal
// digits (upper case, two per cell), every line ending in "\n".
std::string text_dump(const ScreenText& s);
std::string text_dump(const Machine& m, const Font& font);

}  // namespace platform
