// The keys that change the text through the page buffer: the typing step,
// Enter, Backspace, Tab and Del; each takes an undo snapshot first.
#include <string>

#include "components/services.h"
#include "editors/editor.h"

namespace lanterna::editor {

void Editor::TypingStep(const std::string& key) {
    for (;;) {
        TakeSnapshot();
        const int row = cursor.Row, column = cursor.Column;
        if (column == kPastColumn && row == LastRow()) {
            components::ERRBUZZ();
            return;
        }
        if (key.size() != 1) return;  // an extended key the table does not know
        if (column < kPastColumn) {
            if (locks.InsertOn)
                buffer.InsertCharacter(row, column, key[0]);
            else
                buffer.ReplaceCharacter(row, column, key[0]);
            cursor.Column = column + 1;
            break;
        }
        // Past the row's end the character goes to the start of the next
        // row: inserted there as if typed there, or over its first one.
        cursor = {row + 1, kFirstColumn};
        if (locks.InsertOn) continue;
        buffer.ReplaceCharacter(row + 1, kFirstColumn, key[0]);
        cursor.Column = kFirstColumn + 1;
        break;
    }
    ShowChangedRows();
    ShowRowCol();
    if (pages.CurrentPage > pages.PagesInUse) pages.PagesInUse = pages.CurrentPage;
}

void Editor::EnterStep() {
    TakeSnapshot();
    const int row = cursor.Row, column = cursor.Column;
    if (row == LastRow()) {
        components::ERRBUZZ();
        return;
    }
    if (!locks.InsertOn) {
        cursor = {row + 1, kFirstColumn};
        return;
    }
    if (column == kPastColumn) {
        if (row < LastRow() - 1) {
            buffer.InsertBlankRow(row);
            cursor = {row + 1, kFirstColumn};
        } else {
            cursor.Column = kFirstColumn;
        }
    } else {
        buffer.BreakRow(row, column);
        cursor = {row + 1, column == kFirstColumn ? kFirstColumn
                                                  : buffer.TextLength(row + 1) + kFirstColumn};
    }
    buffer.TakeChanged();
    RedrawRows(row);
}

void Editor::BackspaceStep() {
    TakeSnapshot();
    const int row = cursor.Row, column = cursor.Column;
    if (column > kFirstColumn) {
        buffer.RemoveCharacterBefore(row, column);
        ShowChangedRows();
        cursor.Column = buffer.Blank(row) ? kFirstColumn : column - 1;
    } else if (row != FirstRow()) {
        // A blank row goes; a row with text is not joined to the one above.
        if (buffer.Blank(row)) {
            buffer.RemoveRow(row);
            ShowChangedRows();
        }
        cursor = {row - 1, buffer.TextLength(row - 1) + kFirstColumn};
    }
}

void Editor::TabStep() {
    TakeSnapshot();
    const int row = cursor.Row, column = cursor.Column;
    if (row == LastRow() && column == kPastColumn) {
        components::ERRBUZZ();
        return;
    }
    // The next screen column that is a multiple of 5.
    const int n = 5 - column % 5;
    if (locks.InsertOn) {
        buffer.InsertTab(row, column, n);
        ShowChangedRows();
    }
    if (column + n <= kPastColumn) cursor.Column = column + n;
    if (column + n >= kPastColumn && row != LastRow()) cursor = {row + 1, kFirstColumn};
}

void Editor::DelKey() {
    if (block.Marked()) {
        EraseBlock();
        return;
    }
    TakeSnapshot();
    buffer.ParagraphPull(cursor.Row, cursor.Column);
    ShowChangedRows();
}

}  // namespace lanterna::editor
