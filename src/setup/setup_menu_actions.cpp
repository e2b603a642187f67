#include "components/basic.h"
#include "editors/page_editor.h"
#include "setup/intermission_picker.h"
#include "setup/reorganize.h"
#include "setup/setup_menu.h"
#include "setup/setup_menu_actions.h"
#include "setup/show_files.h"
#include "shell/file_picker.h"
#include "state/state.h"

namespace lanterna {

namespace {

// True when a tray is designated; otherwise the notice for the action.
bool HaveTray(char action) {
    if (!state().ShowName.empty()) return true;
    SnapshotNotice(action);
    return false;
}

}  // namespace

void UseSnapshots() {
    std::string name;
    int key = 0;
    FilePicker("*.000", kPickSlideTray, name, key);
    if (!name.empty()) state().ShowName = name;
}

void CreateTitlePage() {
    if (HaveTray('C')) TitlePageEditor();
}

void ChooseIntermission() {
    if (!HaveTray('I')) return;
    std::string title, producer, date;
    ReadTrayRecord(state().ShowName + ".TIT", title, producer, date);
    ChooseIntermissionFiles();
}

void ReorganizeSlides() {
    if (!HaveTray('R')) return;
    State& s = state();
    int again = FALSE;
    RenumberSlides(s.TrayBarLength);
    ReorganizeMenu(s.TrayBarLength, again);
    while (again == TRUE) {
        ShowSetupItem(s.SetupMenuItems);
        s.SetupHighlight = 4;
        RenumberSlides(s.TrayBarLength);
        ReorganizeMenu(s.TrayBarLength, again);
    }
}

void MakeIndex() {
    if (!HaveTray('M')) return;
    State& s = state();
    int top = 1, bottom = 25, left = 1, right = 80;
    int attribute = s.ScreenSegment == 0xB800 ? 49 : 7;
    int mode = 1;
    std::string fileName = s.ShowName;  // the editor cuts the name in place
    uint16_t segment = s.ScreenSegment;
    std::string objectText;
    PageEditor(top, bottom, left, right, attribute, mode, fileName, segment, objectText);
}

void SetColours() {
    if (HaveTray('S')) SetSlideColour();
}

}  // namespace lanterna
