#include "app/file_picker.h"
#include "show/run_menu.h"
#include "show_files/current_show.h"

namespace lanterna {

// A cancelled choice keeps the tray there was.
void ChooseRunTray() {
    std::string name;
    int key = 0;
    FilePicker("*.000", kPickSlideTray, name, key);
    if (!name.empty()) current_show().ShowName = name;
}

}  // namespace lanterna
