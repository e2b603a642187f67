// The host terminal device: raw mode, size, reading and writing.
#pragma once

#include <termios.h>

#include <string>
#include <string_view>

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
// Waits up to `timeout_ms` for input; true when there is some.
bool wait_readable(int fd, int timeout_ms);
// Appends the bytes waiting now, without blocking; false at end of input
// or on an error.
bool read_available(int fd, std::string& out);

}  // namespace platform::term
