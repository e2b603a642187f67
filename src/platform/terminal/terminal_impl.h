// The state of the terminal front end, shared by its files: taking and
// giving back the terminal (terminal.cpp), presenting (terminal_present.cpp)
// and input (terminal_input.cpp).
#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <termios.h>
#include <vector>

#include "platform/machine/idle_pacer.h"
#include "platform/terminal/cell_writer.h"
#include "platform/terminal/cells.h"
#include "platform/terminal/graphics_cells.h"
#include "platform/terminal/key_decoder.h"
#include "platform/terminal/pixel_screen.h"
#include "platform/terminal/terminal.h"
#include "platform/terminal/terminfo.h"
#include "platform/terminal/tty.h"

namespace platform {

class Terminal::Impl {
public:
    using Clock = std::chrono::steady_clock;

    explicit Impl(const Options& o);

    // terminal.cpp
    bool take(std::string& error);
    void enter();          // raw mode and our screen modes
    void leave();          // the user's modes back
    void forget_screen();  // what the terminal shows is unknown: draw in full
    void shutdown();
    std::string start_bytes() const;
    std::string restore_bytes() const;

    // terminal_present.cpp
    // Shows the screen if it changed, unless the terminal has not yet
    // taken all of the frame before: then this frame is dropped.
    void present(Machine& m);
    bool changed(const Machine& m) const;
    // Something waits to be shown (a change, or the too-small message).
    bool frame_due(const Machine& m) const;
    bool too_small() const;
    void note_seen(const Machine& m);
    void draw_too_small(std::string& out);
    void draw_cursor(const Machine& m, std::string& out);
    void draw_pixels(const Machine& m, std::string& out);

    // terminal.cpp: output goes out without blocking where the terminal
    // can be opened a second time with O_NONBLOCK; what it does not take
    // at once waits in `pending`.
    void write(const std::string& s);
    // Writes what waits; `block`: all of it, waiting as long as needed.
    // True when nothing waits any more.
    bool flush_output(bool block);

    // terminal_input.cpp
    void idle(Machine& m);
    bool read_more();             // false at the end of input
    term::Decoded decode();       // takes the keys complete in `input`
    void deliver(Machine& m);     // decode(): typed keys to the machine, pasted ones queued
    bool feed_paste(Machine& m);  // one pasted key to a program waiting on an empty buffer
    void read_input(Machine& m);  // read_more(), deliver(), quit at the end
    void handle_signals(Machine& m);
    void follow_size_and_continue();  // SIGWINCH and SIGCONT
    void begin_quit(Machine& m);      // request_quit(), then the quit action
    bool aside_step(Machine& m);      // FrontEnd::aside

    Options opt;
    term::TermCaps caps;
    term::KeyTable keys;
    term::CellWriter writer;
    bool decscusr = false;  // the terminal takes CSI n q cursor shapes
    termios original{};
    bool taken = false;        // the terminal is ours (not given back)
    bool aside = false;        // another program runs (FrontEnd::suspend)
    bool output_dead = false;  // writing failed: the terminal has gone
    bool input_dead = false;   // reading found the end: the terminal has gone
    int meta_state = 0;        // DECRQM answer for metaSendsEscape, 0 none

    Graphics graphics_mode = Graphics::symbols;
    term::GraphicsCells gfx;
    term::PixelScreen pixels{term::PixelProtocol::sixel};

    term::TermSize size;
    bool too_small_shown = false;
    std::optional<term::CellFrame> shown;  // what the terminal shows, if known
    bool image_shown = false;              // a pixel picture is up

    // What was presented last, to see a change.
    std::array<uint8_t, 16384> seen_cga{};
    std::array<uint8_t, 4096> seen_mono{};
    uint64_t seen_generation = 0;
    bool seen_valid = false;

    int cursor_shape = -1;    // DECSCUSR value shown, -1 unknown
    int cursor_visible = -1;  // 0 / 1, -1 unknown

    Clock::time_point last_present{};
    IdlePacer pacer;
    int out_nonblocking = -1;  // the terminal opened again with O_NONBLOCK, or -1
    std::string pending;       // output the terminal has not taken yet
    size_t pending_at = 0;     // how much of `pending` has gone out
    std::string input;         // bytes of an unfinished sequence
    Clock::time_point last_input{};
    bool pasting = false;         // `input` begins inside a bracketed paste
    std::deque<KeyEvent> pasted;  // pasted keys the program has not had yet

    uint64_t bytes = 0, frames = 0;

    std::function<void()> on_quit;
    bool quitting = false;
    Clock::time_point quit_since{};
};

}  // namespace platform
