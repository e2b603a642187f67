/*
 * Tests a small drawing language in two stages: ParseDraw turns text into commands, and Draw
 * carries them out on a screen. Parse tests compare command lists and error offsets. Drawing tests
 * make the same picture a second time with plain line, box and paint calls and compare the two.
 * Scale, angle and colour live in a DrawPen that the caller passes in, while the current point
 * belongs to the graphics object.
 */
#include "drawing/draw_language.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "drawing_test_support.h"

using namespace lanterna::drawing;
using drawtest::same_picture;
using drawtest::Screen;
using platform::GfxPoint;

namespace {

using Cmd = std::tuple<DrawOp, int, int>;

// Reduces the commands to tuples, which gtest can compare in one step. A command with one number
// has 0 as its second.
std::vector<Cmd> ops(const ParsedDrawing& p) {
    std::vector<Cmd> out;
    for (const auto& c : p.commands) out.emplace_back(c.op, c.a, c.b);
    return out;
}

// Letters may be in either case and blanks are skipped, even within a number. A sign on the x of M
// makes the move relative: "M 7 , 8" goes to a point, "m -1 , 2" moves by an amount. B and N are
// commands of their own and not part of the move they precede.
TEST(DrawParse, CommandsWithTheirNumbers) {
    struct Case {
        std::string text;
        std::vector<Cmd> want;
    };
    const Case cases[] = {
        {"U20D3L4R5",
         {{DrawOp::up, 20, 0}, {DrawOp::down, 3, 0}, {DrawOp::left, 4, 0}, {DrawOp::right, 5, 0}}},
        {"e1 f 2 g3h4",
         {{DrawOp::up_right, 1, 0},
          {DrawOp::down_right, 2, 0},
          {DrawOp::down_left, 3, 0},
          {DrawOp::up_left, 4, 0}}},
        {"U R", {{DrawOp::up, 1, 0}, {DrawOp::right, 1, 0}}},  // n left out is 1
        {"U1 2 3", {{DrawOp::up, 123, 0}}},                    // blanks inside numbers too
        {"U-5 R+7", {{DrawOp::up, -5, 0}, {DrawOp::right, 7, 0}}},
        {"M10,20 M+3,-4 m -1 , 2 M 7 , 8",
         {{DrawOp::move_to, 10, 20},
          {DrawOp::move_by, 3, -4},
          {DrawOp::move_by, -1, 2},
          {DrawOp::move_to, 7, 8}}},
        {"BNU", {{DrawOp::blank, 0, 0}, {DrawOp::back, 0, 0}, {DrawOp::up, 1, 0}}},
        {"A3 ta-360 T A 45 S255 s1 C0 c3 P1,2 p 0 , 3",
         {{DrawOp::angle, 3, 0},
          {DrawOp::turn, -360, 0},
          {DrawOp::turn, 45, 0},
          {DrawOp::scale, 255, 0},
          {DrawOp::scale, 1, 0},
          {DrawOp::colour, 0, 0},
          {DrawOp::colour, 3, 0},
          {DrawOp::paint, 1, 2},
          {DrawOp::paint, 0, 3}}},
        {"A S C TA",
         {{DrawOp::angle, 1, 0},
          {DrawOp::scale, 1, 0},
          {DrawOp::colour, 1, 0},
          {DrawOp::turn, 1, 0}}},
        {"   ", {}},
        {"", {}},
    };
    for (const auto& c : cases) {
        const ParsedDrawing p = ParseDraw(c.text);
        EXPECT_EQ(p.error, DrawError::none) << c.text;
        EXPECT_EQ(ops(p), c.want) << c.text;
    }
}

// Offsets count from 0 with blanks included. A bad number is reported where it starts, sign
// included, so "TA361" gives 2 and "P1,4" gives 3. A missing comma is reported where it was
// expected, which can be the end of the text. Commands read before the error are kept.
TEST(DrawParse, ErrorsStopTheTextWhereTheyStand) {
    struct Case {
        std::string text;
        DrawError error;
        size_t offset;
        size_t before;  // commands read before the error
    };
    const Case cases[] = {
        {"X", DrawError::not_a_command, 0, 0},
        {"U10;R5", DrawError::not_a_command, 3, 1},
        {"R5 Q", DrawError::not_a_command, 3, 1},
        {"T5", DrawError::not_a_command, 0, 0},
        {"U10 (", DrawError::not_a_command, 4, 1},
        {"A4", DrawError::out_of_range, 1, 0},
        {"TA361", DrawError::out_of_range, 2, 0},
        {"TA-361", DrawError::out_of_range, 2, 0},
        {"S0", DrawError::out_of_range, 1, 0},
        {"S256", DrawError::out_of_range, 1, 0},
        {"C4", DrawError::out_of_range, 1, 0},
        {"C-1", DrawError::out_of_range, 1, 0},
        {"P4,1", DrawError::out_of_range, 1, 0},
        {"P1,4", DrawError::out_of_range, 3, 0},
        {"P1", DrawError::missing_comma, 2, 0},
        {"P,1", DrawError::missing_number, 1, 0},
        {"M10", DrawError::missing_comma, 3, 0},
        {"M,5", DrawError::missing_number, 1, 0},
        {"M5,", DrawError::missing_number, 3, 0},
        {"U-", DrawError::missing_number, 1, 0},
        {"U+R", DrawError::missing_number, 1, 0},
        {"U32768", DrawError::out_of_range, 1, 0},
        {"U99999999999999999999999", DrawError::out_of_range, 1, 0},
        {"M-32769,0", DrawError::out_of_range, 1, 0},
    };
    for (const auto& c : cases) {
        const ParsedDrawing p = ParseDraw(c.text);
        EXPECT_EQ(p.error, c.error) << c.text;
        EXPECT_EQ(p.error_offset, c.offset) << c.text;
        EXPECT_EQ(p.commands.size(), c.before) << c.text;
    }
    // The lowest number still allowed. The range is not symmetric: 32768 fails in the table above
    // while -32768 passes.
    EXPECT_EQ(ParseDraw("U-32768").error, DrawError::none);
}

// A drawing step as the test draws it by hand.
struct Line {
    int x1, y1, x2, y2, colour;
};

struct PictureCase {
    std::string text;
    std::vector<Line> lines;  // the expected picture
    GfxPoint end;             // the current point afterwards
};

// Both screens start alike and the pen is new, so a case begins at (160, 100) in colour 3,
// unscaled and unturned. The end point is checked on its own because a move under B or N changes
// it without showing in the picture.
void expect_picture(const PictureCase& c) {
    Screen got, want;
    DrawPen pen;
    const DrawOutcome out = Draw(got.g, c.text, pen);
    EXPECT_TRUE(out.ok()) << c.text << ": error " << int(out.error) << " at " << out.offset;
    for (const Line& l : c.lines) want.g.line(l.x1, l.y1, l.x2, l.y2, l.colour);
    EXPECT_TRUE(same_picture(got.g, want.g)) << c.text;
    EXPECT_EQ(got.g.current(), c.end) << c.text;
}

// B moves without drawing, and N draws and then returns to where the move began. Each holds for
// one move only, and both together leave no trace: after "BNM10,10" the R5 starts at the centre
// again. The current point is not clipped, so M-400,0 ends at 160 - 400 = -240.
TEST(DrawExecute, MovesFromTheCentre) {
    const PictureCase cases[] = {
        {"U20", {{160, 100, 160, 80, 3}}, {160, 80}},
        {"d10 r 1 5", {{160, 100, 160, 110, 3}, {160, 110, 175, 110, 3}}, {175, 110}},
        {"E5F5G5H5",
         {{160, 100, 165, 95, 3},
          {165, 95, 170, 100, 3},
          {170, 100, 165, 105, 3},
          {165, 105, 160, 100, 3}},
         {160, 100}},
        {"U", {{160, 100, 160, 99, 3}}, {160, 99}},
        {"U-5", {{160, 100, 160, 105, 3}}, {160, 105}},
        {"M10,20", {{160, 100, 10, 20, 3}}, {10, 20}},
        {"M+10,-20M-10,+5", {{160, 100, 170, 80, 3}, {170, 80, 160, 85, 3}}, {160, 85}},
        {"C1U10C0R5C2D3",
         {{160, 100, 160, 90, 1}, {160, 90, 165, 90, 0}, {165, 90, 165, 93, 2}},
         {165, 93}},
        {"BU10R5", {{160, 90, 165, 90, 3}}, {165, 90}},
        {"NU10R5", {{160, 100, 160, 90, 3}, {160, 100, 165, 100, 3}}, {165, 100}},
        {"BNM10,10R5", {{160, 100, 165, 100, 3}}, {165, 100}},
        {"B C1 U10", {}, {160, 90}},                           // the prefix waits for the next move
        {"M-400,0", {{160, 100, -240, 100, 3}}, {-240, 100}},  // clipped at the edge
    };
    for (const auto& c : cases) expect_picture(c);
}

// One unit is n / 4 pixels, cut towards zero; M to a point is not scaled.
TEST(DrawExecute, ScaleCutsTowardsZero) {
    const PictureCase cases[] = {
        {"S1U7", {{160, 100, 160, 99, 3}}, {160, 99}},
        {"S1U3", {{160, 100, 160, 100, 3}}, {160, 100}},  // a move of no pixel: the start point
        {"S6R3", {{160, 100, 164, 100, 3}}, {164, 100}},
        {"S6L3", {{160, 100, 156, 100, 3}}, {156, 100}},
        {"S8M+3,4", {{160, 100, 166, 108, 3}}, {166, 108}},
        {"S8M10,10", {{160, 100, 10, 10, 3}}, {10, 10}},
        {"S255U1", {{160, 100, 160, 37, 3}}, {160, 37}},
    };
    for (const auto& c : cases) expect_picture(c);
}

// A and TA turn moves counter-clockwise on the screen, with no correction
// for the pixels' aspect; other angles than quarters round to the pixel.
TEST(DrawExecute, TurnsAreCounterClockwise) {
    // A counts quarter turns and TA degrees, and both set the same angle: in "TA45A0U5" the A0
    // replaces the 45. For TA30U20 the move is 20 * sin 30 = 10 to the left and 20 * cos 30 = 17.3
    // up, which rounds to (150, 83).
    const PictureCase cases[] = {
        {"A1U10", {{160, 100, 150, 100, 3}}, {150, 100}},
        {"A2U10", {{160, 100, 160, 110, 3}}, {160, 110}},
        {"A3U10", {{160, 100, 170, 100, 3}}, {170, 100}},
        {"TA90U10", {{160, 100, 150, 100, 3}}, {150, 100}},
        {"TA-90U10", {{160, 100, 170, 100, 3}}, {170, 100}},
        {"TA360U10", {{160, 100, 160, 90, 3}}, {160, 90}},
        {"TA30U20", {{160, 100, 150, 83, 3}}, {150, 83}},
        {"TA-45R10", {{160, 100, 167, 107, 3}}, {167, 107}},
        {"A1M+10,0", {{160, 100, 160, 90, 3}}, {160, 90}},
        {"A1M10,0", {{160, 100, 10, 0, 3}}, {10, 0}},  // a point is not turned
        {"TA45A0U5", {{160, 100, 160, 95, 3}}, {160, 95}},
    };
    for (const auto& c : cases) expect_picture(c);
}

// The text draws a box in colour 3, then moves 5 pixels inside it with the pen up, because
// painting starts at the current point and leaves it there. In "P2,1" the border colour is not
// that of the box, so the box does not hold the paint in.
TEST(DrawExecute, PaintFillsUpToTheBorder) {
    struct Case {
        std::string paint;
        int colour, border;
    };
    const Case cases[] = {{"P1,3", 1, 3}, {"P3,3", 3, 3}, {"P2,1", 2, 1}};
    for (const auto& c : cases) {
        Screen got, want;
        DrawPen pen;
        EXPECT_TRUE(Draw(got.g, "BM50,50R40D40L40U40BM+5,5" + c.paint, pen).ok()) << c.paint;
        want.g.box(50, 50, 90, 90, 3);
        want.g.paint(55, 55, c.colour, c.border);
        EXPECT_TRUE(same_picture(got.g, want.g)) << c.paint;
        EXPECT_EQ(got.g.current(), (GfxPoint{55, 55}));
    }
}

// Errors found while drawing are reported at the command's letter, not at its number. 165 + 32767
// is beyond the 16-bit range, and so is 32767 * 255 / 4. In the last case the move off the screen
// is accepted and only the paint fails there.
TEST(DrawExecute, StepsBeforeAnErrorAreDrawn) {
    struct Case {
        std::string text;
        DrawError error;
        size_t offset;
        std::vector<Line> lines;
    };
    const Case cases[] = {
        {"U10 X R5", DrawError::not_a_command, 4, {{160, 100, 160, 90, 3}}},
        {"R5 M+32767,0", DrawError::overflow, 3, {{160, 100, 165, 100, 3}}},
        {"S255 R32767", DrawError::overflow, 5, {}},
        {"BM400,300 P1,2", DrawError::graphics, 10, {}},
    };
    for (const auto& c : cases) {
        Screen got, want;
        DrawPen pen;
        const DrawOutcome out = Draw(got.g, c.text, pen);
        EXPECT_EQ(out.error, c.error) << c.text;
        EXPECT_EQ(out.offset, c.offset) << c.text;
        for (const Line& l : c.lines) want.g.line(l.x1, l.y1, l.x2, l.y2, l.colour);
        EXPECT_TRUE(same_picture(got.g, want.g)) << c.text;
    }
}

// The first text draws nothing but sets up the pen. In the second, U5 is scaled to 5 * 8 / 4 = 10
// pixels, turned to the left and drawn in colour 1.
TEST(DrawExecute, ThePenLastsFromOneTextToTheNext) {
    Screen got, want;
    DrawPen pen;
    ASSERT_TRUE(Draw(got.g, "S8 TA90 C1", pen).ok());
    EXPECT_EQ(pen.scale, 8);
    EXPECT_EQ(pen.angle, 90);
    EXPECT_EQ(pen.colour, 1);
    ASSERT_TRUE(Draw(got.g, "U5", pen).ok());
    want.g.line(160, 100, 150, 100, 1);
    EXPECT_TRUE(same_picture(got.g, want.g));
}

}  // namespace
