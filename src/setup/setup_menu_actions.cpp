/*
 * Carries out the setup menu's entries on the tray named by ShowName, which UseSnapshots sets and
 * the other actions require through HaveTray. The longer work is handed on to the editors, the
 * intermission choice and the reorganise menu. ReadShowTray leaves channel 1 open on success, and
 * ChooseIntermission relies on that when it calls ChooseIntermissionFiles.
 */
#include "setup/setup_menu_actions.h"

#include "app/file_picker.h"
#include "app/menu_positions.h"
#include "app/notice.h"
#include "app/startup_facts.h"
#include "components/basic.h"
#include "editors/page_editor.h"
#include "setup/intermission_picker.h"
#include "setup/reorganize.h"
#include "setup/setup_menu.h"
#include "show_files/current_show.h"
#include "show_files/show_files.h"
#include "show_files/slide_move.h"

namespace lanterna {

namespace {

// True when a tray is designated; otherwise the notice for the action.
bool HaveTray(char action) {
    if (!current_show().ShowName.empty()) return true;
    SnapshotNotice(action);
    return false;
}

}  // namespace

int ReadShowTray(std::string& title, std::string& producer, std::string& date) {
    const std::string trayFile = current_show().ShowName + ".TIT";
    const int read = ReadTrayRecord(trayFile, title, producer, date);
    if (read != 0) {
        CloseTrayRecord();
        DiskNotice(trayFile, read, false);
    }
    return read;
}

void UseSnapshots() {
    std::string name;
    int key = 0;
    FilePicker("*.000", kPickSlideTray, name, key);
    if (name.empty()) return;
    current_show().ShowName = name;
    PutRightInterruptedMoves(name, CentredNotice);  // what an interrupted move left behind
}

void CreateTitlePage() {
    if (HaveTray('C')) TitlePageEditor();
}

void ChooseIntermission() {
    if (!HaveTray('I')) return;
    std::string title, producer, date;
    // After a failure the channel is already closed and the notice shown, so nothing is left to do
    // here.
    if (ReadShowTray(title, producer, date) != 0) return;
    ChooseIntermissionFiles();
}

void ReorganizeSlides() {
    if (!HaveTray('R')) return;
    MenuPositions& menus = menu_positions();
    StartupFacts& start = startup();
    int again = FALSE;
    RenumberSlides(menus.TrayBarLength);
    ReorganizeMenu(menus.TrayBarLength, again);
    // An action of the reorganise menu may leave other files and another count, so the tray is
    // renumbered before the menu is entered again; FALSE from the menu ends the loop.
    while (again == TRUE) {
        // Has to come before the highlight is set, as it redraws the entry that SetupHighlight
        // names at this moment; 4 is the R entry.
        ShowSetupItem(start.SetupMenuItems);
        menus.SetupHighlight = 4;
        RenumberSlides(menus.TrayBarLength);
        ReorganizeMenu(menus.TrayBarLength, again);
    }
}

void MakeIndex() {
    if (!HaveTray('M')) return;
    StartupFacts& start = startup();
    CurrentShow& show = current_show();
    int top = 1, bottom = 25, left = 1, right = 80;
    int attribute = start.ScreenSegment == 0xB800 ? 49 : 7;
    int mode = 1;
    std::string fileName = show.ShowName;  // the editor cuts the name in place
    uint16_t segment = start.ScreenSegment;
    std::string objectText;
    PageEditor(top, bottom, left, right, attribute, mode, fileName, segment, objectText);
}

void SetColours() {
    if (HaveTray('S')) SetSlideColour();
}

}  // namespace lanterna
