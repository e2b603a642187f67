#include "platform/basic/basic_screen.h"
#include "shell/startup.h"
#include "app/startup_facts.h"

namespace lanterna {

void RestoreCursor() {
    const SavedCursorShape& c = startup().SavedCursor;
    platform::screen_locate(-1, -1, c.visible, c.start, c.stop);
}

}  // namespace lanterna
