/*
 * Draws circles, ellipses and arcs through Graphics::circle and compares the pixels that end up
 * set. lit() reads the screen back as a set of offsets from the centre, and art() turns a text
 * picture into the same kind of set, so the two can be compared directly. The earlier tests check
 * properties such as symmetry, extent, direction and clipping, while the last one demands exact
 * pixels. Angles are in radians and run counterclockwise as seen, but screen y grows downwards, so
 * the top of a circle has a negative y offset.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/graphics/graphics.h"
#include "platform/machine/machine.h"

using namespace platform;

namespace {

constexpr double kPi = std::numbers::pi;

using Points = std::set<std::pair<int, int>>;

// The set pixels, relative to (cx, cy).
Points lit(const Graphics& g, int cx, int cy) {
    // Colour 0 counts as not set, so a figure drawn in colour 0 would not show up here. Parts
    // clipped at the edge are missing as well, since only points on the screen are read.
    Points p;
    for (int y = 0; y < g.height(); ++y)
        for (int x = 0; x < g.width(); ++x)
            if (g.point(x, y) != 0) p.insert({x - cx, y - cy});
    return p;
}

// The pixels an art picture sets ('3'), relative to the centre, which
// stands at column cx and row cy of the art.
Points art(const std::vector<std::string>& rows, int cx, int cy) {
    // Anything but '3' is blank. With the centre at column 3 and row 2, the first '3' of a top row
    // "..333.." becomes (-1, -2).
    Points p;
    for (int r = 0; r < int(rows.size()); ++r)
        for (int c = 0; c < int(rows[size_t(r)].size()); ++c)
            if (rows[size_t(r)][size_t(c)] == '3') p.insert({c - cx, r - cy});
    return p;
}

// A blank screen for one drawing. `g` is built on `m`, so `m` must be declared first.
struct Screen {
    Machine m;
    Graphics g{m};
    explicit Screen(VideoMode mode = VideoMode::cga320) { g.screen(mode); }
};

TEST(GraphicsCircle, RadiusZeroIsTheCentrePoint) {
    Screen s;
    EXPECT_EQ(s.g.circle(50, 60, 0, 1, {}, {}, 1.0), GfxError::ok);
    EXPECT_EQ(lit(s.g, 50, 60), (Points{{0, 0}}));
    EXPECT_EQ(s.g.current(), (GfxPoint{50, 60}));
}

TEST(GraphicsCircle, RadiusTenIsSymmetricAndRound) {
    Screen s;
    EXPECT_EQ(s.g.circle(100, 100, 10, 2, {}, {}, 1.0), GfxError::ok);
    Points p = lit(s.g, 100, 100);
    for (auto [x, y] : std::vector<std::pair<int, int>>{{10, 0}, {-10, 0}, {0, 10}, {0, -10}})
        EXPECT_TRUE(p.count({x, y})) << x << "," << y;
    // Mirroring in x, mirroring in y and swapping the two together tie all eight octants to each
    // other, so an error in one octant shows. The distance check then keeps the shape round: (7,
    // 7), at 9.90, is within the limit, and (8, 8), at 11.31, is not.
    for (auto [x, y] : p) {
        EXPECT_TRUE(p.count({-x, y}) && p.count({x, -y}) && p.count({y, x})) << x << "," << y;
        EXPECT_NEAR(std::hypot(x, y), 10.0, 0.75) << x << "," << y;
    }
    EXPECT_FALSE(p.count({11, 0}));
    EXPECT_EQ(s.g.point(100, 100), 0);  // the centre is not drawn
    EXPECT_EQ(s.g.current(), (GfxPoint{100, 100}));
}

// One circle and the radii it must reach along each axis. An empty aspect leaves the choice to the
// default of the video mode.
struct AspectCase {
    VideoMode mode;
    std::optional<double> aspect;
    int rx, ry;
};

TEST(GraphicsCircle, AspectPicksWhichRadiusRIs) {
    // Below 1 the given radius is the x radius and y is scaled down: 12 * 5/6 = 10, 24 * 5/12 =
    // 10, 12 * 0.5 = 6. Above 1 it is the y radius and x is divided: 12 / 2.0 = 6. At 1 both are
    // equal.
    const AspectCase cases[] = {
        {VideoMode::cga320, {}, 12, 10},  // default 5/6: r along x
        {VideoMode::cga640, {}, 24, 10},  // default 5/12
        {VideoMode::cga320, 0.5, 12, 6},  {VideoMode::cga320, 2.0, 6, 12},  // from 1 on: r along y
        {VideoMode::cga320, 1.0, 12, 12},
    };
    for (const auto& c : cases) {
        Screen s(c.mode);
        const int r = c.mode == VideoMode::cga640 && !c.aspect ? 24 : 12;
        ASSERT_EQ(s.g.circle(100, 100, r, 1, {}, {}, c.aspect), GfxError::ok);
        Points p = lit(s.g, 100, 100);
        int maxx = 0, maxy = 0;
        for (auto [x, y] : p) {
            maxx = std::max(maxx, std::abs(x));
            maxy = std::max(maxy, std::abs(y));
        }
        EXPECT_EQ(maxx, c.rx);
        EXPECT_EQ(maxy, c.ry);
        // The greatest extents alone could come from stray pixels off the axes, so the four end
        // points on the axes must be set as well.
        EXPECT_TRUE(p.count({c.rx, 0}) && p.count({-c.rx, 0}) && p.count({0, c.ry}) &&
                    p.count({0, -c.ry}));
    }
}

TEST(GraphicsCircle, ArcRunsCounterClockwiseFromStartToEnd) {
    Screen s;
    ASSERT_EQ(s.g.circle(100, 100, 10, 1, 0.0, kPi / 2, 1.0), GfxError::ok);
    Points p = lit(s.g, 100, 100);
    EXPECT_TRUE(p.count({10, 0}) && p.count({0, -10}));  // +x and up (screen y falls)
    // The quarter from 0 to pi/2 must stay to the right of and above the centre; an arc running
    // clockwise would fill the other three quarters.
    for (auto [x, y] : p) EXPECT_TRUE(x >= 0 && y <= 0) << x << "," << y;

    // From 3pi/2 round to pi/2 passes through angle 0: the right half.
    Screen t;
    ASSERT_EQ(t.g.circle(100, 100, 10, 1, 3 * kPi / 2, kPi / 2, 1.0), GfxError::ok);
    Points q = lit(t.g, 100, 100);
    EXPECT_TRUE(q.count({10, 0}) && q.count({0, 10}) && q.count({0, -10}));
    for (auto [x, y] : q) EXPECT_GE(x, 0) << x << "," << y;
}

TEST(GraphicsCircle, NegativeAngleDrawsItsRadiusLine) {
    Screen s;
    // The minus sign is only a flag: the arc starts at pi/2, the top, and a line joins that end to
    // the centre. The other end, given as positive, gets no line.
    ASSERT_EQ(s.g.circle(100, 100, 10, 1, -kPi / 2, kPi, 1.0), GfxError::ok);
    Points p = lit(s.g, 100, 100);
    for (int y = -10; y <= 0; ++y) EXPECT_TRUE(p.count({0, y})) << y;  // centre to the top
    EXPECT_FALSE(p.count({-5, 0}));                                    // no line to the pi end

    Screen t;
    ASSERT_EQ(t.g.circle(100, 100, 10, 1, kPi / 2, -kPi, 1.0), GfxError::ok);
    Points q = lit(t.g, 100, 100);
    for (int x = -10; x <= 0; ++x) EXPECT_TRUE(q.count({x, 0})) << x;  // centre to the left
    // Halfway up to the start at the top, where a radius line would pass if the positive angle had
    // one.
    EXPECT_FALSE(q.count({0, -5}));

    Screen u;  // both angles positive: no radius line, the centre stays blank
    ASSERT_EQ(u.g.circle(100, 100, 10, 1, kPi / 2, kPi, 1.0), GfxError::ok);
    EXPECT_EQ(u.g.point(100, 100), 0);
}

TEST(GraphicsCircle, BadArgumentsAreIllegalAndDrawNothing) {
    Screen s;
    struct Bad {
        int r;
        std::optional<double> start, end, aspect;
    };
    // Angles may reach 2 pi in size, about 6.283, so 7.0 and -6.3 are both too large. NaN, a
    // negative radius and an aspect of zero or less are refused too.
    const Bad cases[] = {
        {10, 7.0, {}, {}}, {10, {}, -6.3, {}}, {10, 0.0, NAN, {}},
        {-1, {}, {}, {}},  {10, {}, {}, 0.0},  {10, {}, {}, -1.0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(s.g.circle(100, 100, c.r, 1, c.start, c.end, c.aspect),
                  GfxError::illegal_function_call);
    // The cases share one screen, so a single look at the end catches a stray pixel from any of
    // them.
    EXPECT_TRUE(lit(s.g, 0, 0).empty());
    // The sign is allowed at the limit as well, where it asks for the radius line.
    EXPECT_EQ(s.g.circle(100, 100, 10, 1, 2 * kPi, -2 * kPi),
              GfxError::ok);  // the limits are allowed
}

TEST(GraphicsCircle, CircleOverTheEdgeIsClipped) {
    Screen s;
    // With the centre in the corner, three quarters of the circle fall off the screen. That is no
    // error: the rest is drawn, up to the ends that lie along the two edges.
    EXPECT_EQ(s.g.circle(0, 0, 20, 3, {}, {}, 1.0), GfxError::ok);
    Points p = lit(s.g, 0, 0);
    EXPECT_TRUE(p.count({20, 0}) && p.count({0, 20}));
    for (auto [x, y] : p) EXPECT_TRUE(x >= 0 && y >= 0);
    EXPECT_EQ(s.g.current(), (GfxPoint{0, 0}));
}

// The midpoint walks of the classic card: a true circle by octants at
// aspect 1, an ellipse by quadrants otherwise, radii rounded half to even
// (r = 3 at 5/6 has a y radius of 2), and arcs cut within the octant or
// quadrant where they start and end.
TEST(GraphicsCircle, PixelsOfTheClassicCard) {
    struct Case {
        int r;
        std::optional<double> start, end, aspect;
        // Arc pictures are cropped to what is drawn, so the centre cannot be taken from their
        // size. The last one has its centre in row 0, at the right end, because that arc lies
        // wholly to the left and below.
        int cx, cy;  // the centre within the art
        std::vector<std::string> art;
    };
    // At the default aspect, radius 13 has a y radius of 13 * 5/6 = 10.83, rounded to 11, hence 23
    // rows with the centre in row 11. In the last arc, the end at 4.0 radians lies at about (-3.3,
    // 3.8), drawn as (-3, 4), and the radius line runs from there to the centre.
    const Case cases[] = {
        {4,
         {},
         {},
         1.0,
         4,
         4,
         {"...333...", "..3...3..", ".3.....3.", "3.......3", "3.......3", "3.......3", ".3.....3.",
          "..3...3..", "...333..."}},
        {13, {}, {}, 1.0, 13, 13, {"..........3333333..........", "........33.......33........",
                                   "......33...........33......", ".....3...............3.....",
                                   "....3.................3....", "...3...................3...",
                                   "..3.....................3..", "..3.....................3..",
                                   ".3.......................3.", ".3.......................3.",
                                   "3.........................3", "3.........................3",
                                   "3.........................3", "3.........................3",
                                   "3.........................3", "3.........................3",
                                   "3.........................3", ".3.......................3.",
                                   ".3.......................3.", "..3.....................3..",
                                   "..3.....................3..", "...3...................3...",
                                   "....3.................3....", ".....3...............3.....",
                                   "......33...........33......", "........33.......33........",
                                   "..........3333333.........."}},
        {3, {}, {}, {}, 3, 2, {"..333..", "33...33", "3.....3", "33...33", "..333.."}},
        {13, {}, {}, {}, 13, 11, {"..........3333333..........", ".......333.......333.......",
                                  ".....33.............33.....", "....3.................3....",
                                  "...3...................3...", "..3.....................3..",
                                  ".3.......................3.", ".3.......................3.",
                                  ".3.......................3.", "3.........................3",
                                  "3.........................3", "3.........................3",
                                  "3.........................3", "3.........................3",
                                  ".3.......................3.", ".3.......................3.",
                                  ".3.......................3.", "..3.....................3..",
                                  "...3...................3...", "....3.................3....",
                                  ".....33.............33.....", ".......333.......333.......",
                                  "..........3333333.........."}},
        // Arcs whose negative end draws its radius line.
        {5, 1.5708, -2.5, {}, 4, 4, {"..333", ".3...", "33...", "..33.", "....3"}},
        {5, 3.14159, -4.0, 1.0, 5, 0, {"3....3", "3...3.", "3...3.", ".3.3..", "..3..."}},
    };
    for (const auto& c : cases) {
        // The cases share one centre, so each needs a new screen; pixels of an earlier figure
        // would otherwise be counted.
        Screen s;
        ASSERT_EQ(s.g.circle(100, 100, c.r, 3, c.start, c.end, c.aspect), GfxError::ok);
        // Comparing whole sets fails on an extra pixel as well as on a missing one.
        EXPECT_EQ(lit(s.g, 100, 100), art(c.art, c.cx, c.cy)) << "r " << c.r;
    }
}

}  // namespace
