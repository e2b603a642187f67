// The terminal front end: the machine's screen in a text terminal (an
// xterm-compatible one, tmux, the Linux console, rxvt...), keys decoded
// from the bytes the terminal sends.
//
// Text modes are shown as cells (code page 437 as Unicode, the colour
// card's 16 colours as exactly as the terminal allows, the monochrome
// card's attributes); the graphics modes as pixels where the terminal
// speaks sixel or kitty graphics (PixelScreen) and as symbols (one cell
// per 8 x 8 block, GraphicsCells) otherwise. Only what changed is sent,
// at most 60 frames a second; output goes out without blocking, and a
// frame that comes while the terminal has not yet taken the one before is
// dropped (the next one shows the screen as it is then), so a slow
// terminal costs frames, not the program's time.
//
// Between the program's polls the front end sleeps until input comes, a
// change is due to be shown, or, while the program reads the clock, the
// clock ticks (IdlePacer): a program waiting at a still menu costs a
// wake-up a second, one watching the clock 18.
//
// While another program runs (suspend to resume) the terminal stays in
// raw mode with the picture up; keys typed meanwhile are dropped, and
// Ctrl+C (byte 3), a hang-up or SIGHUP ask for that program to be stopped.
//
// The terminal is always given back as it was: by shutdown() (and the
// destructor), on SIGTERM, and after a crash (SIGSEGV, SIGBUS, SIGFPE,
// SIGILL, SIGABRT), the signal then going on to its earlier handler. SIGINT and SIGHUP ask the
// program to end as Quit does: the machine's request_quit() and then the quit action; if the
// program is still running two seconds later (or on a second signal) the terminal is given back and
// the signal ends the process. shutdown() re-raises a caught SIGINT or SIGHUP once the terminal is
// restored, so the process ends by that signal as a shell expects.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/machine/frontend.h"

namespace platform {

class Machine;

class Terminal : public FrontEnd {
public:
    // How pictures of the graphics modes are shown.
    enum class Graphics { automatic, symbols, sixel, kitty };

    struct Options {
        int in_fd = 0;   // the terminal's input (keys, replies)
        int out_fd = 1;  // the terminal's output
        // Install the signal handlers (SIGINT, SIGTERM, SIGHUP, SIGWINCH,
        // SIGTSTP, SIGCONT and the crash signals). Only one terminal at a
        // time may have them.
        bool handle_signals = true;
        // automatic: ask the terminal (kitty graphics query, then DA1)
        // unless LANTERNA_TERMINAL_GRAPHICS names one of the others.
        Graphics graphics = Graphics::automatic;
        // Ask the terminal for metaSendsEscape's state and DA1 at start.
        // Off, nothing is read from the terminal before the first key.
        bool query_terminal = true;
        // TERM to read terminfo for; empty: the environment's.
        std::string term;
    };

    // True when standard input and standard output are both terminals.
    static bool usable();
    // Takes the terminal for `m`: raw mode, alternate screen, the queries.
    // Null and `error` set when the terminal cannot be taken. The caller
    // attaches it to the machine (m.attach(t.get())).
    static std::unique_ptr<Terminal> open(Machine& m, const Options& options, std::string& error);
    static std::unique_ptr<Terminal> open(Machine& m, std::string& error);
    ~Terminal() override;
    Terminal(const Terminal&) = delete;
    Terminal& operator=(const Terminal&) = delete;

    void idle(Machine& m) override;
    void present(Machine& m) override;
    void suspend(Machine& m) override;
    void resume(Machine& m) override;
    bool aside(Machine& m) override;
    int aside_fd() const override;

    // Gives the terminal back (screen, modes, cursor, tty settings); safe
    // to call twice. Re-raises a caught SIGINT or SIGHUP afterwards.
    void shutdown();

    // What SIGINT or SIGHUP does once the machine has been asked to quit
    // (the launcher's way to end the program cleanly).
    void set_on_quit(std::function<void()> action);

    // Bytes written to the terminal so far, and frames presented.
    uint64_t bytes_written() const;
    uint64_t frames() const;
    // How graphics modes are being shown.
    Graphics graphics() const;

    class Impl;

private:
    explicit Terminal(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace platform
