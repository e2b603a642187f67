/*
 * Captures screen rectangles into blocks of 16-bit words with get and draws them back with put,
 * checking the block format, the pixel actions and the refusals. A block starts with two header
 * words, the row width in bits and the height in rows. The pixels follow, with each row padded to
 * whole bytes and the bytes paired into words low byte first. Expected words are worked out by
 * hand, while drawn results are read back through point or compared as raw video memory. The
 * Screen fixture sets a graphics mode before a test draws.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/graphics/graphics.h"
#include "platform/machine/machine.h"

using namespace platform;

namespace {

using Words = std::vector<uint16_t>;

struct Screen {
    Machine m;
    // Built from m, so m has to stay declared above it: members are initialised in declaration
    // order.
    Graphics g{m};
    explicit Screen(VideoMode mode = VideoMode::cga320) { g.screen(mode); }
    void paint_rows(int x0, int y0, const std::vector<std::vector<int>>& rows) {
        for (size_t r = 0; r < rows.size(); ++r)
            for (size_t i = 0; i < rows[r].size(); ++i)
                g.pset(x0 + int(i), y0 + int(r), rows[r][i]);
    }
};

TEST(GraphicsImage, FiveByThreeBlockWords) {
    Screen s;
    s.paint_rows(21, 7, {{1, 2, 3, 0, 1}, {3, 3, 3, 3, 3}, {0, 0, 0, 0, 2}});
    Words b;
    ASSERT_EQ(s.g.get(21, 7, 25, 9, b), GfxError::ok);
    // Rows of two bytes: 6C 40 | FF C0 | 00 80, paired little-endian.
    EXPECT_EQ(b, (Words{10, 3, 0x406C, 0xC0FF, 0x8000}));
    EXPECT_EQ(s.g.block_words(5, 3), 5u);
}

TEST(GraphicsImage, OddLastBytePairsWithZero) {
    Screen s;
    s.paint_rows(0, 0, {{1, 1, 1, 1}, {2, 2, 2, 2}, {3, 0, 0, 3}});
    Words b;
    ASSERT_EQ(s.g.get(3, 2, 0, 0, b), GfxError::ok);  // corners in any order
    // Four pixels at two bits fill one byte a row, giving 55, AA and C3. Three bytes leave C3
    // alone in the last word, with zero as its high byte.
    EXPECT_EQ(b, (Words{8, 3, 0xAA55, 0x00C3}));
}

TEST(GraphicsImage, BlockIn640ModeIsOneBitAPixel) {
    Screen s(VideoMode::cga640);
    s.paint_rows(100, 50, {{1, 0, 1, 0, 1}, {0, 1, 0, 1, 0}, {1, 1, 1, 1, 1}});
    Words b;
    ASSERT_EQ(s.g.get(100, 50, 104, 52, b), GfxError::ok);
    // The width word is 5 rather than 10, and the rows pack from the high bit down to A8, 50 and
    // F8.
    EXPECT_EQ(b, (Words{5, 3, 0x50A8, 0x00F8}));
}

TEST(GraphicsImage, XorPutTwiceRestoresTheScreen) {
    for (VideoMode mode : {VideoMode::cga320, VideoMode::cga640}) {
        Screen s(mode);
        s.g.circle(40, 40, 15, 1);
        s.g.box(30, 30, 50, 45, 3, true);
        s.g.line(0, 100, 300, 150, 2);
        Words b;
        ASSERT_EQ(s.g.get(25, 25, 60, 55, b), GfxError::ok);
        // A copy, not a reference, so later drawing cannot change what the screen is compared
        // with.
        const auto before = s.m.cga_memory();
        // The target covers x 90-125 and y 110-140, which the line crosses in 320 mode, so XOR
        // meets non-zero pixels there. In 640 mode colour 2 reduces to 0 and the target starts
        // blank.
        ASSERT_EQ(s.g.put(90, 110, b), GfxError::ok);  // XOR is the default
        EXPECT_NE(s.m.cga_memory(), before);
        ASSERT_EQ(s.g.put(90, 110, b, PutAction::xor_), GfxError::ok);
        EXPECT_EQ(s.m.cga_memory(), before);
        // A PSET put reproduces the captured rectangle exactly.
        ASSERT_EQ(s.g.put(200, 10, b, PutAction::pset), GfxError::ok);
        Words again;
        ASSERT_EQ(s.g.get(200, 10, 235, 40, again), GfxError::ok);
        EXPECT_EQ(again, b);
    }
}

struct ActionCase {
    PutAction action;
    int screen, image, result;
};

TEST(GraphicsImage, PutActionsCombinePixels) {
    // PRESET stores the inverted image whatever the screen holds: 1 (01) becomes 2 (10), and 0
    // becomes 3.
    const ActionCase cases[] = {
        {PutAction::pset, 2, 1, 1},   {PutAction::preset, 2, 1, 2}, {PutAction::xor_, 3, 1, 2},
        {PutAction::or_, 2, 1, 3},    {PutAction::and_, 3, 2, 2},   {PutAction::and_, 1, 2, 0},
        {PutAction::preset, 0, 0, 3},
    };
    for (const auto& c : cases) {
        Screen s;
        s.g.pset(5, 5, c.screen);
        // A block one pixel wide (2 bits) and one row high. The shift by 6 puts the pixel in the
        // top two bits of the low byte, which comes first, so image 1 is 0x40.
        const Words image{2, 1, uint16_t(c.image << 6)};
        ASSERT_EQ(s.g.put(5, 5, image, c.action), GfxError::ok);
        EXPECT_EQ(s.g.point(5, 5), c.result) << int(c.action);
        EXPECT_EQ(s.g.point(6, 5), 0);  // bits after the row's last pixel are not drawn
    }
}

TEST(GraphicsImage, PutThatDoesNotFitIsIllegal) {
    Screen s;
    const Words b{10, 3, 0xFFFF, 0xFFFF, 0xFFFF};  // 5 x 3, colour 3
    struct Where {
        int x, y;
    };
    // For the right and bottom edges, 316 + 5 = 321 and 198 + 3 = 201 each pass the limit by one.
    for (Where w : {Where{-1, 0}, Where{0, -1}, Where{316, 0}, Where{0, 198}, Where{400, 400}})
        EXPECT_EQ(s.g.put(w.x, w.y, b), GfxError::illegal_function_call) << w.x << "," << w.y;
    EXPECT_EQ(s.g.put(315, 197, b), GfxError::ok);  // flush with the corner
    EXPECT_EQ(s.g.point(319, 199), 3);
    // A block too short for its header, or without one.
    EXPECT_EQ(s.g.put(0, 0, Words{10, 3, 0xFFFF}), GfxError::illegal_function_call);
    EXPECT_EQ(s.g.put(0, 0, Words{10}), GfxError::illegal_function_call);
    // Long enough for a header, but the width in it is zero.
    EXPECT_EQ(s.g.put(0, 0, Words{0, 3, 0}), GfxError::illegal_function_call);
}

TEST(GraphicsImage, GetOffTheScreenOrIntoASmallBlockIsIllegal) {
    Screen s;
    Words b{7};
    EXPECT_EQ(s.g.get(-1, 0, 10, 10, b), GfxError::illegal_function_call);
    EXPECT_EQ(s.g.get(0, 0, 320, 10, b), GfxError::illegal_function_call);
    EXPECT_EQ(s.g.get(0, 0, 10, 200, b), GfxError::illegal_function_call);
    EXPECT_EQ(b, Words{7});  // left as it was
    // The fixed-size form: the work image must hold the capture.
    std::vector<uint16_t> work(5, 0xEEEE);
    // Nine pixels take 18 bits, so three bytes a row; three rows make nine bytes, or five words,
    // plus the two header words.
    EXPECT_EQ(s.g.get(0, 0, 8, 2, std::span<uint16_t>(work)),
              GfxError::illegal_function_call);  // needs 7
    work.assign(7, 0xEEEE);
    EXPECT_EQ(s.g.get(0, 0, 4, 2, std::span<uint16_t>(work)), GfxError::ok);
    // The capture uses five words and leaves the spare two with their filler.
    EXPECT_EQ(work, (Words{10, 3, 0, 0, 0, 0xEEEE, 0xEEEE}));
}

TEST(GraphicsImage, BlockWordsForTheModes) {
    EXPECT_EQ(Graphics::block_words(5, 3, 2), 5u);
    EXPECT_EQ(Graphics::block_words(4, 3, 2), 4u);
    // 21 pixels take 42 bits, rounded up to 6 bytes; 66 bytes are 33 words, 35 with the header.
    EXPECT_EQ(Graphics::block_words(21, 11, 2), 2u + (6 * 11 + 1) / 2);
    EXPECT_EQ(Graphics::block_words(320, 200, 2), 2u + 8000);
    EXPECT_EQ(Graphics::block_words(9, 2, 1), 4u);
}

}  // namespace
