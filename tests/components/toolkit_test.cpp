/*
 * Checks the screen, copy, adapter, keyboard and timing routines by reading back the machine's
 * memory, outputs and clock. Tests of the Toolkit fixture use its ready-made machine, while the
 * adapter tests build one for each adapter and make it current with a MachineScope. The chosen
 * video segment and the retrace setting live in the global toolkit() state, which has to be reset
 * around tests that change it.
 */
#include "components/toolkit.h"

#include <gtest/gtest.h>

#include "platform/machine/machine.h"
#include "support/test_machine.h"

using namespace components;
using platform::Adapter;
using platform::Machine;
using platform::MachineScope;

namespace {

class Toolkit : public test_support::MachineTest {
protected:
    uint8_t ch(int row, int col) const { return test_support::Char(m, row, col); }
};

}  // namespace

// 85 characters from column 1 fill the 80 columns of row 3, and the last 5 go on at row 4. The
// blank at column 6 shows that nothing is written past the text.
TEST_F(Toolkit, PrintAtWritesCellsAndWrapsToTheNextRow) {
    PRINTAT(std::string(85, 'x'), 0, 3, 1, 0x1E);
    for (int c = 1; c <= 80; ++c) ASSERT_EQ(ch(3, c), 'x') << c;
    for (int c = 1; c <= 5; ++c) EXPECT_EQ(ch(4, c), 'x');
    EXPECT_EQ(ch(4, 6), ' ');
    EXPECT_EQ(Attr(4, 5), 0x1E);
    PRINTAT("\x01\x07", 0, 1, 1, 7);  // control codes are stored as they are
    EXPECT_EQ(ch(1, 1), 1);
    EXPECT_EQ(ch(1, 2), 7);
}

// Pages run from 0 to 3, so 4 and -1 are refused as a whole and are not wrapped onto another page.
// Empty text and a count of 0 write nothing either.
TEST_F(Toolkit, OutOfRangePageOrEmptyTextWritesNothing) {
    auto before = m.cga_memory();
    PRINTAT("abc", 4, 1, 1, 7);
    PRINTAT("abc", -1, 1, 1, 7);
    PRINTAT("", 0, 1, 1, 0x70);
    SETATTR(4, 1, 1, 0x70, 10);
    SETATTR(0, 1, 1, 0x70, 0);
    EXPECT_EQ(before, m.cga_memory());
}

TEST_F(Toolkit, FarRowsStayInsideVideoMemory) {
    // Row 300 lies past the 16 KiB: the write lands within it (mirrored), never outside.
    PRINTAT("z", 3, 300, 80, 7);
    // The text starts in the last cell of the last page, so nearly all of it runs past the end of
    // video memory. The test passes if the calls return; where the characters land is not checked.
    PRINTAT(std::string(200, 'q'), 3, 25, 80, 7);
    SUCCEED();
}

TEST_F(Toolkit, SetAttrChangesOnlyAttributes) {
    PRINTAT(std::string(80, 'a'), 0, 5, 1, 7);
    SETATTR(0, 5, 20, 0x70, 10);
    for (int c = 1; c <= 80; ++c) {
        EXPECT_EQ(ch(5, c), 'a');
        EXPECT_EQ(Attr(5, c), (c >= 20 && c <= 29) ? 0x70 : 7) << c;
    }
}

// The string's length on entry limits the copy, so the caller has to size it first: 20 characters
// asked for with room for 13 give 13. A shorter count leaves the tail as it was, and a bad page or
// a count of 0 changes nothing.
TEST_F(Toolkit, ScrReadCopiesAtMostTheStringLength) {
    PRINTAT("ABCDEFGHIJKLMNOPQRST", 0, 2, 1, 7);
    std::string s(13, '.');
    SCRREAD(s, 0, 2, 1, 20);
    EXPECT_EQ(s, "ABCDEFGHIJKLM");
    std::string t(13, '.');
    SCRREAD(t, 0, 2, 3, 5);
    EXPECT_EQ(t, "CDEFG........");
    std::string u(4, '.');
    SCRREAD(u, 5, 2, 1, 4);
    SCRREAD(u, 0, 2, 1, 0);
    EXPECT_EQ(u, "....");
}

struct BoxCase {
    const char* name;
    int style, top, left, bottom, right;
    std::vector<std::string> rows;  // from row `top`, columns from `left`; '.' untouched
};

// Rows rendered as characters: frame chars mapped to readable letters.
static std::string row_text(const Machine& m, int row, int left, int width) {
    std::string s;
    for (int c = left; c < left + width; ++c) {
        uint8_t b = m.cga_memory()[cell_offset(0, row, c)];
        switch (b) {
        case 218:
        case 201:
        case 213:
        case 214: s += 'A'; break;  // top-left
        case 191:
        case 187:
        case 184:
        case 183: s += 'B'; break;  // top-right
        case 192:
        case 200:
        case 212:
        case 211: s += 'C'; break;  // bottom-left
        case 217:
        case 188:
        case 190:
        case 189: s += 'D'; break;  // bottom-right
        case 196:
        case 205: s += '-'; break;
        case 179:
        case 186: s += '|'; break;
        case ' ': s += ' '; break;
        case 0: s += '.'; break;
        default: s += char(b); break;
        }
    }
    return s;
}

// Several pictures are wider or taller than their box, so that the dots prove nothing spilled
// over. With top equal to bottom only the upper edge is drawn.
TEST_F(Toolkit, DrawBoxShapes) {
    const BoxCase cases[] = {
        {"normal", 1, 2, 2, 5, 6, {"A---B", "|   |", "|   |", "C---D"}},
        {"reversed corners", 2, 5, 6, 2, 2, {"A---B", "|   |", "|   |", "C---D"}},
        {"one row", 3, 2, 2, 2, 6, {"A---B", "....."}},
        {"two rows", 4, 2, 2, 3, 6, {"A---B", "C---D", "....."}},
        {"two columns", 1, 2, 2, 5, 3, {"AB.", "||.", "||.", "CD."}},
        {"other style is a character", 42, 2, 2, 4, 5, {"****", "*  *", "****"}},
    };
    for (const auto& c : cases) {
        m.cga_memory().fill(0);
        DRAWBOX(0x07, c.style, 0x1F, 0, c.top, c.left, c.bottom, c.right);
        // The corners may be given in either order; the picture starts at the smaller row and
        // column.
        int top = std::min(c.top, c.bottom), left = std::min(c.left, c.right);
        for (size_t i = 0; i < c.rows.size(); ++i)
            EXPECT_EQ(row_text(m, top + int(i), left, int(c.rows[i].size())), c.rows[i])
                << c.name << " row " << i;
    }
}

// Style 32 draws the frame with blanks, so only the attributes tell it from the inside.
TEST_F(Toolkit, DrawBoxAttributesFrameAndFill) {
    DRAWBOX(0x70, 32, 0x1F, 0, 1, 1, 4, 5);
    EXPECT_EQ(ch(1, 1), ' ');
    EXPECT_EQ(Attr(1, 1), 0x1F);  // frame of blanks in the frame attribute
    EXPECT_EQ(Attr(1, 3), 0x1F);
    EXPECT_EQ(Attr(2, 1), 0x1F);
    EXPECT_EQ(Attr(2, 3), 0x70);  // interior in the fill attribute
    EXPECT_EQ(Attr(4, 5), 0x1F);
}

// Source and target overlap by 8 bytes, once in each direction. Copying bytes 0 to 9 upwards to 2
// from the front would read back what it had just written and repeat 1, 2 all along; copying
// downwards from the end would do the same.
TEST_F(Toolkit, MemCopyOverlapDoesNotSmear) {
    for (int i = 0; i < 12; ++i) m.cga_memory()[i] = uint8_t(i + 1);
    MEMCOPY(0xB800, 0, 10, 0xB800, 2);
    const uint8_t want[12] = {1, 2, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    for (int i = 0; i < 12; ++i) EXPECT_EQ(m.cga_memory()[i], want[i]) << i;
    for (int i = 0; i < 12; ++i) m.cga_memory()[i] = uint8_t(i + 1);
    MEMCOPY(0xB800, 2, 10, 0xB800, 0);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(m.cga_memory()[i], i + 3) << i;
}

TEST_F(Toolkit, MemCopyScreenToProgramBufferAndBack) {
    PRINTAT("Saved", 0, 1, 1, 0x1E);
    std::vector<uint8_t> buf(4000);
    // Segment -1 stands for the buffer passed last, as target here and as source in the copy back.
    MEMCOPY(0xB800, 0, 4000, -1, 0, buf);
    EXPECT_EQ(buf[0], 'S');
    EXPECT_EQ(buf[1], 0x1E);
    PRINTAT("xxxxx", 0, 1, 1, 7);
    MEMCOPY(-1, 0, 4000, 0xB800, 0, buf);
    EXPECT_EQ(ch(1, 1), 'S');
    // A count past the buffer neither reads nor writes outside it.
    MEMCOPY(0xB800, 0, 8000, -1, 3000, buf);
    MEMCOPY(0xB800, 0, 0, -1, 0, buf);
}

// Mono and Hercules both answer mode 7 and differ only in the flags. ega keeps its 1234, so for
// these adapters the call leaves that argument alone.
TEST(ToolkitAdapter, VidTypeAnswersFromTheAdapter) {
    struct {
        Adapter adapter;
        int flags, mode;
    } cases[] = {{Adapter::cga, 129, 3}, {Adapter::mono, 2, 7}, {Adapter::hercules, 66, 7}};
    for (auto c : cases) {
        Machine m(c.adapter);
        m.set_simulated(true);
        MachineScope scope(m);
        int mode = -1, cols = -1, rows = -1, ega = 1234, flags = -1;
        VIDTYPE(mode, cols, rows, ega, flags);
        EXPECT_EQ(flags, c.flags);
        EXPECT_EQ(mode, c.mode);
        EXPECT_EQ(cols, 80);
        EXPECT_EQ(rows, 25);
        EXPECT_EQ(ega, 1234);
        EXPECT_LT(m.now(), 1.0);  // the probes never sleep
    }
}

// The segment is picked at the first write, not by SETVSEG(-1), and picking it does not turn the
// waits back on. Naming a segment sets the wait too: on for 0xB800, off for 0xB000.
TEST(ToolkitAdapter, SegmentChosenFromEquipmentByte) {
    for (auto [adapter, seg, wait] :
         {std::tuple{Adapter::cga, 0xB800, false}, std::tuple{Adapter::mono, 0xB000, false}}) {
        Machine m(adapter);
        MachineScope scope(m);
        toolkit() = ToolkitState{};
        SETVSEG(-1);  // waits off, segment still to be chosen
        EXPECT_FALSE(toolkit().segmentChosen);
        PRINTAT("M", 0, 1, 1, 7);
        EXPECT_EQ(toolkit().ToolkitSegment, seg);
        EXPECT_EQ(toolkit().RetraceWait, wait);
        EXPECT_EQ(m.peek(uint16_t(seg), 0), 'M');
    }
    toolkit() = ToolkitState{};
    SETVSEG(0xB800);
    EXPECT_TRUE(toolkit().RetraceWait);
    SETVSEG(0xB000);
    EXPECT_FALSE(toolkit().RetraceWait);
    EXPECT_EQ(toolkit().ToolkitSegment, 0xB000);
    // Leaves the global state fresh for the tests that follow.
    toolkit() = ToolkitState{};
}

// The order of the calls matters, because KEYHELD changes what it reports: the first read gives 1
// for Caps Lock and the second 0. Only entries 4 to 7 are compared, since for a lock KEYSTATE
// tells whether it is on and KEYHELD whether its key is down.
TEST_F(Toolkit, KeyStateAndKeyHeldAgree) {
    m.set_lock(platform::kb1::caps, true);
    m.set_held_modifiers(platform::kb1::alt | platform::kb1::left_shift);
    int s[8], h[8];
    KEYSTATE(s[0], s[1], s[2], s[3], s[4], s[5], s[6], s[7]);
    KEYHELD(h[0], h[1], h[2], h[3], h[4], h[5], h[6], h[7]);
    EXPECT_EQ(s[1], 1);  // caps on
    EXPECT_EQ(h[1], 1);  // caps key counts as held until the status is read once
    for (int i = 4; i < 8; ++i) EXPECT_EQ(s[i], h[i]) << i;
    EXPECT_EQ(s[4], 1);
    EXPECT_EQ(s[6], 1);
    EXPECT_EQ(s[5], 0);
    KEYHELD(h[0], h[1], h[2], h[3], h[4], h[5], h[6], h[7]);
    EXPECT_EQ(h[1], 0);
}

// The PC timer ticks about 18.2 times a second, so 3 seconds are 54.6 ticks, cut to 54. One tick
// more is allowed.
TEST_F(Toolkit, WaitSecsCountsTicks) {
    struct {
        int secs;
        uint32_t ticks;
    } cases[] = {{0, 0}, {1, 18}, {3, 54}, {5, 91}, {10, 182}};
    for (auto c : cases) {
        uint32_t start = m.ticks();
        WAITSECS(c.secs);
        uint32_t elapsed = m.ticks() - start;
        EXPECT_GE(elapsed, c.ticks) << c.secs;
        EXPECT_LE(elapsed, c.ticks + 1) << c.secs;
    }
}

// The BIOS tick count starts again from 0 at midnight, so waiting for start plus length as a plain
// number would never end. From one second before midnight, 3 seconds end about 2 seconds into the
// new day.
TEST_F(Toolkit, WaitSecsEndsAcrossMidnight) {
    m.set_time_of_day(86400.0 - 1.0);
    WAITSECS(3);
    EXPECT_LT(m.time_of_day(), 10.0);
}
