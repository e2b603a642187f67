// Giving the terminal back from a signal handler: the bytes and tty
// settings that restore it are kept where a handler can reach them, and
// written with async-signal-safe calls only.
//
// SIGTERM and the crash signals (SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT)
// stop the program run_command waits for, restore at once and go on to the
// earlier handler (or the default action). SIGINT and SIGHUP are only
// noted, for the front end to end the program as Quit does (stopping that
// program first); a second one stops it, restores and ends the process.
// SIGTSTP restores and stops; SIGCONT and SIGWINCH are noted.
#pragma once

#include <string>
#include <termios.h>

namespace platform::term {

// Arms the restore: `bytes` to `out_fd` (at most 511 bytes are kept) and
// `tty` to `tty_fd`. Also restores at exit() if still armed.
void arm_restore(int out_fd, int tty_fd, const termios& tty, const std::string& bytes);
void disarm_restore();
// Restores now if armed (async-signal-safe); the restore stays armed.
void restore_now();

void install_signal_handlers();
void remove_signal_handlers();

// SIGINT or SIGHUP caught (the first one), or 0.
int quit_signal();
void clear_quit_signal();
// A SIGWINCH since the last call.
bool take_resized();
// A SIGCONT since the last call (the process was stopped and goes on).
bool take_continued();

// Gives the terminal back and ends the process by `sig` (default action).
[[noreturn]] void restore_and_raise(int sig);

}  // namespace platform::term
