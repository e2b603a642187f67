#include "shell/file_picker.h"
#include "show/run_menu.h"
#include "state/state.h"

namespace lanterna {

// A cancelled choice keeps the tray there was.
void ChooseRunTray() {
    std::string name;
    int key = 0;
    FilePicker("*.000", kPickSlideTray, name, key);
    if (!name.empty()) state().ShowName = name;
}

}  // namespace lanterna
