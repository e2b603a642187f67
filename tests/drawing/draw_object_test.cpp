/*
 * Checks the drawing of a text that mixes pen commands with CIRCLE statements, and the reading of
 * a single statement. The whole-text tests run DrawObject on one screen, draw the expected picture
 * with direct Graphics calls on another, and compare the two pixel for pixel. Fault reports are
 * caught by a trap and compared with the count in the result. The statement tests go lower:
 * ReadCircle is judged by the values it reads, DrawCircle by its error and by leaving the screen
 * blank.
 */
#include "drawing/draw_object.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "drawing_test_support.h"

using namespace lanterna::drawing;
using drawtest::same_picture;
using drawtest::Screen;
using platform::GfxError;
using platform::Graphics;

namespace {

// The aspect expected when a statement gives none, and also when it gives 0/0.
constexpr double kFiveSixths = 5.0 / 6.0;

// A trap that records what it is told.
struct Recorder {
    // Failed pieces and a malformed statement arrive through different callbacks, so they are kept
    // apart: drawing goes on after the first kind and ends at the second.
    std::vector<DrawFault> failed, malformed;
    DrawErrorTrap trap() {
        // Both callbacks hold the address of this Recorder, so it must outlive the trap and must
        // not be moved while the trap is in use.
        return {[this](const DrawFault& f) { failed.push_back(f); },
                [this](const DrawFault& f) { malformed.push_back(f); }};
    }
};

struct ObjectCase {
    std::string text;
    std::function<void(Graphics&)> want;  // draws the expected picture
    std::vector<std::string> failed;      // pieces reported as failed, in order
};

// Both screens start out the same, so whatever differs afterwards comes from the text or from
// want.
void expect_object(const ObjectCase& c) {
    Screen got, want;
    Recorder rec;
    const DrawObjectResult r = DrawObject(got.g, c.text, rec.trap());
    c.want(want.g);
    EXPECT_TRUE(same_picture(got.g, want.g)) << c.text;
    std::vector<std::string> pieces;
    for (const auto& f : rec.failed) pieces.push_back(f.piece);
    EXPECT_EQ(pieces, c.failed) << c.text;
    // Malformed statements count as faults too; the check below that there are none makes the
    // number of failed pieces the full count.
    EXPECT_EQ(r.faults, int(c.failed.size())) << c.text;
    EXPECT_TRUE(rec.malformed.empty()) << c.text;
}

TEST(DrawObject, CirclesAmongTheCommands) {
    const ObjectCase cases[] = {
        // The line up, the circle in colour 2, then the line to the right
        // from its centre, in the circle's colour.
        {"U20 CIRCLE (50,50),20 R20",
         [](Graphics& g) {
             // The pen starts at (160,100) in colour 3, so U20 ends at y = 100 - 20 = 80.
             g.line(160, 100, 160, 80, 3);
             g.circle(50, 50, 20, 2, {}, {}, kFiveSixths);
             g.line(50, 50, 70, 50, 2);
         },
         {}},
        // A blank after the centre's comma: radius 0, and the radius is
        // left to the commands, where it is no command.
        {"CIRCLE (50,50), 20 R5", [](Graphics& g) { g.pset(50, 50, 2); }, {"20 R5"}},
        {"CIRCLE (100,100),30,0 ",
         [](Graphics& g) { g.circle(100, 100, 30, 2, {}, {}, kFiveSixths); },
         {}},
        {"CIRCLE (100,100),30,,,,1/1 ",
         [](Graphics& g) { g.circle(100, 100, 30, 3, {}, {}, 1.0); },
         {}},
        {"circle (100,100),30,1,0,3.14159 u5",
         [](Graphics& g) {
             // The keyword is accepted in lower case, and the two numbers after the colour are the
             // ends of the arc in radians.
             g.circle(100, 100, 30, 1, 0.0, 3.14159, kFiveSixths);
             g.line(100, 100, 100, 95, 1);
         },
         {}},
        // The parameters run on to the first blank after ")".
        {"CIRCLE (100,100) ,30,1 U10",
         [](Graphics& g) {
             g.circle(100, 100, 30, 1, {}, {}, kFiveSixths);
             g.line(100, 100, 100, 90, 1);
         },
         {}},
        // At the very end with no blank after it, a statement keeps none.
        {"U5 CIRCLE (100,100),30",
         [](Graphics& g) {
             g.line(160, 100, 160, 95, 3);
             // A circle of radius 0 comes out as one pixel at its centre, here in the default
             // colour 2.
             g.pset(100, 100, 2);
         },
         {}},
        {"BM100,100 CIRCLE STEP (10,-10),5 R5",
         [](Graphics& g) {
             // STEP counts from the current point: BM100,100 and then (10,-10) give the centre
             // (110,90).
             g.circle(110, 90, 5, 2, {}, {}, kFiveSixths);
             g.line(110, 90, 115, 90, 2);
         },
         {}},
        // The pen's scale lasts across the statement.
        {"C1 S8 CIRCLE (50,50),5 U5",
         [](Graphics& g) {
             g.circle(50, 50, 5, 2, {}, {}, kFiveSixths);
             // Scale counts in quarters, so U5 under S8 goes 5 * 8 / 4 = 10 pixels, from y 50 to
             // 40. The colour is the circle's 2, no longer the 1 set by C1.
             g.line(50, 50, 50, 40, 2);
         },
         {}},
        // A failed piece is reported and drawing goes on with the next.
        {"U10 X CIRCLE (100,100),5 R5 CIRCLE (60,60),5,1,9,1 L5",
         [](Graphics& g) {
             // U10 is drawn although its piece is reported: the piece fails at X, after the
             // commands before it have taken effect.
             g.line(160, 100, 160, 90, 3);
             g.circle(100, 100, 5, 2, {}, {}, kFiveSixths);
             g.line(100, 100, 105, 100, 2);
             // The refused circle leaves the pen alone: L5 starts from (105,100), where R5 ended,
             // and keeps colour 2 rather than the statement's 1.
             g.line(105, 100, 100, 100, 2);
         },
         {"U10 X ", "CIRCLE (60,60),5,1,9,1"}},
    };
    for (const auto& c : cases) expect_object(c);
}

TEST(DrawObject, FourCommasAndOneToOneDrawATrueCircleInColourThree) {
    Screen s;
    ASSERT_TRUE(DrawObject(s.g, "CIRCLE (100,100),30,,,,1/1 ").clean());
    // Greatest distance from the centre seen along each axis. With the default aspect the height
    // would be 30 * 5/6 = 25, so equal values show that 1/1 was used.
    int maxx = 0, maxy = 0;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 320; ++x) {
            const int c = s.g.point(x, y);
            if (c == 0) continue;
            EXPECT_EQ(c, 3);
            maxx = std::max(maxx, std::abs(x - 100));
            maxy = std::max(maxy, std::abs(y - 100));
        }
    // A blank screen would leave both at 0, so this also proves that something was drawn.
    EXPECT_EQ(maxx, 30);
    EXPECT_EQ(maxy, 30);
}

TEST(DrawObject, CircleWithoutAParenthesisAfterItEndsThePass) {
    Screen got, want;
    Recorder rec;
    // U10 stands before the broken statement and is drawn; R20 and C1 stand after it and belong to
    // the reported piece, which runs to the end of the text.
    const DrawObjectResult r = DrawObject(got.g, "U10 CIRCLE (100,100 R20 C1", rec.trap());
    want.g.line(160, 100, 160, 90, 3);
    EXPECT_TRUE(same_picture(got.g, want.g));
    // An assertion rather than an expectation, because the checks below index the first entry.
    ASSERT_EQ(rec.malformed.size(), 1u);
    EXPECT_EQ(rec.malformed[0].error, DrawError::bad_circle);
    EXPECT_TRUE(rec.malformed[0].circle);
    EXPECT_EQ(rec.malformed[0].piece, "CIRCLE (100,100 R20 C1");
    EXPECT_TRUE(rec.failed.empty());
    EXPECT_TRUE(r.malformed);
    EXPECT_EQ(r.faults, 1);
    // Without a trap the pass ends all the same.
    Screen bare;
    EXPECT_TRUE(DrawObject(bare.g, "CIRCLE (1,1 U5").malformed);
}

TEST(CircleStatement, FiveFormsAndTheirDefaults) {
    struct Case {
        std::string text;
        CircleCall want;
    };
    // The letter follows from which parameters are present: a has centre and radius, b adds a
    // colour, c a colour and an arc, d an arc with the colour left empty, e neither colour nor arc
    // but an aspect. An absent, empty or zero colour gives 2 in a to c, while d and e use 3. In
    // the aspect a zero numerator counts as 5 and a zero or absent denominator as 6: 3/0 is 3/6 =
    // 0.5, and 7 is 7/6.
    const Case cases[] = {
        {"CIRCLE (10,20),30", {'a', false, 10, 20, 30, 2, {}, {}, kFiveSixths}},
        {"circle(10,20),30,1", {'b', false, 10, 20, 30, 1, {}, {}, kFiveSixths}},
        {"CIRCLE (10,20),30,0", {'b', false, 10, 20, 30, 2, {}, {}, kFiveSixths}},
        {"CIRCLE (10,20),30,", {'b', false, 10, 20, 30, 2, {}, {}, kFiveSixths}},
        {"CIRCLE (10,20),30,1,.5,3", {'c', false, 10, 20, 30, 1, 0.5, 3.0, kFiveSixths}},
        {"CIRCLE (10,20),30,0,-1,2,2/1", {'c', false, 10, 20, 30, 2, -1.0, 2.0, 2.0}},
        {"CIRCLE (10,20),30,,1,2", {'d', false, 10, 20, 30, 3, 1.0, 2.0, kFiveSixths}},
        {"CIRCLE (10,20),30,,1,2,1/2", {'d', false, 10, 20, 30, 3, 1.0, 2.0, 0.5}},
        {"CIRCLE (10,20),30,,,,1/1", {'e', false, 10, 20, 30, 3, {}, {}, 1.0}},
        {"CIRCLE (10,20),30,,,,0/0", {'e', false, 10, 20, 30, 3, {}, {}, kFiveSixths}},
        {"CIRCLE (10,20),30,,,,3/0", {'e', false, 10, 20, 30, 3, {}, {}, 0.5}},
        {"CIRCLE (10,20),30,,,,7", {'e', false, 10, 20, 30, 3, {}, {}, 7.0 / 6.0}},
        {"CIRCLE STEP (10,20),30", {'a', true, 10, 20, 30, 2, {}, {}, kFiveSixths}},
        // STEP takes the one character after it, here the "(".
        {"CIRCLE STEP(15,20),30", {'a', true, 5, 20, 30, 2, {}, {}, kFiveSixths}},
        // Whole numbers round to the nearest, halves to even.
        {"CIRCLE (10.6,20.5),2.5", {'a', false, 11, 20, 2, 2, {}, {}, kFiveSixths}},
        {"CIRCLE ( -5 , 7 ),4", {'a', false, -5, 7, 4, 2, {}, {}, kFiveSixths}},
        {"CIRCLE (1,2)", {'a', false, 1, 2, 0, 2, {}, {}, kFiveSixths}},
    };
    for (const auto& c : cases) {
        const CircleRead r = ReadCircle(c.text);
        EXPECT_EQ(r.error, DrawError::none) << c.text;
        const CircleCall& g = r.call;
        EXPECT_EQ(g.form, c.want.form) << c.text;
        EXPECT_EQ(g.step, c.want.step) << c.text;
        EXPECT_EQ(g.x, c.want.x) << c.text;
        EXPECT_EQ(g.y, c.want.y) << c.text;
        EXPECT_EQ(g.r, c.want.r) << c.text;
        EXPECT_EQ(g.colour, c.want.colour) << c.text;
        // The arc ends are optional values, so this compares presence as well as number: an absent
        // start is not equal to 0.
        EXPECT_EQ(g.start, c.want.start) << c.text;
        EXPECT_EQ(g.end, c.want.end) << c.text;
        EXPECT_DOUBLE_EQ(g.aspect, c.want.aspect) << c.text;
    }
}

TEST(CircleStatement, StatementsThatCannotBeDrawn) {
    struct Case {
        std::string text;
        DrawError error;
        // Stays ok unless the graphics layer itself refuses the call; errors found while reading
        // the statement leave it so.
        GfxError gfx = GfxError::ok;
    };
    // A missing part is bad_circle, a number too large for its type is overflow, and a negative
    // radius or a colour outside 0 to 255 is out_of_range. What passes these checks can still be
    // refused by Graphics, as with an arc starting at 7, beyond a full turn of about 6.28.
    const Case cases[] = {
        {"CIRCLE (10)", DrawError::bad_circle},
        {"CIRCLE (10 20)", DrawError::bad_circle},
        {"CIRCLE ,5)", DrawError::bad_circle},
        {"CIRCLE (10,20,30", DrawError::bad_circle},
        {"CIRCLE (10,20),30,1,2", DrawError::bad_circle},  // an arc without its end
        {"CIRCLE (10,20),30,,1", DrawError::bad_circle},
        {"CIRCLE (40000,20),5", DrawError::overflow},
        {"CIRCLE (10,20),99999", DrawError::overflow},
        {"CIRCLE (10,20),5,1,1E999,2", DrawError::overflow},
        {"CIRCLE (10,20),5,,,,1/99999", DrawError::overflow},
        {"CIRCLE (10,20),-5", DrawError::out_of_range},
        {"CIRCLE (10,20),5,256", DrawError::out_of_range},
        {"CIRCLE (10,20),5,-1", DrawError::out_of_range},
        {"CIRCLE (10,20),5,1,7,1", DrawError::graphics, GfxError::illegal_function_call},
        {"CIRCLE (10,20),5,,,,-1/1", DrawError::graphics, GfxError::illegal_function_call},
    };
    for (const auto& c : cases) {
        Screen s;
        DrawPen pen;
        const DrawOutcome out = DrawCircle(s.g, c.text, pen);
        EXPECT_EQ(out.error, c.error) << c.text;
        EXPECT_EQ(out.gfx, c.gfx) << c.text;
        EXPECT_EQ(drawtest::pixels(s.g), drawtest::pixels(Screen().g)) << c.text;  // nothing drawn
    }
    // STEP from a current point near the edge of the coordinates.
    Screen s;
    DrawPen pen;
    // 32767 is the largest 16-bit coordinate, so a step of 10 would give 32777.
    s.g.move_to(32767, 0);
    EXPECT_EQ(DrawCircle(s.g, "CIRCLE STEP (10,0),5", pen).error, DrawError::overflow);
}

}  // namespace
