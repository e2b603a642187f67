/*
 * Finds the action's hot key in a small table and shows the notice with that entry's text.
 */
#include "app/notice.h"
#include "setup/setup_menu.h"

namespace lanterna {

namespace {

struct NoticeLine {
    char action;
    const char* text;
    int column;
};

constexpr NoticeLine kLines[] = {
    {'C', "Before You can Make Title Screen!", 26}, {'I', " To choose Intermission Options! ", 26},
    {'R', "Before You can Reorganize Slides!", 26}, {'M', "Before You can Make It's Index!", 27},
    {'S', "Before You Set Color for Slides!", 27},
};

}  // namespace

// A letter without a line in kLines shows nothing, so a new action needs one.
void SnapshotNotice(char action) {
    for (const NoticeLine& line : kLines)
        if (line.action == action)
            NotReadyNotice("You Must Designate a Snapshot first", 25, line.text, line.column, 3);
}

}  // namespace lanterna
