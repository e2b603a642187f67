/*
 * Drives the setup menu with scripted keys and checks its screen, its highlight and the value it
 * returns. Leaving with E or Esc returns FALSE, while a chosen action returns TRUE even when it is
 * refused or cancelled. Most actions need a current show and otherwise end in a notice, so later
 * cases set ShowName and write a tray record before they run the menu. The highlight and the
 * colour loop flag live in program-wide state and carry over from one run to the next until Start
 * resets them.
 */
#include "setup/setup_menu.h"

#include <string>
#include <vector>

#include "app/menu_positions.h"
#include "app/startup_facts.h"
#include "components/basic.h"
#include "platform/disk/dos.h"
#include "setup_fixture.h"
#include "show_files/current_show.h"
#include "support/golden.h"

using namespace lanterna;
using namespace setuptest;

namespace {

// Each text is padded to 21 characters, the full width of the highlight, so comparing 21 columns
// also checks the blanks at the end.
const char* const kItems[] = {"U)se which Snapshots ", "C)reate Title Page   ",
                              "I)ntermission Options", "R)eorganize Slides   ",
                              "M)ake Index to Slides", "S)et Color for Slides",
                              "E)xit to Main Menu   "};

class SetupMenuTest : public SetupRun {
protected:
    // Runs the menu once with these keys; gives MenuReturn.
    int Run(std::deque<platform::KeyEvent> keys, test_support::KeyFeeder::Hook before = {}) {
        // Starts nothing afresh: a second Run in one test continues with the show, highlight and
        // files the first one left.
        return RunWithKeys(SetupMenu, startup().SetupMenuItems, std::move(keys), std::move(before));
    }
    // Entry `entry` highlighted and echoed, every other one in its colours.
    void ExpectHighlight(const platform::Machine& m, int entry, const std::string& context) {
        for (int k = 1; k <= 7; ++k) {
            // Entries 1 to 7 stand on rows 11 to 17. A highlighted entry has attribute 112 over
            // all 21 columns; any other has 13 on its hot key letter and bracket and 3 on the
            // rest.
            const int row = 10 + k;
            EXPECT_EQ(Text(m, row, 33, 21), kItems[k - 1]) << context << " entry " << k;
            if (k == entry) {
                for (int col = 33; col < 54; ++col)
                    EXPECT_EQ(Attr(m, row, col), 112) << context << " col " << col;
            } else {
                EXPECT_EQ(Attr(m, row, 33), 13) << context << " entry " << k;
                EXPECT_EQ(Attr(m, row, 34), 13) << context << " entry " << k;
                for (int col = 35; col < 54; ++col)
                    EXPECT_EQ(Attr(m, row, col), 3) << context << " entry " << k;
            }
        }
        // The line under the menu echoes the entry's first letter, U for 1 and E for 7. The entry
        // must be from 1 to 7, as it indexes the table.
        EXPECT_EQ(Text(m, 20, 56, 1), std::string(1, kItems[entry - 1][0])) << context;
        EXPECT_EQ(Attr(m, 20, 56), 13) << context;
    }
};

// The menu box with its shadow, title, rules, entries and key line, the
// first entry highlighted, as the menu waits for its first key.
TEST_F(SetupMenuTest, MenuScreenCellForCell) {
    std::string screen;
    Run({kEsc}, [&](platform::Machine& m, int index) {
        if (index != 0) return;
        screen = test_support::Dump(m);
        EXPECT_TRUE(m.cursor().visible);
        // The cursor counts from 0, so this is row 20, column 56, where the hot key letter is
        // echoed.
        EXPECT_EQ(m.cursor().row, 19);
        EXPECT_EQ(m.cursor().col, 55);
        EXPECT_EQ(m.cursor().start, 7);
    });
    EXPECT_TRUE(test_support::MatchesGolden("setup_menu", screen));
}

TEST_F(SetupMenuTest, HighlightMovesAndIsKeptAsTheTableSays) {
    struct Case {
        const char* name;
        // The value found on entry, not always the entry shown first: 0, the state after a reset,
        // and 7 both begin on entry 1.
        int startHighlight;
        std::deque<platform::KeyEvent> keys;
        int shownAtLastKey;  // the entry highlighted when the last key comes
        int after;           // SetupHighlight after the call
    } cases[] = {
        {"first entry", 0, {kEsc}, 1, 1},
        {"up wraps to 7", 0, {kUp, kEsc}, 7, 7},
        {"down wraps to 1", 7, {kUp, kDown, kEsc}, 1, 1},
        {"left with E comes back on 1", 7, {kEsc}, 1, 1},
        {"E sets 7", 3, {Ch('e')}, 3, 7},
        {"Esc keeps 4", 4, {kEsc}, 4, 4},
        {"down twice", 1, {kDown, kDown, kEsc}, 3, 3},
        {"other keys ignored", 2, {Ch('x'), kF1, Ch('7'), kEsc}, 2, 2},
        {"Enter on E leaves", 1, {kUp, kEnter}, 7, 7},
    };
    for (auto& c : cases) {
        Start();
        // Has to follow Start, which resets the program state and would wipe the value.
        menu_positions().SetupHighlight = c.startHighlight;
        const size_t last = c.keys.size() - 1;
        int shown = 0;
        EXPECT_EQ(Run(c.keys,
                      [&](platform::Machine& m, int index) {
                          // Read as the last key is about to be handed over, so it shows the
                          // effect of the earlier keys only. For "E sets 7" the entry shown is
                          // still 3, and the e itself then moves the highlight to 7.
                          if (size_t(index) == last) {
                              shown = menu_positions().SetupHighlight;
                              ExpectHighlight(m, shown, c.name);
                          }
                      }),
                  FALSE)
            << c.name;
        EXPECT_EQ(shown, c.shownAtLastKey) << c.name;
        EXPECT_EQ(menu_positions().SetupHighlight, c.after) << c.name;
    }
}

TEST_F(SetupMenuTest, SnapshotNoticeForEveryActionWithoutATray) {
    struct Case {
        std::deque<platform::KeyEvent> keys;
        const char* line;
        int column;
        // A hot key moves the highlight to its entry even though the action is refused. Entry 1 is
        // absent from the table because it is the one that chooses a tray.
        int highlight;
    } cases[] = {
        {{Ch('c')}, "Before You can Make Title Screen!", 26, 2},
        {{Ch('I')}, " To choose Intermission Options! ", 26, 3},
        {{Ch('r')}, "Before You can Reorganize Slides!", 26, 4},
        {{Ch('M')}, "Before You can Make It's Index!", 27, 5},
        {{Ch('s')}, "Before You Set Color for Slides!", 27, 6},
        {{kDown, kEnter}, "Before You can Make Title Screen!", 26, 2},
    };
    for (auto& c : cases) {
        Start();
        const double before = machine_->now();
        EXPECT_EQ(Run(c.keys), TRUE) << c.line;
        // Measured on the machine's own clock: the notice stays up for at least three seconds and
        // asks for no key, as the scripts hold none for it.
        EXPECT_GE(machine_->now() - before, 3.0) << c.line;
        EXPECT_EQ(Beeps(), 1) << c.line;
        EXPECT_EQ(Text(13, 22, 1), "\xC9") << c.line;
        EXPECT_EQ(Text(18, 62, 1), "\xBC") << c.line;
        EXPECT_EQ(Attr(13, 22), 15) << c.line;
        EXPECT_EQ(Attr(14, 40), 7) << c.line;
        EXPECT_EQ(Text(15, 25, 35), "You Must Designate a Snapshot first") << c.line;
        EXPECT_EQ(Attr(15, 25), 15) << c.line;
        EXPECT_EQ(Text(16, c.column, int(std::string(c.line).size())), c.line);
        EXPECT_EQ(Attr(16, c.column), 15) << c.line;
        EXPECT_EQ(menu_positions().SetupHighlight, c.highlight) << c.line;
        EXPECT_EQ(menu_positions().ColourLoop, FALSE) << c.line;
    }
}

TEST_F(SetupMenuTest, UseChoosesATrayFromTheFilesThere) {
    for (const char* name : {"B.000", "A.000", "C.000", "A.001", "NOTES.TXT"}) WriteFile(name, "x");
    // The picker starts on A, so one Down gives B. The two files of tray A make a single entry;
    // listed twice, Down would have stopped on A again.
    EXPECT_EQ(Run({Ch('u'), kDown, kEnter}), TRUE);
    EXPECT_EQ(current_show().ShowName, "B");
    EXPECT_EQ(menu_positions().SetupHighlight, 1);
    EXPECT_FALSE(fs::exists("B.TIT")) << "the tray record is not touched";

    // Esc in the picker keeps the tray.
    EXPECT_EQ(Run({kEnter, kEsc}), TRUE);
    EXPECT_EQ(current_show().ShowName, "B");
}

TEST_F(SetupMenuTest, UseWithoutTraysKeepsTheName) {
    current_show().ShowName = "OLD";
    // With no slide files in the folder there is nothing to pick, and the action returns without
    // asking for a key.
    EXPECT_EQ(Run({Ch('U')}), TRUE);
    EXPECT_EQ(current_show().ShowName, "OLD");
}

TEST_F(SetupMenuTest, ColourLoopStartsTheColourActionAtOnce) {
    current_show().ShowName = "T";
    WriteTray("T", 0);
    // Esc at the menu itself would return FALSE. The TRUE expected below shows that the key went
    // to the colour action instead.
    menu_positions().ColourLoop = TRUE;
    // The only key goes to the slide number prompt: Esc ends the loop.
    EXPECT_EQ(Run({kEsc},
                  [&](platform::Machine& m, int index) {
                      if (index == 0) {
                          EXPECT_EQ(Text(m, 21, 35, 14), " View Slide #_");
                      }
                  }),
              TRUE);
    EXPECT_EQ(menu_positions().ColourLoop, FALSE);
}

TEST_F(SetupMenuTest, IntermissionWithoutFilesLeavesTheTray) {
    current_show().ShowName = "T";
    WriteTray("T", 2, "Title");
    // The whole record is compared, so a rewrite that altered any field, not just the intermission
    // ones, would be noticed.
    const std::string before = ReadFile("T.TIT");
    EXPECT_EQ(Run({Ch('i')}), TRUE);
    EXPECT_EQ(ReadFile("T.TIT"), before);
    EXPECT_FALSE(machine_->dos().channel_open(1)) << "the tray record's channel is closed";
    EXPECT_EQ(menu_positions().SetupHighlight, 3);
}

TEST_F(SetupMenuTest, ReorganiseAndIndexReturnForTheMainMenu) {
    current_show().ShowName = "T";
    WriteTray("T", 0);
    // The reorganize check needs a slide file to count. The second run still has the show set;
    // without one, M would end in the notice and never reach the editor.
    WriteFile("T.000", "slide");
    EXPECT_EQ(Run({Ch('R'), Ch('E')}), TRUE);  // E leaves the reorganise menu
    EXPECT_EQ(Run({Ch('M'), kEsc}), TRUE);     // Esc leaves the page editor
    EXPECT_EQ(menu_positions().SetupHighlight, 5);
}

}  // namespace
