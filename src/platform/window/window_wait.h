// Waiting for the host's window events cheaply. SDL's own wait pumps the
// X11 connection on every call, which at a thousand idle calls a second
// costs several per cent of a core; waiting on the connection's socket
// costs almost nothing, and SDL is pumped only when the socket has data
// (and at the frame rate, for the events SDL makes itself).
#pragma once

struct SDL_Window;

namespace platform {

// The socket of the display connection behind `window` (X11), or -1 when
// the video driver has none that can be waited on.
int window_event_fd(SDL_Window* window);

// Waits up to `ms` milliseconds for `fd` to become readable.
bool wait_readable(int fd, int ms);

}  // namespace platform
