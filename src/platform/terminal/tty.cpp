/*
 * Wraps the POSIX calls for a terminal's settings, size, output and input. The functions keep no
 * state between calls and work on the descriptor they are given; interrupted reads and writes are
 * tried again.
 */
#include "platform/terminal/tty.h"

#include <cerrno>
#include <ctime>
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace platform::term {

bool is_terminal(int fd) { return isatty(fd) == 1; }

// Without ISIG, Ctrl+C arrives as byte 3 instead of a signal; without IXON, Ctrl+S and Ctrl+Q
// arrive as keys; without ICRNL, Enter stays 13. Output flags are left as in `original`.
bool make_raw(int fd, const termios& original) {
    termios t = original;
    t.c_iflag &= ~tcflag_t(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON);
    t.c_lflag &= ~tcflag_t(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
    t.c_cflag &= ~tcflag_t(CSIZE | PARENB);
    t.c_cflag |= CS8;
    t.c_cc[VMIN] = 1;
    t.c_cc[VTIME] = 0;
    return tcsetattr(fd, TCSANOW, &t) == 0;
}

bool terminal_size(int fd, TermSize& out) {
    winsize ws{};
    // A size of zero counts as a failure, which also keeps the divisions below from dividing by
    // zero.
    if (ioctl(fd, TIOCGWINSZ, &ws) != 0 || ws.ws_col == 0 || ws.ws_row == 0) {
        out = TermSize{};
        return false;
    }
    out.cols = ws.ws_col;
    out.rows = ws.ws_row;
    out.cell_w = ws.ws_xpixel ? ws.ws_xpixel / ws.ws_col : 0;
    out.cell_h = ws.ws_ypixel ? ws.ws_ypixel / ws.ws_row : 0;
    return true;
}

bool write_all(int fd, std::string_view s) {
    while (!s.empty()) {
        ssize_t n = ::write(fd, s.data(), s.size());
        if (n > 0) {
            s.remove_prefix(size_t(n));
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else if (n < 0 && errno == EAGAIN) {
            pollfd p{fd, POLLOUT, 0};
            ::poll(&p, 1, 100);
        } else {
            return false;
        }
    }
    return true;
}

// O_NONBLOCK belongs to the open file description, which other processes may share through `fd`;
// opening the terminal anew keeps the flag to ourselves. The caller owns the descriptor returned.
int open_nonblocking(int fd) {
    char path[256];
    if (ttyname_r(fd, path, sizeof path) != 0) return -1;
    int twin = ::open(path, O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (twin < 0) return -1;
    // Only the same terminal will do.
    if (!isatty(twin)) {
        ::close(twin);
        return -1;
    }
    return twin;
}

// Returns how much was taken, possibly 0 when the terminal is full; -1 on an error, even if part
// had gone out.
long write_some(int fd, std::string_view s) {
    size_t done = 0;
    while (done < s.size()) {
        ssize_t n = ::write(fd, s.data() + done, s.size() - done);
        if (n > 0) {
            done += size_t(n);
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            break;
        } else {
            return -1;
        }
    }
    return long(done);
}

void wait_io(int in_fd, int out_fd, double seconds, bool& readable, bool& writable) {
    readable = writable = false;
    // poll ignores negative descriptors, so passing -1 for both makes this a plain sleep.
    pollfd p[2] = {{in_fd, POLLIN, 0}, {out_fd, POLLOUT, 0}};
    if (seconds < 0) seconds = 0;
    timespec t{};
    t.tv_sec = time_t(seconds);
    t.tv_nsec = long((seconds - double(t.tv_sec)) * 1e9);
    // On a timeout or a signal both flags stay false.
    if (::ppoll(p, 2, &t, nullptr) <= 0) return;
    // A hang-up counts as readable so that the caller goes on to read and finds the end.
    readable = in_fd >= 0 && (p[0].revents & (POLLIN | POLLHUP | POLLERR));
    writable = out_fd >= 0 && (p[1].revents & (POLLOUT | POLLHUP | POLLERR));
}

bool wait_readable(int fd, int timeout_ms) {
    pollfd p{fd, POLLIN, 0};
    int r = ::poll(&p, 1, timeout_ms);
    return r > 0 && (p.revents & (POLLIN | POLLHUP | POLLERR));
}

bool read_available(int fd, std::string& out) {
    char buf[4096];
    // At most 64 rounds of 4096 bytes, so endless input cannot hold the caller here.
    for (int rounds = 0; rounds < 64; ++rounds) {
        pollfd p{fd, POLLIN, 0};
        int r = ::poll(&p, 1, 0);
        if (r < 0 && errno == EINTR) continue;
        if (r <= 0) return true;
        // Bytes still queued at a hang-up are read first; the end is reported once POLLIN is gone.
        if (!(p.revents & POLLIN)) return !(p.revents & (POLLHUP | POLLERR | POLLNVAL));
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        out.append(buf, size_t(n));
    }
    return true;
}

}  // namespace platform::term
