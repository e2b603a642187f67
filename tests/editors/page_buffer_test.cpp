// The page buffer and WrapText without a screen.
#include "editors/page_buffer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editors/wrap_text.h"

using lanterna::editor::PageBuffer;

namespace {

std::string Padded(const std::string& text) { return text + std::string(78 - text.size(), ' '); }

// WrapText on rows 1-3 of a four-row array; gives rows 1-3 trimmed.
std::vector<std::string> Wrapped(std::string text, int width = 78) {
    std::vector<std::string> rows(4, std::string(size_t(width), '#'));
    int first = 1, column = 2, last = 3, attr = 49;
    lanterna::editor::WrapText(text, first, column, last, width, attr, rows);
    EXPECT_EQ(rows[0], std::string(size_t(width), '#'));  // rows outside are not touched
    std::vector<std::string> out;
    for (int r = 1; r <= 3; ++r) {
        EXPECT_EQ(rows[size_t(r)].size(), size_t(width));
        std::string row = rows[size_t(r)];
        row.erase(row.find_last_not_of(' ') + 1);
        out.push_back(row);
    }
    return out;
}

TEST(WrapText, BreaksAfterTheLastBlankThatFits) {
    const std::string x78(78, 'x'), y22(22, 'y');
    struct {
        const char* name;
        std::string text;
        int width;
        std::vector<std::string> rows;
    } cases[] = {
        {"100 characters without blanks", x78 + y22, 78, {x78, y22, ""}},
        {"broken after the last blank that fits", "aaa bbb ccc", 9, {"aaa bbb", "ccc", ""}},
        {"the next row starts at the next non-blank",
         "aaaa    bbbbbbb",
         6,
         {"aaaa", "bbbbbb", "b"}},
        {"exactly the width is broken at its blank", "aaa bbbb", 8, {"aaa", "bbbb", ""}},
        {"pairs of blanks are taken out", "U10  R10", 78, {"U10R10", "", ""}},
        {"three blanks leave one", "A   B", 78, {"A B", "", ""}},
        {"blanks at both ends go", "   text   ", 78, {"text", "", ""}},
        {"pieces below the last row are lost", "a b c d e f g", 2, {"a", "b", "c"}},
        {"an empty text blanks the rows", "", 78, {"", "", ""}},
    };
    for (const auto& c : cases) EXPECT_EQ(Wrapped(c.text, c.width), c.rows) << c.name;
}

TEST(WrapText, ConsumesTextAndFirstRow) {
    std::vector<std::string> rows(3, "");
    std::string text = "one two";
    int first = 0, column = 2, last = 2, width = 4, attr = 7;
    lanterna::editor::WrapText(text, first, column, last, width, attr, rows);
    EXPECT_EQ(text, "");
    EXPECT_EQ(first, 2);
    EXPECT_EQ(rows, (std::vector<std::string>{"one ", "two ", "    "}));
}

// The stream at the page's bottom: what passes the last row is lost, and
// every row keeps 78 characters.
TEST(PageBuffer, StreamsStopAtTheLastRow) {
    PageBuffer page(2, 4);
    page.SetRow(2, std::string(78, 'a'));
    page.SetRow(3, std::string(78, 'b'));
    page.SetRow(4, std::string(78, 'c'));
    page.TakeChanged();
    page.InsertCharacter(2, 2, 'x');
    EXPECT_EQ(page.TextRows[2], "x" + std::string(77, 'a'));
    EXPECT_EQ(page.TextRows[3], "a" + std::string(77, 'b'));
    EXPECT_EQ(page.TextRows[4], "b" + std::string(77, 'c'));
    EXPECT_EQ(page.TakeChanged(), 0b11100u);

    // Del on a blank row far right with no blank row below: the rows move
    // up and the last is filled with blanks.
    page.SetRow(2, "");
    page.ParagraphPull(2, 60);
    EXPECT_EQ(page.TextRows[2], "a" + std::string(77, 'b'));
    EXPECT_EQ(page.TextRows[3], "b" + std::string(77, 'c'));
    EXPECT_EQ(page.TextRows[4], Padded(""));

    // Tab at column 80 leaves the row as it is.
    page.SetRow(2, std::string(78, 'z'));
    page.InsertTab(2, 80, 5);
    EXPECT_EQ(page.TextRows[2], std::string(78, 'z'));
    EXPECT_EQ(page.TextRows[3], "b" + std::string(77, 'c'));
}

}  // namespace
