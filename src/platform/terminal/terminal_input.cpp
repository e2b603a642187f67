#include <algorithm>

#include "platform/machine/machine.h"
#include "platform/terminal/signals.h"
#include "platform/terminal/terminal_impl.h"

namespace platform {

namespace {

constexpr double kFrameInterval = 1.0 / 60.0;
// How long the program may take to end after SIGINT or SIGHUP.
constexpr double kQuitGrace = 2.0;

double seconds(Terminal::Impl::Clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

}  // namespace

term::Decoded Terminal::Impl::decode() {
    if (input.empty()) {
        term::Decoded none;
        none.pasting = pasting;
        return none;
    }
    bool timed_out = seconds(Clock::now() - last_input) >= term::kEscapeTimeout;
    term::Decoded d = term::decode_keys(input, timed_out, keys, pasting);
    input.erase(0, d.consumed);
    pasting = d.pasting;
    return d;
}

void Terminal::Impl::begin_quit(Machine& m) {
    if (quitting) return;
    quitting = true;
    quit_since = Clock::now();
    m.request_quit();
    if (on_quit) on_quit();
}

bool Terminal::Impl::read_more() {
    size_t before = input.size();
    if (!term::read_available(opt.in_fd, input)) input_dead = true;
    if (input.size() != before) last_input = Clock::now();
    return !input_dead;
}

// Typed keys go into the machine's buffer as they come (15 of them, the
// rest beep). A paste is no typing ahead: its keys wait here and go in one
// at a time, each once the program has found the buffer empty.
void Terminal::Impl::deliver(Machine& m) {
    term::Decoded d = decode();
    for (const KeyEvent& k : d.keys) m.push_key(k);
    pasted.insert(pasted.end(), d.pasted.begin(), d.pasted.end());
}

bool Terminal::Impl::feed_paste(Machine& m) {
    if (pasted.empty() || m.keys_waiting() != 0 || !m.keyboard_polled_empty()) return false;
    m.push_key(pasted.front());
    pasted.pop_front();
    return true;
}

void Terminal::Impl::read_input(Machine& m) {
    read_more();
    deliver(m);
    if (input_dead) begin_quit(m);  // the terminal has gone, as on a hang-up
}

void Terminal::Impl::follow_size_and_continue() {
    if (!opt.handle_signals) return;
    if (term::take_continued() && taken) {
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
}

void Terminal::Impl::handle_signals(Machine& m) {
    if (!opt.handle_signals) return;
    follow_size_and_continue();
    int sig = term::quit_signal();
    if (sig && !quitting)
        begin_quit(m);
    else if (sig && quitting && seconds(Clock::now() - quit_since) > kQuitGrace)
        term::restore_and_raise(sig);
}

// While another program runs: the picture follows resizes, keys are read
// and dropped, and Ctrl+C, a hang-up or SIGHUP stop that program. The
// program's own quit waits for its next idle, after the run: the signal
// stays noted, and input_dead is seen there.
bool Terminal::Impl::aside_step(Machine& m) {
    if (!taken || !aside) return false;
    follow_size_and_continue();
    present(m);
    bool stop = opt.handle_signals && term::quit_signal() != 0;
    if (input_dead) return stop;
    if (!read_more()) stop = true;
    for (const KeyEvent& k : decode().keys)  // pasted text never stops it
        if (k.ch == 3) stop = true;
    return stop;
}

// A program waiting on an empty keyboard gets the next pasted key at once.
// Otherwise the wait lasts until input comes or the pacer's longest wait is over,
// or until whatever this front end has to do before: show a change once
// the frame interval has passed, send output the terminal could not take
// yet, end a lone ESC, end the program after SIGINT.
void Terminal::Impl::idle(Machine& m) {
    if (!taken || aside || feed_paste(m) || pacer.pass(m)) return;
    handle_signals(m);
    if (input_dead) begin_quit(m);  // the terminal went while another program ran
    auto now = Clock::now();
    if (flush_output(false) && frame_due(m) && seconds(now - last_present) >= kFrameInterval)
        present(m);
    now = Clock::now();
    double wait = pacer.longest_wait();
    const bool behind = !pending.empty();
    if (!behind && frame_due(m))
        wait = std::min(wait, kFrameInterval - seconds(now - last_present));
    if (!input.empty()) wait = std::min(wait, term::kEscapeTimeout - seconds(now - last_input));
    if (quitting && opt.handle_signals && term::quit_signal())
        wait = std::min(wait, kQuitGrace - seconds(now - quit_since) + IdlePacer::kPastTick);
    bool readable = false, writable = false;
    term::wait_io(input_dead ? -1 : opt.in_fd, behind ? out_nonblocking : -1, wait, readable,
                  writable);
    pacer.waited();
    if (writable) flush_output(false);
    if (readable)
        read_input(m);
    else
        deliver(m);  // a lone ESC may have waited long enough now
}

}  // namespace platform
