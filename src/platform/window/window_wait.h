// Waiting for the host's window events cheaply: on the display
// connection's socket, with SDL pumped once after each wait rather than
// over and over as SDL's own wait does.
#pragma once

struct SDL_Window;

namespace platform {

// The socket of the display connection behind `window` (X11), or -1 when
// the video driver has none that can be waited on.
int window_event_fd(SDL_Window* window);

// Waits up to `seconds` for `fd` to become readable (less on a signal).
bool wait_readable(int fd, double seconds);

}  // namespace platform
