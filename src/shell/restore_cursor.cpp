#include "platform/basic/basic_screen.h"
#include "shell/startup.h"
#include "state/state.h"

namespace lanterna {

void RestoreCursor() {
    const SavedCursorShape& c = state().SavedCursor;
    platform::screen_locate(-1, -1, c.visible, c.start, c.stop);
}

}  // namespace lanterna
