// Ctrl+J: another page, a new one beyond the last, the question and its
// replies, Esc, undo after a jump, and the modes without pages.
#include <string>

#include "editor_fixture.h"
#include "support/golden.h"

using namespace editortest;

namespace {

const platform::KeyEvent kJump = Key("Ctrl+J");
const platform::KeyEvent kUndo = Key("Ctrl+U");

class PageJump : public EditorTest {
protected:
    // This reads the live screen, so after Edit it shows the state once both key lists are done,
    // while seen_ dates from the end of the first.
    std::string PageLabel() const { return test_support::Text(*machine_, 25, 67, 12); }
    std::string SavedPage(int n) const {
        return ReadFile("SHOW.INX").substr(size_t(n - 1) * 1794, 1794);
    }
};

TEST_F(PageJump, OnePageGrowsWithoutAQuestion) {
    WriteFile("SHOW.INX", Page({"one"}));
    // With a single page the jump takes no number, so "two" goes straight into the new page 2. Esc
    // and Y then save both pages.
    Edit(1, K({kJump}) + Typed("two"), K({kEsc, Ch('Y')}));
    EXPECT_EQ(seen_.Row(1), Padded("two"));
    EXPECT_EQ(seen_.cursorRow, 2);
    EXPECT_EQ(Beeps(), 0);
    EXPECT_EQ(PageLabel(), "[Screen 002]");
    EXPECT_EQ(ReadFile("SHOW.INX"), Page({"one"}) + Page({"two"}));
}

TEST_F(PageJump, TheQuestionOffersOnePageBeyondTheLast) {
    WriteFile("SHOW.INX", Page({"one"}) + Page({"two", "second row"}));
    // The first list ends with the question open, which is what the golden screen shows. With two
    // pages, 0 and 4 are refused and 3 adds a page; the second jump returns to page 2.
    Edit(1, K({kJump}),
         Line("0") + Line("4") + Line("3") + Typed("three") + K({kJump}) + Line("2") +
             K({kEsc, Ch('Y')}));
    EXPECT_TRUE(test_support::MatchesGolden("jump_question", seen_.dump));
    EXPECT_EQ(Beeps(), 2);  // 0 and 4
    EXPECT_EQ(PageLabel(), "[Screen 002]");
    EXPECT_EQ(ReadFile("SHOW.INX"), Page({"one"}) + Page({"two", "second row"}) + Page({"three"}));
    // The page jumped to shows its text with the cursor after it.
    EXPECT_EQ(machine_->cursor().row + 1, 3);
    // The cursor counts from 0, hence the + 1. "second row" has 10 characters from column 2 on, so
    // the cursor stands at 2 + 10 = 12.
    EXPECT_EQ(machine_->cursor().col + 1, 12);
}

TEST_F(PageJump, EscInTheQuestionKeepsThePage) {
    WriteFile("SHOW.INX", Page({"one"}) + Page({"two"}));
    Edit(1, K({kJump, kEsc}), K({kEsc, Ch('N')}));
    EXPECT_EQ(seen_.Row(1), Padded("one"));
    EXPECT_EQ(seen_.Row(4), Padded(""));  // the box is gone
    EXPECT_EQ(PageLabel(), "[Screen 001]");
}

TEST_F(PageJump, UndoReturnsToThePageLeft) {
    WriteFile("SHOW.INX", Page({"one"}) + Page({"two"}));
    // Nothing was typed on page 2, so the jump itself is what gets undone.
    Edit(1, K({kJump}) + Line("2") + K({kUndo}), K({kEsc, Ch('N')}));
    EXPECT_EQ(seen_.Row(1), Padded("one"));
    EXPECT_EQ(PageLabel(), "[Screen 001]");
}

TEST_F(PageJump, MusicAsksForAVoice) {
    // The reply is in the second list, so seen_ still has the question open and V1 in the first
    // row.
    Edit(2, K({kJump}), Line("2") + K({kEsc, Ch('N')}), "TUNE");
    EXPECT_EQ(seen_.Row(4).substr(23, 30), "Jump to which Voice, 1 to 3? _");
    EXPECT_EQ(seen_.Row(1).substr(0, 2), "V1");
}

TEST_F(PageJump, ObjectModeHasNoPages) {
    objectText_ = "U10";
    // The jump key is ignored without a beep, and the x typed next lands after U10.
    Edit(3, K({kJump}) + Typed("x"), K({kEsc}));
    EXPECT_EQ(seen_.Row(1), Padded("U10x"));
    EXPECT_EQ(Beeps(), 0);
}

}  // namespace
