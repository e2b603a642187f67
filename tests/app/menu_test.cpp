// The menu driver over a small made-up menu of three entries and an exit
// entry, whose actions note their calls and the screen as they run.
#include "app/menu.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "components/basic.h"
#include "platform/machine/machine.h"
#include "support/key_feeder.h"
#include "support/keys.h"
#include "support/screen.h"
#include "support/test_machine.h"

using namespace lanterna;
using namespace test_support::keys;

namespace {

// Entry k at row 4 + k, columns 10-17; the echo at row 10, column 20.
constexpr MenuPlace kPlace{4, 10, 0x0E, 0x03, 10, 20, 0x0B};
const std::vector<std::string> kItems = {"A)lpha  ", "B)ravo  ", "C)harlie", "X) Exit "};
constexpr int kExit = 4;

// The entries as drawn, one character each: '#' highlighted, '-' in its
// colours, '?' anything else; then a blank and the echo ('.' for none).
std::string Drawn(const platform::Machine& m) {
    std::string out;
    for (int k = 1; k <= kExit; ++k) {
        const int row = kPlace.firstRow + k;
        const bool lit = test_support::Attr(m, row, kPlace.column) == 112 &&
                         test_support::Attr(m, row, kPlace.column + 2) == 112;
        const bool plain = test_support::Attr(m, row, kPlace.column) == kPlace.hotAttr &&
                           test_support::Attr(m, row, kPlace.column + 2) == kPlace.restAttr;
        out += lit ? '#' : plain ? '-' : '?';
    }
    const uint8_t echo = test_support::Char(m, kPlace.echoRow, kPlace.echoColumn);
    const bool echoed = test_support::Attr(m, kPlace.echoRow, kPlace.echoColumn) == kPlace.echoAttr;
    return out + " " + (echoed && echo ? char(echo) : '.');
}

// What the actions saw: the entries called, and the screen then.
struct Calls {
    std::string entries;
    std::string drawn;
};
Calls& calls() {
    static Calls c;
    return c;
}
template <int Entry>
int Act() {
    calls().entries += char('0' + Entry);
    calls().drawn = Drawn(platform::pc());
    return 100 + Entry;
}
constexpr std::array<MenuAction, 3> kActions = {Act<1>, Act<2>, Act<3>};

struct Case {
    const char* name;
    int start;  // the highlight, drawn, on entry
    KeyList keys;
    int result;               // DriveMenu's value
    int highlight;            // the highlight afterwards
    std::string called = "";  // the entries whose action ran
    std::string during = "";  // the screen as the action ran
    std::string after = "";   // the screen afterwards ("": as on entry)
    // The menu: its hot key rule, the hot keys whose entry is highlighted
    // while it runs, whether the exit hot key marks the exit entry, and
    // how many entries have an action.
    HotKeyHighlight rule = HotKeyHighlight::redrawn;
    const char* whileRunning = "";
    bool exitKeyMarksExit = true;
    size_t actions = 3;
    int quitBefore = -1;  // the host asks the program to end before this key
};

class DriveMenuTest : public test_support::MachineTest {};

TEST_F(DriveMenuTest, KeysHotKeysAndHighlightRules) {
    const int F = components::FALSE;
    // clang-format off
    const Case cases[] = {
        // Up and Down move the highlight, wrapping both ways.
        {.name = "Up from the first wraps to the exit entry",
         .start = 1, .keys = {kUp, kEsc}, .result = F, .highlight = 4, .after = "---# X"},
        {.name = "Down from the exit entry wraps to the first",
         .start = 4, .keys = {kDown, kEsc}, .result = F, .highlight = 1, .after = "#--- A"},
        {.name = "Down and Up come back",
         .start = 2, .keys = {kDown, kUp, kEsc}, .result = F, .highlight = 2},
        {.name = "Up twice from the second",
         .start = 2, .keys = {kUp, kUp, kEsc}, .result = F, .highlight = 4, .after = "---# X"},
        // Enter acts on the highlighted entry; the action's value comes back.
        {.name = "Enter on an entry",
         .start = 2, .keys = {kEnter}, .result = 102, .highlight = 2, .called = "2",
         .during = "-#-- B"},
        {.name = "Enter on the exit entry leaves",
         .start = 4, .keys = {kEnter}, .result = F, .highlight = 4},
        {.name = "Down then Enter",
         .start = 2, .keys = {kDown, kEnter}, .result = 103, .highlight = 3, .called = "3",
         .during = "--#- C", .after = "--#- C"},
        // Each hot key in either case; by default the old entry is drawn
        // plain and the highlight moves without being drawn.
        {.name = "hot key a",
         .start = 2, .keys = {Ch('a')}, .result = 101, .highlight = 1, .called = "1",
         .during = "---- B", .after = "---- B"},
        {.name = "hot key A",
         .start = 2, .keys = {Ch('A')}, .result = 101, .highlight = 1, .called = "1",
         .during = "---- B", .after = "---- B"},
        {.name = "hot key b",
         .start = 1, .keys = {Ch('b')}, .result = 102, .highlight = 2, .called = "2",
         .during = "---- A", .after = "---- A"},
        {.name = "hot key B",
         .start = 1, .keys = {Ch('B')}, .result = 102, .highlight = 2, .called = "2",
         .during = "---- A", .after = "---- A"},
        {.name = "hot key c",
         .start = 1, .keys = {Ch('c')}, .result = 103, .highlight = 3, .called = "3",
         .during = "---- A", .after = "---- A"},
        {.name = "hot key C",
         .start = 1, .keys = {Ch('C')}, .result = 103, .highlight = 3, .called = "3",
         .during = "---- A", .after = "---- A"},
        {.name = "the hot key of the highlighted entry",
         .start = 3, .keys = {Ch('c')}, .result = 103, .highlight = 3, .called = "3",
         .during = "---- C", .after = "---- C"},
        // The exit entry's hot key leaves at once, drawing nothing.
        {.name = "exit hot key x marks the exit entry",
         .start = 2, .keys = {Ch('x')}, .result = F, .highlight = 4},
        {.name = "exit hot key X marks the exit entry",
         .start = 2, .keys = {Ch('X')}, .result = F, .highlight = 4},
        {.name = "exit hot key x without marking",
         .start = 2, .keys = {Ch('x')}, .result = F, .highlight = 2, .exitKeyMarksExit = false},
        {.name = "exit hot key X without marking",
         .start = 2, .keys = {Ch('X')}, .result = F, .highlight = 2, .exitKeyMarksExit = false},
        {.name = "Enter on the exit entry without marking",
         .start = 4, .keys = {kEnter}, .result = F, .highlight = 4, .exitKeyMarksExit = false},
        // Esc leaves and keeps the highlight.
        {.name = "Esc",
         .start = 3, .keys = {kEsc}, .result = F, .highlight = 3},
        {.name = "Esc after a move",
         .start = 1, .keys = {kDown, kEsc}, .result = F, .highlight = 2, .after = "-#-- B"},
        // The three rules for a hot key.
        {.name = "stays: nothing moves, nothing is drawn",
         .start = 1, .keys = {Ch('c')}, .result = 103, .highlight = 1, .called = "3",
         .during = "#--- A", .rule = HotKeyHighlight::stays},
        {.name = "moves: the highlight moves, nothing is drawn",
         .start = 1, .keys = {Ch('c')}, .result = 103, .highlight = 3, .called = "3",
         .during = "#--- A", .rule = HotKeyHighlight::moves},
        {.name = "redrawn: the old entry plain, the highlight moves",
         .start = 1, .keys = {Ch('c')}, .result = 103, .highlight = 3, .called = "3",
         .during = "---- A", .after = "---- A", .rule = HotKeyHighlight::redrawn},
        // Entries drawn highlighted while their action runs.
        {.name = "redrawn, highlighted while running",
         .start = 1, .keys = {Ch('c')}, .result = 103, .highlight = 3, .called = "3",
         .during = "--#- C", .after = "--#- C", .whileRunning = "BC"},
        {.name = "redrawn, another entry highlighted while running",
         .start = 1, .keys = {Ch('a')}, .result = 101, .highlight = 1, .called = "1",
         .during = "---- A", .after = "---- A", .whileRunning = "BC"},
        {.name = "stays, highlighted while running",
         .start = 1, .keys = {Ch('b')}, .result = 102, .highlight = 1, .called = "2",
         .during = "##-- B", .after = "##-- B", .rule = HotKeyHighlight::stays,
         .whileRunning = "B"},
        {.name = "moves, highlighted while running",
         .start = 1, .keys = {Ch('b')}, .result = 102, .highlight = 2, .called = "2",
         .during = "##-- B", .after = "##-- B", .rule = HotKeyHighlight::moves,
         .whileRunning = "B"},
        {.name = "Enter is not a hot key for the rules",
         .start = 2, .keys = {kEnter}, .result = 102, .highlight = 2, .called = "2",
         .during = "-#-- B", .rule = HotKeyHighlight::stays, .whileRunning = "ABC"},
        // An entry with no action leaves as the exit does.
        {.name = "hot key of an entry without an action",
         .start = 1, .keys = {Ch('c')}, .result = F, .highlight = 3, .after = "---- A",
         .actions = 2},
        {.name = "Enter on an entry without an action",
         .start = 3, .keys = {kEnter}, .result = F, .highlight = 3, .actions = 2},
        // The host asking the program to end gives FALSE.
        {.name = "the host ends the program at once",
         .start = 2, .keys = {kEnter}, .result = F, .highlight = 2, .quitBefore = 0},
        {.name = "the host ends the program after a move",
         .start = 1, .keys = {kDown, Ch('a')}, .result = F, .highlight = 2, .after = "-#-- B",
         .quitBefore = 1},
        // Other keys change nothing.
        {.name = "unknown keys",
         .start = 2, .keys = {Ch('z'), Ch('7'), Ch(' '), kTab, kBackspace, kEsc}, .result = F,
         .highlight = 2},
        {.name = "extended keys",
         .start = 2, .keys = {kF1, kLeft, kRight, kHome, kEnd, kPgUp, kPgDn, kDel, kIns, kEsc},
         .result = F, .highlight = 2},
        {.name = "ignored keys, then a hot key",
         .start = 2, .keys = {kF1, Ch('q'), Ch('c')}, .result = 103, .highlight = 3, .called = "3",
         .during = "---- B", .after = "---- B"},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        machine_.restart();
        for (int k = 1; k <= kExit; ++k) ShowMenuItem(kItems, k, kPlace);
        HighlightMenuItem(kItems, c.start, kPlace);
        const std::string before = Drawn(m);
        calls() = {};
        const Menu menu{.place = kPlace,
                        .hotKeys = "ABCX",
                        .actions = std::span(kActions.data(), c.actions),
                        .hotKeyHighlight = c.rule,
                        .highlightedWhileRunning = c.whileRunning,
                        .exitKeyMarksExit = c.exitKeyMarksExit};
        const int quitBefore = c.quitBefore;
        auto& feeder = machine_.attach<test_support::KeyFeeder>(
            c.keys, [quitBefore](platform::Machine& m, int index) {
                if (index == quitBefore) m.request_quit();
            });
        int highlight = c.start;
        EXPECT_EQ(DriveMenu(menu, kItems, highlight), c.result);
        EXPECT_FALSE(feeder.ran_out()) << "the menu asked for more keys than given";
        EXPECT_EQ(highlight, c.highlight);
        EXPECT_EQ(calls().entries, c.called);
        if (!c.called.empty()) {
            EXPECT_EQ(calls().drawn, c.during);
        }
        EXPECT_EQ(Drawn(m), c.after.empty() ? before : c.after);
    }
}

}  // namespace
