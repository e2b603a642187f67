// The block marked with Shift and the arrows, the storage that moves or
// copies it, Shift+Center, and the four erase keys. All of them work on
// the screen and then read the rows back.
#include <algorithm>
#include <string>

#include "components/toolkit.h"
#include "editors/editor.h"

namespace lanterna::editor {

namespace {

using components::PRINTAT;
using components::SETATTR;

// The column text column 39 stands on.
constexpr int kCentreColumn = 40;
// The last column the block and erase keys reach.
constexpr int kLastTextColumn = kPastColumn - 1;

void Blanks(int row, int from, int to, int attr) {
    // An empty range draws nothing. It occurs when the cursor stands past the last text column,
    // and the test also keeps a negative length from becoming a huge size_t.
    if (to >= from) PRINTAT(std::string(size_t(to - from + 1), ' '), 0, row, from, attr);
}

}  // namespace

// The shifted keypad keys arrive as their digits (and "." for Del) with a
// Shift key held; without Shift they are ordinary text.
bool Editor::ShiftedKey(const std::string& key) {
    if (!locks.ShiftHeld || key.size() != 1) return false;
    // A matched key counts as used even if its step finds nothing to do, as with "." when no block
    // is marked.
    switch (key[0]) {
    case '.': StoreAndErase(); return true;
    case '6': MarkRight(); return true;
    case '2': MarkDown(); return true;
    case '0': StoreOrPaste(); return true;
    case '5': CentreCursor(); return true;
    default: return false;
    }
}

// The first press fixes the left edge, and each press marks the cursor's column before stepping
// right: three presses from column 10 mark 10 to 12 and leave the cursor on 13. Rows already
// marked by MarkDown are kept.
void Editor::MarkRight() {
    if (block.BlockLeft == 0) block.BlockLeft = cursor.Column;
    if (cursor.Column > block.BlockRight) block.BlockRight = cursor.Column;
    if (block.BlockTop == 0) block.BlockTop = block.BlockBottom = cursor.Row;
    if (cursor.Column < kPastColumn)
        for (int row = block.BlockTop; row <= block.BlockBottom; ++row)
            SETATTR(0, row, block.BlockLeft, kMarkAttr, block.BlockRight - block.BlockLeft + 1);
    if (cursor.Column < kLastTextColumn) ++cursor.Column;
    ShowRowCol();
}

// Marks the cursor's row, then steps down. After MarkRight on row 5 the first press therefore
// still ends the block at row 5, and the second extends it to row 6.
void Editor::MarkDown() {
    if (block.BlockTop == 0) block.BlockTop = cursor.Row;
    // With no columns chosen yet, the block takes the full text width.
    if (block.BlockLeft == 0) {
        block.BlockLeft = kFirstColumn;
        block.BlockRight = kLastTextColumn;
    }
    block.BlockBottom = cursor.Row;
    for (int row = block.BlockTop; row <= block.BlockBottom; ++row)
        SETATTR(0, row, block.BlockLeft, kMarkAttr, block.BlockRight - block.BlockLeft + 1);
    if (cursor.Row != LastRow()) ++cursor.Row;
    ShowRowCol();
}

namespace {

// ReadBlockRow: the block's characters on one screen row.
std::string ReadBlockRow(const Block& block, int row) {
    // The string is sized beforehand because SCRREAD is given its length and fills it in place.
    std::string text(size_t(std::max(block.BlockRight - block.BlockLeft + 1, 0)), ' ');
    components::SCRREAD(text, 0, row, block.BlockLeft, int(text.size()));
    return text;
}

// Rows are stored under their screen row number, so StorageRows must already reach BlockBottom.
void StoreBlock(const Block& block, Storage& storage) {
    for (int row = block.BlockTop; row <= block.BlockBottom; ++row)
        storage.StorageRows[size_t(row)] = ReadBlockRow(block, row);
}

void BlankBlock(const Block& block, Storage& storage, int attr) {
    for (int row = block.BlockTop; row <= block.BlockBottom; ++row) {
        // The characters exist only on the screen at this point, so they are read before the
        // blanks cover them.
        storage.StorageRows[size_t(row)] = ReadBlockRow(block, row);
        Blanks(row, block.BlockLeft, block.BlockRight, attr);
    }
}

}  // namespace

void Editor::StoreAndErase() {
    TakeSnapshot();
    // A filled storage is not overwritten, which would lose text that has not been pasted yet. The
    // block stays marked afterwards because StoreOrPaste needs its rows to find the stored text.
    if (storage.Stored || !block.Marked()) return;
    BlankBlock(block, storage, EditAttr);
    storage.Stored = true;
    ReadBackRows();
}

void Editor::EraseBlock() {
    TakeSnapshot();
    BlankBlock(block, storage, EditAttr);
    // BlankBlock has also filled the storage rows; clearing the flag keeps them from being pasted.
    storage.Stored = false;
    block.Unmark();
    ReadBackRows();
}

// One key with two turns: with a marked block and empty storage it copies, and with filled storage
// it pastes at the cursor and empties the storage.
void Editor::StoreOrPaste() {
    TakeSnapshot();
    if (!storage.Stored && block.Marked()) {
        StoreBlock(block, storage);
        storage.Stored = true;
        return;
    }
    if (!storage.Stored) return;
    const int row = cursor.Row, column = cursor.Column;
    // This is the last offset, not a count: a block on rows 5 to 8 gives 3, but a cursor one row
    // above LastRow limits it to 1, so two rows are pasted.
    const int rows = std::min(block.BlockBottom - block.BlockTop, LastRow() - row);
    for (int k = 0; k <= rows; ++k) {
        std::string text = storage.StorageRows[size_t(block.BlockTop + k)];
        // Cuts what would run past the last text column: with 5 columns left, a stored row of 8
        // characters keeps 5.
        text.resize(size_t(std::clamp(kLastTextColumn - column + 1, 0, int(text.size()))));
        PRINTAT(text, 0, row + k, column, EditAttr);
    }
    storage.Stored = false;
    block.Unmark();
    // The pasted text must reach the buffer before the redraw. The redraw is needed because the
    // source of a copy still shows kMarkAttr.
    ReadBackRows();
    RedrawRows(FirstRow());
}

void Editor::CentreCursor() {
    cursor.Column = kCentreColumn;
    ShowRowCol();
}

void Editor::EraseToLineStart() {
    TakeSnapshot();
    // The cursor's own column is erased too; the minimum holds the range inside the text when the
    // cursor stands past it.
    Blanks(cursor.Row, kFirstColumn, std::min(cursor.Column, kLastTextColumn), EditAttr);
    ReadBackRows();
}

void Editor::EraseToLineEnd() {
    TakeSnapshot();
    Blanks(cursor.Row, cursor.Column, kLastTextColumn, EditAttr);
    ReadBackRows();
}

void Editor::EraseToTop() {
    TakeSnapshot();
    Blanks(cursor.Row, kFirstColumn, std::min(cursor.Column, kLastTextColumn), EditAttr);
    for (int row = FirstRow(); row < cursor.Row; ++row)
        Blanks(row, kFirstColumn, kLastTextColumn, EditAttr);
    ReadBackRows();
}

void Editor::EraseToBottom() {
    TakeSnapshot();
    Blanks(cursor.Row, cursor.Column, kLastTextColumn, EditAttr);
    for (int row = cursor.Row + 1; row <= LastRow(); ++row)
        Blanks(row, kFirstColumn, kLastTextColumn, EditAttr);
    ReadBackRows();
}

}  // namespace lanterna::editor
