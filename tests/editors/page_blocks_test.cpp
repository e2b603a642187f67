// Blocks marked with Shift and the arrows, the storage that moves and
// copies them, the erase keys, undo, and the two help screens.
#include <string>

#include "editor_fixture.h"
#include "support/golden.h"

using namespace editortest;

namespace {

const platform::KeyEvent kMarkRight = Key("Shift+Right");
const platform::KeyEvent kMarkDown = Key("Shift+Down");
const platform::KeyEvent kStoreErase = Key("Shift+Del");
// One key with two jobs: with a block marked it stores a copy, and with something stored it pastes
// and empties the storage.
const platform::KeyEvent kStorePaste = Key("Shift+Ins");
const platform::KeyEvent kUndo = Key("Ctrl+U");
const platform::KeyEvent kHelp = Key("Alt+H");

KeyList Times(int n, const platform::KeyEvent& key) { return KeyList(size_t(n), key); }

// The tests read seen_, the screen kept after the first key list of Edit and before the closing
// keys, so that list must stop exactly where a test wants to look.
class PageBlocks : public EditorTest {
protected:
    // The attribute of a cell of the screen kept in seen_.
    int SeenAttr(int row, int col) const {
        const auto lines = test_support::golden_detail::Lines(seen_.dump);
        return std::stoi(lines.at(size_t(24 + row)).substr(size_t(col - 1) * 2, 2), nullptr, 16);
    }
    std::string TopRow() const { return test_support::golden_detail::Lines(seen_.dump).at(0); }
};

// Page row n is screen row n + 1, below the frame's top line. Two marks from page row 1 cover
// screen rows 2 and 3 and leave the cursor in row 4. The text fills columns 2 to 79, so column 80
// is frame and keeps its own attribute even beside a marked row.
TEST_F(PageBlocks, ShiftDownTwiceMarksTwoWholeRows) {
    WriteFile("SHOW.INX", Page({"one", "two", "three"}));
    Edit(1, K({kMarkDown, kMarkDown}), K({kEsc, Ch('N')}));
    for (int col : {2, 40, 79}) {
        EXPECT_EQ(SeenAttr(2, col), 112) << col;
        EXPECT_EQ(SeenAttr(3, col), 112) << col;
        EXPECT_EQ(SeenAttr(4, col), 49) << col;
    }
    EXPECT_EQ(SeenAttr(2, 80), 4);
    EXPECT_EQ(seen_.cursorRow, 4);
    EXPECT_EQ(seen_.Row(3), Padded("three"));  // the characters are unchanged
}

struct BlockCase {
    const char* name;
    std::vector<std::string> page;
    KeyList keys;
    std::vector<std::string> expected;  // the first rows afterwards
    bool stored;                        // the storage labels afterwards
};

// Shift+Down marks the cursor's row and moves on, so after one mark the cursor is in row 2, and
// the Down before a paste leads to row 3. Erasing a block leaves blanks and closes no gap: "abc"
// without its first two characters is "  c".
TEST_F(PageBlocks, StorageMovesAndCopies) {
    // In the case with this text, End after 68 dots puts the cursor in column 70. Ten columns
    // remain up to 79, so A to J are pasted and the other ten characters are cut off, not carried
    // to the next row.
    const std::string a20 = "ABCDEFGHIJKLMNOPQRST";
    const BlockCase cases[] = {
        {"Shift+Del stores and erases",
         {"one", "two"},
         K({kMarkDown, kStoreErase}),
         {"", "two"},
         true},
        {"Shift+Del then Shift+Ins elsewhere moves",
         {"one", "two"},
         K({kMarkDown, kStoreErase, kDown, kStorePaste}),
         {"", "two", "one"},
         false},
        {"Shift+Ins twice copies",
         {"one", "two"},
         K({kMarkDown, kStorePaste, kDown, kStorePaste}),
         {"one", "two", "one"},
         false},
        {"the first Shift+Ins only stores", {"one"}, K({kMarkDown, kStorePaste}), {"one"}, true},
        {"Del with a block erases it and loses the storage",
         {"one", "two"},
         K({kMarkDown, kStoreErase, kDel, kDown, kStorePaste}),
         {"", "two", ""},
         false},
        {"a block of 20 columns pasted at column 70",
         {a20, "", "", "", std::string(68, '.')},
         Times(20, kMarkRight) +
             K({kStorePaste, kPgUp, kDown, kDown, kDown, kDown, kEnd, kStorePaste}),
         {a20, "", "", "", std::string(68, '.') + "ABCDEFGHIJ"},
         false},
        {"Shift+Right marks and moves on",
         {"abc"},
         K({kMarkRight, kMarkRight, kStoreErase}),
         {"  c"},
         true},
        {"Ctrl+U empties the storage", {"one"}, K({kMarkDown, kStoreErase, kUndo}), {"one"}, false},
    };
    for (const BlockCase& c : cases) {
        Restart();
        WriteFile("SHOW.INX", Page(c.page));
        Edit(1, c.keys);
        for (size_t i = 0; i < c.expected.size(); ++i)
            EXPECT_EQ(seen_.Row(int(i) + 1), Padded(c.expected[i])) << c.name << ", row " << i + 1;
        // The top line carries two labels while something is stored and none otherwise. Searching
        // on from at + 1 counts them all.
        size_t labels = 0;
        for (size_t at = TopRow().find("{Storage}"); at != std::string::npos;
             at = TopRow().find("{Storage}", at + 1))
            ++labels;
        EXPECT_EQ(labels, c.stored ? 2u : 0u) << c.name;
        // With the storage empty, no highlight may be left anywhere in the 23 rows of 78 text
        // cells. ASSERT stops at the first wrong cell, which spares up to 1794 messages but also
        // skips the cases that follow.
        if (c.stored) continue;
        for (int row = 2; row <= 24; ++row)
            for (int col = 2; col < 80; ++col)
                ASSERT_EQ(SeenAttr(row, col), 49) << c.name << " " << row << "," << col;
    }
}

// A block of three rows pasted on the last row writes its first row only.
TEST_F(PageBlocks, PastingNearTheBottom) {
    // 23 rows fill the page, so PgDn leads to row 23 and just one of the three stored rows has
    // room. "keep" in row 22 shows that the block is not moved up to fit.
    std::vector<std::string> page(23, "");
    page[0] = "r1";
    page[1] = "r2";
    page[2] = "r3";
    page[21] = "keep";
    WriteFile("SHOW.INX", Page(page));
    Edit(1, K({kMarkDown, kMarkDown, kMarkDown, kStorePaste, kPgDn, kStorePaste}));
    EXPECT_EQ(seen_.Row(22), Padded("keep"));
    EXPECT_EQ(seen_.Row(23), Padded("r1"));
}

TEST_F(PageBlocks, EraseKeysAtColumn80) {
    // 78 characters fill the row, so End puts the cursor in column 80, behind the last one. No
    // character is under it there: Ctrl+End finds nothing to erase, and Ctrl+Home takes the whole
    // row.
    const std::string full = "0123456789" + std::string(68, 'x');
    struct {
        const char* key;
        std::vector<std::string> expected;
    } cases[] = {
        {"Ctrl+End", {"above", full, "below"}},
        {"Ctrl+Home", {"above", "", "below"}},
        {"Ctrl+PgUp", {"", "", "below"}},
        {"Ctrl+PgDn", {"above", full, ""}},
    };
    for (const auto& c : cases) {
        Restart();
        WriteFile("SHOW.INX", Page({"above", full, "below"}));
        Edit(1, K({kDown, kEnd, Key(c.key)}));
        for (size_t i = 0; i < c.expected.size(); ++i)
            EXPECT_EQ(seen_.Row(int(i) + 1), Padded(c.expected[i])) << c.key << ", row " << i + 1;
        EXPECT_EQ(seen_.cursorColumn, 80) << c.key;
    }
    // Elsewhere the character under the cursor goes with either side.
    Restart();
    WriteFile("SHOW.INX", Page({"0123456789"}));
    // Four Rights from column 2 lead to column 6, onto the "4". Ctrl+End erases from there on;
    // Ctrl+Home below blanks 0 to 4, and the 5 stays in its column.
    Edit(1, KeyList(4, kRight) + K({Key("Ctrl+End")}));
    EXPECT_EQ(seen_.Row(1), Padded("0123"));
    Restart();
    WriteFile("SHOW.INX", Page({"0123456789"}));
    Edit(1, KeyList(4, kRight) + K({Key("Ctrl+Home")}));
    EXPECT_EQ(seen_.Row(1), Padded("     56789"));
}

TEST_F(PageBlocks, UndoRestoresTheLastSnapshot) {
    // The last edit goes back; a second Ctrl+U restores the same again.
    Edit(1, Typed("abc") + K({kUndo, kUndo}));
    // The snapshot dates from before the "c": two characters, with the cursor in column 2 + 2 = 4.
    // The second Ctrl+U goes no further back.
    EXPECT_EQ(seen_.Row(1), Padded("ab"));
    EXPECT_EQ(seen_.cursorColumn, 4);
    // After help the snapshot is the screen as help found it.
    Restart();
    Edit(1, Typed("abc") + K({kHelp, kSpace, kSpace, kUndo}));
    // Undo would give "ab" here if help had not replaced the snapshot.
    EXPECT_EQ(seen_.Row(1), Padded("abc"));
    EXPECT_EQ(seen_.cursorColumn, 5);
}

TEST_F(PageBlocks, HelpScreens) {
    std::string first, second;
    WriteFile("SHOW.INX", Page({"text"}));
    // Edit keeps one screen per run, so each help screen needs a run of its own, and its dump must
    // be copied before the next run replaces seen_.
    Edit(1, K({kHelp}), K({kSpace, kSpace, kEsc, Ch('N')}));
    first = seen_.dump;
    Restart();
    WriteFile("SHOW.INX", Page({"text"}));
    Edit(1, K({kHelp, kSpace}), K({kSpace, kEsc, Ch('N')}));
    second = seen_.dump;
    EXPECT_TRUE(test_support::MatchesGolden("help_edit_functions", first));
    EXPECT_TRUE(test_support::MatchesGolden("help_cursor_movement", second));
    EXPECT_EQ(machine_->border(), 0);

    // An arrow key's second byte passes the second screen: the next key is
    // typed into the page, which is back as it was.
    Restart();
    WriteFile("SHOW.INX", Page({"text"}));
    Edit(1, K({kHelp, kRight}) + Typed("z"));
    // The arrow's first byte passes the first help screen and its second byte the second, so z is
    // the first key to reach the page.
    EXPECT_EQ(seen_.Row(1), Padded("ztext"));
    EXPECT_NE(TopRow().find("Edit Index"), std::string::npos);
}

}  // namespace
