// The rows on the screen and the pages in the work file: ClearPage,
// StorePage, LoadPage, ReadBackRows, RedrawRows, CursorAfterText,
// RewrapPage, and the cursor's place on the screen.
#include <string>

#include "components/toolkit.h"
#include "editors/editor.h"
#include "editors/wrap_text.h"
#include "platform/basic/basic_screen.h"
#include "platform/disk/dos.h"
#include "platform/machine/machine.h"
#include "show_files/show_files.h"

namespace lanterna::editor {

// Moves page text between the buffer's rows, the screen and fixed-size records in the work file.
// ShowChangedRows draws only the rows marked in the buffer and uses the marks up, while RedrawRows
// draws every row from a given one down and ignores them. ReadBackRows goes the other way, from
// screen to buffer, which Undo needs after it restores the screen image. StorePage must run before
// ClearPage or LoadPage, since both overwrite the buffer.
void Editor::ClearPage() {
    buffer.Clear();
    ShowChangedRows();
    cursor = {FirstRow(), kFirstColumn};
    PlaceCursor();
}

int Editor::StorePage(int n) {
    std::string record = buffer.Joined();
    // Brings the text to the exact record length, padding with blanks or cutting.
    record.resize(size_t(kPageRecordSize), ' ');
    return platform::pc().dos().put_record(kWorkChannel, n, std::string_view(record));
}

int Editor::LoadPage(int n) {
    std::string record;
    const int result = platform::pc().dos().get_record(kWorkChannel, n, record);
    // A short read is filled up with NULs, which CutAtNul in JumpPage looks for. The rows are set
    // and shown even when the read failed; the caller learns of it from the result.
    record.resize(size_t(kPageRecordSize), '\0');
    for (int row = FirstRow(); row <= LastRow(); ++row)
        buffer.SetRow(row, record.substr(size_t((row - FirstRow()) * kRowWidth), kRowWidth));
    ShowChangedRows();
    return result;
}

void Editor::ReadBackRows() {
    for (int row = FirstRow(); row <= LastRow(); ++row) {
        std::string text(kRowWidth, ' ');
        components::SCRREAD(text, 0, row, kFirstColumn, kRowWidth);
        // Written past SetRow, since the screen already shows this text and nothing needs drawing.
        buffer.TextRows[size_t(row)] = text;
    }
}

void Editor::RedrawRows(int first) {
    for (int row = first; row <= LastRow(); ++row)
        components::PRINTAT(buffer.TextRows[size_t(row)], 0, row, kFirstColumn, EditAttr);
}

void Editor::ShowChangedRows() {
    const uint32_t changed = buffer.TakeChanged();
    // Bit n stands for screen row n, so row 5 is tested with 32; row numbers must stay below 32.
    for (int row = FirstRow(); row <= LastRow(); ++row)
        if (changed & (1u << row))
            components::PRINTAT(buffer.TextRows[size_t(row)], 0, row, kFirstColumn, EditAttr);
}

void Editor::CursorAfterText() {
    cursor = {FirstRow(), kFirstColumn};
    // Searches from the bottom up for the last row with text; on a blank page the cursor keeps the
    // first position set above.
    for (int row = LastRow(); row >= FirstRow(); --row) {
        if (buffer.Blank(row)) continue;
        cursor = {row, buffer.TextLength(row) + kFirstColumn};
        break;
    }
    PlaceCursor();
}

void Editor::RewrapPage() {
    std::string text = buffer.Joined();
    LayOut(text);
}

// The text laid out on the text rows with WrapText and displayed.
void Editor::LayOut(std::string& text) {
    int first = FirstRow(), column = kFirstColumn, last = LastRow(), width = kRowWidth,
        attr = EditAttr;
    WrapText(text, first, column, last, width, attr, buffer.TextRows);
    // Every row is redrawn next, so the marks are dropped to spare a second drawing later.
    buffer.TakeChanged();
    RedrawRows(FirstRow());
}

// The screen's cursor is moved only when it is elsewhere.
void Editor::PlaceCursor() {
    // The platform counts rows and columns from 0, the editor from 1: row 5 here is row 4 there.
    const platform::Cursor& shown = platform::pc().cursor();
    if (shown.row != cursor.Row - 1 || shown.col != cursor.Column - 1)
        platform::screen_locate(cursor.Row, cursor.Column);
}

void Editor::ShowCursor(bool visible) {
    PlaceCursor();
    platform::screen_locate(-1, -1, visible ? 1 : 0);
}

}  // namespace lanterna::editor
