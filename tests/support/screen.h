// Readers of the screen: the cells of page 0 of the colour text screen
// (B800h) as the program wrote them, the text of a screen as the headless
// front end reads it, and the whole screen as a text dump.
#pragma once

#include <cstdint>
#include <string>

#include "platform/machine/machine.h"
#include "platform/video/cp437.h"
#include "platform/video/font.h"
#include "platform/video/text_dump.h"

namespace test_support {

// The offset of a cell (rows and columns from 1) in page 0.
inline uint16_t CellOffset(int row, int col) { return uint16_t((row - 1) * 160 + (col - 1) * 2); }

// The characters of `count` cells from row, col on, as the code page 437
// bytes in video memory.
inline std::string Text(const platform::Machine& m, int row, int col, int count) {
    std::string out;
    for (int i = 0; i < count; ++i) out += char(m.peek(0xB800, CellOffset(row, col + i)));
    return out;
}
inline uint8_t Char(const platform::Machine& m, int row, int col) {
    return m.peek(0xB800, CellOffset(row, col));
}
inline uint8_t Attr(const platform::Machine& m, int row, int col) {
    return m.peek(0xB800, uint16_t(CellOffset(row, col) + 1));
}

// The characters of `count` cells of a row from a column on, as UTF-8.
inline std::string Utf8Text(const platform::ScreenText& s, int row, int col, int count) {
    std::string out;
    for (int c = col; c < col + count && c <= platform::ScreenText::kColumns; ++c)
        platform::append_utf8(out, s.at(row, c));
    return out;
}

// The screen showing now: 25 rows of text, then 25 rows of attributes in
// hexadecimal (see platform/video/text_dump.h).
inline std::string Dump(const platform::Machine& m) {
    return platform::text_dump(m, platform::Font::system());
}
inline std::string Dump(const platform::ScreenText& s) { return platform::text_dump(s); }

}  // namespace test_support
