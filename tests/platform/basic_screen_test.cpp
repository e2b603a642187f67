/*
 * Drives the text-screen routines and reads the result back from an emulated machine's video
 * memory, cursor and border. The routines take no machine argument; they work on the one a
 * MachineScope has put in place, so a scope must exist before the first call. Colours and cursor
 * shape persist from call to call, which is why the case tables build on earlier rows and must run
 * in order.
 */
#include "platform/basic/basic_screen.h"

#include <gtest/gtest.h>

#include "platform/machine/machine.h"

using namespace platform;

namespace {

class BasicScreen : public ::testing::Test {
protected:
    void SetUp() override { screen_color(7, 0, 0); }
    // A row takes 160 bytes, two per cell, with the character first and its attribute in the next
    // byte. Row 25, column 80 is at 24 * 160 + 79 * 2 = 3998.
    uint8_t ch(int row, int col) const {
        return m.peek(0xB800, uint16_t((row - 1) * 160 + (col - 1) * 2));
    }
    uint8_t at(int row, int col) const {
        return m.peek(0xB800, uint16_t((row - 1) * 160 + (col - 1) * 2 + 1));
    }
    Machine m;
    // Declared after m so that the machine is built first and outlives the scope.
    MachineScope scope{m};
};

}  // namespace

TEST_F(BasicScreen, ColourGivesTheAttributeAndBorder) {
    struct {
        int fg, bg, border;
        int attribute, borderAfter;
    } cases[] = {{7, 0, 0, 0x07, 0},  {15, 1, 8, 0x1F, 8},      {14, -1, -1, 0x1E, 8},
                 {-1, 7, 1, 0x7E, 1}, {16 + 4, 0, -1, 0x84, 1}, {3, 9, 0, 0x13, 0}};
    // An argument of -1 keeps the value from the case before: 14 over the kept background 1 gives
    // 0x1E. Adding 16 to the foreground sets the top bit, so 16 + 4 on 0 is 0x84. The background
    // keeps only three bits, so 9 counts as 1 and gives 0x13.
    for (auto c : cases) {
        screen_color(c.fg, c.bg, c.border);
        EXPECT_EQ(screen_attribute(), c.attribute);
        EXPECT_EQ(m.border(), c.borderAfter);
    }
}

TEST_F(BasicScreen, ClearFillsInTheCurrentColoursAndHomesTheCursor) {
    m.poke(0xB800, 0, 'X');
    m.set_cursor_pos(10, 10);
    screen_color(15, 1);
    screen_cls();
    EXPECT_EQ(ch(1, 1), ' ');
    EXPECT_EQ(at(1, 1), 0x1F);
    EXPECT_EQ(at(25, 80), 0x1F);
    EXPECT_EQ(m.cursor().row, 0);
    EXPECT_EQ(m.cursor().col, 0);
}

TEST_F(BasicScreen, LocateMovesAndShapesTheCursor) {
    struct {
        int row, col, visible, start, stop;
        int wantRow, wantCol;
        bool wantVisible;
        int wantStart, wantStop;
    } cases[] = {
        {16, 49, 1, 7, -1, 15, 48, true, 7, 7},    // a start alone sets both lines
        {-1, 18, -1, -1, -1, 15, 17, true, 7, 7},  // column only
        {-1, -1, 0, -1, -1, 15, 17, false, 7, 7},  // hidden, shape kept
        {-1, -1, 1, 6, 7, 15, 17, true, 6, 7},
        {30, 90, -1, -1, -1, 15, 17, true, 6, 7},  // outside the screen: unchanged
        {1, 1, -1, -1, 12, 0, 0, true, 6, 12},
    };
    // Each case starts from the cursor the previous one left. Arguments count from 1 and the
    // wanted positions from 0, so 16, 49 becomes 15, 48.
    for (auto c : cases) {
        screen_locate(c.row, c.col, c.visible, c.start, c.stop);
        EXPECT_EQ(m.cursor().row, c.wantRow);
        EXPECT_EQ(m.cursor().col, c.wantCol);
        EXPECT_EQ(m.cursor().visible, c.wantVisible);
        EXPECT_EQ(m.cursor().start & 0x1F, c.wantStart);
        EXPECT_EQ(m.cursor().stop, c.wantStop);
    }
}

TEST_F(BasicScreen, PrintWritesAtTheCursorWrapsAndScrolls) {
    screen_cls();
    screen_print("Hello");
    // "Hello" ends row 1 and this empty print ends row 2, so the x below goes to row 3.
    screen_print("");
    screen_color(15);
    screen_locate(-1, 18);
    screen_print("x", false);
    EXPECT_EQ(ch(1, 1), 'H');
    EXPECT_EQ(at(1, 1), 0x07);
    EXPECT_EQ(ch(3, 18), 'x');
    EXPECT_EQ(at(3, 18), 0x0F);
    EXPECT_EQ(m.cursor().row, 2);
    EXPECT_EQ(m.cursor().col, 18);
    // A full row moves on to the next; the last row scrolls the screen up.
    screen_locate(25, 1);
    screen_print(std::string(80, 'a'), false);
    EXPECT_EQ(ch(24, 1), 'a');
    EXPECT_EQ(ch(25, 1), ' ');
    EXPECT_EQ(m.cursor().row, 24);
    EXPECT_EQ(m.cursor().col, 0);
    EXPECT_EQ(ch(2, 18), 'x');  // everything moved up one row
}

// This test makes its own machine, because the fixture's has the default adapter with its text at
// B800.
TEST(BasicScreenMono, TheMonochromeScreenIsB000) {
    Machine m(Adapter::mono);
    MachineScope scope(m);
    screen_color(7, 0);
    screen_print("Mono");
    EXPECT_EQ(m.peek(0xB000, 0), 'M');
    EXPECT_EQ(m.peek(0xB000, 1), 0x07);
}
