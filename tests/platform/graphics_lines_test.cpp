#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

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
        {10, 10, 10, 10}, {0, 0, 319, 199}, {319, 199, 0, 0}, {5, 50, 60, 50},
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

}  // namespace
