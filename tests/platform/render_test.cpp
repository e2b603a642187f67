/*
 * Draws the memory of an emulated display adapter into a picture and checks single pixels of it.
 * Each test sets a mode, pokes bytes into video memory as a program would, renders with a small
 * font made here, and compares colours at positions worked out from the memory layout. Text,
 * monochrome and the two graphics modes are covered, along with the cursor and both blink phases.
 */
#include "platform/video/render.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/machine/machine.h"
#include "platform/video/font.h"

using namespace platform;

namespace {

// Colours are 0xRRGGBB, the form the picture's pixels have.
constexpr uint32_t kBlack = 0x000000, kBlue = 0x0000AA, kGreen = 0x00AA00, kRed = 0xAA0000,
                   kBrown = 0xAA5500, kYellow = 0xFFFF55, kWhite = 0xFFFFFF, kGrey = 0xAAAAAA;

// A font whose glyph 1 has only its top-left pixel and its bottom row set.
Font test_font() {
    Font f;
    // One byte per row from the top, with the highest bit as the leftmost pixel.
    f.glyphs()[1] = {0x80, 0, 0, 0, 0, 0, 0, 0xFF};
    f.glyphs()[2] = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
    f.set_loaded(true);
    return f;
}

struct Picture {
    std::vector<uint32_t> px =
        std::vector<uint32_t>(size_t(kPictureWidth) * kPictureHeight, 0x123456);
    uint32_t at(int x, int y) const { return px[size_t(y) * kPictureWidth + x]; }
};

Picture render(const Machine& m, bool blink_on = true) {
    Picture p;
    render_picture(m, test_font(), p.px, blink_on);
    return p;
}

TEST(Render, PaletteIsTheColourCards) {
    // Entry 6 is the exception in the dark half: its green is halved to 55, giving brown instead
    // of a dark yellow.
    EXPECT_EQ(kCgaPalette[6], kBrown);
    EXPECT_EQ(kCgaPalette[8], 0x555555u);
    EXPECT_EQ(kCgaPalette[14], kYellow);
}

TEST(Render, Text80CellsInTheirColours) {
    Machine m;
    m.set_cursor_shape(0x20, 0);                // hidden
    // A row takes 160 bytes, two per cell, so this is offset 326, and the cell's top-left pixel is
    // (24, 16).
    m.poke(0xB800, 160 * 2 + 3 * 2, 1);         // row 2, column 3 (0-based)
    m.poke(0xB800, 160 * 2 + 3 * 2 + 1, 0x1E);  // yellow on blue
    m.poke(0xB800, 0, 2);
    m.poke(0xB800, 1, 0xFC);  // blinking light red on white: background 7
    Picture p = render(m);
    int x = 3 * 8, y = 2 * 8;
    EXPECT_EQ(p.at(x, y), kYellow);
    EXPECT_EQ(p.at(x + 1, y), kBlue);
    EXPECT_EQ(p.at(x + 7, y + 7), kYellow);
    EXPECT_EQ(p.at(x + 7, y + 6), kBlue);
    EXPECT_EQ(p.at(0, 0), 0xFF5555u);   // blinking cell, blink phase on
    EXPECT_EQ(p.at(639, 199), kBlack);  // blank cells: attribute 07, grey on black
    Picture off = render(m, false);
    EXPECT_EQ(off.at(0, 0), kGrey);    // hidden: background 7 only
    EXPECT_EQ(off.at(x, y), kYellow);  // not blinking: unchanged
}

TEST(Render, CursorFillsItsScanLines) {
    struct Case {
        uint8_t start, stop;
        int first, last;  // -1: no cursor
    };
    const Case cases[] = {{6, 7, 6, 7}, {0, 7, 0, 7},      {7, 8, 7, 7},
                          {4, 7, 4, 7}, {0x20, 0, -1, -1}, {9, 12, -1, -1}};
    for (const Case& c : cases) {
        Machine m;
        // Only the attribute is written, so yellow can come from the cursor alone and the rest of
        // the cell stays blue.
        m.poke(0xB800, 10 * 160 + 20 * 2 + 1, 0x1E);
        m.set_cursor_pos(10, 20);
        m.set_cursor_shape(c.start, c.stop);
        Picture on = render(m, true), off = render(m, false);
        for (int line = 0; line < 8; ++line) {
            bool lit = c.first >= 0 && line >= c.first && line <= c.last;
            EXPECT_EQ(on.at(20 * 8 + 3, 10 * 8 + line), lit ? kYellow : kBlue)
                << "shape " << int(c.start) << "-" << int(c.stop) << " line " << line;
            EXPECT_EQ(off.at(20 * 8 + 3, 10 * 8 + line), kBlue);
        }
    }
}

TEST(Render, Text40CellsAreDoubleWidth) {
    Machine m;
    m.set_mode(VideoMode::text40);
    m.set_cursor_shape(0x20, 0);
    // Rows are 80 bytes here and cells 16 pixels wide, so this cell covers x 16 to 31, and the
    // glyph's single top pixel fills both 16 and 17.
    m.poke(0xB800, 80 + 2, 1);     // row 1, column 1 (0-based) of 40
    m.poke(0xB800, 80 + 3, 0x24);  // red on green
    Picture p = render(m);
    EXPECT_EQ(p.at(16, 8), kRed);
    EXPECT_EQ(p.at(17, 8), kRed);
    EXPECT_EQ(p.at(18, 8), kGreen);
    EXPECT_EQ(p.at(31, 15), kRed);
    EXPECT_EQ(p.at(32, 15), kBlack);
}

TEST(Render, MonochromeAttributes) {
    struct Case {
        uint8_t attr;
        uint32_t ink, paper, underline;  // pixel (0,0) of glyph 1, pixel (1,0), and (1,7)
    };
    // Glyph 1: pixel (0,0) set, (1,0) clear, the bottom row set.
    const Case cases[] = {
        {0x07, kGrey, kBlack, kGrey},   {0x0F, kWhite, kBlack, kWhite},
        {0x70, kBlack, kGrey, kBlack},  {0x00, kBlack, kBlack, kBlack},
        {0x08, kBlack, kBlack, kBlack}, {0x01, kGrey, kBlack, kGrey},
        {0x09, kWhite, kBlack, kWhite}, {0x87, kGrey, kBlack, kGrey},
    };
    for (const Case& c : cases) {
        Machine m(Adapter::mono);
        m.set_cursor_shape(0x20, 0);
        m.poke(0xB000, 0, 1);
        m.poke(0xB000, 1, c.attr);
        Picture p = render(m);
        EXPECT_EQ(p.at(0, 0), c.ink) << std::hex << int(c.attr);
        EXPECT_EQ(p.at(1, 0), c.paper) << std::hex << int(c.attr);
        EXPECT_EQ(p.at(1, 7), c.underline) << std::hex << int(c.attr);
    }
    // Underline: a blank cell with attribute 01h shows its last line.
    Machine m(Adapter::mono);
    // Glyph 1 sets its own bottom row, so the table above cannot tell an underline from the glyph;
    // a space can.
    m.set_cursor_shape(0x20, 0);
    m.poke(0xB000, 2, ' ');
    m.poke(0xB000, 3, 0x01);
    Picture p = render(m);
    EXPECT_EQ(p.at(8 + 3, 7), kGrey);
    EXPECT_EQ(p.at(8 + 3, 6), kBlack);
    // Blinking cells hide in the off phase.
    m.poke(0xB000, 0, 1);
    m.poke(0xB000, 1, 0x87);
    EXPECT_EQ(render(m, false).at(0, 0), kBlack);
}

TEST(Render, MonochromeCursorSqueezesFourteenLines) {
    Machine m(Adapter::mono);
    m.set_cursor_pos(0, 0);
    // Fourteen lines are scaled to eight: 11 * 8 / 14 and 12 * 8 / 14 both round down to 6, so the
    // cursor is one line high.
    m.set_cursor_shape(11, 12);  // the card's usual underline cursor
    Picture p = render(m);
    for (int line = 0; line < 8; ++line)
        EXPECT_EQ(p.at(4, line), line == 6 ? kGrey : kBlack) << line;
    m.set_cursor_shape(0, 13);
    p = render(m);
    for (int line = 0; line < 8; ++line) EXPECT_EQ(p.at(4, line), kGrey) << line;
}

TEST(Render, Cga640InterlacedOneBit) {
    Machine m;
    m.set_mode(VideoMode::cga640);
    // The low four bits choose the colour of the set pixels, here 14; clear pixels stay black.
    m.set_colour_select(0x0E);
    m.poke(0xB800, 0, 0x80);              // line 0, x 0
    m.poke(0xB800, 8192 + 80 + 1, 0x01);  // line 3, x 15
    // The even lines use 100 * 80 = 8000 bytes, so this is the first byte past them; the scan of
    // the whole picture below would find it if drawn.
    m.poke(0xB800, 8000, 0xFF);           // not shown
    Picture p = render(m);
    EXPECT_EQ(p.at(0, 0), kYellow);
    EXPECT_EQ(p.at(1, 0), kBlack);
    EXPECT_EQ(p.at(15, 3), kYellow);
    EXPECT_EQ(p.at(14, 3), kBlack);
    EXPECT_EQ(p.at(15, 2), kBlack);
    for (int y = 0; y < kPictureHeight; ++y) {
        for (int x = 0; x < kPictureWidth; ++x) {
            if ((x == 0 && y == 0) || (x == 15 && y == 3)) continue;
            ASSERT_EQ(p.at(x, y), kBlack) << x << "," << y;
        }
    }
}

TEST(Render, Cga320PalettesAndDoubleWidth) {
    struct Case {
        uint8_t select;
        uint32_t c0, c1, c2, c3;
    };
    // The low four bits give colour 0, 0x10 brightens the other three, and 0x20 swaps green, red
    // and brown for cyan, magenta and grey. So 0x34 is red with the bright second set.
    const Case cases[] = {
        {0x01, kBlue, kGreen, kRed, kBrown},
        {0x10, kBlack, 0x55FF55, 0xFF5555, kYellow},
        {0x20, kBlack, 0x00AAAA, 0xAA00AA, kGrey},
        {0x34, kRed, 0x55FFFF, 0xFF55FF, kWhite},
    };
    for (const Case& c : cases) {
        Machine m;
        m.set_mode(VideoMode::cga320);
        m.set_colour_select(c.select);
        m.poke(0xB800, 8192 + 2 * 80 + 3, 0x1B);  // line 5, pixels 12-15: 0 1 2 3
        Picture p = render(m);
        // Each pixel is drawn two wide, so pixel 12 starts at x 24 and pixel 13 covers 26 and 27.
        int y = 5, x = 12 * 2;
        EXPECT_EQ(p.at(x, y), c.c0);
        EXPECT_EQ(p.at(x + 2, y), c.c1);
        EXPECT_EQ(p.at(x + 3, y), c.c1);
        EXPECT_EQ(p.at(x + 4, y), c.c2);
        EXPECT_EQ(p.at(x + 6, y), c.c3);
        EXPECT_EQ(p.at(x + 7, y), c.c3);
        EXPECT_EQ(p.at(0, 0), c.c0);
    }
}

}  // namespace
