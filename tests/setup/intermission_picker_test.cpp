/*
 * Drives the intermission file picker with scripted keys on a simulated screen and checks what it
 * shows, what it returns and what is stored from it. pick() runs one selection; its result is a
 * string of eight-character names plus a count, which StoreIntermissionNames then puts into the
 * show's nine names and the tray text. The last test runs both lists through
 * ChooseIntermissionFiles and compares the tray record on disk. Files are made in a temporary
 * current folder, so the code under test finds them by bare name.
 */
#include "setup/intermission_picker.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <deque>
#include <filesystem>
#include <string>
#include <vector>

#include "app/startup_facts.h"
#include "components/pickbox.h"
#include "components/services.h"
#include "components/tagbox.h"
#include "components/toolkit.h"
#include "platform/disk/dos.h"
#include "platform/machine/machine.h"
#include "show_files/current_show.h"
#include "show_files/show_files.h"
#include "support/key_feeder.h"
#include "support/keys.h"
#include "support/program_state.h"
#include "support/temp_folder.h"
#include "support/test_machine.h"

namespace fs = std::filesystem;
using components::cell_offset;
using platform::KeyEvent;
using platform::Machine;
using platform::MachineScope;
using test_support::KeyFeeder;
using namespace test_support::keys;

namespace {

// Each Space toggles the tag of the item under the bar and moves the bar one down, so n Spaces
// from the top tag the first n items, as long as the list has that many.
std::deque<KeyEvent> spaces(int n, KeyEvent last = kEnter) {
    std::deque<KeyEvent> keys(size_t(n), kSpace);
    keys.push_back(last);
    return keys;
}

// Eight characters: the name and blanks.
std::string slot(const std::string& name) {
    // Padding matters because results and record slots are cut by position, not by a separator:
    // "B" becomes "B" and seven blanks. A name longer than eight would be cut.
    std::string s = name;
    s.resize(8, ' ');
    return s;
}

// Names are reset before each test and the program state is guarded by saved_, because the boxes,
// the current show and the toolkit are shared by the whole program.
class Intermission : public test_support::MachineTest {
protected:
    void SetUp() override {
        // The boxes keep their scroll position outside any one call, so a list scrolled by an
        // earlier test would put the rows checked here somewhere else.
        components::tagbox::first_shown() = 0;
        components::pickbox::first_shown() = 0;
        test_support::ResetProgramState();
        lanterna::current_show().ShowName = "SHOW";
    }
    void TearDown() override { m.dos().close_all_channels(); }
    void make(const std::string& name, const std::string& bytes = "x") const {
        folder_.write(name, bytes);
    }
    std::string file(const std::string& name) const { return folder_.read(name).value_or(""); }

    // The starting values are ones the picker would not return, so a path that leaves the result
    // or the count unset fails the checks.
    struct Picked {
        std::string result = "junk";
        int count = -1;
        bool ran_out = false;
    };
    // The hook is called as each key is asked for, with the number of keys already given: at 0 the
    // list is untouched, at 1 the first key has taken effect. ran_out tells whether the picker
    // wanted more keys than the script held.
    Picked pick(int kind, std::deque<KeyEvent> keys, KeyFeeder::Hook hook = {}) {
        Picked p;
        {
            KeyFeeder feeder(m, std::move(keys), std::move(hook));
            lanterna::IntermissionPicker(p.result, kind, p.count,
                                         lanterna::startup().ScreenSegment);
            p.ran_out = feeder.ran_out();
        }
        // Drops keys that the picker left unread, so that they can't answer the next selection in
        // the same test.
        components::KBCLEAR();
        return p;
    }

    test_support::ProgramStateGuard saved_;
    // Declared after saved_, so it is destroyed first: the folder goes before the program state is
    // restored.
    test_support::TempFolder folder_{"intermission", test_support::TempFolder::kMakeCurrent};
};

TEST_F(Intermission, EachKindListsItsOwnFilesSortedUnderItsTitle) {
    // The names are made out of order and one in lower case, so the list must sort them and show
    // y.mus as Y. NOTE.TXT must appear in neither list.
    for (const char* n : {"B.DRA", "A.DRA", "C.DRA", "Z.MUS", "y.mus", "NOTE.TXT"}) make(n);
    struct Case {
        int kind;
        std::string title;
        // Screen column where the title starts. The titles are 42 and 46 characters long, which
        // gives (80 - 42) / 2 = 19 and (80 - 46) / 2 = 17.
        int c;
        std::string listed;  // rows 11-14 at column 15
    } cases[] = {
        {1, " Select 3 Files for Animated Intermission ", 19, "A B C   "},
        {2, " Select 6 Files for Music during Intermission ", 17, "Y Z     "},
    };
    const std::string help1 =
        "\x18 \x19 -\x10 \x11- keys, PgUp, PgDn, Home and End to move around the files ";
    const std::string help2 = "Space bar tags/untags files, [Enter] to process, [Esc] to abort.";
    for (const Case& c : cases) {
        std::string title, listed, h1, h2, rule;
        int titleFrame = 0, corner = 0;
        // The screen is read from inside the hook because the list is gone by the time pick()
        // returns.
        Picked p = pick(c.kind, {kEsc}, [&](Machine&, int) {
            title = Text(8, c.c, int(c.title.size()));
            titleFrame = Attr(7, c.c - 1);
            corner = m.cga_memory()[cell_offset(0, 7, c.c - 1)];
            // Two columns from each of four rows, so "A B C   " means A, B and C on rows 11 to 13
            // and an empty row 14.
            listed = Text(11, 15, 2) + Text(12, 15, 2) + Text(13, 15, 2) + Text(14, 15, 2);
            rule = Text(1, 6, 69);
            h1 = Text(2, 8, int(help1.size()));
            h2 = Text(3, 9, int(help2.size()));
        });
        EXPECT_EQ(title, c.title) << c.kind;
        EXPECT_EQ(titleFrame, 11) << c.kind;
        EXPECT_EQ(corner, 201) << c.kind;  // double-line frame
        EXPECT_EQ(listed, c.listed) << c.kind;
        EXPECT_EQ(rule, "\xD5" + std::string(67, '\xCD') + "\xB8");
        EXPECT_EQ(h1, help1);
        EXPECT_EQ(h2, help2);
        EXPECT_FALSE(p.ran_out);
    }
}

TEST_F(Intermission, TaggedNamesComeBackPaddedInListOrder) {
    for (const char* n : {"SPIN.DRA", "ARROW.DRA", "LONGNAME.DRA", "B.DRA"}) make(n);
    for (const char* n : {"F.MUS", "E.MUS", "D.MUS", "C.MUS", "B.MUS", "A.MUS", "G.MUS"}) make(n);
    // Two cases depend on how the bar moves. Down, Space, Up, Up, Space tags B, which leaves the
    // bar on LONGNAME, then goes back to ARROW. Space, Up, Space, Down, Space tags A, returns to
    // it and untags it, which moves the bar to B, then goes on to C. Esc gives an empty result and
    // the count 27, its key code.
    struct Case {
        int kind;
        std::deque<KeyEvent> keys;
        std::string result;
        int count;
    } cases[] = {
        // three screen objects, tagged from the top
        {1, spaces(3), slot("ARROW") + slot("B") + "LONGNAME", 3},
        // B then A tagged: they still come back in list order
        {1, {kDown, kSpace, kUp, kUp, kSpace, kEnter}, slot("ARROW") + slot("B"), 2},
        // four tagged: all four come back; storing takes the first three
        {1, spaces(4), slot("ARROW") + slot("B") + "LONGNAME" + slot("SPIN"), 4},
        // six music files
        {2, spaces(6), slot("A") + slot("B") + slot("C") + slot("D") + slot("E") + slot("F"), 6},
        // Space twice on one item leaves it untagged
        {2, {kSpace, kUp, kSpace, kDown, kSpace, kEnter}, slot("C"), 1},
        // Enter without a tag
        {2, {kEnter}, "", 0},
        // Esc, even after tagging
        {1, {kSpace, kSpace, kEsc}, "", 27},
        {2, {kEsc}, "", 27},
    };
    int i = 0;
    for (Case& c : cases) {
        Picked p = pick(c.kind, c.keys);
        EXPECT_EQ(p.result, c.result) << "case " << i;
        EXPECT_EQ(p.count, c.count) << "case " << i;
        EXPECT_FALSE(p.ran_out) << "case " << i;
        ++i;
    }
}

TEST_F(Intermission, TaggedNamesShowInTheTagColourAndThePageComesBack) {
    for (const char* n : {"A.DRA", "B.DRA", "C.DRA"}) make(n);
    components::PRINTAT("under", 0, 25, 1, 7);
    int tagged = 0, bar = 0, plain = 0, frame = 0;
    std::string pageBefore;
    Picked p = pick(1, {kSpace, kEnter}, [&](Machine&, int i) {
        if (i == 0) pageBefore = Text(1, 1, 80) + Text(8, 1, 80);
        // After the first Space row 11 is tagged, the bar stands on row 12 and row 13 is
        // untouched, so one moment shows all three colours.
        if (i != 1) return;
        tagged = Attr(11, 15);
        bar = Attr(12, 15);
        plain = Attr(13, 15);
        frame = Attr(10, 13);
    });
    EXPECT_EQ(p.count, 1);
    // An attribute holds the background times 16 plus the foreground: 111 is 6 * 16 + 15 and 49 is
    // 3 * 16 + 1.
    EXPECT_EQ(tagged, 111);
    EXPECT_EQ(bar, 49);
    EXPECT_EQ(plain, 7);
    EXPECT_EQ(frame, 110);
    // The tag box put back the dialog as it stood before the list.
    EXPECT_EQ(Text(1, 1, 80) + Text(8, 1, 80), pageBefore);
    EXPECT_NE(Text(11, 15, 2), "A ");
}

TEST_F(Intermission, MonochromeScreenUsesTheMonochromeColours) {
    // A second machine is put in scope over the fixture's, so pick(), which feeds keys to m, can't
    // be used here. The toolkit state is cleared on the way in and again at the end, to keep one
    // adapter's settings from reaching the other.
    Machine mono(platform::Adapter::mono);
    MachineScope scope2(mono);
    components::toolkit() = components::ToolkitState{};
    make("A.DRA");
    make("B.DRA");
    lanterna::startup().ScreenSegment = 0xB800;  // TBINIT sets it from the equipment byte
    // A screen cell is a character byte followed by its attribute byte, hence the + 1.
    auto mattr = [&](int row, int col) { return mono.mono_memory()[cell_offset(0, row, col) + 1]; };
    int tagged = 0, bar = 0, frame = 0;
    std::string result;
    int count = -1;
    {
        KeyFeeder feeder(mono, {kSpace, kEnter}, [&](Machine&, int i) {
            if (i != 1) return;
            tagged = mattr(11, 15);
            bar = mattr(12, 15);
            frame = mattr(10, 13);
        });
        lanterna::IntermissionPicker(result, 1, count, lanterna::startup().ScreenSegment);
    }
    EXPECT_EQ(lanterna::startup().ScreenSegment, 0xB000);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(result, slot("A"));
    // In monochrome a tagged row and the bar look alike: 112 is 7 * 16 + 0, black on light grey.
    EXPECT_EQ(tagged, 112);
    EXPECT_EQ(bar, 112);
    EXPECT_EQ(frame, 15);
    components::toolkit() = components::ToolkitState{};
}

TEST_F(Intermission, NoFilesGiveTheNoticeForTwoSecondsAndNothing) {
    // A music file alone leaves the animation list empty, so the notice must go by kind and not by
    // an empty folder.
    make("A.MUS");
    const uint32_t start = m.ticks();
    Picked p = pick(1, {});
    const uint32_t elapsed = m.ticks() - start;
    EXPECT_EQ(p.result, "");
    EXPECT_EQ(p.count, 0);
    EXPECT_FALSE(p.ran_out);  // no key was asked for
    const std::string notice = "No files are available for selection.";
    EXPECT_EQ(Text(14, 22, int(notice.size())), notice);
    EXPECT_EQ(Attr(14, 22), 15);
    // Two seconds at about 18.2 ticks a second are 36.4 ticks, which shows as 36 or 37 depending
    // on where in a tick the wait begins.
    EXPECT_GE(elapsed, 36u);
    EXPECT_LE(elapsed, 37u);
}

TEST_F(Intermission, AtMost240NamesAreListed) {
    for (int i = 0; i < 250; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "F%03d.DRA", i);
        make(name);
    }
    // End goes to the last item listed: the directory order decides which
    // 240 names are kept, and they are shown sorted.
    Picked last = pick(1, {kEnd, kSpace, kEnter});
    // The name is kept as the expected end of the next selection. No file is made or removed in
    // between, so both calls list the same 240.
    ASSERT_EQ(last.count, 1);
    // 241 Spaces tag all 240 and then, back at the top, untag the first.
    std::deque<KeyEvent> keys(241, kSpace);
    keys.push_back(kEnter);
    Picked p = pick(1, keys);
    EXPECT_EQ(p.count, 239);
    // The first item was untagged again, so 239 names of eight characters are left, 1912 in all.
    ASSERT_EQ(p.result.size(), 239u * 8);
    EXPECT_EQ(p.result.substr(p.result.size() - 8), last.result);
    EXPECT_FALSE(p.ran_out);
}

TEST_F(Intermission, StoringFillsTheFirstSlotsAndKeepsTheRest) {
    lanterna::CurrentShow& show = lanterna::current_show();
    // Sets both copies of the nine names, in the show and in the tray text, before each case,
    // since the case before may have overwritten them. Slot k starts at 176 + (k - 1) * 8: slot 1
    // at 176, slot 4 at 200, slot 9 at 240.
    auto fill = [&](const std::string& eight) {
        for (int k = 1; k <= 9; ++k) {
            const std::string old = slot(eight + std::to_string(k));
            show.IntermissionNames[size_t(k)] = old;
            lanterna::SetTrayText(176 + (k - 1) * 8, 8, old);
        }
    };
    // Kind 1 owns slots 1 to 3 and kind 2 slots 4 to 9. A short choice overwrites only as many
    // slots as it has names, and a long one is cut at the end of its range, as with SPIN in the
    // second case. An empty result stores nothing and returns FALSE, whether the count is 0 or 27.
    struct Case {
        int kind;
        std::string result;
        int count;
        int stored;                      // TRUE or FALSE
        std::vector<std::string> slots;  // IntermissionNames 1-9 after
    } cases[] = {
        {1,
         slot("A") + slot("B"),
         2,
         lanterna::TRUE,
         {slot("A"), slot("B"), "OLD3    ", "OLD4    ", "OLD5    ", "OLD6    ", "OLD7    ",
          "OLD8    ", "OLD9    "}},
        {1,
         slot("ARROW") + slot("B") + "LONGNAME" + slot("SPIN"),
         4,
         lanterna::TRUE,
         {slot("ARROW"), slot("B"), "LONGNAME", "OLD4    ", "OLD5    ", "OLD6    ", "OLD7    ",
          "OLD8    ", "OLD9    "}},
        {1,
         slot("FIVE5"),
         1,
         lanterna::TRUE,
         {"FIVE5   ", "OLD2    ", "OLD3    ", "OLD4    ", "OLD5    ", "OLD6    ", "OLD7    ",
          "OLD8    ", "OLD9    "}},
        {2,
         slot("M1") + slot("M2") + slot("M3"),
         3,
         lanterna::TRUE,
         {"OLD1    ", "OLD2    ", "OLD3    ", slot("M1"), slot("M2"), slot("M3"), "OLD7    ",
          "OLD8    ", "OLD9    "}},
        {2,
         "",
         0,
         lanterna::FALSE,
         {"OLD1    ", "OLD2    ", "OLD3    ", "OLD4    ", "OLD5    ", "OLD6    ", "OLD7    ",
          "OLD8    ", "OLD9    "}},
        {2,
         "",
         27,
         lanterna::FALSE,
         {"OLD1    ", "OLD2    ", "OLD3    ", "OLD4    ", "OLD5    ", "OLD6    ", "OLD7    ",
          "OLD8    ", "OLD9    "}},
    };
    int i = 0;
    for (const Case& c : cases) {
        fill("OLD");
        EXPECT_EQ(lanterna::StoreIntermissionNames(c.result, c.kind, c.count), c.stored)
            << "case " << i;
        for (int k = 1; k <= 9; ++k) {
            EXPECT_EQ(show.IntermissionNames[size_t(k)], c.slots[size_t(k - 1)])
                << "case " << i << " slot " << k;
            // The tray text must follow the show's names slot by slot, or the two would disagree
            // once the record is written.
            EXPECT_EQ(lanterna::TrayText(176 + (k - 1) * 8, 8), c.slots[size_t(k - 1)])
                << "case " << i << " slot " << k;
        }
        ++i;
    }
}

TEST_F(Intermission, TwentySevenTaggedNamesAreAChoiceNotACancel) {
    std::string result;
    for (int i = 1; i <= 27; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "T%02d", i);
        make(std::string(name) + ".MUS");
    }
    // The count equals the one Esc gives, so only the result tells them apart: 27 * 8 = 216
    // characters here, none after Esc. Code that took 27 alone for a cancel would lose this
    // choice.
    Picked p = pick(2, spaces(27));
    ASSERT_EQ(p.count, 27);
    ASSERT_EQ(p.result.size(), 27u * 8);
    EXPECT_EQ(lanterna::StoreIntermissionNames(p.result, 2, p.count), lanterna::TRUE);
    EXPECT_EQ(lanterna::current_show().IntermissionNames[4], slot("T01"));
    // Six of the 27 names fit: T01 goes to slot 4 and T06 to slot 9.
    EXPECT_EQ(lanterna::current_show().IntermissionNames[9], slot("T06"));
}

// The whole of action I's work after the tray record is read: the record
// on disk and IntermissionNames end up alike, and channel 1 is closed.
TEST_F(Intermission, ChoosingWritesTheRecordAfterEachChoice) {
    for (const char* n : {"A.DRA", "B.DRA", "C.DRA", "SHORT.MUS", "TUNE.MUS"}) make(n);
    std::string record(lanterna::kTrayRecordSize, ' ');
    record.replace(0, 5, "Title");
    for (int k = 1; k <= 9; ++k)
        record.replace(size_t(176 + (k - 1) * 8), 8, slot("OLD" + std::to_string(k)));
    // In the first case the animation choice must stay on disk although the music list is then
    // left with Esc, and the tagged SHORT must not reach slot 4. In the second, Esc on the
    // animations must still lead on to the music list.
    struct Case {
        std::deque<KeyEvent> keys;  // animation list, then music list
        std::string names;          // record bytes 176-247 after
    } cases[] = {
        // B and A tagged; the music list ends with Esc
        {{kDown, kSpace, kUp, kUp, kSpace, kEnter, kSpace, kEsc},
         slot("A") + slot("B") + slot("OLD3") + slot("OLD4") + slot("OLD5") + slot("OLD6") +
             slot("OLD7") + slot("OLD8") + slot("OLD9")},
        // Esc on the animations, both music files tagged
        {{kEsc, kSpace, kSpace, kEnter},
         slot("OLD1") + slot("OLD2") + slot("OLD3") + slot("SHORT") + slot("TUNE") + slot("OLD6") +
             slot("OLD7") + slot("OLD8") + slot("OLD9")},
        // Enter without tags twice: nothing changes
        {{kEnter, kEnter},
         slot("OLD1") + slot("OLD2") + slot("OLD3") + slot("OLD4") + slot("OLD5") + slot("OLD6") +
             slot("OLD7") + slot("OLD8") + slot("OLD9")},
    };
    int i = 0;
    for (Case& c : cases) {
        // Written anew for each case, since the case before changed the names in it.
        make("SHOW.TIT", record);
        std::string title, producer, date;
        // Has to come before the choice, which works on the tray record read here.
        ASSERT_EQ(lanterna::ReadTrayRecord("SHOW.TIT", title, producer, date), 0);
        ASSERT_EQ(title, "Title");
        {
            // One feeder serves both lists, so the keys left after the first Enter or Esc go to
            // the music list.
            KeyFeeder feeder(m, c.keys);
            lanterna::ChooseIntermissionFiles();
            EXPECT_FALSE(feeder.ran_out()) << "case " << i;
        }
        components::KBCLEAR();
        EXPECT_FALSE(m.dos().channel_open(lanterna::tray::kChannel)) << "case " << i;
        const std::string after = file("SHOW.TIT");
        // An unchanged length and unchanged first 176 bytes show that only the names were
        // rewritten; the rest of the record is the nine slots, 9 * 8 = 72 bytes.
        ASSERT_EQ(after.size(), record.size()) << "case " << i;
        EXPECT_EQ(after.substr(0, 176), record.substr(0, 176)) << "case " << i;
        EXPECT_EQ(after.substr(176), c.names) << "case " << i;
        for (int k = 1; k <= 9; ++k)
            EXPECT_EQ(lanterna::current_show().IntermissionNames[size_t(k)],
                      c.names.substr(size_t((k - 1) * 8), 8))
                << "case " << i << " slot " << k;
        ++i;
    }
}

}  // namespace
