/*
 * Checks the list picker: how names are laid out in columns, how keys move the bar and the view,
 * and what a call hands back. PickBox::pick copies the arguments from a Call, feeds the keys while
 * PICKBOX runs and leaves selection, scan, key and the changed hot keys in the same Call. The
 * tests then read the screen for characters and attributes. The first item shown,
 * pickbox::first_shown, outlives a call, so tests must reset it where an earlier view would
 * disturb them.
 */
#include "components/pickbox.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "components/services.h"
#include "components/toolkit.h"
#include "platform/machine/machine.h"
#include "support/key_feeder.h"
#include "support/keys.h"
#include "support/test_machine.h"

using namespace components;
using platform::KeyEvent;
using platform::Machine;
using test_support::KeyFeeder;
using test_support::Typist;
using namespace test_support::keys;

namespace {

// The file picker's rectangle: rows 10-19, columns 13-67 (W = 51, R = 8).
constexpr int kBoxTop = 10, kBoxLeft = 13, kBoxBottom = 19, kBoxRight = 67;
constexpr int kItem = 7, kFrame = 110, kHot = 0x31, kBar = 0x70;

// Element 0 is an unused blank, so item i is element i, as PICKBOX counts.
std::vector<std::string> names(int n) {
    std::vector<std::string> v(size_t(n) + 1);
    char buf[16];
    for (int i = 1; i <= n; ++i) {
        std::snprintf(buf, sizeof buf, "ITEM%05d", i);  // 9 characters
        v[size_t(i)] = buf;
    }
    return v;
}

// The fields the picker writes are passed by reference. scan and key start at -1, a value no
// expected result has, so a call that fails to set them shows.
struct Call {
    int selection = 1;
    int scan = -1, key = -1;
    std::string hotKeys = std::string(1, '\x1b');
    int frameStyle = 2;
    int saveSegment = 0;
    bool ran_out = false;
};

class PickBox : public test_support::MachineTest {
protected:
    // The scroll position is shared by the whole program and would otherwise carry over from the
    // test before.
    void SetUp() override { pickbox::first_shown() = 0; }
    void pick(Call& c, const std::vector<std::string>& items, std::deque<KeyEvent> keys,
              std::vector<int> counts = {}, KeyFeeder::Hook hook = {},
              std::span<uint8_t> area = {}) {
        // Element 0 holds the number of items. The others give the position of each item's hot
        // character, with 0 for none.
        if (counts.empty()) {
            counts.assign(items.size(), 0);
            counts[0] = int(items.size()) - 1;
        }
        std::vector<int> spare(items.size(), 0);
        // The keys come from a feeder during the call because PICKBOX drops those already waiting
        // when it starts.
        KeyFeeder feeder(m, std::move(keys), std::move(hook));
        PICKBOX(c.saveSegment, 0xB800, 0, kBoxTop, kBoxLeft, kBoxBottom, kBoxRight, c.selection,
                kItem, c.frameStyle, kFrame, kHot, kBar, c.scan, c.key, c.hotKeys, counts, items,
                spare, area);
        c.ran_out = feeder.ran_out();
    }
};

}  // namespace

// The start columns show how spare width is shared out: for 100 names of 9 characters they are 9 +
// 1 apart, for 20 names 9 + 10, giving 15 and 34. Names wider than the box still get one column.
TEST_F(PickBox, LayoutOfColumnsAndGaps) {
    struct Case {
        int n, maxlen, top, left, bottom, right;
        int g, C, P;
        std::vector<int> columns;
    } cases[] = {
        {100, 9, kBoxTop, kBoxLeft, kBoxBottom, kBoxRight, 1, 5, 40, {15, 25, 35, 45, 55}},
        {10, 9, kBoxTop, kBoxLeft, kBoxBottom, kBoxRight, 30, 1, 8, {15}},
        {20, 9, kBoxTop, kBoxLeft, kBoxBottom, kBoxRight, 10, 2, 16, {15, 34}},
        {1, 3, 1, 1, 5, 20, 43, 1, 3, {3}},
        {5, 60, kBoxTop, kBoxLeft, kBoxBottom, kBoxRight, 20, 1, 8, {15}},  // wider than the box:
                                                                            // one column
    };
    for (const Case& c : cases) {
        pickbox::Layout l = pickbox::layout(c.n, c.maxlen, c.top, c.left, c.bottom, c.right);
        EXPECT_EQ(l.g, c.g) << c.n;
        EXPECT_EQ(l.C, c.C) << c.n;
        EXPECT_EQ(l.P, c.P) << c.n;
        for (size_t i = 0; i < c.columns.size(); ++i)
            EXPECT_EQ(l.colpos(int(i) + 1), c.columns[i]) << c.n;
    }
}

// Names run down a column of 8 rows before the next begins. Item 33 has 32 before it, four full
// columns, so it stands at row 11, column 15 + 4 * 10 = 55. Item 40 is the last that fits.
TEST_F(PickBox, HundredNamesFillFiveColumns) {
    Call c;
    pick(c, names(100), {kEnter});
    EXPECT_EQ(c.selection, 1);
    EXPECT_EQ(c.key, 13);
    EXPECT_EQ(c.scan, 0);
    struct Where {
        int item, row, column;
    } where[] = {{1, 11, 15},  {8, 18, 15},  {9, 11, 25}, {17, 11, 35},
                 {25, 11, 45}, {33, 11, 55}, {40, 18, 55}};
    for (auto w : where) {
        char buf[16];
        std::snprintf(buf, sizeof buf, "ITEM%05d", w.item);
        EXPECT_EQ(Text(w.row, w.column, 9), buf) << w.item;
    }
    // The frame, and the bar left on item 1 without a save area.
    EXPECT_EQ(Text(kBoxTop, kBoxLeft, 1), "\xC9");
    EXPECT_EQ(Attr(kBoxTop, kBoxLeft), kFrame);
    for (int col = 15; col < 24; ++col) EXPECT_EQ(Attr(11, col), kBar) << col;
    EXPECT_EQ(Attr(11, 24), kItem);
    EXPECT_EQ(Attr(12, 15), kItem);
}

// Ten names get a single column of 8 rows. Eight Downs lead from item 1 to item 9, which is out of
// view, so the list moves on by a whole column: items 9 and 10 are shown and the six rows below
// are blanked.
TEST_F(PickBox, TenNamesScrollOneColumn) {
    Call c;
    std::deque<KeyEvent> keys(8, kDown);
    keys.push_back(kEnter);
    pick(c, names(10), keys);
    EXPECT_EQ(c.selection, 9);
    EXPECT_EQ(pickbox::first_shown(), 9);
    EXPECT_EQ(Text(11, 15, 9), "ITEM00009");
    EXPECT_EQ(Text(12, 15, 9), "ITEM00010");
    for (int row = 13; row <= 18; ++row) EXPECT_EQ(Text(row, 15, 9), std::string(9, ' ')) << row;
    EXPECT_EQ(Attr(11, 15), kBar);
}

// Left and Right move by 8 items, PgUp and PgDn by a screen of 40. A move that would pass an end
// stops there, as 3 + 8 stops at 5 in a list of five; it wraps round only when the bar is already
// on that end.
TEST_F(PickBox, KeysMoveTheSelection) {
    struct Case {
        const char* name;
        int n, start;
        std::deque<KeyEvent> keys;
        int selection;
    } cases[] = {
        {"down on the last goes to the first", 20, 20, {kDown}, 1},
        {"up on the first goes to the last", 20, 1, {kUp}, 20},
        {"right on the last goes to the first", 20, 20, {kRight}, 1},
        {"right moves one column", 20, 3, {kRight}, 11},
        {"right is clamped to the last", 5, 3, {kRight}, 5},
        {"left on the first goes to the last", 20, 1, {kLeft}, 20},
        {"left moves one column", 20, 12, {kLeft}, 4},
        {"left is clamped to the first", 20, 5, {kLeft}, 1},
        {"pgdn moves one screen", 100, 2, {kPgDn}, 42},
        {"pgdn on the last goes to the first", 100, 100, {kPgDn}, 1},
        {"pgup on the first goes to the last", 100, 1, {kPgUp}, 100},
        {"pgup is clamped", 100, 30, {kPgUp}, 1},
        {"home and end", 100, 50, {kHome, kEnd}, 100},
        {"other keys change nothing", 20, 7, {{'x', 45, 0}, kF1}, 7},
        {"esc is an ordinary key without hot keys", 20, 7, {kEsc}, 7},
        {"a selection below 1 starts on the first", 20, -3, {}, 1},
    };
    for (const Case& c : cases) {
        // SetUp runs once for the whole test, so each case has to reset the view itself.
        pickbox::first_shown() = 0;
        Call call;
        call.hotKeys = "";
        call.selection = c.start;
        std::deque<KeyEvent> keys = c.keys;
        keys.push_back(kEnter);
        pick(call, names(c.n), keys);
        EXPECT_EQ(call.selection, c.selection) << c.name;
        EXPECT_EQ(call.key, 13) << c.name;
        EXPECT_FALSE(call.ran_out) << c.name;
    }
}

// Item 42 is the second in the sixth column, and five columns fit, so the view starts at the
// second column, item 9. That puts item 42 at row 12 of the last column.
TEST_F(PickBox, PageDownScrollsByWholeColumnsAndTheViewIsKept) {
    Call c;
    c.selection = 2;
    pick(c, names(100), {kPgDn, kEnter});
    EXPECT_EQ(c.selection, 42);
    EXPECT_EQ(pickbox::first_shown(), 9);
    EXPECT_EQ(Text(11, 15, 9), "ITEM00009");  // the view moved on by one column
    EXPECT_EQ(Text(12, 55, 9), "ITEM00042");
    EXPECT_EQ(Text(18, 55, 9), "ITEM00048");
    for (int col = 55; col < 64; ++col) EXPECT_EQ(Attr(12, col), kBar);

    // The next call opens scrolled as it was left.
    Call again;
    again.selection = 20;
    pick(again, names(100), {kEnter});
    EXPECT_EQ(pickbox::first_shown(), 9);
    EXPECT_EQ(Text(11, 15, 9), "ITEM00009");
    EXPECT_EQ(Attr(14, 25), kBar);  // item 20: column 2, row 4

    // A selection before the view moves it back only as far as needed.
    Call back;
    back.selection = 5;
    pick(back, names(100), {kEnter});
    EXPECT_EQ(pickbox::first_shown(), 1);

    // A list that fits on one screen always starts at the first item.
    pickbox::first_shown() = 9;
    Call small;
    pick(small, names(30), {kEnter});
    EXPECT_EQ(pickbox::first_shown(), 1);
    EXPECT_EQ(Text(11, 15, 9), "ITEM00001");
}

// A hot key sets selection to its place in the string, whatever the bar was on: 'o' in "SORQ"
// gives 2. A zero byte and the scan code after it form one extended key and count as one place, so
// F1, scan code 59 or ';', is second in "A\0;". That string needs its explicit length because of
// the zero byte.
TEST_F(PickBox, HotKeysEndTheChoice) {
    struct Case {
        const char* name;
        std::string hotKeys;
        KeyEvent key;
        int selection, scan, code;
    } cases[] = {
        {"lower-case letter", "SORQ", {'o', 24, 0}, 2, 0, 79},
        {"hot-key letters are upper-cased", "sorq", {'Q', 16, 1}, 4, 0, 81},
        {"esc through the hot keys", "\x1b", kEsc, 1, 0, 27},
        {"an extended hot key", std::string("A\0;", 3), kF1, 2, 59, 0},
    };
    for (const Case& c : cases) {
        Call call;
        call.hotKeys = c.hotKeys;
        call.selection = 7;
        pick(call, names(20), {c.key});
        EXPECT_EQ(call.selection, c.selection) << c.name;
        EXPECT_EQ(call.scan, c.scan) << c.name;
        EXPECT_EQ(call.key, c.code) << c.name;
        EXPECT_FALSE(call.ran_out) << c.name;
    }
    Call call;
    call.hotKeys = "sorq";
    pick(call, names(20), {{'s', 31, 0}});
    EXPECT_EQ(call.hotKeys, "SORQ");
}

// Row 18 is the eighth line of the column and empty with three items, so a full redraw would blank
// the mark. The counts 1, 2 and 0 make S of Save and p of Open hot and leave Quit without a hot
// character. The bar covers the hot colour, which must come back once it has moved on.
TEST_F(PickBox, HotCharactersAndBarMovesOnlyTouchAttributes) {
    std::vector<std::string> items = {"", "Save", "Open", "Quit"};
    std::vector<int> counts = {3, 1, 2, 0};
    int marked = 0;
    // Between the two Down keys a mark is put on the screen inside the
    // list: moving the bar within the screen must not redraw over it.
    auto hook = [&](Machine& mm, int index) {
        if (index == 1) mm.poke(0xB800, cell_offset(0, 18, 15), '*');
        if (index == 2) marked = mm.peek(0xB800, cell_offset(0, 18, 15));
    };
    Call c;
    pick(c, items, {kDown, kDown, kEnter}, counts, hook);
    EXPECT_EQ(c.selection, 3);
    EXPECT_EQ(marked, '*');
    EXPECT_EQ(Text(18, 15, 1), "*");
    EXPECT_EQ(Attr(11, 15), kHot);  // S of Save, its hot character, after the bar left it
    EXPECT_EQ(Attr(11, 16), kItem);
    EXPECT_EQ(Attr(12, 16), kHot);  // p of Open
    EXPECT_EQ(Attr(12, 15), kItem);
    for (int col = 15; col < 19; ++col) EXPECT_EQ(Attr(13, col), kBar);
}

// If the two waiting Downs were kept, the selection would be 3.
TEST_F(PickBox, TypedAheadKeysAreDropped) {
    m.push_key(kDown);
    m.push_key(kDown);
    Call c;
    pick(c, names(20), {kEnter});
    EXPECT_EQ(c.selection, 1);
}

// Save segment -1 stores the covered cells in area, and another nonzero segment stores them in the
// machine's memory from offset 0. The 10 rows of 55 cells take 1100 bytes, row by row, so the last
// character is at offset 1098. The hook proves that the list was on the screen before it was put
// back.
TEST_F(PickBox, SaveAreaPutsTheScreenBack) {
    for (int row = 1; row <= 25; ++row) PRINTAT(std::string(80, char('A' + row)), 0, row, 1, 0x1F);
    const auto before = m.cga_memory();
    const size_t bytes = size_t(kBoxBottom - kBoxTop + 1) * size_t(kBoxRight - kBoxLeft + 1) * 2;

    std::vector<uint8_t> area(bytes, 0);
    Call c;
    c.saveSegment = -1;
    std::string during;
    pick(
        c, names(20), {kEnter}, {}, [&](Machine&, int) { during = Text(11, 15, 9); }, area);
    EXPECT_EQ(during, "ITEM00001");
    EXPECT_EQ(before, m.cga_memory());
    EXPECT_EQ(area[0], 'A' + kBoxTop);
    EXPECT_EQ(area[1], 0x1F);

    // A segment of the machine's memory serves as well.
    Call d;
    d.saveSegment = 0x5000;
    pick(d, names(20), {kDown, kEnter});
    EXPECT_EQ(before, m.cga_memory());
    EXPECT_EQ(m.peek(0x5000, uint16_t(bytes - 2)), 'A' + kBoxBottom);
}

// The caller's frame is single-lined, with corner 0xDA, so it cannot be mistaken for the picker's
// double one. The "xx" stands for old contents, which must be cleared from the ring.
TEST_F(PickBox, FrameStyleZeroKeepsTheCallersFrame) {
    DRAWBOX(0, 1, 0x0E, 0, kBoxTop, kBoxLeft, kBoxBottom, kBoxRight);
    PRINTAT("xx", 0, kBoxTop + 1, kBoxLeft + 1, 0x44);
    Call c;
    c.frameStyle = 0;
    pick(c, names(3), {kEnter});
    EXPECT_EQ(Text(kBoxTop, kBoxLeft, 1), "\xDA");
    EXPECT_EQ(Attr(kBoxTop, kBoxLeft), 0x0E);
    EXPECT_EQ(Text(kBoxTop + 1, kBoxLeft + 1, 1), " ");
    EXPECT_EQ(Attr(kBoxTop + 1, kBoxLeft + 1),
              kFrame);  // the ring inside it, blank in the frame colour
    EXPECT_EQ(Attr(kBoxTop + 2, kBoxLeft + 2), kItem);
}

// These calls return before the keyboard is cleared, so the waiting Down is still there
// afterwards, while scan and key are set to 0.
TEST_F(PickBox, EmptyListsAndFlatRectanglesReturnAtOnce) {
    const auto before = m.cga_memory();
    struct Case {
        const char* name;
        std::vector<std::string> items;
        std::vector<int> counts;
        int top, bottom;
    } cases[] = {
        {"no items", {""}, {0}, kBoxTop, kBoxBottom},
        {"empty count list", {"", "A"}, {}, kBoxTop, kBoxBottom},
        {"no row for items", {"", "A", "B"}, {2, 0, 0}, 10, 11},
        {"one row only", {"", "A", "B"}, {2, 0, 0}, 10, 10},
    };
    for (const Case& c : cases) {
        m.push_key(kDown);
        int selection = 1, scan = -1, key = -1;
        std::string hot = "Q";
        std::vector<int> spare(1, 0);
        // PICKBOX is called directly because pick would replace an empty count list with a filled
        // one.
        PICKBOX(0, 0xB800, 0, c.top, kBoxLeft, c.bottom, kBoxRight, selection, kItem, 2, kFrame,
                kHot, kBar, scan, key, hot, c.counts, c.items, spare);
        EXPECT_EQ(scan, 0) << c.name;
        EXPECT_EQ(key, 0) << c.name;
        EXPECT_EQ(selection, 1) << c.name;
        EXPECT_EQ(m.keys_waiting(), 1u) << c.name;
        EXPECT_EQ(before, m.cga_memory()) << c.name;
        // Removes the kept key, or the next case would count two.
        KBCLEAR();
    }
    // A count above the items held lists only those.
    Call c;
    pick(c, names(3), {kEnd, kEnter}, {50, 0, 0, 0});
    EXPECT_EQ(c.selection, 3);
}
