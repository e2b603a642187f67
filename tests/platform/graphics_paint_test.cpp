/*
 * Flood-fills regions with paint, which takes a start point, a fill colour and a border colour,
 * and checks the outcome mainly by counting pixels of one colour over the whole screen. Such a
 * count catches both a leak past the border and a gap left inside it. The tests draw their borders
 * first, since the fill runs until it meets the border colour or the screen edge.
 */
#include <gtest/gtest.h>

#include "platform/graphics/graphics.h"
#include "platform/machine/machine.h"

using namespace platform;

namespace {

int count_colour(const Graphics& g, int c) {
    int n = 0;
    for (int y = 0; y < g.height(); ++y)
        for (int x = 0; x < g.width(); ++x) n += g.point(x, y) == c;
    return n;
}

struct Screen {
    Machine m;
    Graphics g{m};
    Screen() { g.screen(VideoMode::cga320); }
};

TEST(GraphicsPaint, FillsABoxInteriorUpToItsBorder) {
    Screen s;
    s.g.box(10, 10, 30, 20, 3);
    EXPECT_EQ(s.g.paint(20, 15, 1, 3), GfxError::ok);
    EXPECT_EQ(count_colour(s.g, 1), 19 * 9);
    EXPECT_EQ(s.g.point(9, 15), 0);  // outside untouched
    EXPECT_EQ(s.g.point(10, 15), 3);
    EXPECT_EQ(s.g.current(), (GfxPoint{20, 15}));
}

TEST(GraphicsPaint, OutsideFillDoesNotLeakIntoAClosedShape) {
    Screen s;
    s.g.circle(100, 100, 30, 2, {}, {}, 1.0);
    s.g.box(200, 50, 240, 90, 2);
    // Taken before painting, so an equal count afterwards shows that neither outline was
    // overwritten.
    const int border = count_colour(s.g, 2);
    EXPECT_EQ(s.g.paint(0, 0, 1, 2), GfxError::ok);
    EXPECT_EQ(s.g.point(100, 100), 0);
    EXPECT_EQ(s.g.point(220, 70), 0);
    EXPECT_EQ(s.g.point(319, 199), 1);
    EXPECT_EQ(count_colour(s.g, 2), border);
    // Then the inside of the circle, with the same border.
    EXPECT_EQ(s.g.paint(100, 100, 3, 2), GfxError::ok);
    // 25 rows above the centre, inside the outline because aspect 1.0 makes the radius 30 rows as
    // well.
    EXPECT_EQ(s.g.point(100, 75), 3);
    EXPECT_EQ(s.g.point(220, 70), 0);
    // A zero anywhere else would be a gap in one of the two fills.
    EXPECT_EQ(count_colour(s.g, 0), 39 * 39);  // only the box interior is left
}

TEST(GraphicsPaint, RegionHoldingThePaintColourStillEnds) {
    Screen s;
    s.g.box(10, 10, 50, 50, 3);
    s.g.box(20, 20, 30, 30, 1, true);  // islands of the paint colour inside
    s.g.pset(40, 40, 2);
    EXPECT_EQ(s.g.paint(15, 15, 1, 3), GfxError::ok);
    // Only colour 3 stops this fill, so the 11 x 11 island and the colour 2 pixel count as
    // interior.
    EXPECT_EQ(count_colour(s.g, 1), 39 * 39);  // islands painted over, colour 2 too
    EXPECT_EQ(s.g.point(5, 5), 0);
}

TEST(GraphicsPaint, BorderDefaultsToThePaintColour) {
    Screen s;
    s.g.box(10, 10, 20, 20, 2);
    EXPECT_EQ(s.g.paint(15, 15, 2), GfxError::ok);
    // The outline's 40 pixels and the 81 inside now share colour 2, making 121.
    EXPECT_EQ(count_colour(s.g, 2), 11 * 11);
}

TEST(GraphicsPaint, StartOnTheBorderOrOffTheScreen) {
    Screen s;
    s.g.box(10, 10, 20, 20, 3);
    EXPECT_EQ(s.g.paint(10, 15, 1, 3), GfxError::ok);
    EXPECT_EQ(count_colour(s.g, 1), 0);
    EXPECT_EQ(s.g.paint(-1, 15, 1, 3), GfxError::illegal_function_call);
    EXPECT_EQ(s.g.paint(15, 200, 1, 3), GfxError::illegal_function_call);
    // The start is valid here, so the border colour 300 alone causes the refusal.
    EXPECT_EQ(s.g.paint(15, 15, 1, 300), GfxError::illegal_function_call);
    EXPECT_EQ(count_colour(s.g, 1), 0);
}

TEST(GraphicsPaint, WholeScreenIn640Mode) {
    Machine m;
    Graphics g(m);
    g.screen(VideoMode::cga640);
    // With no border pixel on the blank screen, only the screen edges bound the fill.
    EXPECT_EQ(g.paint(0, 0, 1, 1), GfxError::ok);
    EXPECT_EQ(count_colour(g, 1), 640 * 200);
}

}  // namespace
