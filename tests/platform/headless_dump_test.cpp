/*
 * Pokes characters, attributes and pixels into an emulated machine and checks how the screen reads
 * back as text. read_screen_text gives a grid addressed by row and column from 1, and text_dump
 * turns the screen into 25 lines of UTF-8 characters followed by 25 lines of hex attributes. In
 * graphics modes the cells are matched against the font, so that test requires the system font to
 * be loaded. A cell that matches no glyph reads as a shaded block with attribute FF.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "platform/machine/machine.h"
#include "platform/video/font.h"
#include "platform/video/render.h"
#include "platform/video/text_dump.h"

using namespace platform;

namespace {

// The final newline adds no empty entry, so a complete dump gives 50 lines and the ending is
// checked separately.
std::vector<std::string> lines_of(const std::string& s) {
    std::vector<std::string> out;
    std::istringstream in(s);
    for (std::string l; std::getline(in, l);) out.push_back(l);
    return out;
}

const Font& font() { return Font::system(); }

TEST(TextDump, ColourTextCharactersThenAttributes) {
    Machine m;
    m.poke(0xB800, 0, 0xC9);  // ╔
    m.poke(0xB800, 1, 0x1F);
    // The last cell of page 0, row 25, column 80, at bytes 3998 and 3999.
    m.poke(0xB800, 24 * 160 + 79 * 2, 'Z');
    m.poke(0xB800, 24 * 160 + 79 * 2 + 1, 0xAB);
    m.poke(0xB800, 4096, 'X');  // page 1 is not showing
    std::string dump = text_dump(m, font());
    auto lines = lines_of(dump);
    ASSERT_EQ(lines.size(), 50u);
    EXPECT_EQ(dump.back(), '\n');
    EXPECT_EQ(lines[0], "\xE2\x95\x94" + std::string(79, ' '));
    EXPECT_EQ(lines[24], std::string(79, ' ') + "Z");
    EXPECT_EQ(lines[25].substr(0, 4), "1F07");
    // Two hex digits a cell, so character 156 starts column 79: 07 untouched, then AB.
    EXPECT_EQ(lines[49].substr(156), "07AB");
    for (int i = 25; i < 50; ++i) EXPECT_EQ(lines[i].size(), 160u);
}

TEST(TextDump, MonochromeReadsB000) {
    Machine m(Adapter::mono);
    m.poke(0xB000, 160 + 2, 'M');
    m.poke(0xB000, 160 + 3, 0x70);
    ScreenText s = read_screen_text(m, font());
    EXPECT_EQ(s.at(2, 2), U'M');
    EXPECT_EQ(s.attr(2, 2), 0x70);
    EXPECT_EQ(s.attr(1, 1), 0x07);
}

TEST(TextDump, FortyColumnsFillTheLeftHalf) {
    Machine m;
    m.set_mode(VideoMode::text40);
    m.poke(0xB800, 80 + 78, 'R');  // row 2, column 40
    m.poke(0xB800, 80 + 79, 0x4E);
    ScreenText s = read_screen_text(m, font());
    EXPECT_EQ(s.at(2, 40), U'R');
    EXPECT_EQ(s.attr(2, 40), 0x4E);
    EXPECT_EQ(s.at(2, 41), U' ');
    // Attribute 0 marks cells beyond column 40, while a blank cell that is on the screen has 07.
    EXPECT_EQ(s.attr(2, 41), 0x00);
    EXPECT_EQ(s.attr(1, 40), 0x07);
}

size_t line_offset(int y) { return size_t(y & 1) * 8192 + size_t(y >> 1) * 80; }

TEST(TextDump, GraphicsTextIsReadThroughTheFont) {
    ASSERT_TRUE(font().loaded()) << Font::system_error();
    Machine m;
    m.set_mode(VideoMode::cga640);
    m.set_colour_select(0x0B);
    // "Hi" at row 3, columns 5-6 of the 80-column grid; a picture at row 1.
    for (int y = 0; y < 8; ++y) {
        m.cga_memory()[line_offset(16 + y) + 4] = font().row('H', y);
        m.cga_memory()[line_offset(16 + y) + 5] = font().row('i', y);
        m.cga_memory()[line_offset(y) + 0] = uint8_t(0x81 >> (y & 1));
    }
    ScreenText s = read_screen_text(m, font());
    EXPECT_EQ(s.at(3, 5), U'H');
    EXPECT_EQ(s.at(3, 6), U'i');
    EXPECT_EQ(s.attr(3, 5), 0x0B);
    EXPECT_EQ(s.at(3, 7), U' ');
    EXPECT_EQ(s.at(1, 1), U'\u2591');
    EXPECT_EQ(s.attr(1, 1), 0xFF);

    // 320 x 200: glyph 'Z' in pixel value 2 (red in palette 0) on a blue background.
    m.set_mode(VideoMode::cga320);
    m.set_colour_select(0x01);
    for (int y = 0; y < 8; ++y) {
        uint8_t bits = font().row('Z', y);
        // Spreads the glyph's eight bits over two bytes of four 2-bit pixels. A set bit becomes
        // 10, so bits F0 would give AA and 00.
        for (int half = 0; half < 2; ++half) {
            uint8_t v = 0;
            for (int p = 0; p < 4; ++p)
                if (bits & (0x80 >> (half * 4 + p))) v |= uint8_t(2 << (6 - 2 * p));
            m.cga_memory()[line_offset(8 + y) + 2 * 39 + half] = v;  // row 2, column 40
        }
    }
    s = read_screen_text(m, font());
    EXPECT_EQ(s.at(2, 40), U'Z');
    // Background 1 in the high digit, and red, 4, in the low one.
    EXPECT_EQ(s.attr(2, 40), 0x14);
    EXPECT_EQ(s.at(2, 41), U' ');
    EXPECT_EQ(s.attr(2, 41), 0x00);
    // The picture drawn here earlier is gone, so the test relies on set_mode clearing the memory.
    EXPECT_EQ(s.at(1, 1), U' ');
    EXPECT_EQ(s.attr(1, 1), 0x10);
    // Two colours in one cell are a picture, not text.
    m.cga_memory()[line_offset(8) + 2 * 39] |= 0x01;
    EXPECT_EQ(read_screen_text(m, font()).at(2, 40), U'\u2591');
}

}  // namespace
