/*
 * Adds the closing lines below a message its caller has drawn, waits, then clears the screen and
 * restores the cursor.
 */
#include "components/services.h"
#include "components/toolkit.h"
#include "platform/basic/basic_screen.h"
#include "platform/machine/machine.h"
#include "shell/startup.h"

namespace lanterna {

namespace {

constexpr double kNoticeSeconds = 15.0;

// Seconds since `start` by the time of day, across midnight too.
double seconds_since(double start) {
    double elapsed = platform::pc().time_of_day() - start;
    // The clock starts again at midnight: from 86395 to 5 the difference is -86390, and adding
    // 86400 gives 10 seconds.
    return elapsed < 0 ? elapsed + 86400.0 : elapsed;
}

}  // namespace

void ClosingNotice() {
    components::PRINTAT("You cannot use the graph making abilities of the", 0, 12, 15, 7);
    components::PRINTAT("Lanterna Utility program.", 0, 14, 26, 15);
    components::PRINTAT("This message will remain on the screen for 15 seconds.", 0, 18, 12, 7);
    platform::Machine& m = platform::pc();
    const double start = m.time_of_day();
    std::string key;
    // A key, a quit request or the end of the 15 seconds ends the wait, whichever is first.
    while (seconds_since(start) < kNoticeSeconds && !m.quit_requested()) {
        components::KEYPOLL(key);
        if (!key.empty()) break;
    }
    platform::screen_color(7, 0);
    platform::screen_cls();
    RestoreCursor();
    platform::screen_cls();
}

}  // namespace lanterna
