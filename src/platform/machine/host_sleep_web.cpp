// In the browser a wait is a timer promise that the program awaits
// (ASYNCIFY): the page draws, takes keys and plays meanwhile. A key
// resolves the wakeable one early.
#include <emscripten.h>

#include "platform/machine/host_sleep.h"

namespace platform {

namespace {

// clang-format off
EM_ASYNC_JS(void, web_sleep, (double ms, int wakeable), {
    // Keys the viewer typed and the page's requests end it at once; the
    // keys the page types wait for the program's next key poll.
    if (wakeable && ((Module.lanternaKeys && Module.lanternaKeys.some((k) => !(k.flags & 128))) ||
                     (Module.lanternaJobs && Module.lanternaJobs.length))) return;
    await new Promise((resolve) => {
        const timer = setTimeout(() => { Module.lanternaWake = null; resolve(); }, ms);
        if (wakeable) Module.lanternaWake = () => { clearTimeout(timer); Module.lanternaWake = null; resolve(); };
    });
});

EM_JS(void, web_wake, (), {
    if (Module.lanternaWake) Module.lanternaWake();
});
// clang-format on

}  // namespace

void host_sleep(double seconds, bool wakeable) {
    web_sleep(seconds > 0 ? seconds * 1000.0 : 0.0, wakeable ? 1 : 0);
}

void host_wake() { web_wake(); }

}  // namespace platform
