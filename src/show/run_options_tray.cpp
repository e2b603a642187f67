#include "app/file_picker.h"
#include "app/notice.h"
#include "show/run_menu.h"
#include "show_files/current_show.h"
#include "show_files/slide_move.h"

namespace lanterna {

// A cancelled choice keeps the tray there was. What an interrupted move
// left behind is put right first.
void ChooseRunTray() {
    std::string name;
    int key = 0;
    FilePicker("*.000", kPickSlideTray, name, key);
    if (name.empty()) return;
    current_show().ShowName = name;
    PutRightInterruptedMoves(name, CentredNotice);
}

}  // namespace lanterna
