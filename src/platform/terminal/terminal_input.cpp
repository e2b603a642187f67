#include <thread>

#include "platform/machine/machine.h"
#include "platform/terminal/signals.h"
#include "platform/terminal/terminal_impl.h"

namespace platform {

namespace {

constexpr double kFrameInterval = 1.0 / 60.0;
// How long the program may take to end after SIGINT or SIGHUP.
constexpr double kQuitGrace = 2.0;
// The wait of one idle step: about a millisecond while things happen; once
// nothing has come in or changed on the screen for a while, longer, so that
// an idle menu costs almost nothing (each wake-up of the process costs).
constexpr int kWaitMs = 1;
constexpr int kQuietWaitMs = 8;
constexpr double kQuietAfter = 0.25;

double seconds(Terminal::Impl::Clock::duration d) { return std::chrono::duration<double>(d).count(); }

}  // namespace

void Terminal::Impl::decode(Machine& m) {
    if (input.empty()) return;
    bool timed_out = seconds(Clock::now() - last_input) >= term::kEscapeTimeout;
    term::Decoded d = term::decode_keys(input, timed_out, keys);
    for (const KeyEvent& k : d.keys) m.push_key(k);
    input.erase(0, d.consumed);
}

void Terminal::Impl::read_input(Machine& m) {
    size_t before = input.size();
    if (!term::read_available(opt.in_fd, input)) {
        // End of input: the terminal has gone, as on a hang-up.
        input_dead = true;
        if (!quitting) {
            quitting = true;
            quit_since = Clock::now();
            m.request_quit();
            if (on_quit) on_quit();
        }
    }
    if (input.size() != before) last_input = Clock::now();
    decode(m);
}

void Terminal::Impl::handle_signals(Machine& m) {
    if (!opt.handle_signals) return;
    if (term::take_continued() && taken && !suspended) {
        term::terminal_size(opt.out_fd, size);
        writer.set_width(size.cols);
        enter();
    }
    if (term::take_resized()) {
        term::TermSize s;
        term::terminal_size(opt.out_fd, s);
        if (s.cols != size.cols || s.rows != size.rows || !shown) {
            size = s;
            writer.set_width(size.cols);
            shown.reset();
            image_shown = false;
            too_small_shown = false;
            seen_valid = false;
        }
    }
    int sig = term::quit_signal();
    if (sig && !quitting) {
        quitting = true;
        quit_since = Clock::now();
        m.request_quit();
        if (on_quit) on_quit();
    } else if (sig && quitting && seconds(Clock::now() - quit_since) > kQuitGrace) {
        term::restore_and_raise(sig);
    }
}

void Terminal::Impl::idle(Machine& m) {
    if (!taken || suspended) return;
    handle_signals(m);
    if (seconds(Clock::now() - last_present) >= kFrameInterval) present(m, false);
    // One system call when nothing happens: wait for input, then read it.
    if (input_dead) {  // nothing to wait for: just let a little time pass
        std::this_thread::sleep_for(std::chrono::milliseconds(kQuietWaitMs));
        return;
    }
    auto now = Clock::now();
    bool quiet = input.empty() && seconds(now - last_input) > kQuietAfter && seconds(now - last_present) > kQuietAfter;
    if (term::wait_readable(opt.in_fd, quiet ? kQuietWaitMs : kWaitMs)) read_input(m);
    else decode(m);  // a lone ESC may have waited long enough now
}

}  // namespace platform
