/*
 * Takes over a terminal for the machine's screen and gives it back with its saved settings. take()
 * saves the tty settings, enters raw mode, sends the screen modes, queries the terminal if allowed
 * and settles the graphics mode; shutdown() undoes this once, then raises a caught quit signal
 * again. Output passes through write() into a shared pending buffer that flush_output() drains,
 * blocking or not. The bytes that undo the screen modes depend on the terminal's answers, so
 * take() hands them to the signal code only after the queries.
 */
#include "platform/terminal/terminal.h"

#include <cstdlib>
#include <signal.h>
#include <string_view>
#include <unistd.h>

#include "platform/machine/machine.h"
#include "platform/terminal/probe.h"
#include "platform/terminal/signals.h"
#include "platform/terminal/terminal_impl.h"

namespace platform {

namespace {

std::string env(const char* name) {
    const char* v = std::getenv(name);
    return v ? std::string(v) : std::string();
}

// substr() stops at the end of `s`, so a short name such as "xt" compares unequal to "xterm" and
// nothing is read past its end.
bool starts_with(std::string_view s, std::string_view p) { return s.substr(0, p.size()) == p; }

// How long to wait for the terminal's answers at start.
constexpr int kProbeTimeoutMs = 300;

Terminal::Graphics graphics_from_environment() {
    std::string v = env("LANTERNA_TERMINAL_GRAPHICS");
    if (v == "symbols") return Terminal::Graphics::symbols;
    if (v == "sixel") return Terminal::Graphics::sixel;
    if (v == "kitty") return Terminal::Graphics::kitty;
    return Terminal::Graphics::automatic;
}

}  // namespace

Terminal::Impl::Impl(const Options& o)
    : opt(o),
      caps(term::read_terminfo(o.term)),
      keys(term::terminfo_keys(caps)),
      writer(term::colour_depth(caps.colors, env("COLORTERM"))) {
    std::string t = o.term.empty() ? env("TERM") : o.term;
    decscusr = caps.strings.count("Ss") > 0 || starts_with(t, "xterm") || starts_with(t, "tmux") ||
               starts_with(t, "screen") || starts_with(t, "rxvt");
    // Without a terminfo entry the colour count is unknown, but a name such as xterm-256color
    // still tells it, so the writer is built again for 256 colours.
    if (!caps.found && caps.colors < 0 && (t.find("256color") != std::string::npos))
        writer = term::CellWriter(term::colour_depth(256, env("COLORTERM")));
}

std::string Terminal::Impl::start_bytes() const {
    std::string s = caps.get("smcup");
    if (s.empty()) s = "\x1b[?1049h";
    s += "\x1b[?1036s\x1b[?1036h";  // Alt sends ESC: save the setting, then set it
    s += "\x1b[?7l";                // no autowrap at the right edge
    s += "\x1b[?2004h";             // pastes come bracketed
    std::string civis = caps.get("civis");
    s += civis.empty() ? "\x1b[?25l" : civis;
    s += "\x1b[0m\x1b[H\x1b[2J";
    return s;
}

std::string Terminal::Impl::restore_bytes() const {
    std::string s = "\x1b[0m";
    // The picture is removed while the alternate screen is still up; rmcup comes after it.
    s += pixels.remove();
    if (decscusr) s += "\x1b[0 q";
    s += "\x1b[?7h\x1b[?2004l";
    std::string cnorm = caps.get("cnorm");
    s += cnorm.empty() ? "\x1b[?25h" : cnorm;
    std::string rmcup = caps.get("rmcup");
    s += rmcup.empty() ? "\x1b[?1049l" : rmcup;
    // Replies 1 and 3 mean the mode was set, 2 and 4 that it was reset, and that state is sent
    // outright. With no reply (0) the terminal is asked to bring back the value that start_bytes()
    // had it save.
    if (meta_state == 1 || meta_state == 3)
        s += "\x1b[?1036h";
    else if (meta_state == 2 || meta_state == 4)
        s += "\x1b[?1036l";
    else
        s += "\x1b[?1036r";
    return s;
}

void Terminal::Impl::forget_screen() {
    writer.forget();
    shown.reset();
    image_shown = false;
    pixels.forget();
    too_small_shown = false;
    seen_valid = false;
    cursor_shape = cursor_visible = -1;
}

void Terminal::Impl::enter() {
    term::make_raw(opt.in_fd, original);
    write(start_bytes());
    forget_screen();
    if (opt.handle_signals) term::arm_restore(opt.out_fd, opt.in_fd, original, restore_bytes());
}

void Terminal::Impl::leave() {
    if (opt.handle_signals) term::disarm_restore();
    write(restore_bytes());
    // A non-blocking write() may leave a remainder, so the rest is forced out before the tty
    // settings change; TCSADRAIN then waits until the output has been sent.
    flush_output(true);
    tcsetattr(opt.in_fd, TCSADRAIN, &original);
}

bool Terminal::Impl::take(std::string& error) {
    if (!term::is_terminal(opt.in_fd) || tcgetattr(opt.in_fd, &original) != 0) {
        error = "the terminal front end needs a terminal on standard input";
        return false;
    }
    if (!term::is_terminal(opt.out_fd)) {
        error = "the terminal front end needs a terminal on standard output";
        return false;
    }
    term::terminal_size(opt.out_fd, size);
    writer.set_width(size.cols);
    if (!term::make_raw(opt.in_fd, original)) {
        error = "the terminal cannot be put in raw mode";
        return false;
    }
    out_nonblocking = term::open_nonblocking(opt.out_fd);
    // Set after the last failing return: when take() fails this stays false and shutdown() does
    // nothing.
    taken = true;

    write(start_bytes());

    Graphics wanted =
        opt.graphics == Graphics::automatic ? graphics_from_environment() : opt.graphics;
    if (opt.query_terminal) {
        write(term::probe_queries(wanted == Graphics::automatic));
        std::string replies;
        auto until = Clock::now() + std::chrono::milliseconds(kProbeTimeoutMs);
        while (Clock::now() < until) {
            int left =
                int(std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now())
                        .count());
            // The clock may pass the deadline after the loop's test, so a negative `left` becomes
            // 0. A wait that ends early goes round again until the 300 ms are used up.
            if (!term::wait_readable(opt.in_fd, left > 0 ? left : 0)) continue;
            if (!term::read_available(opt.in_fd, replies)) break;
            // The kitty query goes out before DA1, so a terminal that answers in order has said
            // all it will about graphics once DA1 is here, and the wait ends early.
            if (term::parse_replies(replies).da1) break;
        }
        term::Replies r = term::parse_replies(replies);
        meta_state = r.meta_sends_escape;
        input = r.rest;  // keys typed meanwhile
        last_input = Clock::now();
        if (wanted == Graphics::automatic)
            wanted = r.kitty ? Graphics::kitty : r.sixel ? Graphics::sixel : Graphics::symbols;
        write("\x1b[0m\x1b[H\x1b[2J");  // whatever a terminal printed of the queries
    }
    // Still automatic only when the terminal was not queried and the environment named no mode;
    // symbols then need no graphics support from it.
    graphics_mode = wanted == Graphics::automatic ? Graphics::symbols : wanted;
    pixels = term::PixelScreen(graphics_mode == Graphics::kitty ? term::PixelProtocol::kitty
                                                                : term::PixelProtocol::sixel);

    if (opt.handle_signals) {
        term::install_signal_handlers();
        // restore_bytes() reads meta_state and pixels, so it is called after both are settled.
        term::arm_restore(opt.out_fd, opt.in_fd, original, restore_bytes());
    }
    return true;
}

void Terminal::Impl::shutdown() {
    if (!taken) return;
    leave();
    taken = false;
    aside = false;
    if (out_nonblocking >= 0) close(out_nonblocking);
    out_nonblocking = -1;
    if (opt.handle_signals) {
        int sig = term::quit_signal();
        term::remove_signal_handlers();
        term::clear_quit_signal();
        if (sig != 0) {
            // The program has ended as Quit does; the signal ends the process.
            signal(sig, SIG_DFL);
            raise(sig);
        }
    }
}

// `bytes` counts what is queued, even before it has gone out. Without a second, non-blocking
// opening of the terminal the flush blocks, so nothing stays in `pending`.
void Terminal::Impl::write(const std::string& s) {
    if (output_dead || s.empty()) return;
    bytes += s.size();
    pending += s;
    flush_output(out_nonblocking < 0);
}

// With 1000 bytes pending, a non-blocking write that takes 400 moves pending_at to 400 and returns
// false; the next call offers the other 600. A failed write sets output_dead, drops what is left
// and returns true, so callers do not wait for a terminal that has gone.
bool Terminal::Impl::flush_output(bool block) {
    if (pending_at < pending.size() && !output_dead) {
        std::string_view rest(pending.data() + pending_at, pending.size() - pending_at);
        if (block || out_nonblocking < 0) {
            if (!term::write_all(opt.out_fd, rest)) output_dead = true;
            pending_at = pending.size();
        } else {
            long n = term::write_some(out_nonblocking, rest);
            if (n < 0) output_dead = true;
            pending_at = n < 0 ? pending.size() : pending_at + size_t(n);
        }
    }
    if (pending_at >= pending.size() || output_dead) {
        pending.clear();
        pending_at = 0;
        return true;
    }
    return false;
}

// ---- the public face -----------------------------------------------------

bool Terminal::usable() { return term::is_terminal(0) && term::is_terminal(1); }

std::unique_ptr<Terminal> Terminal::open(Machine& m, const Options& options, std::string& error) {
    auto impl = std::make_unique<Impl>(options);
    if (!impl->take(error)) return nullptr;
    impl->pacer.open(m);
    return std::unique_ptr<Terminal>(new Terminal(std::move(impl)));
}

std::unique_ptr<Terminal> Terminal::open(Machine& m, std::string& error) {
    return open(m, Options{}, error);
}

Terminal::Terminal(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

Terminal::~Terminal() { shutdown(); }

void Terminal::shutdown() { impl_->shutdown(); }

void Terminal::idle(Machine& m) { impl_->idle(m); }

void Terminal::present(Machine& m) { impl_->present(m); }

// The player's output goes to the null device, so the terminal stays ours
// while it runs: our picture, raw mode, no echo. Keys typed before the run
// are read for the program first.
void Terminal::suspend(Machine& m) {
    if (!impl_->taken || impl_->aside) return;
    if (!impl_->input_dead) impl_->read_input(m);
    impl_->aside = true;
}

// What was typed during the run is dropped, and the picture is drawn again
// in full, over anything the other program may have written.
void Terminal::resume(Machine& m) {
    if (!impl_->taken || !impl_->aside) return;
    impl_->aside = false;
    // tcflush() drops what the kernel still holds, clear() the start of a sequence already read,
    // which would otherwise be joined to the next key typed.
    tcflush(impl_->opt.in_fd, TCIFLUSH);
    impl_->input.clear();
    impl_->forget_screen();
    impl_->present(m);
}

bool Terminal::aside(Machine& m) { return impl_->aside_step(m); }

int Terminal::aside_fd() const {
    return impl_->taken && impl_->aside && !impl_->input_dead ? impl_->opt.in_fd : -1;
}

void Terminal::set_on_quit(std::function<void()> action) { impl_->on_quit = std::move(action); }

uint64_t Terminal::bytes_written() const { return impl_->bytes; }
uint64_t Terminal::frames() const { return impl_->frames; }
Terminal::Graphics Terminal::graphics() const { return impl_->graphics_mode; }

}  // namespace platform
