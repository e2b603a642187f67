// The host terminal device: raw mode, size, reading and writing.
#pragma once

#include <string>
#include <string_view>
#include <termios.h>

namespace platform::term {

bool is_terminal(int fd);
// Raw mode for key decoding: no echo, no line editing, no signals from
// keys (Ctrl+C is a key), Enter as 13 and Ctrl+J as 10 (no CR/LF mapping),
// eight bits. Output processing stays as it was.
bool make_raw(int fd, const termios& original);

struct TermSize {
    int cols = 80, rows = 25;
    int cell_w = 0, cell_h = 0;  // pixels of a cell, 0 when the terminal does not say
};
// The size of the terminal on `fd`; false (and 80 x 25) when unknown.
bool terminal_size(int fd, TermSize& out);

// Writes all of `s`, retrying after interruptions; false when the
// terminal has gone.
bool write_all(int fd, std::string_view s);
// The terminal on `fd` opened once more for writing, with O_NONBLOCK on
// that opening only (the shell's opening stays as it was); -1 when it
// cannot be opened.
int open_nonblocking(int fd);
// Writes what the terminal takes now from `s` on a non-blocking `fd`:
// the number of bytes written, or -1 when the terminal has gone.
long write_some(int fd, std::string_view s);
// Waits up to `seconds` until `in_fd` has input or `out_fd` takes output
// (either may be -1); says which through `readable` and `writable`.
// Returns early on a signal.
void wait_io(int in_fd, int out_fd, double seconds, bool& readable, bool& writable);
// Waits up to `timeout_ms` for input; true when there is some.
bool wait_readable(int fd, int timeout_ms);
// Appends the bytes waiting now, without blocking; false at end of input
// or on an error.
bool read_available(int fd, std::string& out);

}  // namespace platform::term
