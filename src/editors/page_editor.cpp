// PageEditor: the editor's entry, its start in order, the key loop and
// its end.
#include "editors/page_editor.h"

#include "components/services.h"
#include "components/toolkit.h"
#include "editors/editor.h"
#include "platform/machine/machine.h"

namespace lanterna {

namespace editor {

namespace {

// FileName cut at its first "." and without trailing blanks.
void CutFileName(std::string& name) {
    const size_t dot = name.find('.');
    if (dot != std::string::npos) name.resize(dot);
    name.erase(name.find_last_not_of(' ') + 1);
}

}  // namespace

Editor::Editor(int top, int bottom, int left, int right, int editAttr, int editMode,
               std::string& fileName, uint16_t screenSeg, std::string& objectText)
    : window{top, bottom, left, right, right - left - 1},
      EditAttr(editAttr),
      EditMode(editMode),
      FileName(fileName),
      ScreenSeg(screenSeg),
      ObjectText(objectText),
      buffer(top + 1, bottom - 1) {
    CutFileName(FileName);
    storage.StorageRows.assign(size_t(bottom + 1), std::string());
    cursor.Row = FirstRow();
    pages.PageUnit = EditMode == kIndexPages ? "Screen" : EditMode == kMusic ? "Voice" : "";
    files.Base = FileName;
    files.WorkFile = FileName + ".TMP";
    if (EditMode == kIndexPages) files.DocumentFile = FileName + ".INX";
    if (EditMode == kMusic) files.DocumentFile = FileName + ".MUS";
}

}  // namespace editor

void PageEditor(int& Top, int& Bottom, int& Left, int& Right, int& EditAttr, int& EditMode,
                std::string& FileName, uint16_t& ScreenSeg, std::string& ObjectText) {
    editor::Editor e(Top, Bottom, Left, Right, EditAttr, EditMode, FileName, ScreenSeg, ObjectText);
    // Note letters are typed in capitals while music is edited.
    if (e.EditMode == editor::kMusic) components::CAPSON();
    e.DrawFrame();
    components::INSON();
    e.PollLockStates();
    e.ShowLockLabels(e.locks.InsertOn, e.locks.CapsOn, e.locks.NumOn, e.locks.ScrollOn);
    e.ClearPage();
    if (!e.OpenDocument()) {
        e.EndFiles();
        return;
    }
    components::SETVSEG(-1);
    platform::Machine& m = platform::pc();
    while (!e.Leaving) {
        // A host that ends the program leaves the editor as Esc does, and
        // the save question then counts as answered with Esc.
        if (m.quit_requested()) {
            e.CloseDocument();
            break;
        }
        e.KeyTurn();
    }
}

}  // namespace lanterna
