#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <utility>
#include <vector>

#include "platform/graphics/graphics.h"
#include "platform/machine/machine.h"

using namespace platform;

namespace {

int count_set(const Graphics& g) {
    int n = 0;
    for (int y = 0; y < g.height(); ++y)
        for (int x = 0; x < g.width(); ++x) n += g.point(x, y) != 0;
    return n;
}

struct LineCase {
    int x1, y1, x2, y2;
};

TEST(GraphicsLines, BothEndPointsAndOnePixelPerStep) {
    const LineCase cases[] = {
        {10, 10, 10, 10}, {0, 0, 319, 199}, {319, 199, 0, 0},  {5, 50, 60, 50},
        {60, 5, 60, 90},  {10, 80, 40, 20}, {100, 0, 97, 199}, {20, 20, 25, 30},
    };
    for (const auto& c : cases) {
        Machine m;
        Graphics g(m);
        g.screen(VideoMode::cga320);
        EXPECT_EQ(g.line(c.x1, c.y1, c.x2, c.y2, 2), GfxError::ok);
        EXPECT_EQ(g.point(c.x1, c.y1), 2);
        EXPECT_EQ(g.point(c.x2, c.y2), 2);
        EXPECT_EQ(count_set(g), std::max(std::abs(c.x2 - c.x1), std::abs(c.y2 - c.y1)) + 1);
        EXPECT_EQ(g.current(), (GfxPoint{c.x2, c.y2}));
    }
}

TEST(GraphicsLines, LineLeavingTheScreenIsClipped) {
    Machine m;
    Graphics g(m);
    g.screen(VideoMode::cga640);
    EXPECT_EQ(g.line(-100, 50, 1000, 50, 1), GfxError::ok);
    EXPECT_EQ(count_set(g), 640);
    EXPECT_EQ(g.line(-5, -5, -5, 300, 1), GfxError::ok);  // wholly off: nothing
    EXPECT_EQ(count_set(g), 640);
    EXPECT_EQ(g.current(), (GfxPoint{-5, 300}));
    EXPECT_EQ(g.line(0, 0, 70000, 0), GfxError::overflow);
}

TEST(GraphicsLines, LineToStartsAtTheCurrentPoint) {
    Machine m;
    Graphics g(m);
    g.screen(VideoMode::cga320);
    g.move_to(10, 10);
    g.line_to(20, 10, 1);
    g.line_to(20, 15, 2);
    EXPECT_EQ(g.point(10, 10), 1);
    EXPECT_EQ(g.point(20, 10), 2);  // the second line drew over the corner
    EXPECT_EQ(g.point(20, 15), 2);
    EXPECT_EQ(count_set(g), 11 + 5);
}

TEST(GraphicsLines, BoxOutlineAndFilled) {
    Machine m;
    Graphics g(m);
    g.screen(VideoMode::cga320);
    EXPECT_EQ(g.box(30, 20, 10, 10, 1), GfxError::ok);  // corners in any order
    EXPECT_EQ(count_set(g), 2 * 21 + 2 * 9);
    EXPECT_EQ(g.point(10, 10), 1);
    EXPECT_EQ(g.point(30, 20), 1);
    EXPECT_EQ(g.point(20, 15), 0);
    EXPECT_EQ(g.current(), (GfxPoint{10, 10}));
    g.box(100, 50, 120, 60, 3, true);
    EXPECT_EQ(count_set(g), 2 * 21 + 2 * 9 + 21 * 11);
    EXPECT_EQ(g.point(110, 55), 3);
    // A filled box over the edge fills only what is on the screen.
    g.box(310, 190, 400, 400, 2, true);
    EXPECT_EQ(g.point(319, 199), 2);
    EXPECT_EQ(count_set(g), 2 * 21 + 2 * 9 + 21 * 11 + 10 * 10);
}

// The card walks a line from its upper end down (from the second point
// when both lie on one row), the error starting at half the long axis, so
// a step exactly between two pixels stays on the first one's row or column.
TEST(GraphicsLines, TiesFallAsOnTheCard) {
    struct TieCase {
        LineCase line;
        std::vector<std::pair<int, int>> pixels;
    };
    const TieCase cases[] = {
        {{0, 0, 2, 1}, {{0, 0}, {1, 0}, {2, 1}}},
        {{2, 1, 0, 0}, {{0, 0}, {1, 0}, {2, 1}}},
        {{0, 0, 1, 2}, {{0, 0}, {0, 1}, {1, 2}}},
        {{1, 0, 0, 2}, {{1, 0}, {1, 1}, {0, 2}}},
        {{0, 0, 4, 2}, {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}}},
        {{4, 0, 0, 0}, {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}}},
    };
    for (const auto& c : cases) {
        Machine m;
        Graphics g(m);
        g.screen(VideoMode::cga320);
        const int ox = 50, oy = 60;
        g.line(ox + c.line.x1, oy + c.line.y1, ox + c.line.x2, oy + c.line.y2, 1);
        for (auto [x, y] : c.pixels) EXPECT_EQ(g.point(ox + x, oy + y), 1) << x << "," << y;
        EXPECT_EQ(count_set(g), int(c.pixels.size()));
    }
}

// Only the part of a long line that crosses the screen is walked, with
// the pixels the whole walk would set there.
TEST(GraphicsLines, FarEndsKeepTheLinesOwnPixels) {
    Machine m;
    Graphics g(m);
    g.screen(VideoMode::cga320);
    EXPECT_EQ(g.line(-30000, -30000, 32000, 32000, 2), GfxError::ok);
    for (int i = 0; i < 200; ++i) EXPECT_EQ(g.point(i, i), 2) << i;
    EXPECT_EQ(count_set(g), 200);

    // A slope of 1/3 from far off: the on-screen pixels are those of the
    // same line drawn between two points on its path.
    Machine m2;
    Graphics near(m2);
    near.screen(VideoMode::cga320);
    g.screen(VideoMode::cga320);
    g.line(-30000, -10000 + 100, 30000, 10000 + 100, 1);
    near.line(-3000, -1000 + 100, 3000, 1000 + 100, 1);
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 320; ++x) ASSERT_EQ(g.point(x, y), near.point(x, y)) << x << "," << y;
}

}  // namespace
