#include "components/toolkit.h"
#include "setup/setup_menu.h"
#include "app/two_tone_beep.h"

namespace lanterna {

namespace {

struct NoticeLine {
    char action;
    const char* text;
    int column;
};

constexpr NoticeLine kLines[] = {
    {'C', "Before You can Make Title Screen!", 26},  {'I', " To choose Intermission Options! ", 26},
    {'R', "Before You can Reorganize Slides!", 26},  {'M', "Before You can Make It's Index!", 27},
    {'S', "Before You Set Color for Slides!", 27},
};

}  // namespace

void SnapshotNotice(char action) {
    components::DRAWBOX(7, 2, 15, 0, 13, 22, 18, 62);
    components::PRINTAT("You Must Designate a Snapshot first", 0, 15, 25, 15);
    TwoToneBeep();
    for (const NoticeLine& line : kLines)
        if (line.action == action) components::PRINTAT(line.text, 0, 16, line.column, 15);
    components::WAITSECS(3);
}

}  // namespace lanterna
