#include "app/startup_facts.h"
#include "app/two_tone_beep.h"
#include "components/basic.h"
#include "components/disk.h"
#include "platform/basic/basic_screen.h"
#include "platform/process/host.h"
#include "shell/startup.h"

namespace lanterna {

namespace {

// Attributes of the PATH search: read-only, hidden, system and archive.
constexpr int kAnyFile = 1 + 2 + 4 + 32;

void NotFound() {
    TwoToneBeep();
    platform::screen_locate(12, 10);
    platform::screen_print("You must check into LANTERNA's path before you run LANTERNA.");
    platform::screen_print("");
    platform::screen_color(15);
    platform::screen_locate(-1, 18);
    platform::screen_print("Execution of LANTERNA has been terminated.");
    platform::screen_color(7);
    platform::screen_locate(-1, -1, 1);
    platform::note_for_exit("You must check into LANTERNA's path before you run LANTERNA.");
    platform::note_for_exit("Execution of LANTERNA has been terminated.");
}

}  // namespace

// The program file is the running program's own file; the current
// directory counts only with normal files, the PATH search with any.
void FindProgramFile(int& goOn) {
    const std::string& name = startup().ProgramFileName;
    goOn = FALSE;
    int attributes = 0;
    std::string found(13, ' ');
    int result = 0;
    if (!name.empty()) {
        components::FINDFILE(name + '\0', attributes, found, 1, result);
        if (result == 0) {
            goOn = TRUE;
            return;
        }
    }
    std::string directory(67, ' ');
    components::PATHFIND(name, kAnyFile, directory, result);
    if (result != 0) {
        NotFound();
        return;
    }
    directory = directory.substr(0, directory.find('\0'));
    if (!directory.empty()) {
        int drive = DriveOfDirectory(directory);
        std::string path = directory + '\0';
        components::DIRCMD(2, drive, path, result);
    }
    goOn = TRUE;
}

}  // namespace lanterna
