/*
 * Draws single pixels with pset and checks them two ways, through point and as bytes of the
 * emulated video memory. The memory is split into two banks, even lines from offset 0 and odd
 * lines from 8192, with 80 bytes a line and the leftmost pixel in the highest bits. The tests also
 * cover clipping, colour reduction, the current point and the colour select register. A graphics
 * mode must be set first; until then pset is refused and point gives -1.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/graphics/graphics.h"
#include "platform/machine/machine.h"

using namespace platform;

namespace {

// Scans the whole buffer, so a stray write outside the displayed lines is caught too.
bool all_zero(const Machine& m) {
    const auto& mem = m.cga_memory();
    return std::all_of(mem.begin(), mem.end(), [](uint8_t b) { return b == 0; });
}

// One pixel and the single memory byte expected to change. For x 10, y 3 in 640 mode the offset is
// 8192 + 80 + 1 and the bit is 0x80 >> 2 = 0x20.
struct LayoutCase {
    VideoMode mode;
    int x, y, colour;
    size_t offset;
    uint8_t byte;
};

TEST(GraphicsPoints, PixelLayoutInBothModes) {
    const LayoutCase cases[] = {
        {VideoMode::cga320, 0, 0, 3, 0, 0xC0},  // leftmost pixel in the two highest bits
        {VideoMode::cga320, 1, 0, 1, 0, 0x10},
        {VideoMode::cga320, 3, 0, 2, 0, 0x02},
        {VideoMode::cga320, 4, 0, 1, 1, 0x40},
        {VideoMode::cga320, 0, 1, 2, 8192, 0x80},  // odd lines in the second bank
        {VideoMode::cga320, 319, 199, 3, 8192 + 99 * 80 + 79, 0x03},
        {VideoMode::cga320, 8, 2, 1, 80 + 2, 0x40},
        {VideoMode::cga640, 0, 0, 1, 0, 0x80},  // MSB leftmost
        {VideoMode::cga640, 7, 0, 1, 0, 0x01},
        {VideoMode::cga640, 8, 0, 1, 1, 0x80},
        {VideoMode::cga640, 639, 199, 1, 8192 + 99 * 80 + 79, 0x01},
        {VideoMode::cga640, 10, 3, 1, 8192 + 80 + 1, 0x20},
    };
    for (const auto& c : cases) {
        Machine m;
        Graphics g(m);
        ASSERT_EQ(g.screen(c.mode), GfxError::ok);
        EXPECT_EQ(g.pset(c.x, c.y, c.colour), GfxError::ok);
        EXPECT_EQ(m.cga_memory()[c.offset], c.byte) << c.x << "," << c.y;
        EXPECT_EQ(g.point(c.x, c.y), c.colour);
        // Nothing else changed.
        m.cga_memory()[c.offset] = 0;
        EXPECT_TRUE(all_zero(m)) << c.x << "," << c.y;
    }
}

TEST(GraphicsPoints, PixelsSharingAByteKeepEachOther) {
    Machine m;
    Graphics g(m);
    g.screen(VideoMode::cga320);
    for (int x = 0; x < 4; ++x) g.pset(x, 0, x);
    // The pixels 0, 1, 2, 3 pack as 00 01 10 11; clearing the second then gives 00 00 10 11, or
    // 0x0B.
    EXPECT_EQ(m.cga_memory()[0], 0x1B);
    g.pset(1, 0, 0);
    EXPECT_EQ(m.cga_memory()[0], 0x0B);
}

TEST(GraphicsPoints, OffScreenPointsAreClipped) {
    for (VideoMode mode : {VideoMode::cga320, VideoMode::cga640}) {
        Machine m;
        Graphics g(m);
        g.screen(mode);
        const int w = g.width();
        // Without a check on x, a pixel at x = w would land in the first byte of the next line of
        // the same bank. The last two points reach the limits of a signed 16-bit coordinate.
        const GfxPoint off[] = {{-1, 0},  {0, -1},         {w, 0},      {0, 200},
                                {w, 199}, {-32768, 32767}, {32767, 100}};
        for (auto p : off) {
            // Clipping is not an error: nothing is drawn, yet the current point still moves there.
            EXPECT_EQ(g.pset(p.x, p.y, 3), GfxError::ok);
            EXPECT_EQ(g.current(), p);
            EXPECT_EQ(g.point(p.x, p.y), -1);
        }
        EXPECT_TRUE(all_zero(m));
        // Beyond 32767, so this is an overflow rather than a clipped point.
        EXPECT_EQ(g.pset(40000, 0), GfxError::overflow);
    }
}

TEST(GraphicsPoints, ColoursAreTheModesAndForegroundByDefault) {
    Machine m;
    Graphics g(m);
    g.screen(VideoMode::cga320);
    g.pset(0, 0);
    EXPECT_EQ(g.point(0, 0), 3);
    g.pset(1, 0, 6);  // 6 modulo four colours
    EXPECT_EQ(g.point(1, 0), 2);
    // Reduction applies only within the accepted range; 256 is refused instead of wrapping to 0.
    EXPECT_EQ(g.pset(2, 0, 256), GfxError::illegal_function_call);
    EXPECT_EQ(g.pset(2, 0, -2), GfxError::illegal_function_call);
    g.screen(VideoMode::cga640);
    g.pset(0, 0);
    EXPECT_EQ(g.point(0, 0), 1);
    g.pset(1, 0, 2);
    // 2 modulo two colours is 0, so this draws background.
    EXPECT_EQ(g.point(1, 0), 0);
}

TEST(GraphicsPoints, ScreenCentresTheCurrentPointAndTextModesRefuse) {
    Machine m;
    Graphics g(m);
    EXPECT_FALSE(g.active());
    EXPECT_EQ(g.pset(0, 0), GfxError::illegal_function_call);
    EXPECT_EQ(g.point(0, 0), -1);
    EXPECT_EQ(g.screen(VideoMode::text80), GfxError::illegal_function_call);
    EXPECT_EQ(g.screen(VideoMode::cga320), GfxError::ok);
    EXPECT_EQ(g.current(), (GfxPoint{160, 100}));
    // Equals 4/3 times rows over columns: 4/3 * 200/320 here and 4/3 * 200/640 below.
    EXPECT_DOUBLE_EQ(g.default_aspect(), 5.0 / 6.0);
    EXPECT_EQ(g.screen(VideoMode::cga640), GfxError::ok);
    EXPECT_EQ(g.current(), (GfxPoint{320, 100}));
    EXPECT_DOUBLE_EQ(g.default_aspect(), 5.0 / 12.0);
}

TEST(GraphicsPoints, ColourSetsBackgroundAndPalette) {
    Machine m;
    Graphics g(m);
    g.screen(VideoMode::cga320);
    EXPECT_EQ(g.colour(9, 0), GfxError::ok);
    EXPECT_EQ(m.colour_select(), 0x09);
    EXPECT_EQ(g.colour(0, 1), GfxError::ok);
    // Palette 1 sets bit 5, and background 0 replaces the earlier 9.
    EXPECT_EQ(m.colour_select(), 0x20);
    EXPECT_EQ(g.colour(16, 0), GfxError::illegal_function_call);
    g.screen(VideoMode::cga640);
    EXPECT_EQ(g.colour(14, 1), GfxError::ok);
    // In 640 mode the palette argument leaves bit 5 clear, so the register holds just the colour.
    EXPECT_EQ(m.colour_select(), 14);
}

}  // namespace
