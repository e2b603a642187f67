// The page editor's text rows and the edits that move text through them.
//
// Rows are indexed by screen row (FirstRow to LastRow hold text) and hold
// exactly kRowWidth characters each. Columns are screen columns: text
// column k is screen column k + 1, and kPastColumn (80) is the place after
// a row's last character. A paragraph is a run of non-blank rows ended by
// a blank row or by the last row; inserting and deleting moves its text as
// one stream cut into 78-character pieces. Every edit marks the rows it
// wrote, so the editor can display them; nothing here touches the screen.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace lanterna::editor {

constexpr int kRowWidth = 78;
constexpr int kFirstColumn = 2;
constexpr int kPastColumn = 80;

class PageBuffer {
public:
    PageBuffer(int firstRow, int lastRow);

    std::vector<std::string> TextRows;
    const int FirstRow;
    const int LastRow;

    // A row of blanks only.
    bool Blank(int row) const;
    // The length of a row without its trailing blanks.
    int TextLength(int row) const;
    // Row `row` becomes text, cut or padded with blanks to kRowWidth.
    void SetRow(int row, const std::string& text);
    void Clear();
    // The rows from the top, joined without separators.
    std::string Joined() const;
    // The rows written since the last call, one bit per screen row.
    uint32_t TakeChanged();

    // The stream shift of typing and Tab: `carry` (n characters) enters
    // row r0, each row passes its last n characters on, down to the blank
    // row that ends the paragraph. When that row is no longer blank, a new
    // blank row is inserted after it (the last row's content is lost).
    void ParagraphPush(int n, std::string carry, int r0);
    // Del without a block: the character under the cursor is removed and
    // the rest of the paragraph moves one character back; on a blank row
    // the paragraph below moves up one row.
    void ParagraphPull(int row, int column);

    // Typing with Insert on: the character enters at column and the row's
    // last character is pushed into the paragraph below.
    void InsertCharacter(int row, int column, char ch);
    void ReplaceCharacter(int row, int column, char ch);
    // Enter with Insert on before the row's end: the row is broken at the
    // column and its rest becomes the row below; the rows below move down.
    void BreakRow(int row, int column);
    // A blank row below `row`; the rows below move down.
    void InsertBlankRow(int row);
    // The rows below move up; a blank row enters at the bottom.
    void RemoveRow(int row);
    // Backspace: the character left of column goes, a blank enters at the end.
    void RemoveCharacterBefore(int row, int column);
    // Tab with Insert on: n blanks at column (the row's rest blanked when
    // the tab stop is its end), the row's last n characters pushed on.
    void InsertTab(int row, int column, int n);

private:
    uint32_t changed_ = 0;
};

}  // namespace lanterna::editor
