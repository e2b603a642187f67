/*
 * Drives TAGBOX, a framed list in which Space tags items, with keys fed by the test, then checks
 * the screen cells, the flag list and the values handed back. A test fills a Call; the fixture's
 * tag() feeds the keys, makes the call and leaves the outputs in that same Call. Item and flag
 * lists count from 1, and slot 0 of the flags holds the item count. The first item shown is kept
 * in tagbox::first_shown() and outlasts a call, so it must be set back wherever a case depends on
 * where the list opens.
 */
#include "components/tagbox.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "components/pickbox.h"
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

// The intermission picker's rectangle: rows 10-19, columns 13-67 (W = 51, R = 8).
constexpr int kBoxTop = 10, kBoxLeft = 13, kBoxBottom = 19, kBoxRight = 67;
// These four attributes differ from one another, so colour alone tells the bar from a tag, a plain
// item and the frame. A changed value must keep that, or barred() would report the wrong item.
constexpr int kItem = 7, kFrame = 110, kTag = 111, kBar = 49;

// The width stays at 9 up to item 99999. run_attr(), barred() and the column step of 10 (9 plus
// one blank) all count on it.
std::string name(int i) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "ITEM%05d", i);  // 9 characters
    return buf;
}
// Slot 0 stays empty, so that v[i] is item i.
std::vector<std::string> names(int n) {
    std::vector<std::string> v(size_t(n) + 1);
    for (int i = 1; i <= n; ++i) v[size_t(i)] = name(i);
    return v;
}
// Slot 0 carries the count and slots 1 to n the flags, where 0 means untagged.
std::vector<int> untagged(int n) {
    std::vector<int> t(size_t(n) + 1, 0);
    t[0] = n;
    return t;
}

// The values one TAGBOX call takes and hands back. selection goes in as the item under the bar and
// comes out as the place of the pressed key in hotKeys, counted from 1: with Esc and Enter, Enter
// gives 2.
struct Call {
    int selection = 1;
    // Both start at -1, which no test expects, so a result of 0 proves that the call wrote it.
    int scan = -1, key = -1;
    std::string hotKeys = "\x1b\r";  // Esc, Enter
    int frameStyle = 2;
    // With 0 nothing is saved and the box stays on the screen, which barred() and the other screen
    // checks need after the call. -1 saves into the area given to tag(), another value into that
    // segment of the machine.
    int saveSegment = 0;
    // Set when the call wanted more keys than the test gave. Such a call still returns, so tests
    // check this flag to see that their own keys ended it.
    bool ran_out = false;
};

class TagBox : public test_support::MachineTest {
protected:
    void SetUp() override {
        // Both views are shared by all calls in the program. Without this reset a test would open
        // the list where an earlier one left it.
        tagbox::first_shown() = 0;
        pickbox::first_shown() = 0;
    }
    // Runs TAGBOX with the keys given. Should it still wait for a key when
    // they have run out, the first hot key is pressed, so a faulty test
    // fails instead of hanging.
    void tag(Call& c, const std::vector<std::string>& items, std::vector<int>& tags,
             std::deque<KeyEvent> keys, KeyFeeder::Hook hook = {}, std::span<uint8_t> area = {}) {
        // Counted before the deque is moved into the feeder, which may leave it empty.
        const int given = int(keys.size());
        // A copy, because TAGBOX turns c.hotKeys into upper case and the guard must not depend on
        // when that happens.
        const std::string hot = c.hotKeys;
        auto guard = [&, given, hot, hook](Machine& mm, int index) {
            // The test's hook runs before the early return below, so it gets every index, the
            // guard's own ones included.
            if (hook) hook(mm, index);
            if (index < given || hot.empty()) return;
            c.ran_out = true;
            const uint8_t ch = uint8_t(hot[0]);
            // A list that starts with a zero byte opens with an extended key, written as two
            // bytes: 0, then the scan code. "\0;" gives the event {0, 59, 0}, while "\x1b\r" gives
            // {27, 0, 0}.
            mm.push_key(ch == 0 && hot.size() > 1 ? KeyEvent{0, uint8_t(hot[1]), 0}
                                                  : KeyEvent{ch, 0, 0});
        };
        std::vector<int> spare(1, 0);
        {
            // The inner scope ends the feeder's life before KBCLEAR below runs.
            KeyFeeder feeder(m, std::move(keys), guard);
            TAGBOX(c.saveSegment, 0xB800, 0, kBoxTop, kBoxLeft, kBoxBottom, kBoxRight, c.selection,
                   kItem, c.frameStyle, kFrame, kTag, kBar, c.scan, c.key, c.hotKeys, tags, items,
                   spare, area);
        }
        KBCLEAR();  // the feeder's own Enter after a guard key
    }
    // The attribute every cell of the 9 characters at (row, column) has, or
    // -1 when they differ.
    int run_attr(int row, int column) const {
        // The first cell sets the value and the other eight must match it, so an item coloured
        // only in part gives -1 and can't pass for tagged, plain or barred.
        const int a = Attr(row, column);
        for (int i = 1; i < 9; ++i) {
            if (Attr(row, column + i) != a) return -1;
        }
        return a;
    }
    // The text under the bar, "" when no item of the box has it.
    std::string barred() const {
        // Tries the 8 rows and 5 columns of item places in the fixed rectangle, so it works only
        // for 9-character items. After a call with a save area the box is gone from the screen and
        // this finds nothing.
        for (int row = kBoxTop + 1; row < kBoxBottom; ++row) {
            for (int col = 15; col <= 55; col += 10) {
                if (run_attr(row, col) == kBar) return Text(row, col, 9);
            }
        }
        return "";
    }
};

}  // namespace

// The inner width is right - left - 3, here 67 - 13 - 3 = 51, and a column takes maxlen + 1 of it:
// 51 / 10 gives C = 5, and 5 columns of 8 rows give P = 40. An item of 50 characters just fits (51
// / 51 = 1), one of 51 does not. Column k starts at left + 2 + (k - 1) * (maxlen + 1), so the
// third column of the 4-character case starts at 3 + 2 * 5 = 13.
TEST_F(TagBox, ColumnsAreOneBlankApart) {
    struct Case {
        int n, maxlen, top, left, bottom, right;
        int C, P;
        std::vector<int> columns;
    } cases[] = {
        {100, 9, kBoxTop, kBoxLeft, kBoxBottom, kBoxRight, 5, 40, {15, 25, 35, 45, 55}},
        {10, 9, kBoxTop, kBoxLeft, kBoxBottom, kBoxRight, 5, 40, {15, 25, 35, 45, 55}},  // no gap
                                                                                         // search
        {20, 4, 1, 1, 5, 20, 3, 9, {3, 8, 13}},
        {3, 50, kBoxTop, kBoxLeft, kBoxBottom, kBoxRight, 1, 8, {15}},
        {3, 51, kBoxTop, kBoxLeft, kBoxBottom, kBoxRight, 0, 0, {}},  // no room for a column
        {3, 0, kBoxTop, kBoxLeft, kBoxBottom, kBoxRight, 51, 408, {15, 16}},
    };
    for (const Case& c : cases) {
        pickbox::Layout l = tagbox::layout(c.n, c.maxlen, c.top, c.left, c.bottom, c.right);
        EXPECT_EQ(l.C, c.C) << c.n << " " << c.maxlen;
        EXPECT_EQ(l.P, c.P) << c.n << " " << c.maxlen;
        for (size_t i = 0; i < c.columns.size(); ++i)
            EXPECT_EQ(l.colpos(int(i) + 1), c.columns[i]) << c.n;
    }
}

// Items run down a column before the next one starts. Item 17 has 16 before it: 16 / 8 = 2 full
// columns put it at column 35, and the remainder 0 at row 11.
TEST_F(TagBox, FirstDrawingShowsTheCallersTags) {
    struct Case {
        int n;
        std::vector<int> tagged;
        struct Where {
            int item, row, column;
        };
        std::vector<Where> where;
    } cases[] = {
        {100,
         {2, 17, 40},
         {{1, 11, 15}, {8, 18, 15}, {9, 11, 25}, {17, 11, 35}, {33, 11, 55}, {40, 18, 55}}},
        {10, {10}, {{1, 11, 15}, {8, 18, 15}, {9, 11, 25}, {10, 12, 25}}},
        {3, {}, {{1, 11, 15}, {3, 13, 15}}},
    };
    for (const Case& c : cases) {
        std::vector<int> tags = untagged(c.n);
        // -1 instead of 1 shows that any flag other than 0 counts as tagged, and the check further
        // down that drawing does not rewrite it as 1.
        for (int i : c.tagged) tags[size_t(i)] = -1;
        Call call;
        tag(call, names(c.n), tags, {kEsc});
        for (auto w : c.where) {
            EXPECT_EQ(Text(w.row, w.column, 9), name(w.item)) << c.n << " item " << w.item;
            bool is_tagged = std::find(c.tagged.begin(), c.tagged.end(), w.item) != c.tagged.end();
            // The bar starts on item 1 and its colour goes before that of the flag.
            const int want = w.item == 1 ? kBar : is_tagged ? kTag : kItem;
            EXPECT_EQ(run_attr(w.row, w.column), want) << c.n << " item " << w.item;
        }
        // Places after the last item are blank; tags are left as they were.
        if (c.n == 10) {
            // Row 13, column 25 is where item 11 would stand.
            EXPECT_EQ(Text(13, 25, 9), std::string(9, ' '));
        }
        for (int i : c.tagged) EXPECT_EQ(tags[size_t(i)], -1);
        // Having the bar on it does not tag an item.
        EXPECT_EQ(tags[1], 0);
        EXPECT_FALSE(call.ran_out);
    }
    // The frame, and the bar left on the screen without a save area.
    EXPECT_EQ(Text(kBoxTop, kBoxLeft, 1), "\xC9");
    EXPECT_EQ(Attr(kBoxTop, kBoxLeft), kFrame);
    EXPECT_EQ(barred(), name(1));
}

// Space flips the flag under the bar and then moves the bar down, wrapping from the last item to
// the first. That is why untagging item 4 again needs an Up between the two Spaces, and why the
// bar ends on 5.
TEST_F(TagBox, SpaceTagsAndUntags) {
    struct Case {
        const char* name;
        int n, start;
        std::vector<int> preset;
        std::deque<KeyEvent> keys;
        std::vector<int> tagged;  // flags not 0 afterwards
        int bar;
    } cases[] = {
        {"space tags and moves down", 10, 4, {}, {kSpace}, {4}, 5},
        {"space on the last goes to the first", 10, 10, {}, {kSpace}, {10}, 1},
        {"space twice untags", 10, 4, {}, {kSpace, kUp, kSpace}, {}, 5},
        {"space untags a caller's tag", 10, 6, {6}, {kSpace}, {}, 7},
        {"a run of spaces", 10, 1, {}, {kSpace, kSpace, kSpace, kDown, kSpace}, {1, 2, 3, 5}, 6},
        {"space across a scroll", 100, 40, {}, {kSpace, kSpace}, {40, 41}, 42},
    };
    for (const Case& c : cases) {
        tagbox::first_shown() = 0;
        std::vector<int> tags = untagged(c.n);
        for (int i : c.preset) tags[size_t(i)] = 1;
        Call call;
        call.selection = c.start;
        std::deque<KeyEvent> keys = c.keys;
        keys.push_back(kEnter);
        tag(call, names(c.n), tags, keys);
        std::vector<int> tagged;
        for (int i = 1; i <= c.n; ++i) {
            if (tags[size_t(i)] != 0) tagged.push_back(i);
            // Flags that Space has touched are exactly 0 or 1.
            EXPECT_TRUE(tags[size_t(i)] == 0 || tags[size_t(i)] == 1) << c.name;
        }
        EXPECT_EQ(tagged, c.tagged) << c.name;
        EXPECT_EQ(barred(), name(c.bar)) << c.name;
        EXPECT_EQ(call.selection, 2) << c.name;
        EXPECT_EQ(call.key, 13) << c.name;
        EXPECT_FALSE(call.ran_out) << c.name;
        // Every item shown has the colour of its flag.
        const int F = tagbox::first_shown();
        for (int i = F; i < F + 40 && i <= c.n; ++i) {
            // The bar hides the colour of the flag beneath it.
            if (i == c.bar) continue;
            // Inverse of the layout: with F = 9, item 41 is 32 places on, which is row 11 and
            // column 15 + 4 * 10 = 55.
            const int row = kBoxTop + 1 + (i - F) % 8, col = 15 + (i - F) / 8 * 10;
            ASSERT_EQ(Text(row, col, 9), name(i)) << c.name;
            EXPECT_EQ(run_attr(row, col), tags[size_t(i)] != 0 ? kTag : kItem)
                << c.name << " item " << i;
        }
    }
}

// Right and Left move by the 8 items of a column, PgDn and PgUp by the 40 of a screen. A move that
// would overshoot stops at the end of the list, and only a bar already on that end wraps: Right
// from 3 of 5 goes to 5, Right from 20 of 20 goes to 1. The view starts at the head of a column,
// so End on 100 items shows from 65, which puts 97 to 100 in the fifth column.
TEST_F(TagBox, KeysMoveTheBar) {
    struct Case {
        const char* name;
        int n, start;
        std::deque<KeyEvent> keys;
        int bar, first;
    } cases[] = {
        {"down on the last goes to the first", 20, 20, {kDown}, 1, 1},
        {"up on the first goes to the last", 20, 1, {kUp}, 20, 1},
        {"right moves one column", 20, 3, {kRight}, 11, 1},
        {"right is clamped to the last", 5, 3, {kRight}, 5, 1},
        {"right on the last goes to the first", 20, 20, {kRight}, 1, 1},
        {"left on the first goes to the last", 20, 1, {kLeft}, 20, 1},
        {"left is clamped to the first", 20, 5, {kLeft}, 1, 1},
        {"right scrolls one column", 100, 38, {kRight}, 46, 9},
        {"pgdn turns a whole screen", 100, 2, {kPgDn}, 42, 41},
        {"pgdn and pgup", 100, 2, {kPgDn, kPgUp}, 2, 1},
        {"pgdn on the last goes to the first", 100, 100, {kPgDn}, 1, 1},
        {"pgdn is clamped to the last", 60, 30, {kPgDn}, 60, 41},
        {"pgup on the first goes to the last", 100, 1, {kPgUp}, 100, 65},
        {"pgup is clamped to the first", 100, 30, {kPgUp}, 1, 1},
        {"home and end", 100, 50, {kHome, kEnd}, 100, 65},
        {"enter and other keys change nothing", 20, 7, {kEnter, {'x', 45, 0}, kF1}, 7, 1},
    };
    for (const Case& c : cases) {
        tagbox::first_shown() = 0;
        std::vector<int> tags = untagged(c.n);
        Call call;
        // Esc alone, so that Enter can be tried as a key without effect.
        call.hotKeys = "\x1b";
        call.selection = c.start;
        std::deque<KeyEvent> keys = c.keys;
        keys.push_back(kEsc);
        tag(call, names(c.n), tags, keys);
        EXPECT_EQ(barred(), name(c.bar)) << c.name;
        EXPECT_EQ(Text(11, 15, 9), name(c.first)) << c.name;  // the first item shown
        EXPECT_EQ(call.selection, 1) << c.name;
        EXPECT_EQ(call.key, 27) << c.name;
        EXPECT_FALSE(call.ran_out) << c.name;
    }
}

// These calls run on from one another: each opens with the view the one before it left, so their
// order matters. 41 stays for item 50 because the screen holds 41 to 80.
TEST_F(TagBox, TheViewIsKeptBetweenCalls) {
    pickbox::first_shown() = 9;
    std::vector<int> tags = untagged(100);
    Call c;
    c.selection = 2;
    tag(c, names(100), tags, {kPgDn, kEnter});
    EXPECT_EQ(tagbox::first_shown(), 41);
    EXPECT_EQ(pickbox::first_shown(), 9);  // the pick box's view is its own

    // The next call opens scrolled as it was left.
    Call again;
    again.selection = 50;
    tag(again, names(100), tags, {kEnter});
    EXPECT_EQ(tagbox::first_shown(), 41);
    EXPECT_EQ(Text(11, 15, 9), name(41));
    EXPECT_EQ(barred(), name(50));

    // A selection before the view moves it back by whole columns.
    Call back;
    back.selection = 30;
    tag(back, names(100), tags, {kEnter});
    // Two columns back from 41 is the first step that brings item 30 into view: 41 - 16 = 25.
    EXPECT_EQ(tagbox::first_shown(), 25);
    EXPECT_EQ(Text(11, 15, 9), name(25));

    // PgUp from within the first screen leaves it shown; the next call
    // opens there too.
    Call up;
    up.selection = 6;
    tag(up, names(100), tags, {kPgUp, kEnter});
    EXPECT_EQ(Text(11, 15, 9), name(1));
    Call after;
    after.selection = 40;
    tag(after, names(100), tags, {kEnter});
    EXPECT_EQ(Text(11, 15, 9), name(1));
    EXPECT_EQ(tagbox::first_shown(), 1);

    // A view kept from a box of another height never leaves blank places
    // before the first item.
    tagbox::first_shown() = 6;
    Call other;
    tag(other, names(100), tags, {kEnter});
    EXPECT_EQ(tagbox::first_shown(), 1);
    EXPECT_EQ(Text(11, 15, 9), name(1));

    // A list that fits on one screen always starts at the first item.
    Call small;
    small.selection = 3;
    // tags still holds a count of 100, but only the 30 items handed over are listed.
    tag(small, names(30), tags, {kEnter});
    EXPECT_EQ(tagbox::first_shown(), 1);
    EXPECT_EQ(Text(11, 15, 9), name(1));
}

// A key is looked up in the hot keys before it can act on the list, so Space as a hot key ends the
// call and tags nothing. Letters match in either case and come back in upper case: 'q' gives 81.
// In "A\0;" the zero and the semicolon are one extended key, so F1 is number 2, with scan code 59
// and key 0. That string needs its length spelled out, or it would end at the zero.
TEST_F(TagBox, OnlyAHotKeyEndsTheCall) {
    struct Case {
        const char* name;
        std::string hotKeys;
        std::deque<KeyEvent> keys;
        int selection, scan, code, bar;
        std::vector<int> tagged;
    } cases[] = {
        {"esc of esc and enter", "\x1b\r", {kEsc}, 1, 0, 27, 1, {}},
        {"enter of esc and enter", "\x1b\r", {kSpace, kEnter}, 2, 0, 13, 2, {1}},
        {"enter is no hot key", "\x1b", {kEnter, kDown, kEsc}, 1, 0, 27, 2, {}},
        {"esc is no hot key", "\r", {kEsc, kDown, kEnter}, 1, 0, 13, 2, {}},
        {"a lower-case letter", "xq", {kDown, {'q', 16, 0}}, 2, 0, 81, 2, {}},
        {"an extended hot key", std::string("A\0;", 3), {kF1}, 2, 59, 0, 1, {}},
        {"space as a hot key does not tag", " \r", {kSpace}, 1, 0, 32, 1, {}},
    };
    for (const Case& c : cases) {
        std::vector<int> tags = untagged(10);
        Call call;
        call.hotKeys = c.hotKeys;
        tag(call, names(10), tags, c.keys);
        EXPECT_EQ(call.selection, c.selection) << c.name;
        EXPECT_EQ(call.scan, c.scan) << c.name;
        EXPECT_EQ(call.key, c.code) << c.name;
        EXPECT_EQ(barred(), name(c.bar)) << c.name;
        std::vector<int> tagged;
        for (int i = 1; i <= 10; ++i) {
            if (tags[size_t(i)] != 0) tagged.push_back(i);
        }
        EXPECT_EQ(tagged, c.tagged) << c.name;
        EXPECT_FALSE(call.ran_out) << c.name;
    }
    std::vector<int> tags = untagged(10);
    Call call;
    call.hotKeys = "xq";
    tag(call, names(10), tags, {{'X', 45, 1}});
    // The caller's own string is changed, not just a copy used for comparing.
    EXPECT_EQ(call.hotKeys, "XQ");
    EXPECT_EQ(call.selection, 1);
}

// The two Spaces are in the buffer before the call starts, so this fails if TAGBOX empties the
// keyboard on entry.
TEST_F(TagBox, TypedAheadKeysAreKept) {
    m.push_key(kSpace);
    m.push_key(kSpace);
    std::vector<int> tags = untagged(10);
    Call c;
    tag(c, names(10), tags, {kEnter});
    EXPECT_EQ(tags[1], 1);
    EXPECT_EQ(tags[2], 1);
    EXPECT_EQ(tags[3], 0);
    EXPECT_EQ(barred(), name(3));
}

// Calls TAGBOX directly because the Typist supplies the keys here instead of tag()'s feeder. The
// first Space leaves the bar on 2, Down takes it to 3, and the second Space tags that one, so item
// 2 stays untagged.
TEST_F(TagBox, ATypistTagsThroughTheScript) {
    std::vector<int> tags = untagged(10);
    std::vector<int> spare(1, 0);
    std::vector<std::string> items = names(10);
    int selection = 1, scan = -1, key = -1;
    std::string hot = "\x1b\r";
    Typist typist(m, "key space\nkey down\nkey space\nexpect 11 15 ITEM00001\nkey enter");
    TAGBOX(0, 0xB800, 0, kBoxTop, kBoxLeft, kBoxBottom, kBoxRight, selection, kItem, 2, kFrame,
           kTag, kBar, scan, key, hot, tags, items, spare);
    EXPECT_FALSE(typist.ran_out()) << typist.message();
    EXPECT_EQ(selection, 2);
    EXPECT_EQ(key, 13);
    EXPECT_EQ(tags, (std::vector<int>{10, 1, 0, 1, 0, 0, 0, 0, 0, 0, 0}));
}

TEST_F(TagBox, TaggingAndMovingOnlyTouchAttributes) {
    std::vector<int> tags = untagged(10);
    int marked = 0;
    // Between the keys a mark is put on the screen inside the list:
    // tagging and moving within the screen must not redraw over it.
    auto hook = [&](Machine& mm, int index) {
        // Row 18, column 16 is the second letter of item 8, a cell that neither the bar nor a tag
        // reaches in this test.
        if (index == 1) mm.poke(0xB800, cell_offset(0, 18, 16), '*');
        // Read before Enter is handled, so the answer covers tagging and moving alone and not the
        // end of the call.
        if (index == 3) marked = mm.peek(0xB800, cell_offset(0, 18, 16));
    };
    Call c;
    tag(c, names(10), tags, {kSpace, kSpace, kRight, kEnter}, hook);
    EXPECT_EQ(marked, '*');
    EXPECT_EQ(Text(18, 15, 9), "I*EM00008");
    EXPECT_EQ(run_attr(11, 15), kTag);
    EXPECT_EQ(run_attr(12, 15), kTag);
    EXPECT_EQ(barred(), name(10));   // right from item 3, clamped
    EXPECT_EQ(Attr(11, 24), kItem);  // the blank after an item keeps the interior's colour
}

// A page is 25 * 80 cells of two bytes, character then attribute, hence 4000 bytes. Each row gets
// its own letter, so a page put back at the wrong place would differ.
TEST_F(TagBox, SaveAreaPutsTheWholePageBack) {
    for (int row = 1; row <= 25; ++row) PRINTAT(std::string(80, char('A' + row)), 0, row, 1, 0x1F);
    const auto before = m.cga_memory();

    std::vector<uint8_t> area(4000, 0);
    std::vector<int> tags = untagged(20);
    Call c;
    c.saveSegment = -1;
    std::string during;
    tag(
        c, names(20), tags, {kSpace, kEnter}, [&](Machine&, int) { during = Text(11, 15, 9); },
        area);
    // Shows that the list really was drawn. Without this check a call that drew nothing would pass
    // the comparison below.
    EXPECT_EQ(during, name(1));
    EXPECT_EQ(before, m.cga_memory());
    EXPECT_EQ(tags[1], 1);
    EXPECT_EQ(area[0], 'A' + 1);  // row 1, column 1: the whole page, not only the rectangle
    EXPECT_EQ(area[1], 0x1F);
    EXPECT_EQ(area[3998], 'A' + 25);

    // A segment of the machine's memory serves as well.
    Call d;
    d.saveSegment = 0x5000;
    tag(d, names(20), tags, {kDown, kEsc});
    EXPECT_EQ(before, m.cga_memory());
    EXPECT_EQ(m.peek(0x5000, 3998), 'A' + 25);
    EXPECT_EQ(m.peek(0x5000, 4000), 0);  // nothing past the page
}

// Style 0 leaves the border cells alone but still clears the inside: the corner stays the
// single-line one in 0x0E, while the "xx" is blanked. The margin left of the items takes the
// frame's attribute, the item places take kItem.
TEST_F(TagBox, FrameStyleZeroKeepsTheCallersFrame) {
    DRAWBOX(0, 1, 0x0E, 0, kBoxTop, kBoxLeft, kBoxBottom, kBoxRight);
    PRINTAT("xx", 0, kBoxTop + 1, kBoxLeft + 1, 0x44);
    std::vector<int> tags = untagged(3);
    Call c;
    c.frameStyle = 0;
    tag(c, names(3), tags, {kEsc});
    EXPECT_EQ(Text(kBoxTop, kBoxLeft, 1), "\xDA");
    EXPECT_EQ(Attr(kBoxTop, kBoxLeft), 0x0E);
    EXPECT_EQ(Text(kBoxTop + 1, kBoxLeft + 1, 1), " ");
    EXPECT_EQ(Attr(kBoxTop + 1, kBoxLeft + 1), kFrame);
    EXPECT_EQ(Attr(kBoxTop + 2, kBoxLeft + 2), kItem);
}

// Each case must return before it reads a key or touches the screen. Rows run out when bottom -
// top is 1, and the narrow box has an inner width of 21 - 13 - 3 = 5 where a 6-character item
// needs 7. Without hot keys the call could never end.
TEST_F(TagBox, CallsWithNothingToShowReturnAtOnce) {
    const auto before = m.cga_memory();
    struct Case {
        const char* name;
        std::vector<std::string> items;
        std::vector<int> tags;
        int top, right;
        std::string hot;
    } cases[] = {
        {"no items", {""}, {0}, kBoxTop, kBoxRight, "\x1b"},
        {"empty tag list", {"", "A"}, {}, kBoxTop, kBoxRight, "\x1b"},
        {"no row for items", {"", "A", "B"}, {2, 0, 0}, kBoxBottom - 1, kBoxRight, "\x1b"},
        {"no room for a column", {"", "ABCDEF", "B"}, {2, 0, 0}, kBoxTop, kBoxLeft + 8, "\x1b"},
        {"no key could end it", {"", "A", "B"}, {2, 0, 0}, kBoxTop, kBoxRight, ""},
    };
    for (const Case& c : cases) {
        // Must still be waiting afterwards. KBCLEAR at the end of the loop takes it out, so that
        // each case counts one key.
        m.push_key(kSpace);
        int selection = 1, scan = -1, key = -1;
        std::string hot = c.hot;
        std::vector<int> tags = c.tags, spare(1, 0);
        TAGBOX(-1, 0xB800, 0, c.top, kBoxLeft, kBoxBottom, c.right, selection, kItem, 2, kFrame,
               kTag, kBar, scan, key, hot, tags, c.items, spare);
        EXPECT_EQ(scan, 0) << c.name;
        EXPECT_EQ(key, 0) << c.name;
        EXPECT_EQ(selection, 1) << c.name;
        EXPECT_EQ(tags, c.tags) << c.name;
        EXPECT_EQ(m.keys_waiting(), 1u) << c.name;
        EXPECT_EQ(before, m.cga_memory()) << c.name;
        KBCLEAR();
    }
    // A count above the items or flags held lists only those, and Space on
    // the last of them writes no flag past the list.
    struct Short {
        size_t items, flags;
        int shown;
    } shorts[] = {{3, 50, 3}, {50, 3, 3}};
    // End goes to item 3 and Space tags it, then the bar wraps to 1. Row 14 is the place of a
    // fourth item and stays blank. The caller's count of 50 is left alone.
    for (auto s : shorts) {
        std::vector<int> tags(s.flags + 1, 0);
        tags[0] = 50;
        Call call;
        tag(call, names(int(s.items)), tags, {kEnd, kSpace, kEnter});
        EXPECT_EQ(tags[size_t(s.shown)], 1);
        EXPECT_EQ(barred(), name(1));
        EXPECT_EQ(Text(14, 15, 9), std::string(9, ' '));
        EXPECT_EQ(tags[0], 50);
    }
}
