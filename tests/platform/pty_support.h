// A pseudo-terminal for the terminal front end's tests, and the front
// end's options for it (no signal handlers, no queries, symbols).
#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <poll.h>
#include <pty.h>
#include <string>
#include <sys/ioctl.h>
#include <termios.h>
#include <thread>
#include <unistd.h>

#include "platform/terminal/terminal.h"

namespace ptytest {

using platform::Terminal;

class Pty {
public:
    explicit Pty(int cols = 100, int rows = 30) {
        winsize ws{};
        ws.ws_col = uint16_t(cols);
        ws.ws_row = uint16_t(rows);
        ok_ = openpty(&master_, &slave_, nullptr, nullptr, &ws) == 0;
        if (ok_) tcgetattr(slave_, &original_);
    }
    ~Pty() {
        if (ok_) {
            if (master_ >= 0) close(master_);
            close(slave_);
        }
    }
    bool ok() const { return ok_; }
    int slave() const { return slave_; }
    const termios& original() const { return original_; }

    // Everything the front end has written so far.
    std::string drain() {
        std::string out;
        char buf[8192];
        for (;;) {
            pollfd p{master_, POLLIN, 0};
            if (poll(&p, 1, 20) <= 0) break;
            ssize_t n = read(master_, buf, sizeof buf);
            if (n <= 0) break;
            out.append(buf, size_t(n));
        }
        return out;
    }
    // What `action` makes the front end write, read while it writes (a
    // large picture does not fit the pseudo-terminal's buffer).
    template <typename F>
    std::string during(F action) {
        std::string out;
        std::atomic<bool> done{false};
        std::thread reader([&] {
            char buf[8192];
            for (;;) {
                pollfd p{master_, POLLIN, 0};
                int r = poll(&p, 1, 20);
                if (r <= 0) {
                    if (done) break;
                    continue;
                }
                ssize_t n = read(master_, buf, sizeof buf);
                if (n <= 0) break;
                out.append(buf, size_t(n));
            }
        });
        action();
        done = true;
        reader.join();
        return out;
    }
    void type(const std::string& s) {
        ASSERT_EQ(write(master_, s.data(), s.size()), ssize_t(s.size()));
    }
    // Bytes typed and not yet read on the terminal's side.
    int unread() const {
        int n = 0;
        return ioctl(slave_, FIONREAD, &n) == 0 ? n : -1;
    }
    // Waits (up to a second) until `n` typed bytes have reached the
    // terminal's side.
    bool arrived(int n) const {
        for (int i = 0; i < 1000 && unread() < n; ++i) usleep(1000);
        return unread() >= n;
    }
    void hang_up() {
        close(master_);
        master_ = -1;
    }
    void resize(int cols, int rows) {
        winsize ws{};
        ws.ws_col = uint16_t(cols);
        ws.ws_row = uint16_t(rows);
        ioctl(slave_, TIOCSWINSZ, &ws);
    }

private:
    bool ok_ = false;
    int master_ = -1, slave_ = -1;
    termios original_{};
};

inline Terminal::Options options(const Pty& pty) {
    Terminal::Options o;
    o.in_fd = o.out_fd = pty.slave();
    o.handle_signals = false;
    o.query_terminal = false;
    o.graphics = Terminal::Graphics::symbols;
    o.term = "xterm-256color";
    return o;
}

}  // namespace ptytest
