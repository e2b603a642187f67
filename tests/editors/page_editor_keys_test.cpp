// The page editor's text keys on an index page: the paragraph stream of
// typing, Tab and Del, Enter, Backspace, and the cursor keys at the edges.
#include <string>
#include <vector>

#include "editor_fixture.h"

using namespace editortest;

namespace {

// n must not be negative, because the cast to size_t would turn it into a huge count.
KeyList Times(int n, const platform::KeyEvent& key) { return KeyList(size_t(n), key); }

// Text row 1, column 1 sits at screen row 2, column 2, so text row r is on screen row r + 1. A
// page has 23 rows of 78 characters, on screen rows 2 to 24 and columns 2 to 79. The cursor can
// also stand in column 80, after a full row.
struct StreamCase {
    const char* name;
    // When this is empty, the case writes no file.
    std::vector<std::string> page;      // the page loaded, rows from the top
    KeyList keys;                       // typed from row 1, column 2 on
    // Rows after the last one listed are not compared, so a trailing empty string is a check of
    // its own: that row must be blank.
    std::vector<std::string> expected;  // the first rows afterwards
    int row, column;                    // the cursor afterwards (screen)
    int buzzes;
};

class PageEditorKeys : public EditorTest {};

// The rows down to the next blank one act as a single stream. An insert pushes the last character
// of a full row to the start of the next row, and Del pulls characters back the same way: with 78
// A's above XYZ, it takes the X up and leaves YZ. When a push runs into the blank row, a fresh
// blank row still follows, so CCC moves from row 3 to row 4 and the paragraphs stay apart.
TEST_F(PageEditorKeys, TextKeysMoveTheParagraph) {
    // A row holds 78 characters, so a78 fills it and a77 leaves one cell free.
    const std::string a77(77, 'A'), a78(78, 'A');
    // Tab goes to the next screen column divisible by 5: from column 2 it inserts 3 blanks, from
    // column 5 it inserts 5. On a full row those 3 blanks push out AAA, which lands before the B
    // below. Enter after six Rights splits HELLO WORLD at column 8 and leaves the cursor at 2 + 5
    // = 7, behind WORLD. On the last row 78 characters fit, and the 79th gives one buzz.
    const StreamCase cases[] = {
        {"insert on a row ending in a blank",
         {a77 + " ", "BBBB", "", "DDDD"},
         Typed("x"),
         {"x" + a77, " BBBB", "", "DDDD"},
         2,
         3,
         0},
        {"a full last row pushes into the blank row below",
         {a78, "", "CCC"},
         Typed("x"),
         {"x" + a77, "A", "", "CCC"},
         2,
         3,
         0},
        {"the 78th character leaves the cursor at column 80",
         {},
         Typed(std::string(78, 'a')),
         {std::string(78, 'a'), ""},
         2,
         80,
         0},
        {"the next character goes to the next row",
         {},
         Typed(std::string(78, 'a') + "b"),
         {std::string(78, 'a'), "b", ""},
         3,
         3,
         0},
        {"on the last row the 79th is refused",
         {},
         K({kPgDn}) + Typed(std::string(79, 'a')),
         {""},
         24,
         80,
         1},
        {"Enter at column 2 moves the row down",
         {"HELLO", "WORLD"},
         K({kEnter}),
         {"", "HELLO", "WORLD"},
         3,
         2,
         0},
        {"Enter elsewhere ends after the new row's text",
         {"HELLO WORLD", "NEXT"},
         Times(6, kRight) + K({kEnter}),
         {"HELLO", "WORLD", "NEXT"},
         3,
         7,
         0},
        {"Enter on the last row buzzes", {}, K({kPgDn, kEnter}), {""}, 24, 2, 1},
        {"Backspace at column 2 of a row with text",
         {"ABC", "DEF"},
         K({kDown, kBackspace}),
         {"ABC", "DEF"},
         2,
         5,
         0},
        {"Backspace at column 2 of a blank row removes it",
         {"ABC", "", "DEF"},
         K({kDown, kBackspace}),
         {"ABC", "DEF", ""},
         2,
         5,
         0},
        {"Backspace pulls the rest of the row",
         {"ABCDEF", "GHI"},
         K({kRight, kRight, kBackspace}),
         {"ACDEF", "GHI"},
         2,
         3,
         0},
        {"Del pulls the paragraph back one character",
         {a78, "XYZ", "", "KEEP"},
         K({kDel}),
         {a77 + "X", "YZ", "", "KEEP"},
         2,
         2,
         0},
        {"Del on a blank row pulls the paragraph below up",
         {"ABC", "", "DEF", "GHI", "", "JKL"},
         K({kDown, kDel}),
         {"ABC", "DEF", "GHI", "", "", "JKL"},
         3,
         2,
         0},
        {"Tab from column 2 inserts 3 blanks", {"ABC"}, K({kTab}), {"   ABC"}, 2, 5, 0},
        {"Tab from column 5 inserts 5 blanks",
         {"ABCDEF"},
         Times(3, kRight) + K({kTab}),
         {"ABC     DEF"},
         2,
         10,
         0},
        {"Tab pushes the row's end into the paragraph",
         {a78, "B"},
         K({kTab}),
         {"   " + a77.substr(0, 75), "AAAB"},
         2,
         5,
         0},
        {"Tab in the border column of the last row buzzes",
         {},
         K({kPgDn}) + Times(78, kRight) + K({kTab}),
         {""},
         24,
         80,
         1},
        {"the shifted keys' digits without Shift are text",
         {},
         Typed("6.0 25"),
         {"6.0 25"},
         2,
         8,
         0},
        {"Tab to the row's end goes on to the next row",
         {},
         Times(74, kRight) + K({kTab}),
         {"", ""},
         3,
         2,
         0},
    };
    for (const StreamCase& c : cases) {
        // Each case needs a fresh start: the refused 79th character buzzes once, and the case
        // after it expects a count of 0.
        Restart();
        if (!c.page.empty()) WriteFile("SHOW.INX", Page(c.page));
        // seen_ holds the screen as these keys leave it, so the checks below do not depend on how
        // the editor is left.
        Edit(1, c.keys);
        for (size_t i = 0; i < c.expected.size(); ++i)
            EXPECT_EQ(seen_.Row(int(i) + 1), Padded(c.expected[i])) << c.name << ", row " << i + 1;
        EXPECT_EQ(seen_.cursorRow, c.row) << c.name;
        EXPECT_EQ(seen_.cursorColumn, c.column) << c.name;
        EXPECT_EQ(Buzzes(), c.buzzes) << c.name;
    }
}

// A paragraph whose push reaches the bottom: the last row's content is
// lost, and the rows keep 78 characters.
TEST_F(PageEditorKeys, PushAtTheBottomLosesTheLastRow) {
    // Row 1 is full and row 2 blank, so the x pushes an A into row 2 and a blank row has to follow
    // it. That moves "third" from row 3 to row 4 and pushes LAST off the end of the 23 rows.
    std::vector<std::string> page(23, "");
    page[0] = std::string(78, 'A');
    page[2] = "third";
    page[22] = "LAST";
    WriteFile("SHOW.INX", Page(page));
    Edit(1, Typed("x"));
    EXPECT_EQ(seen_.Row(2), Padded("A"));
    EXPECT_EQ(seen_.Row(3), Padded(""));
    EXPECT_EQ(seen_.Row(4), Padded("third"));
    // This is the blank row 22, moved down by one.
    EXPECT_EQ(seen_.Row(23), Padded(""));
}

// Overwrite (Insert off after Ins): the character replaces the one under
// the cursor; at the row's end it replaces the next row's first; Enter
// only moves to the next row's start; Tab only moves.
TEST_F(PageEditorKeys, OverwriteWithInsertOff) {
    WriteFile("SHOW.INX", Page({"ABCDEF", "GHI"}));
    // Insert is on at the start, so one Ins turns it off. Then xy replaces AB, Enter goes to row 2
    // without splitting row 1, and z replaces G.
    Edit(1, K({kIns}) + Typed("xy") + K({kEnter}) + Typed("z") + K({kTab}));
    EXPECT_EQ(seen_.Row(1), Padded("xyCDEF"));
    EXPECT_EQ(seen_.Row(2), Padded("zHI"));
    // The z leaves the cursor in column 3, and Tab takes it to the stop at 5 without inserting
    // blanks.
    EXPECT_EQ(seen_.cursorColumn, 5);
    // With Insert off, these eight cells show the frame's double line, 0xCD in code page 437.
    EXPECT_EQ(test_support::Text(*machine_, 25, 21, 8), std::string(8, '\xCD'));
}

// The lock labels follow the keyboard's toggles (here switched as the
// window front end reports the host's lock keys).
TEST_F(PageEditorKeys, LockLabelsFollowTheToggles) {
    // The hook has to be set before Edit, because the whole session runs inside that call.
    atSeen_ = [this] {
        machine_->set_lock(platform::kb1::caps, true);
        machine_->set_lock(platform::kb1::num, true);
        machine_->set_lock(platform::kb1::scroll, true);
    };
    // Ins turns Insert off, so the first eight cells checked below are plain frame line. The check
    // reads machine_, the final screen, rather than seen_.
    Edit(1, {}, K({kSpace, kIns, kEsc, Ch('N')}));
    // The 45 cells are 8 of frame line, then 1 + 11, 1 + 10 and 1 + 13 for the three labels. Each
    // \xCD escape ends at the bracket because that is not a hex digit; a letter from A to F there
    // would become part of the escape.
    EXPECT_EQ(test_support::Text(*machine_, 25, 21, 45),
              std::string(8, '\xCD') + "\xCD[Caps Lock]\xCD[Num Lock]\xCD[Scroll Lock]");
}

// These cases share one page, so only the keys and the resulting cursor and buzzes differ.
struct MoveCase {
    const char* name;
    KeyList keys;
    int row, column, buzzes;
};

TEST_F(PageEditorKeys, CursorKeysStopAtTheEdges) {
    // Each key that cannot move the cursor buzzes once. From column 2, 78 Rights reach column 80
    // and the 79th buzzes. End goes to 2 + 4 = 6, just after TEXT, and a second End buzzes.
    const MoveCase cases[] = {
        {"Up and Left at the top left", K({kUp, kLeft, kHome, kPgUp}), 2, 2, 4},
        {"Down and PgDn at the bottom", K({kPgDn, kDown, kPgDn}), 24, 2, 2},
        {"Right reaches column 80", KeyList(79, kRight), 2, 80, 1},
        {"End after the text, twice", K({kEnd, kEnd}), 2, 6, 1},
        {"Home from the text's end", K({kEnd, kHome, kDown, kDown}), 4, 2, 0},
        {"Shift+Center", K({Key("Shift+Keypad5")}), 2, 40, 0},
        {"Ctrl+J in a new document of one page", K({Key("Ctrl+J"), kDown}), 3, 2, 0},
    };
    for (const MoveCase& c : cases) {
        Restart();
        WriteFile("SHOW.INX", Page({"TEXT"}));
        Edit(1, c.keys);
        EXPECT_EQ(seen_.cursorRow, c.row) << c.name;
        EXPECT_EQ(seen_.cursorColumn, c.column) << c.name;
        EXPECT_EQ(Buzzes(), c.buzzes) << c.name;
        // The status line counts in text rows and columns, one less than the screen's, with at
        // least two digits: screen row 24, column 2 reads Row 23, Col 01. The two labels and the
        // line character between them take 8 + 1 + 8 = 17 cells.
        EXPECT_EQ(test_support::Text(*machine_, 25, 3, 17),
                  "[Row " + std::string(c.row - 1 < 10 ? "0" : "") + std::to_string(c.row - 1) +
                      "]\xCD[Col " + (c.column - 1 < 10 ? "0" : "") + std::to_string(c.column - 1) +
                      "]")
            << c.name;
    }
}

}  // namespace
