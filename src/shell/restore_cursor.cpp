/*
 * Passes the shape and visibility held in SavedCursor back to the screen.
 */
#include "app/startup_facts.h"
#include "platform/basic/basic_screen.h"
#include "shell/startup.h"

namespace lanterna {

void RestoreCursor() {
    const SavedCursorShape& c = startup().SavedCursor;
    platform::screen_locate(-1, -1, c.visible, c.start, c.stop);
}

}  // namespace lanterna
