/*
 * Plays scripted keys into the run menu on a simulated machine and checks the screen cells, the
 * beeps, the machine time spent and the settings left behind. A key script goes through one helper
 * that calls the menu once; its hook receives the index of the key about to be handed over, so at
 * index i the screen shows the effect of keys 0 to i - 1. Menu position, options and current show
 * are shared program state that carries over from one call to the next. Tests that depend on this
 * make several calls in a row, while the table-driven ones call Start before each case.
 */
#include "show/run_menu.h"

#include <string>
#include <vector>

#include "app/menu_positions.h"
#include "app/run_options.h"
#include "app/startup_facts.h"
#include "components/basic.h"
#include "platform/disk/dos.h"
#include "setup/setup_fixture.h"
#include "show_files/current_show.h"

using namespace lanterna;
using namespace setuptest;

namespace {

// Entry k of the menu is kItems[k - 1]. The texts are padded to 20 characters, the full width of
// the highlight, and their first letter is also the one expected at the prompt.
const char* const kItems[] = {"U)se which Snapshots", "A)utomatic Advance  ",
                              "M)usic Cycles       ", "T)oggle Dissolve    ",
                              "R)un Slide Show     ", "E)xit to Main Menu  "};
// Del yields no character, so the event carries 0 there and is told apart by its scan code, 83.
const platform::KeyEvent kDel{0, 83, 0};

class RunMenuTest : public SetupRun {
protected:
    // Runs the menu once with these keys; gives MenuReturn.
    int Run(std::deque<platform::KeyEvent> keys, widget_test::KeyFeeder::Hook before = {}) {
        Keys(std::move(keys), std::move(before));
        // Neither TRUE nor FALSE, so a menu that returns without setting its result fails the
        // caller's comparison.
        int menuReturn = 12345;
        RunMenu(startup().RunMenuItems, menuReturn);
        // Catches a script that is too short. Keys left over are not noticed here, so a test that
        // cares must check the outcome itself.
        EXPECT_FALSE(RanOut()) << "the menu asked for more keys than given";
        return menuReturn;
    }
    // Entry `entry` highlighted and echoed, every other one in its colours.
    void ExpectHighlight(const platform::Machine& m, int entry, const std::string& context) {
        // The entries stand on rows 12 to 17. All six are checked, so a highlight left behind on a
        // previous entry fails as well as one missing from the new entry.
        for (int k = 1; k <= 6; ++k) {
            const int row = 11 + k;
            EXPECT_EQ(Text(m, row, 34, 20), kItems[k - 1]) << context << " entry " << k;
            for (int col = 34; col < 54; ++col) {
                // The highlight is black on light grey (112) over all 20 cells. Elsewhere the
                // letter and its parenthesis, columns 34 and 35, are light red (12) and the rest
                // is cyan (3).
                const int want = k == entry ? 112 : col < 36 ? 12 : 3;
                EXPECT_EQ(Attr(m, row, col), want) << context << " entry " << k << " col " << col;
            }
        }
        // The prompt echoes the letter of the highlighted entry: with entry 4 highlighted, a T
        // stands at row 20, column 55.
        EXPECT_EQ(Text(m, 20, 55, 1), std::string(1, kItems[entry - 1][0])) << context;
        EXPECT_EQ(Attr(m, 20, 55), 12) << context;
    }
    // A tray record with LastSlide and the three object names.
    static void WriteTrayWith(const std::string& show, int lastSlide,
                              const std::vector<std::string>& objects,
                              const std::vector<std::string>& music = {}) {
        // Fields that are not filled in stay zero bytes, which differs from a name given as "":
        // that one becomes eight blanks.
        std::string rec(248, '\0');
        // LastSlide is a 16-bit number with its low byte first: 4 is stored as 4, 0 and 300 as 44,
        // 1.
        rec[174] = char(lastSlide & 0xFF);
        rec[175] = char((lastSlide >> 8) & 0xFF);
        // Names are cut or padded with blanks to 8 bytes. Three of them fill offsets 176 to 199; a
        // fourth would run into the music names.
        for (size_t k = 0; k < objects.size(); ++k)
            rec.replace(176 + 8 * k, 8, (objects[k] + std::string(8, ' ')).substr(0, 8));
        // Six names fill the record up to its end at 248; a seventh would make it longer.
        for (size_t k = 0; k < music.size(); ++k)
            rec.replace(200 + 8 * k, 8, (music[k] + std::string(8, ' ')).substr(0, 8));
        WriteFile(show + ".TIT", rec);
    }
};

TEST_F(RunMenuTest, MenuScreenCellForCell) {
    // The screen checks sit in the hook, so without this flag a hook that is not called would let
    // the test pass with nothing checked.
    bool seen = false;
    EXPECT_EQ(Run({kEsc},
                  [&](platform::Machine& m, int index) {
                      if (index != 0) return;
                      seen = true;
                      // Shadow: frame 0 shows where the menu box does not cover it.
                      EXPECT_EQ(Attr(m, 22, 31), 0);
                      // The box covers rows 8 to 21 and columns 29 to 58, so the three shadow
                      // cells lie below it and to its right.
                      EXPECT_EQ(Attr(m, 22, 60), 0);
                      EXPECT_EQ(Attr(m, 9, 60), 0);
                      // Menu box, style 3, yellow frame, light grey fill.
                      EXPECT_EQ(Text(m, 8, 29, 1), "\xD5");
                      // In code page 437 these characters form a frame with double horizontal and
                      // single vertical lines.
                      EXPECT_EQ(Text(m, 8, 30, 1), "\xCD");
                      EXPECT_EQ(Text(m, 8, 58, 1), "\xB8");
                      EXPECT_EQ(Text(m, 12, 29, 1), "\xB3");
                      EXPECT_EQ(Text(m, 21, 29, 1), "\xD4");
                      EXPECT_EQ(Text(m, 21, 58, 1), "\xBE");
                      EXPECT_EQ(Attr(m, 8, 29), 14);
                      EXPECT_EQ(Attr(m, 21, 58), 14);
                      EXPECT_EQ(Attr(m, 19, 40), 7);
                      EXPECT_EQ(Text(m, 9, 35, 19), "Run Slide Show Menu");
                      // Colours are sampled at both ends of a text: 19 characters from column 35
                      // end at column 53, and 24 from column 32 end at column 55.
                      EXPECT_EQ(Attr(m, 9, 35), 11);
                      EXPECT_EQ(Attr(m, 9, 53), 11);
                      EXPECT_EQ(Text(m, 10, 32, 24), std::string(24, '\xC4'));
                      EXPECT_EQ(Attr(m, 10, 32), 12);
                      EXPECT_EQ(Attr(m, 10, 55), 12);
                      EXPECT_EQ(Text(m, 18, 32, 24), std::string(24, '_'));
                      EXPECT_EQ(Attr(m, 18, 55), 12);
                      EXPECT_EQ(Text(m, 20, 33, 21), "U  A  M  T  R  E  \xCD> ");
                      EXPECT_EQ(Attr(m, 20, 33), 11);
                      EXPECT_EQ(Attr(m, 20, 53), 11);
                      ExpectHighlight(m, 1, "entry");
                      EXPECT_TRUE(m.cursor().visible);
                      // The cursor counts from 0 while Text and Attr count from 1, so 19, 54 is
                      // the cell of the echoed letter at 20, 55.
                      EXPECT_EQ(m.cursor().row, 19);
                      EXPECT_EQ(m.cursor().col, 54);
                      EXPECT_EQ(m.cursor().start, 7);
                      EXPECT_EQ(m.cursor().stop, 8);
                  }),
              FALSE);
    EXPECT_TRUE(seen);
}

TEST_F(RunMenuTest, HighlightMovesAndIsKeptAsTheTableSays) {
    // An entry position of 0 or 6 puts the highlight on entry 1: from 0, Up wraps to 6, and from
    // 6, Down gives 2. Leaving through E keeps 6, so the next visit begins at the top again.
    struct Case {
        int start;  // RunMenuPosition on entry
        std::deque<platform::KeyEvent> keys;
        // Seen before the last key acts, so it can differ from the kept position: with E typed on
        // entry 4, 4 is shown and 6 is kept.
        int shown;  // highlighted before the last key
        int kept;   // RunMenuPosition after the call
        int menuReturn;
    } cases[] = {
        {0, {kUp, kEsc}, 6, 6, FALSE},                    // up on item 1 wraps to 6
        {5, {kDown, kDown, kEsc}, 1, 1, FALSE},           // down on 6 wraps to 1
        {6, {kDown, kEsc}, 2, 2, FALSE},                  // 6 on entry starts on 1
        {3, {kUp, kEsc}, 2, 2, FALSE},                    // Esc keeps the position
        {4, {Ch('e')}, 4, 6, FALSE},                      // E leaves with 6
        {5, {kDown, kEnter}, 6, 6, FALSE},                // Enter on item 6 leaves
        {2, {Ch('x'), kF1, Ch('q'), kEsc}, 2, 2, FALSE},  // other keys are ignored
        {1, {kDown, kDown, kDown, kEnter}, 4, 4, TRUE},  // Enter acts on the highlight (T, no tray)
    };
    for (auto& c : cases) {
        Start();
        menu_positions().RunMenuPosition = c.start;
        // A case needs at least one key. With none, size() - 1 would wrap to a huge index and the
        // highlight would go unchecked.
        const size_t last = c.keys.size() - 1;
        const int result = Run(c.keys, [&](platform::Machine& m, int index) {
            if (size_t(index) == last)
                ExpectHighlight(m, c.shown, "case " + std::to_string(c.start));
        });
        EXPECT_EQ(result, c.menuReturn) << c.start;
        EXPECT_EQ(menu_positions().RunMenuPosition, c.kept) << c.start;
    }
}

TEST_F(RunMenuTest, ActionsWithoutATrayShowTheirNotice) {
    struct Case {
        std::deque<platform::KeyEvent> keys;
        const char* line;
        int column;
        // The least machine time the notice holds up the call. The test allows 1.5 seconds more
        // for the rest of the call.
        int seconds;
        int position;
    } cases[] = {
        {{Ch('a')}, "Before You can select Auto Advance!", 26, 3, 2},
        {{Ch('M')}, "Before You can set Music Cycles!", 27, 3, 3},
        {{Ch('t')}, "Before You can Toggle Dissolve!", 27, 1, 4},
        {{Ch('r')}, "Before You can Run Slide Show!", 28, 3, 5},
        {{kDown, kEnter}, "Before You can select Auto Advance!", 26, 3, 2},
    };
    for (auto& c : cases) {
        Start();
        const double before = machine_->now();
        EXPECT_EQ(Run(c.keys), TRUE) << c.line;
        const double spent = machine_->now() - before;
        EXPECT_GE(spent, c.seconds) << c.line;
        EXPECT_LT(spent, c.seconds + 1.5) << c.line;
        EXPECT_EQ(Beeps(), 1) << c.line;
        // The notice is a double-line box over rows 13 to 18 and columns 22 to 62. It is still on
        // screen when the menu returns, so it can be read after the call.
        EXPECT_EQ(Text(13, 22, 1), "\xC9") << c.line;
        EXPECT_EQ(Text(18, 62, 1), "\xBC") << c.line;
        EXPECT_EQ(Attr(13, 22), 15) << c.line;
        EXPECT_EQ(Attr(14, 40), 7) << c.line;
        EXPECT_EQ(Text(15, 27, 32), "You Must Designate the Show Name") << c.line;
        EXPECT_EQ(Attr(15, 27), 15) << c.line;
        EXPECT_EQ(Text(16, c.column, int(std::string(c.line).size())), c.line);
        EXPECT_EQ(Attr(16, c.column), 15) << c.line;
        // The position moves to the chosen entry although its action was refused.
        EXPECT_EQ(menu_positions().RunMenuPosition, c.position) << c.line;
        // Item 1, highlighted on entry, is back in its colours (the notice
        // covers the rows below it).
        EXPECT_EQ(Attr(12, 34), 12) << c.line;
        EXPECT_EQ(Attr(12, 36), 3) << c.line;
        // The refusal has to come before any option changes; for T this means that DissolveOn is
        // not flipped.
        EXPECT_EQ(run_options().AutoAdvance, 0) << c.line;
        EXPECT_EQ(run_options().MusicCycles, 0) << c.line;
        EXPECT_EQ(run_options().DissolveOn, FALSE) << c.line;
    }
}

// Down and Enter must give B, the second name in alphabetical order, although its file is written
// first. The show name is the file name without its extension.
TEST_F(RunMenuTest, UseChoosesATrayAndCancelKeepsIt) {
    for (const char* name : {"B.000", "A.000", "NOTES.TXT"}) WriteFile(name, "x");
    EXPECT_EQ(Run({Ch('u'), kDown, kEnter}), TRUE);
    EXPECT_EQ(current_show().ShowName, "B");
    EXPECT_EQ(menu_positions().RunMenuPosition, 1);
    EXPECT_EQ(Beeps(), 0);
    // Position 1 is kept from the first call, so Enter opens the picker again and Esc goes to the
    // picker. TRUE shows this, since Esc in the menu itself gives FALSE.
    EXPECT_EQ(Run({kEnter, kEsc}), TRUE);  // Esc in the picker
    EXPECT_EQ(current_show().ShowName, "B");
}

// Typing replaces characters from the left: "0" over "30" gives "00", and Del then removes the
// second 0, leaving 0. A value out of range beeps and brings the old one back for another try; Esc
// leaves the option as it was.
TEST_F(RunMenuTest, NumbersAreTypedOverTheOldValueWithinTheirRange) {
    struct Case {
        char key;
        int old;
        std::deque<platform::KeyEvent> typed;
        // The field is two cells wide with underscores for empty places, and an old value of 0
        // appears as an empty field.
        const char* shown;  // the old value in the field
        int value;
        int beeps;
    } cases[] = {
        {'A', 0, Typed("45") + std::deque{kEnter}, "__", 45, 0},
        {'A', 7, Typed("9") + std::deque{kEnter}, "7_", 9, 0},
        {'A', 30, Typed("61") + std::deque{kEnter, kEsc}, "30", 30, 1},
        {'A', 30, Typed("61") + std::deque{kEnter} + Typed("60") + std::deque{kEnter}, "30", 60, 1},
        {'A', 30, Typed("0") + std::deque{kDel, kEnter}, "30", 0, 0},  // 0: manual mode
        {'A', 30, std::deque{kDel, kDel, kEnter}, "30", 0, 0},         // a cleared field gives 0
        {'A', 30, Typed("-1") + std::deque{kEnter, kEsc}, "30", 30, 1},
        {'A', 30, std::deque{kEsc}, "30", 30, 0},
        {'M', 0, Typed("21") + std::deque{kEnter, kEsc}, "__", 0, 1},
        {'M', 5, Typed("20") + std::deque{kEnter}, "5_", 20, 0},
        {'M', 5, Typed("0") + std::deque{kDel, kEnter}, "5_", 0, 0},
    };
    for (auto& c : cases) {
        Start();
        CurrentShow& show = current_show();
        RunOptions& run = run_options();
        MenuPositions& menus = menu_positions();
        // A name is enough for A and M: this test writes no tray record.
        show.ShowName = "SHOW";
        int& value = c.key == 'A' ? run.AutoAdvance : run.MusicCycles;
        value = c.old;
        const std::string what =
            std::string(1, c.key) + " " + std::to_string(c.old) + " -> " + std::to_string(c.value);
        std::deque<platform::KeyEvent> keys = std::deque{Ch(c.key)} + c.typed;
        int refused = 0;  // the field seen again after a refusal
        EXPECT_EQ(Run(keys,
                      [&](platform::Machine& m, int index) {
                          // Index 1 comes after the menu letter and before the first typed key, so
                          // the box is open with the old value untouched.
                          if (index == 1) {
                              EXPECT_EQ(Attr(m, 11, 29), 49) << what;
                              EXPECT_EQ(Text(m, 11, 29, 1), "\xC9") << what;
                              EXPECT_EQ(Text(m, 17, 58, 1), "\xBC") << what;
                              EXPECT_EQ(Text(m, 13, 33, 23), c.key == 'A'
                                                                 ? "Seconds between Slides."
                                                                 : "Number of Music Cycles.")
                                  << what;
                              EXPECT_EQ(Attr(m, 13, 33), 49) << what;
                              const std::string range =
                                  c.key == 'A' ? "0 to 60 Seconds." : "0 to 20 Cycles.";
                              EXPECT_EQ(Text(m, 16, 38, int(range.size())), range) << what;
                              EXPECT_EQ(Attr(m, 16, 38), 49) << what;
                              EXPECT_EQ(Text(m, 14, 43, 2), c.shown) << what;
                          }
                          // Counts the times the old value is back right after an Enter. For 30
                          // with "61", Enter, Esc, the field reads "30" again at index 4, after
                          // the Enter at index 3. An accepted Enter ends the script, so no later
                          // key can count it. Starting above 1 leaves out the first view of the
                          // field.
                          if (index > 1 && keys[size_t(index - 1)].ch == 13 &&
                              Text(m, 14, 43, 2) == c.shown)
                              ++refused;
                      }),
                  TRUE)
            << what;
        EXPECT_EQ(value, c.value) << what;
        EXPECT_EQ(Beeps(), c.beeps) << what;
        // Ties the two signs of a refusal together: as many beeps as returns of the old value.
        EXPECT_EQ(refused, c.beeps) << what;
        EXPECT_EQ(menus.RunMenuPosition, c.key == 'A' ? 2 : 3) << what;
    }
}

TEST_F(RunMenuTest, MonochromeBoxesAreBlackOnGrey) {
    current_show().ShowName = "SHOW";
    // 0xB000 is the segment of monochrome text memory. The menu has to choose its box colours by
    // it: 112 here, where colour screens get 49, blue on cyan.
    startup().ScreenSegment = 0xB000;
    int seen = 0;
    Run({Ch('a'), kEsc}, [&](platform::Machine& m, int index) {
        if (index == 1) seen = Attr(m, 13, 33);
    });
    EXPECT_EQ(seen, 112);
    Run({Ch('t')});
    EXPECT_EQ(Attr(15, 38), 112);
}

TEST_F(RunMenuTest, ToggleAlternatesOnAndOff) {
    current_show().ShowName = "SHOW";
    // There is no Start between the rounds, so each call flips what the previous one left: from
    // FALSE to ON, OFF and ON again. The texts are padded to the same 12 cells.
    for (const char* shown : {"Dissolve ON ", "Dissolve OFF", "Dissolve ON "}) {
        const double before = machine_->now();
        EXPECT_EQ(Run({Ch('T')}), TRUE);
        const double spent = machine_->now() - before;  // one second is 18 ticks
        // A wait of 18 ticks that begins partway through a tick still spans more than 17 whole
        // ones, about 0.934 seconds, hence a bound below one second.
        EXPECT_GT(spent, 17 / 18.2065);
        EXPECT_LT(spent, 1.5);
        EXPECT_EQ(run_options().DissolveOn, std::string(shown) == "Dissolve ON " ? TRUE : FALSE);
        EXPECT_EQ(Text(15, 38, 12), shown);
        EXPECT_EQ(Attr(15, 38), 49);
        EXPECT_EQ(Attr(13, 29), 49);
        EXPECT_EQ(Text(13, 29, 1), "\xC9");
        EXPECT_EQ(Text(17, 58, 1), "\xBC");
        EXPECT_EQ(menu_positions().RunMenuPosition, 4);
    }
    EXPECT_EQ(Beeps(), 0);
}

// The slides are checked before the objects: "no record" lacks both and gets the reorganise
// notice. A name counts as missing when it is blank or starts with a zero byte, while leading
// blanks before a name are accepted.
TEST_F(RunMenuTest, RunChecksTheTrayInOrder) {
    const char* const kReorganize = " You Must Reorganize the Slides ";
    const char* const kIntermission = "You Must Choose Intermission Options";
    struct Case {
        const char* what;
        int lastSlide;  // -1: no tray record at all
        std::vector<std::string> objects;
        const char* line;  // nullptr: the show runs
        int column;
    } cases[] = {
        {"no record", -1, {}, kReorganize, 27},
        {"never reorganised", 0, {"BALL", "STAR", "MOON"}, kReorganize, 27},
        {"no objects", 4, {}, kIntermission, 25},
        {"one object blank", 4, {"BALL", "        ", "MOON"}, kIntermission, 25},
        {"two objects blank", 4, {"", "STAR", ""}, kIntermission, 25},
        {"an object cut at a zero byte",
         4,
         {"BALL", std::string("\0STAR", 5), "MOON"},
         kIntermission,
         25},
        {"all there", 4, {"BALL", "STAR", "MOON"}, nullptr, 0},
        {"names after blanks", 1, {"  BALL", " STAR", "MOON"}, nullptr, 0},
    };
    for (auto& c : cases) {
        Start();
        if (c.lastSlide >= 0) WriteTrayWith("SHOW", c.lastSlide, c.objects);
        current_show().ShowName = "SHOW";
        // This leftover count must not pass for the tray's own: with no record to read, the
        // reorganise notice is still due.
        current_show().LastSlide = 9;  // from an earlier tray
        // Any colour other than the default would do; it makes the later check for attribute 7
        // prove that the menu resets it.
        platform::screen_color(14, 1);
        // A show that starts asks for the key of its "GO" prompt, then
        // ends on Q.
        bool go = false;
        EXPECT_EQ(Run(c.line ? std::deque{Ch('r')} : std::deque{Ch('r'), Ch('x'), Ch('q')},
                      [&](platform::Machine& m, int index) {
                          // Index 1 is the key after R. In the refused cases the script ends
                          // before it, so go stays false.
                          if (index == 1) go = Text(m, 25, 78, 2) == "GO";
                      }),
                  TRUE)
            << c.what;
        EXPECT_EQ(menu_positions().RunMenuPosition, 5) << c.what;
        EXPECT_EQ(platform::screen_attribute(), 7) << c.what;
        // Channel 1 must be closed on each way out, after a refusal as well as after a show.
        EXPECT_FALSE(machine_->dos().channel_open(1)) << c.what;
        if (c.line) {
            EXPECT_EQ(Beeps(), 1) << c.what;
            EXPECT_EQ(Text(15, c.column, int(std::string(c.line).size())), c.line) << c.what;
            EXPECT_EQ(Text(16, 28, 30), "Before You can Run Slide Show!") << c.what;
            EXPECT_EQ(Attr(16, 28), 15) << c.what;
        } else {
            EXPECT_TRUE(go) << c.what;
            EXPECT_EQ(Beeps(), 0) << c.what;
            // The finished show must leave all 25 rows blank in light grey with the cursor hidden.
            for (int row = 1; row <= 25; ++row)
                EXPECT_EQ(Text(row, 1, 80), std::string(80, ' ')) << c.what;
            EXPECT_EQ(Attr(12, 40), 7) << c.what;
            EXPECT_FALSE(machine_->cursor().visible) << c.what;
        }
    }
}

TEST_F(RunMenuTest, MusicNamesPlayNoPartInTheChecks) {
    WriteTrayWith("SHOW", 2, {"BALL", "STAR", "MOON"}, {});
    current_show().ShowName = "SHOW";
    bool go = false;
    // Four Downs lead from entry 1 to entry 5 and the Enter at index 4 starts the show, so "GO" is
    // looked for at index 5, before the x.
    EXPECT_EQ(Run({kDown, kDown, kDown, kDown, kEnter, Ch('x'), Ch('q')},
                  [&](platform::Machine& m, int index) {
                      if (index == 5) go = Text(m, 25, 78, 2) == "GO";
                  }),
              TRUE);
    EXPECT_TRUE(go);
    // The count comes from the record just written, which shows that the menu loaded it.
    EXPECT_EQ(current_show().LastSlide, 2);
    // The show over, the next visit highlights R again; options are kept.
    run_options().AutoAdvance = 12;
    Run({kEsc}, [&](platform::Machine& m, int) { ExpectHighlight(m, 5, "after the show"); });
    EXPECT_EQ(run_options().AutoAdvance, 12);
}

}  // namespace
