/*
 * Gets the X11 connection's socket from SDL and sleeps on a descriptor with ppoll, whose timespec
 * allows waits finer than a millisecond.
 */
#include "platform/window/window_wait.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>
#include <ctime>
#include <poll.h>

namespace platform {

int window_event_fd(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    // SDL_GetWindowWMInfo needs the version filled in before the call.
    SDL_VERSION(&info.version);
    if (window && SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11 &&
        info.info.x11.display) {
        return ConnectionNumber(info.info.x11.display);
    }
#else
    (void)window;
#endif
    return -1;
}

// 2.5 seconds become 2 s and 500,000,000 ns; a negative time only looks without waiting. Timeouts,
// signals and errors all give false.
bool wait_readable(int fd, double seconds) {
    pollfd p{fd, POLLIN, 0};
    if (seconds < 0) seconds = 0;
    timespec t{};
    t.tv_sec = time_t(seconds);
    t.tv_nsec = long((seconds - double(t.tv_sec)) * 1e9);
    return ::ppoll(&p, 1, &t, nullptr) > 0;
}

}  // namespace platform
