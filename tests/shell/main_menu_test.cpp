/*
 * Plays key scripts through the whole program and checks the main menu's screen, cursor, highlight
 * and exit. Start gives each case a new machine, Script supplies the input, and Lanterna runs
 * until Quit or the end of the script. AtEnd gives the screen as it stood when the script ended,
 * while Now reads it after the call, so menu checks use the first and checks of the cleared screen
 * the second. The last test skips the main loop and calls the drawing routines directly.
 */
#include "shell/main_menu.h"

#include <vector>

#include "app/menu_positions.h"
#include "app/startup_facts.h"
#include "components/basic.h"
#include "shell/startup.h"
#include "shell_fixture.h"
#include "support/golden.h"
#include "support/screen.h"

using namespace lanterna;
using platform::Adapter;
using test_support::Utf8Text;

namespace {

class MainMenu : public shelltest::ShellRun {
protected:
    // Rows 10-13 hold the entries; the highlighted one is 17 cells of 70h.
    void ExpectHighlight(const platform::ScreenText& s, int entry, const std::string& context) {
        // Hot keys in entry order; entry 3 is "R" and stands on row 9 + 3 = 12.
        const char hotKeys[] = "SORQ";
        for (int k = 1; k <= 4; ++k) {
            const int row = 9 + k;
            if (k == entry) {
                for (int col = 33; col < 33 + 17; ++col)
                    EXPECT_EQ(s.attr(row, col), 0x70)
                        << context << " entry " << k << " col " << col;
            } else {
                // A plain entry shows its letter and bracket in 0Eh and the rest in 03h, so
                // columns 33 to 35 cover the change of colour.
                EXPECT_EQ(s.attr(row, 33), 0x0E) << context << " entry " << k;
                EXPECT_EQ(s.attr(row, 34), 0x0E) << context << " entry " << k;
                EXPECT_EQ(s.attr(row, 35), 0x03) << context << " entry " << k;
            }
        }
        // The highlighted entry's hot key is echoed after the prompt, in the cell where the cursor
        // waits.
        EXPECT_EQ(s.at(16, 49), char32_t(hotKeys[entry - 1])) << context;
        EXPECT_EQ(s.attr(16, 49), 0x0E) << context;
    }
};

}  // namespace

TEST_F(MainMenu, BannerIsFiftyFourCharactersNamingProductYearAndMaker) {
    EXPECT_EQ(kBanner.size(), 54u);
    EXPECT_NE(kBanner.find("LANTERNA MAGICA"), std::string::npos);
    EXPECT_NE(kBanner.find("2026"), std::string::npos);
    EXPECT_NE(kBanner.find("the LANTERNA MAGICA project"), std::string::npos);
}

// The whole start screen: the background pattern only on the colour
// screen, the banner, the title and the first entry highlighted.
TEST_F(MainMenu, MenuScreenCellForCell) {
    struct {
        Adapter adapter;
        const char* commandLine;
        const char* golden;
    } cases[] = {{Adapter::cga, "", "main_menu"},
                 {Adapter::hercules, "herc", "main_menu_hercules"}};
    for (auto c : cases) {
        Start(c.adapter);
        startup().CommandLine = c.commandLine;
        // No key is sent, so the screen compared is the menu still waiting for its first one.
        Script("wait 0.1");
        EXPECT_EQ(Lanterna(), kExitQuit);
        EXPECT_TRUE(test_support::MatchesGolden(c.golden, test_support::Dump(AtEnd())));
    }
}

TEST_F(MainMenu, CursorWaitsAfterThePromptArrow) {
    platform::Machine& m = Start(Adapter::cga);
    platform::Cursor during{};
    bool seen = false;
    platform::HeadlessOptions options;
    options.on_end = [&](platform::Headless&, const platform::HeadlessEnd&) {
        // The cursor has to be read here, because leaving the program changes it again.
        during = m.cursor();
        seen = true;
        // The script contains no Quit key, so this handler must end the run itself or the menu
        // would go on waiting.
        m.request_quit();
    };
    AttachHeadless(options);
    Script("wait 0.1");
    EXPECT_EQ(Lanterna(), kExitQuit);
    ASSERT_TRUE(seen);
    // Counted from 0, this is the cell at row 16, column 49.
    EXPECT_EQ(during.row, 15);
    EXPECT_EQ(during.col, 48);
    EXPECT_TRUE(during.visible);
    // The low five bits are the cursor's first scan line; bit 20h, masked off here, hides it.
    EXPECT_EQ(during.start & 0x1F, 7);
    EXPECT_EQ(m.border(), 0);
}

TEST_F(MainMenu, KeysMoveTheHighlightWithWrapAround) {
    struct {
        const char* script;
        int entry;
    } cases[] = {
        {"key Up", 4},
        {"key Down", 2},
        {"key Down\nkey Down\nkey Down", 4},
        {"key Down\nkey Down\nkey Down\nkey Down", 1},
        {"key Up\nkey Up", 3},
        {"key Up\nkey Down", 1},
        {"key s\nkey Esc", 1},  // Esc leaves the setup menu
        {"key o\nkey Esc", 2},  // Esc leaves the other-options menu
        {"key r\nkey e", 3},
        {"key O\nkey e", 2},
        {"key R\nkey e\nkey Up", 2},
        {"key Down\nkey Enter\nkey Esc", 2},
        {"key Down\nkey x\nkey F1\nkey Left\nkey 7", 2},  // ignored keys
    };
    for (auto c : cases) {
        Start(Adapter::cga);
        Script(c.script);
        EXPECT_EQ(Lanterna(), kExitQuit) << c.script;
        EXPECT_EQ(EndMessage(), "") << c.script;
        // The stored position and the drawn highlight are checked separately, since either could
        // be right without the other.
        EXPECT_EQ(menu_positions().MainHighlight, c.entry) << c.script;
        ExpectHighlight(AtEnd(), c.entry, c.script);
    }
}

TEST_F(MainMenu, QuitRestoresColoursAndCursor) {
    const char* scripts[] = {"key q",
                             "key Q",
                             "key Esc",
                             "key Down\nkey Esc",
                             "key Up\nkey Enter",
                             "key r\nkey e\nkey q",
                             "key Up\nkey Esc"};
    for (const char* script : scripts) {
        platform::Machine& m = Start(Adapter::cga);
        m.set_cursor_shape(0x20, 0);  // a hidden cursor at start-up stays hidden after Quit
        // The added commands come after the quitting key and must not be used up: a program that
        // failed to quit would run through them and be caught by the ScriptRanOut check.
        Script(std::string(script) + "\nwait 5\nexpect 1 1 never");
        EXPECT_EQ(Lanterna(), kExitQuit) << script;
        EXPECT_FALSE(ScriptRanOut()) << script;  // the program ended by itself
        platform::ScreenText s = Now();
        for (int row = 1; row <= 25; ++row) {
            EXPECT_EQ(Utf8Text(s, row, 1, 80), std::string(80, ' ')) << script;
            EXPECT_EQ(s.attr(row, 40), 0x07) << script;
        }
        EXPECT_FALSE(m.cursor().visible) << script;
        EXPECT_EQ(m.cursor().start & 0x1F, 0) << script;
        EXPECT_EQ(m.cursor().stop, 0) << script;
        EXPECT_EQ(m.border(), 0) << script;
    }
}

TEST_F(MainMenu, HighlightAndPlainEntryRewriteOneRow) {
    Start(Adapter::cga);
    // Lanterna is not run in this test, so the tables and the screen segment are set by hand
    // before anything is drawn.
    FillMenuTables();
    startup().ScreenSegment = 0xB800;
    DrawMainMenu();
    // Both routines are called without an entry number and work on the one stored here, so the
    // same row 12 is first highlighted and then made plain.
    menu_positions().MainHighlight = 3;
    HighlightMainItem();
    platform::ScreenText s = Now();
    EXPECT_EQ(Utf8Text(s, 12, 33, 17), "R)un Slide Show  ");
    EXPECT_EQ(s.attr(12, 49), 0x70);
    EXPECT_EQ(s.at(16, 49), U'R');
    ShowMainItem();
    s = Now();
    EXPECT_EQ(s.attr(12, 33), 0x0E);
    EXPECT_EQ(s.attr(12, 35), 0x03);
    EXPECT_EQ(s.attr(12, 49), 0x03);
    EXPECT_EQ(s.at(16, 49), U'R');  // the echo stays until the next highlight
}
