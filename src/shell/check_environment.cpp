/*
 * Decides at start-up whether the program can run on the display found and whether its program
 * file can be located. The result goes back in goOn, and the adapter flags go back to the caller.
 */
#include "app/startup_facts.h"
#include "app/two_tone_beep.h"
#include "components/basic.h"
#include "components/start_modules.h"
#include "components/toolkit.h"
#include "platform/basic/basic_screen.h"
#include "platform/process/host.h"
#include "shell/startup.h"

namespace lanterna {

void CheckEnvironment(int& adapterFlags, int& goOn) {
    StartupFacts& start = startup();
    // Set first, so the early returns below report a stop.
    goOn = FALSE;
    components::CURSOR(start.SavedCursor.start, start.SavedCursor.stop, start.SavedCursor.visible);
    components::SETVSEG(-1);
    int mode = 0, columns = 0, rows = 0, egaMemory = 0;
    components::VIDTYPE(mode, columns, rows, egaMemory, adapterFlags);
    start.HerculesMode = FALSE;

    // A bit test, so other flags may be set too. The HERC argument lets the start go on with
    // HerculesMode on.
    if ((adapterFlags & 64) != 0) {
        start.HerculesMode = TRUE;
        if (HercArgument(start.CommandLine) != TRUE) {
            platform::screen_cls();
            TwoToneBeep();
            components::PRINTAT(" PROGRAM TERMINATED ", 0, 8, 28, 15);
            components::PRINTAT("A Hercules Graphics Card Detected - You must Run MONOVIEW.", 0, 10,
                                10, 7);
            // ClosingNotice clears the screen, so the message is also kept for main, which calls
            // print_exit_notes at the end.
            platform::note_for_exit("PROGRAM TERMINATED");
            platform::note_for_exit("A Hercules Graphics Card Detected - You must Run MONOVIEW.");
            ClosingNotice();
            return;
        }
    }

    platform::screen_cls();
    // The whole value is compared here, not one bit: 2 stops the start, 66 does not.
    if (adapterFlags == 2) {
        TwoToneBeep();
        components::PRINTAT(" WARNING ", 0, 8, 34, 15);
        components::PRINTAT("You have no graphics display adapter installed in your computer.", 0,
                            10, 8, 7);
        platform::note_for_exit("WARNING");
        platform::note_for_exit("You have no graphics display adapter installed in your computer.");
        ClosingNotice();
        return;
    }

    FindProgramFile(goOn);
    if (goOn != TRUE) return;

    for (std::string& line : start.TitleLines) line = std::string(78, ' ');
    FillReorganizeMenu();
    goOn = TRUE;
}

}  // namespace lanterna
