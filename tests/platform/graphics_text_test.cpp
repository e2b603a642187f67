/*
 * Writes text in the graphics modes and compares the screen with the font, pixel by pixel. Text
 * positions are rows and columns counted from 1 in cells of 8 x 8 pixels, giving 25 rows by 40 or
 * 80 columns. The first tests pass in a small hand-made font, so they do not depend on the system
 * font; the last one gives no font and checks that the system one is used.
 */
#include <gtest/gtest.h>

#include "platform/graphics/graphics.h"
#include "platform/machine/machine.h"
#include "platform/video/font.h"

using namespace platform;

namespace {

// Glyph rows run from top to bottom with the leftmost pixel in bit 7. 'B' touches all four sides
// of its cell, so a glyph placed one pixel off shows up.
Font test_font() {
    Font f;
    f.glyphs()['A'] = {0x18, 0x24, 0x42, 0x7E, 0x42, 0x42, 0x42, 0x00};
    f.glyphs()['B'] = {0xFF, 0x81, 0x81, 0x81, 0x81, 0x81, 0x81, 0xFF};
    f.set_loaded(true);
    return f;
}

// True when the cell at text row/column shows glyph `c` in colour `colour`
// on colour 0.
::testing::AssertionResult cell_is(const Graphics& g, const Font& f, int row, int col, uint8_t c,
                                   int colour) {
    for (int r = 0; r < 8; ++r)
        for (int b = 0; b < 8; ++b) {
            int want = (f.row(c, r) & (0x80 >> b)) ? colour : 0;
            // Row 10, column 23 starts at x = 22 * 8 = 176 and y = 9 * 8 = 72.
            int x = (col - 1) * 8 + b, y = (row - 1) * 8 + r;
            if (g.point(x, y) != want)
                return ::testing::AssertionFailure()
                       << "pixel " << x << "," << y << " is " << g.point(x, y);
        }
    return ::testing::AssertionSuccess();
}

struct TextCase {
    VideoMode mode;
    int row, col, colour;
};

TEST(GraphicsText, CellsShowTheFontGlyphs) {
    const Font font = test_font();
    // The columns 39 and 79 leave exactly one more cell, so "AB" ends flush with the right edge.
    const TextCase cases[] = {
        {VideoMode::cga320, 1, 1, 3},   {VideoMode::cga320, 10, 23, 2},
        {VideoMode::cga320, 25, 39, 1}, {VideoMode::cga640, 1, 1, 1},
        {VideoMode::cga640, 12, 70, 1}, {VideoMode::cga640, 25, 79, 1},
    };
    for (const auto& c : cases) {
        Machine m;
        Graphics g(m, font);
        g.screen(c.mode);
        // Moves away from the centre point that screen sets, so the later check shows that text
        // leaves the current point alone.
        g.move_to(5, 6);
        EXPECT_EQ(g.text(c.row, c.col, "AB", c.colour), GfxError::ok);
        EXPECT_TRUE(cell_is(g, font, c.row, c.col, 'A', c.colour));
        EXPECT_TRUE(cell_is(g, font, c.row, c.col + 1, 'B', c.colour));
        EXPECT_EQ(g.current(), (GfxPoint{5, 6}));
    }
}

TEST(GraphicsText, CellBackgroundIsClearedAndTextStopsAtTheLastColumn) {
    const Font font = test_font();
    Machine m;
    Graphics g(m, font);
    g.screen(VideoMode::cga320);
    // Fills the first two text rows with colour 2, so any cell pixel that text fails to clear
    // stays visible.
    g.box(0, 0, 319, 15, 2, true);
    // The third letter would need column 41; it is dropped and the call still succeeds.
    EXPECT_EQ(g.text(1, 39, "ABA", 1), GfxError::ok);
    EXPECT_TRUE(cell_is(g, font, 1, 39, 'A', 1));
    EXPECT_TRUE(cell_is(g, font, 1, 40, 'B', 1));
    EXPECT_EQ(g.point(0, 8), 2);  // the next row was not written
    // Last pixel of column 39, where the bottom row of 'A' is empty: colour 2 was replaced by 0.
    EXPECT_EQ(g.point(311, 7), 0);
}

TEST(GraphicsText, PositionsOffTheGridAreIllegal) {
    const Font font = test_font();
    Machine m;
    Graphics g(m, font);
    g.screen(VideoMode::cga320);
    const std::pair<int, int> bad[] = {{0, 1}, {26, 1}, {1, 0}, {1, 41}};
    for (auto [row, col] : bad) EXPECT_EQ(g.text(row, col, "A"), GfxError::illegal_function_call);
    g.screen(VideoMode::cga640);
    EXPECT_EQ(g.text(1, 80, "A"), GfxError::ok);
    EXPECT_EQ(g.text(1, 81, "A"), GfxError::illegal_function_call);
}

TEST(GraphicsText, SystemFontByDefault) {
    const Font& font = Font::system();
    // Without a system font there is nothing to compare, so the test is skipped rather than
    // failed.
    if (!font.loaded()) GTEST_SKIP() << Font::system_error();
    Machine m;
    Graphics g(m);
    g.screen(VideoMode::cga320);
    ASSERT_EQ(g.text(10, 23, "Intermission", 3), GfxError::ok);
    const std::string s = "Intermission";
    for (size_t i = 0; i < s.size(); ++i)
        EXPECT_TRUE(cell_is(g, font, 10, 23 + int(i), uint8_t(s[i]), 3)) << i;
}

}  // namespace
