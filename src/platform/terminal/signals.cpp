/*
 * Keeps a terminal-restoring byte string and tty settings in static storage, so that a signal
 * handler can put the terminal back without allocating. arm_restore fills that state, and
 * restore_now replays it from the handler, from exit or from restore_and_raise. Resizes, continues
 * and a first quit request only set flags, which the main code polls and clears through the small
 * accessors. Dispositions replaced on installation are saved by signal number, for removal and for
 * passing crashes on.
 */
#include "platform/terminal/signals.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <signal.h>
#include <unistd.h>

#include "platform/process/process.h"
#include "platform/disk/leftovers.h"

namespace platform::term {

namespace {

struct Restore {
    volatile sig_atomic_t armed = 0;
    int out_fd = -1;
    int tty_fd = -1;
    termios tty{};
    char bytes[512] = {};
    size_t len = 0;
};

Restore g_restore;
volatile sig_atomic_t g_quit = 0;
volatile sig_atomic_t g_resized = 0;
volatile sig_atomic_t g_continued = 0;
bool g_installed = false;
bool g_atexit = false;

constexpr int kCrash[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
constexpr int kAll[] = {SIGINT,  SIGHUP, SIGTERM, SIGTSTP, SIGCONT, SIGWINCH,
                        SIGSEGV, SIGBUS, SIGFPE,  SIGILL,  SIGABRT};
struct sigaction g_previous[65];

// Continues after a partial write and retries when interrupted; any other result ends it quietly,
// as a handler has nobody to report to.
void write_raw(int fd, const char* p, size_t n) {
    while (n > 0) {
        ssize_t w = ::write(fd, p, n);
        if (w > 0) {
            p += w;
            n -= size_t(w);
        } else if (w < 0 && errno == EINTR) {
            continue;
        } else {
            return;
        }
    }
}

void at_exit() {
    restore_now();
    g_restore.armed = 0;
}

bool is_crash(int sig) {
    for (int c : kCrash)
        if (c == sig) return true;
    return false;
}

void handler(int sig, siginfo_t* info, void*) {
    // The interrupted code may be about to read errno, which the calls below can change.
    int saved_errno = errno;
    switch (sig) {
    case SIGWINCH: g_resized = 1; break;
    case SIGCONT: g_continued = 1; break;
    case SIGINT:
    case SIGHUP:
        if (g_quit == 0) {
            g_quit = sig;
            break;
        }
        stop_running_program();
        restore_now();
        remove_scratch_files();
        default_and_raise(sig);
        break;
    case SIGTERM:
        stop_running_program();  // the player does not outlive the program
        restore_now();
        remove_scratch_files();
        default_and_raise(sig);
        break;
    case SIGTSTP: {
        restore_now();
        default_and_raise(SIGTSTP);  // stops here until SIGCONT
        // Raising the default action replaced this handler, so it is set again for the next stop;
        // g_previous keeps the disposition from before installation.
        struct sigaction sa {};
        sa.sa_sigaction = handler;
        sa.sa_flags = SA_SIGINFO | SA_RESTART;
        sigemptyset(&sa.sa_mask);
        sigaction(SIGTSTP, &sa, nullptr);
        g_continued = 1;
        break;
    }
    default:
        if (is_crash(sig)) {
            stop_running_program();
            restore_now();
            g_restore.armed = 0;
            // The earlier handler (a sanitizer's, or the default) takes it
            // from here: a real fault happens again on return; a signal
            // that was sent is sent again.
            sigaction(sig, &g_previous[sig], nullptr);
            // A positive si_code marks a fault raised by the kernel, which recurs when the
            // instruction reruns; zero or less means kill, raise or similar, which would not
            // recur.
            if (!info || info->si_code <= 0 || sig == SIGABRT) {
                sigset_t set;
                sigemptyset(&set);
                sigaddset(&set, sig);
                // A signal is blocked while its own handler runs, so without this the raise would
                // stay pending until return.
                sigprocmask(SIG_UNBLOCK, &set, nullptr);
                raise(sig);
            }
        }
        break;
    }
    errno = saved_errno;
}

}  // namespace

void arm_restore(int out_fd, int tty_fd, const termios& tty, const std::string& bytes) {
    // Disarmed while the fields change, so a signal arriving midway does not replay a half-written
    // state.
    g_restore.armed = 0;
    g_restore.out_fd = out_fd;
    g_restore.tty_fd = tty_fd;
    g_restore.tty = tty;
    // Longer strings are cut: 600 bytes keep their first 511.
    g_restore.len =
        bytes.size() < sizeof g_restore.bytes ? bytes.size() : sizeof g_restore.bytes - 1;
    std::memcpy(g_restore.bytes, bytes.data(), g_restore.len);
    if (!g_atexit) {
        g_atexit = true;
        std::atexit(at_exit);
    }
    g_restore.armed = 1;
}

void disarm_restore() { g_restore.armed = 0; }

void restore_now() {
    if (!g_restore.armed) return;
    if (g_restore.out_fd >= 0) write_raw(g_restore.out_fd, g_restore.bytes, g_restore.len);
    if (g_restore.tty_fd >= 0) tcsetattr(g_restore.tty_fd, TCSADRAIN, &g_restore.tty);
}

void install_signal_handlers() {
    if (g_installed) return;
    g_installed = true;
    g_quit = 0;
    for (int sig : kAll) {
        struct sigaction sa {};
        sa.sa_sigaction = handler;
        // Crash handlers use the alternate stack, if one is set up, since an overflowed stack
        // cannot hold their frame; the others restart interrupted system calls.
        sa.sa_flags = SA_SIGINFO | (is_crash(sig) ? SA_ONSTACK : SA_RESTART);
        sigemptyset(&sa.sa_mask);
        sigaction(sig, &sa, &g_previous[sig]);
    }
}

void remove_signal_handlers() {
    if (!g_installed) return;
    g_installed = false;
    for (int sig : kAll) sigaction(sig, &g_previous[sig], nullptr);
}

int quit_signal() { return g_quit; }
void clear_quit_signal() { g_quit = 0; }

bool take_resized() {
    bool r = g_resized;
    g_resized = 0;
    return r;
}

bool take_continued() {
    bool r = g_continued;
    g_continued = 0;
    return r;
}

void restore_and_raise(int sig) {
    stop_running_program();
    restore_now();
    g_restore.armed = 0;
    remove_signal_handlers();
    remove_scratch_files();
    default_and_raise(sig);
    // Reached only if the raise returns; the status follows the shell convention, such as 143 for
    // SIGTERM (15), and exit functions are skipped.
    std::_Exit(128 + sig);
}

}  // namespace platform::term
