#include <string>

#include "platform/basic/basic_screen.h"
#include "show/run_menu.h"
#include "show/run_show.h"
#include "show_files/current_show.h"
#include "show_files/show_files.h"

namespace lanterna {

namespace {

constexpr const char* kRunLine = "Before You can Run Slide Show!";
constexpr int kRunColumn = 28;

// An object name of the tray record as the show uses it: cut before its
// first zero byte, without leading blanks.
std::string ObjectName(const std::string& field) {
    std::string name = field.substr(0, field.find('\0'));
    const size_t first = name.find_first_not_of(' ');
    return first == std::string::npos ? std::string() : name.substr(first);
}

}  // namespace

void StartShow() {
    CurrentShow& show = current_show();
    platform::screen_color(7, 0);
    if (show.ShowName.empty()) {
        ShowNameNotice(kRunLine, kRunColumn, 3);
        return;
    }
    std::string title, producer, date;
    const int read = ReadTrayRecord(show.ShowName + ".TIT", title, producer, date);
    CloseTrayRecord();
    // A record that could not be read leaves LastSlide from an earlier
    // tray, so it counts as a tray never reorganised.
    if (read != 0 || show.LastSlide == 0) {
        NotReadyNotice(" You Must Reorganize the Slides ", 27, kRunLine, kRunColumn, 3);
        return;
    }
    for (int k = 1; k <= 3; ++k) {
        if (!ObjectName(show.IntermissionNames[size_t(k)]).empty()) continue;
        NotReadyNotice("You Must Choose Intermission Options", 25, kRunLine, kRunColumn, 3);
        return;
    }
    platform::screen_cls();
    platform::screen_locate(-1, -1, 0);
    RunShow();
}

}  // namespace lanterna
