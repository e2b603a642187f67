// The single-level undo: TakeSnapshot copies the text screen with the
// cursor and the page; Ctrl+U puts it back and empties block and storage.
#include <span>

#include "components/toolkit.h"
#include "editors/editor.h"

namespace lanterna::editor {

void Editor::TakeSnapshot() {
    components::MEMCOPY(ScreenSeg, 0, UndoSnapshot::kScreenBytes, kProgramData, 0,
                        std::span<uint8_t>(snapshot.Image));
    snapshot.Row = cursor.Row;
    snapshot.Column = cursor.Column;
    snapshot.UndoPage = pages.CurrentPage;
    snapshot.UndoPagesInUse = pages.PagesInUse;
}

void Editor::Undo() {
    components::MEMCOPY(kProgramData, 0, UndoSnapshot::kScreenBytes, ScreenSeg, 0,
                        std::span<uint8_t>(snapshot.Image));
    // No highlight comes back with the text.
    for (int row = FirstRow(); row <= LastRow(); ++row)
        components::SETATTR(0, row, kFirstColumn, EditAttr, kRowWidth);
    ReadBackRows();
    cursor = {snapshot.Row, snapshot.Column};
    if (pages.CurrentPage != snapshot.UndoPage) {
        pages.CurrentPage = snapshot.UndoPage;
        ShowPageNumber();
        pages.PagesInUse = snapshot.UndoPagesInUse;
    }
    block.Unmark();
    storage.Stored = false;
    ShowRowCol();
    ShowStorageMark();
}

}  // namespace lanterna::editor
