/*
 * Drives FilePicker, its background and InputField with scripted keys on an emulated machine, and
 * checks the returned values, the shared lists and the screen cells. SetUp puts the shared
 * start-up facts into a known state, and pick runs one selection with a key feeder attached. What
 * the picker shows while it waits is copied out by a hook that runs before a key is delivered, and
 * is compared after the call. The files to choose from come from a temporary folder made current,
 * so the folder must exist before pick is called.
 */
#include "app/file_picker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "app/input_field.h"
#include "app/startup_facts.h"
#include "components/pickbox.h"
#include "components/toolkit.h"
#include "platform/machine/machine.h"
#include "support/key_feeder.h"
#include "support/keys.h"
#include "support/program_state.h"
#include "support/temp_folder.h"
#include "support/test_machine.h"

using components::cell_offset;
using platform::KeyEvent;
using platform::Machine;
using platform::MachineScope;
using test_support::KeyFeeder;
using test_support::TempFolder;
using namespace test_support::keys;

namespace {

class Picker : public test_support::MachineTest {
protected:
    void SetUp() override {
        // This position is program-wide, so a list scrolled by an earlier test would otherwise
        // start further down.
        components::pickbox::first_shown() = 0;
        lanterna::StartupFacts& start = lanterna::startup();
        start.ScreenSegment = 0xB800;
        start.AdapterFlags = 129;
        // The lists hold 101 elements because names use indexes 1 to 100; element 0 of CountList
        // holds the number of names found.
        start.CountList.assign(101, 0);
        start.NameList.assign(101, "");
        start.ShowList.assign(101, "");
        start.MarkList.assign(101, 0);
    }

    // The starting values are ones the picker should not return, so a result or key it failed to
    // set is noticed.
    struct Picked {
        std::string result = "junk";
        int key = -1;
        bool ran_out = false;
    };
    // Runs the picker once over the files that match the pattern. The kind is passed separately
    // from the pattern and selects the dialog title.
    Picked pick(const std::string& pattern, int kind, std::deque<KeyEvent> keys,
                KeyFeeder::Hook hook = {}) {
        Picked p;
        KeyFeeder feeder(m, std::move(keys), std::move(hook));
        lanterna::FilePicker(pattern, kind, p.result, p.key);
        // Has to be read while the feeder still exists; it tells whether the picker asked for more
        // keys than the test supplied.
        p.ran_out = feeder.ran_out();
        return p;
    }

    test_support::ProgramStateGuard saved_;
};

}  // namespace

TEST_F(Picker, NamesAreListedSortedAndEnterReturnsTheSecond) {
    TempFolder folder{"picker", TempFolder::kMakeCurrent};
    // The names are written out of order to exercise the sort, and NOTE.TXT must be left out by
    // the pattern, which gives a count of 3.
    for (const char* n : {"B.000", "A.000", "C.000", "NOTE.TXT"}) folder.write(n, "x");
    std::string during;
    Picked p = pick("*.000", lanterna::kPickSlideTray, {kDown, kEnter}, [&](Machine&, int i) {
        // Index 0 is the moment before Down is delivered, when the whole list is already drawn.
        // Two cells are read per row, as each name carries a trailing blank.
        if (i == 0) during = Text(11, 15, 2) + Text(12, 15, 2) + Text(13, 15, 2);
    });
    EXPECT_EQ(during, "A B C ");
    EXPECT_EQ(p.result, "B");
    EXPECT_EQ(p.key, 13);
    EXPECT_FALSE(p.ran_out);
    const lanterna::StartupFacts& start = lanterna::startup();
    EXPECT_EQ(start.CountList[0], 3);
    EXPECT_EQ(start.ShowList[1], "A ");
    EXPECT_EQ(start.ShowList[3], "C ");
    // The lists keep the trailing blank, while the returned result is "B" without it.
    EXPECT_EQ(start.NameList[2], "B ");
}

TEST_F(Picker, EscReturnsNothingWithKey27) {
    TempFolder folder{"picker", TempFolder::kMakeCurrent};
    for (const char* n : {"TALK.MUS", "SONG.MUS"}) folder.write(n, "x");
    Picked p = pick("*.MUS", lanterna::kPickMusicFile, {kDown, kEsc});
    EXPECT_EQ(p.result, "");
    EXPECT_EQ(p.key, 27);
    EXPECT_FALSE(p.ran_out);
    // SONG sorts before TALK, so one Down from the first name reaches TALK.
    p = pick("*.MUS", lanterna::kPickMusicFile, {kDown, kEnter});
    EXPECT_EQ(p.result, "TALK");
}

TEST_F(Picker, NoMatchingFileShowsTheNoticeForTwoSeconds) {
    TempFolder folder{"picker", TempFolder::kMakeCurrent};
    folder.write("A.MUS", "x");
    const uint32_t start = m.ticks();
    // No keys are supplied: the notice goes away by itself and reports key 27 with an empty
    // result, just as Esc does.
    Picked p = pick("*.000", lanterna::kPickSlideTray, {});
    const uint32_t elapsed = m.ticks() - start;
    EXPECT_EQ(p.result, "");
    EXPECT_EQ(p.key, 27);
    const std::string notice = "No files are available for selection.";
    EXPECT_EQ(Text(14, 22, int(notice.size())), notice);
    EXPECT_EQ(Attr(14, 22), 15);
    // The timer runs at about 18.2 ticks a second, so two seconds are 36.4 ticks and either 36 or
    // 37 may be counted.
    EXPECT_GE(elapsed, 36u);
    EXPECT_LE(elapsed, 37u);
    EXPECT_EQ(Text(10, 13, 1), "\xC9");  // on the background
}

TEST_F(Picker, DialogTitlesAreCentred) {
    const std::string kHelp =
        " Use -\x10 \x18 \x11- \x19 [PgUp] [PgDn] [Home] [End] to move highlight.";
    struct Case {
        int kind;
        std::string title;
        // The first column of the title. The first title has 39 characters, so starting at 21 it
        // ends at 59, with 20 free columns before it and 21 after.
        int c;
    } cases[] = {
        {1, " Select a File Name for the Slide Tray ", 21},
        {2, " Select a Music File to Edit ", 26},
        {3, " Select a Screen Object File to Edit ", 22},
    };
    TempFolder folder{"picker", TempFolder::kMakeCurrent};
    folder.write("X.DAT", "x");
    for (const Case& c : cases) {
        std::string title, help1, help2, rule;
        int frame = 0, left = 0, right = 0;
        pick("*.DAT", c.kind, {kEnter}, [&](Machine&, int) {
            title = Text(8, c.c, int(c.title.size()));
            left = m.cga_memory()[cell_offset(0, 7, c.c - 1)];
            // The title's frame lies one cell outside the text: for kind 1 its lower right corner
            // is at row 9, column 21 + 39 = 60.
            right = m.cga_memory()[cell_offset(0, 9, c.c + int(c.title.size()))];
            frame = Attr(7, c.c - 1);
            rule = Text(1, 9, 63);
            help1 = Text(2, 10, int(kHelp.size()));
            help2 = Text(3, 13, 55);
        });
        EXPECT_EQ(title, c.title) << c.kind;
        EXPECT_EQ(left, 201) << c.kind;
        EXPECT_EQ(right, 188) << c.kind;
        EXPECT_EQ(frame, 11) << c.kind;
        EXPECT_EQ(rule, "\xD5" + std::string(61, '\xCD') + "\xB8");
        EXPECT_EQ(help1, kHelp);
        EXPECT_EQ(help2, "   Press [Enter] to select.    Press [Esc] to cancel.  ");
    }
}

TEST_F(Picker, ColourSetsFollowTheScreenSegment) {
    TempFolder folder{"picker", TempFolder::kMakeCurrent};
    folder.write("A.000", "x");
    pick("*.000", 1, {kEnter});
    EXPECT_EQ(Attr(10, 13), 110);
    EXPECT_EQ(Attr(11, 15), 49);

    // A monochrome machine draws at B000h in the monochrome set.
    Machine mono(platform::Adapter::mono);
    MachineScope scope2(mono);
    // The toolkit state is shared by both machines, so it is reset before drawing on the second
    // one, and again at the end for later tests.
    components::toolkit() = components::ToolkitState{};
    lanterna::startup().ScreenSegment = 0xB000;
    std::string result;
    int key = 0;
    {
        // pick cannot be used here, since it attaches its feeder to the fixture's colour machine.
        KeyFeeder feeder(mono, {kEnter});
        lanterna::FilePicker("*.000", 1, result, key);
    }
    EXPECT_EQ(result, "A");
    // Each text cell is a character byte followed by its attribute byte, hence the + 1.
    auto mattr = [&](int row, int col) { return mono.mono_memory()[cell_offset(0, row, col) + 1]; };
    EXPECT_EQ(mattr(10, 13), 15);
    EXPECT_EQ(mattr(11, 15), 112);
    components::toolkit() = components::ToolkitState{};
}

TEST_F(Picker, AtMostAHundredNames) {
    TempFolder folder{"picker", TempFolder::kMakeCurrent};
    for (int i = 0; i < 105; ++i) {
        char name[16];
        // Counts down from S104 to S000, so creation order is the reverse of the sorted order.
        std::snprintf(name, sizeof name, "S%03d.000", 104 - i);
        folder.write(name, "x");
    }
    Picked p = pick("*.000", 1, {kEnd, kEnter});
    const lanterna::StartupFacts& start = lanterna::startup();
    EXPECT_EQ(start.CountList[0], 100);
    EXPECT_TRUE(std::is_sorted(start.ShowList.begin() + 1, start.ShowList.begin() + 101));
    // Which hundred of the 105 files are kept is not fixed here; End must land on whichever name
    // is last in the list. The first four characters drop the padding.
    EXPECT_EQ(p.result, start.NameList[100].substr(0, 4));
}

TEST_F(Picker, BackgroundPattern) {
    lanterna::DrawPickerBackground();
    struct Cell {
        int row, col, ch, attr;
    } cells[] = {
        {1, 1, 218, 13},   {25, 80, 217, 13},  {2, 2, 178, 18},    {24, 79, 178, 18},
        {7, 5, 201, 110},  {22, 75, 188, 110}, {8, 76, 219, 0},    {22, 77, 219, 0},
        {23, 7, 219, 0},   {23, 77, 219, 0},   {8, 6, 221, 76},    {21, 74, 221, 76},
        {22, 6, 205, 110}, {10, 13, 201, 110}, {19, 67, 188, 110}, {11, 14, ' ', 0},
        {9, 12, 221, 76},  {23, 6, 178, 18},
    };
    for (auto c : cells) {
        EXPECT_EQ(m.cga_memory()[cell_offset(0, c.row, c.col)], c.ch) << c.row << "," << c.col;
        EXPECT_EQ(Attr(c.row, c.col), c.attr) << c.row << "," << c.col;
    }
}

TEST_F(Picker, InputFieldTidiesTheResult) {
    struct Case {
        const char* name;
        std::string templ;
        std::deque<KeyEvent> keys;
        std::string result;
        int scan, character;
    } cases[] = {
        {"left empty", "___", {kEnter}, "", 28, 13},
        {"a number", "___", {{'1', 2, 0}, {'2', 3, 0}, kEnter}, "12", 28, 13},
        {"esc gives nothing", "___", {{'1', 2, 0}, kEsc}, "", 1, 27},
        {"up ends", "AB_", {kUp}, "AB", 72, 0},
        {"full field", "__", {{'x', 45, 0}, {'y', 21, 0}, kEnter}, "xy", 28, 13},
    };
    for (const Case& c : cases) {
        std::string result = "junk";
        int scan = -1, ch = -1;
        KeyFeeder feeder(m, c.keys);
        lanterna::InputField(c.templ, result, 5, 10, 0x1F, scan, ch);
        EXPECT_EQ(result, c.result) << c.name;
        EXPECT_EQ(scan, c.scan) << c.name;
        EXPECT_EQ(ch, c.character) << c.name;
        EXPECT_FALSE(feeder.ran_out()) << c.name;
    }
}

TEST_F(Picker, InputFieldCursorShapesOfBothDisplays) {
    struct Case {
        int flags;
        int overStop, insertStart, insertStop;
    } cases[] = {{129, 7, 4, 7}, {2, 13, 5, 13}};
    // The first shape is seen before any Ins, in overwrite mode, and the second after one Ins, in
    // insert mode. The second Ins and Enter complete the three hook calls.
    for (auto c : cases) {
        lanterna::startup().AdapterFlags = c.flags;
        std::vector<platform::Cursor> seen;
        std::string result;
        int scan = 0, ch = 0;
        KeyFeeder feeder(m, {kIns, kIns, kEnter},
                         [&](Machine& mm, int) { seen.push_back(mm.cursor()); });
        lanterna::InputField("____", result, 5, 10, 0x1F, scan, ch);
        ASSERT_EQ(seen.size(), 3u);
        EXPECT_EQ(seen[0].start, 0);
        EXPECT_EQ(seen[0].stop, c.overStop);
        EXPECT_EQ(seen[1].start, c.insertStart);
        EXPECT_EQ(seen[1].stop, c.insertStop);
        // The cursor counts from 0, so the field at row 5, column 10 puts it at 4, 9.
        EXPECT_EQ(seen[0].row, 4);
        EXPECT_EQ(seen[0].col, 9);
    }
}
