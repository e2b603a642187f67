// A drawing text is typed by the user: whatever it holds, it draws or
// reports its errors, and the pass ends.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "drawing/draw_object.h"
#include "drawing_test_support.h"

using namespace lanterna::drawing;
using drawtest::same_picture;
using drawtest::Screen;

namespace {

// Draws `text` and checks that every fault reached the trap.
DrawObjectResult draw_counted(platform::Graphics& g, const std::string& text) {
    // Counts both kinds of report together, since the result's fault count covers both.
    int reported = 0;
    const DrawErrorTrap trap{[&](const DrawFault&) { ++reported; },
                             [&](const DrawFault&) { ++reported; }};
    const DrawObjectResult r = DrawObject(g, text, trap);
    // Every test that draws through this helper also checks here that no fault was counted without
    // being reported, or reported without being counted.
    EXPECT_EQ(r.faults, reported);
    return r;
}

TEST(DrawRobust, ScrambledTextsDrawOrReport) {
    // Commands, numbers at and beyond the limits, separators, halves of statements and odd bytes.
    // The NUL is built with a length because a plain literal would end at it and add nothing.
    const std::vector<std::string> parts = {
        "U",
        "D",
        "L",
        "R",
        "E",
        "F",
        "G",
        "H",
        "M",
        "B",
        "N",
        "A",
        "TA",
        "T",
        "S",
        "C",
        "P",
        "X",
        ";",
        "=",
        "0",
        "7",
        "99",
        "32767",
        "99999999",
        "-",
        "+",
        ",",
        ".",
        "/",
        " ",
        "  ",
        "(",
        ")",
        "CIRCLE",
        "circle",
        "STEP",
        "1E999",
        "-6.3",
        "\x1A",
        std::string(1, '\0'),
        "\xFF",
        "\xB3",
    };
    // A fixed seed gives the same 1500 texts on each run, so a failure can be repeated.
    uint32_t seed = 12345;
    auto next = [&] {
        seed = seed * 1103515245u + 12345u;
        // Takes the upper bits, because the low bits of such a generator repeat after short
        // periods. The result lies in 0 to 32767.
        return (seed >> 16) & 0x7FFF;
    };
    for (int n = 0; n < 1500; ++n) {
        std::string text;
        // Between 0 and 59 parts, so empty texts occur as well.
        const uint32_t len = next() % 60;
        for (uint32_t i = 0; i < len; ++i) text += parts[next() % parts.size()];
        Screen s;
        draw_counted(s.g, text);
    }
}

TEST(DrawRobust, TenThousandCommands) {
    std::string text;
    // Each round is a small diamond that comes back to its start: 2500 rounds of 4 commands give
    // 10000.
    for (int i = 0; i < 2500; ++i) text += "E2F2G2H2";
    Screen got, want;
    ASSERT_TRUE(draw_counted(got.g, text).clean());
    want.g.line(160, 100, 162, 98);
    want.g.line(162, 98, 164, 100);
    want.g.line(164, 100, 162, 102);
    want.g.line(162, 102, 160, 100);
    EXPECT_TRUE(same_picture(got.g, want.g));
    // A drift of even one pixel a round would have moved the pen far away by now.
    EXPECT_EQ(got.g.current(), (platform::GfxPoint{160, 100}));
}

TEST(DrawRobust, FillInTheBorderColour) {
    struct Case {
        std::string text;
        bool whole_screen;  // painted all over in colour 3, or left blank
    };
    // On a blank screen the first P3,3 meets no border and fills everything; the second starts on
    // a pixel already in the border colour and paints nothing. With border 0 the blank starting
    // pixel is itself border, so P0,0 and P1,0 paint nothing either. None of this is a fault.
    const Case cases[] = {{"P3,3", true}, {"P3,3 P3,3", true}, {"P0,0", false}, {"P1,0", false}};
    for (const auto& c : cases) {
        Screen got, want;
        EXPECT_TRUE(draw_counted(got.g, c.text).clean()) << c.text;
        if (c.whole_screen) want.g.box(0, 0, 319, 199, 3, true);
        EXPECT_TRUE(same_picture(got.g, want.g)) << c.text;
    }
}

TEST(DrawRobust, LargeScaleAndLargeMoves) {
    struct Case {
        std::string text;
        bool clean;
    };
    // S255 multiplies by 255 / 4 = 63.75: U100 becomes 6375 pixels, which fits in 16 bits, while
    // R32767 becomes over two million. BM with plain coordinates is not scaled, so it may reach
    // both limits.
    const Case cases[] = {
        {"S255 U100 D100", true},  // 6375 pixels up, clipped, and back
        {"S255 R32767", false},    // beyond 16 bits: an overflow
        {"S255 TA45 U32767", false},
        {"S255 M+32767,-32768", false},
        {"BM32767,32767 BM-32768,-32768 BM160,100", true},
    };
    for (const auto& c : cases) {
        Screen got, want;
        EXPECT_EQ(draw_counted(got.g, c.text).clean(), c.clean) << c.text;
        // Of these cases this one alone leaves pixels, clipped at the top row; the others must
        // leave the screen blank, including those that overflow.
        if (c.text == "S255 U100 D100") want.g.line(160, 100, 160, 0);
        EXPECT_TRUE(same_picture(got.g, want.g)) << c.text;
    }
}

TEST(DrawRobust, CircleOfRadiusThirtyThousand) {
    Screen got, want;
    // Centred far to the right, its left edge crosses the screen.
    ASSERT_TRUE(draw_counted(got.g, "CIRCLE (30100,100),30000,,,,1/1 ").clean());
    want.g.circle(30100, 100, 30000, 3, {}, {}, 1.0);
    EXPECT_TRUE(same_picture(got.g, want.g));
    // The leftmost point is 30100 - 30000 = 100, on the centre's row.
    EXPECT_EQ(got.g.point(100, 100), 3);
    Screen far;
    EXPECT_TRUE(draw_counted(far.g, "CIRCLE (160,100),30000 ").clean());
    EXPECT_TRUE(same_picture(far.g, Screen().g));  // wholly off the screen
}

TEST(DrawRobust, LongTexts) {
    Screen s;
    const std::string digits(200000, '9');
    // A number of 200000 digits has to end in a reported fault, not wrap round to some small move.
    EXPECT_FALSE(draw_counted(s.g, "U" + digits).clean());
    EXPECT_TRUE(draw_counted(s.g, std::string(100000, ' ')).clean());
    // Many statements without a ")" after the first: the pass ends there.
    std::string circles;
    for (int i = 0; i < 10000; ++i) circles += "CIRCLE (1,1 ";
    EXPECT_TRUE(draw_counted(s.g, circles).malformed);
    // Many statements that draw.
    std::string dots;
    // Radius 0 makes each statement one pixel. The x values run through 0 to 299 over and over
    // along row 50, and the blank at the end lets the statement keep its radius.
    for (int i = 0; i < 10000; ++i) dots += "CIRCLE (" + std::to_string(i % 300) + ",50),0 ";
    Screen d;
    EXPECT_TRUE(draw_counted(d.g, dots).clean());
    EXPECT_EQ(d.g.point(299, 50), 2);
}

}  // namespace
