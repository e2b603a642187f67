/*
 * Sets the colours before clearing, then restores the saved cursor and returns kExitQuit.
 */
#include "platform/basic/basic_screen.h"
#include "shell/main_menu.h"
#include "shell/startup.h"

namespace lanterna {

int Quit() {
    platform::screen_color(7, 0, 0);
    platform::screen_cls();
    RestoreCursor();
    return kExitQuit;
}

}  // namespace lanterna
