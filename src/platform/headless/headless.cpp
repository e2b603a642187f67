/*
 * Carries out a parsed script against a machine. The two entry points, idle() and present(), move
 * one shared command cursor, next_: idle() lets simulated time pass and then has step() run
 * commands until one must wait, while present() notes the frame and takes timed shots that are
 * due. Key presses, untimed shots, expects and the end of the script wait for typist_ready(). A
 * failed shot or expect and a script that has run out meet in finish(), which sets end_ and so
 * stops both paths until run() loads another script.
 */
#include "platform/headless/headless.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/machine/machine.h"
#include "platform/video/cp437.h"
#include "platform/video/font.h"
#include "platform/video/png_file.h"
#include "platform/video/render.h"

namespace platform {

namespace fs = std::filesystem;

Headless::Headless(Machine& m, Options options) : machine_(m), options_(std::move(options)) {
    shots_dir_ = options_.shots_dir;
    if (shots_dir_.empty()) {
        const char* env = std::getenv("LANTERNA_SHOTS");
        // A variable that is set but empty falls back to the current directory, like one that is
        // not set.
        shots_dir_ = env && *env ? env : ".";
    }
    machine_.set_simulated(true);
    machine_.attach(this);
}

Headless::~Headless() {
    // Detaches only while this object is still the attached front end, so one attached later stays
    // in place.
    if (machine_.frontend() == this) machine_.attach(nullptr);
}

std::unique_ptr<Headless> Headless::from_script_text(Machine& m, std::string_view text,
                                                     std::string& error, Options options) {
    std::vector<ScriptCommand> commands;
    // Parsing comes before construction, because the constructor switches the clock and attaches;
    // a script that does not parse leaves the machine as it was.
    if (!parse_script(text, commands, error)) return nullptr;
    auto h = std::make_unique<Headless>(m, std::move(options));
    h->script_ = std::move(commands);
    h->has_script_ = true;
    return h;
}

std::unique_ptr<Headless> Headless::from_script_file(Machine& m, const std::string& path,
                                                     std::string& error, Options options) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read the script " + path;
        return nullptr;
    }
    std::ostringstream text;
    text << in.rdbuf();
    auto h = from_script_text(m, text.str(), error, std::move(options));
    if (!h) {
        error = path + ": " + error;
        return nullptr;
    }
    // Must be set before the loop below: without a path overwritten_script() finds no clash. A
    // null return from the loop destroys h, whose destructor detaches it.
    h->script_path_ = path;
    for (const ScriptCommand& cmd : h->script_) {
        if (cmd.kind != ScriptCommand::Kind::shot) continue;
        if (std::string file = h->overwritten_script(cmd); !file.empty()) {
            error = path + ": script line " + std::to_string(cmd.line) + ": shot " + cmd.name +
                    " would write its picture over the script itself (" + file +
                    "); name the shot otherwise";
            return nullptr;
        }
    }
    return h;
}

std::string Headless::overwritten_script(const ScriptCommand& cmd) const {
    if (script_path_.empty()) return {};
    const fs::path base = fs::path(shots_dir_) / cmd.name;
    for (const std::string& file : {base.string() + ".txt", base.string() + ".png"}) {
        std::error_code ec;
        // Compares the files themselves rather than the spelling of their paths, so a link to the
        // script is found too. A picture that does not exist yet gives an error code and false,
        // which lets the shot through.
        if (fs::equivalent(file, script_path_, ec)) return file;
    }
    return {};
}

Headless::EndAction Headless::exit_process(std::function<void(const HeadlessEnd&)> before_exit) {
    return [before_exit = std::move(before_exit)](Headless&, const HeadlessEnd& end) {
        // Runs first because std::exit does not unwind the stack: local objects of the callers are
        // not destroyed, so their shutdown has to happen here.
        if (before_exit) before_exit(end);
        if (end.exit_code != 0 && !end.message.empty())
            std::fprintf(stderr, "%s\n", end.message.c_str());
        std::fflush(nullptr);
        std::exit(end.exit_code);
    };
}

bool Headless::run(std::string_view text, std::string& error) {
    std::vector<ScriptCommand> commands;
    if (!parse_script(text, commands, error)) return false;
    script_ = std::move(commands);
    has_script_ = true;
    // The cursor starts over, but last_handover_ is kept, so a timed shot that opens the new
    // script still counts from the last key of the old one. script_path_ stays as well and that
    // file remains protected.
    next_ = key_index_ = 0;
    waiting_ = false;
    end_.reset();
    return true;
}

const Font& Headless::font() const { return options_.font ? *options_.font : Font::system(); }

ScreenText Headless::screen() const { return read_screen_text(machine_, font()); }

bool Headless::typist_ready(const Machine& m, bool key_poll) const {
    if (!key_poll || m.keys_waiting() > 0 || !m.keyboard_polled_empty()) return false;
    // The pause counts from the latest of the three marks. With the keyboard idle since 1.00, the
    // watch started at 0.90 and a key handed over at 1.02, the typist is ready at 1.07. The 1e-9
    // absorbs rounding in times summed from small steps.
    double since = std::max({m.keyboard_idle_since(), watch_start_, last_handover_});
    return m.now() - since >= kTypistPause - 1e-9;
}

void Headless::idle(Machine& m) {
    // Is a key poll asking right now? Then note whether key polling has
    // gone on without a long pause.
    bool key_poll = m.keyboard_last_polled() == m.now();
    // key_poll has to be worked out before advance() moves the clock on. last_key_poll_ starts far
    // in the past, so the first poll begins a watch.
    if (key_poll && m.now() - last_key_poll_ > kPollGap) watch_start_ = m.now();
    m.advance(kIdleStep);
    // Taken after the advance, so the idle step itself does not count towards the polling gap.
    if (key_poll) last_key_poll_ = m.now();
    if (has_script_ && !end_) step(m, key_poll);
}

// Several commands may finish in one call, since a completed wait, shot or expect goes on to the
// next; a key ends the call.
void Headless::step(Machine& m, bool key_poll) {
    while (!end_) {
        if (next_ >= script_.size()) {
            if (typist_ready(m, key_poll)) finish(m, HeadlessEnd{});
            return;
        }
        const ScriptCommand& cmd = script_[next_];
        switch (cmd.kind) {
        case ScriptCommand::Kind::wait:
            // The deadline is fixed on the first visit; without waiting_ every later step would
            // push it further away. A wait does not depend on key polls, so it also runs out while
            // the program is busy elsewhere.
            if (!waiting_) {
                waiting_ = true;
                wait_until_ = m.now() + cmd.seconds;
            }
            if (m.now() < wait_until_ - 1e-9) return;
            waiting_ = false;
            ++next_;
            break;
        case ScriptCommand::Kind::keys:
            if (!typist_ready(m, key_poll)) return;
            // The parser refuses a command without keys, so the index is in range. key_index_
            // carries over between calls, and as each handover restarts the pause, three keys span
            // at least 0.1 s from first to last.
            m.push_key(cmd.keys[key_index_++]);
            last_handover_ = m.now();
            if (key_index_ >= cmd.keys.size()) {
                key_index_ = 0;
                ++next_;
            }
            return;  // the next key waits for the program to take this one
        case ScriptCommand::Kind::shot:
            if (cmd.timed ? !shot_due(m, cmd) : !typist_ready(m, key_poll)) return;
            // On failure shoot() has already called finish(), and next_ stays on the failed
            // command, so it is not counted as done.
            if (!shoot(m, cmd)) return;
            ++next_;
            break;
        case ScriptCommand::Kind::expect:
            if (!typist_ready(m, key_poll)) return;
            if (!check(m, cmd)) return;
            ++next_;
            break;
        }
    }
}

bool Headless::shot_due(const Machine& m, const ScriptCommand& cmd) const {
    // Before the first key last_handover_ is hugely negative, so the time then counts from 0. "at
    // 0.5" is due at 0.5 without a key, and at 2.5 after a key handed over at 2.0.
    return m.now() >= std::max(last_handover_, 0.0) + cmd.seconds - 1e-9;
}

void Headless::present(Machine& m) {
    frames_.note(m);
    // A timed shot takes the first frame of its time (and so do the ones
    // after it whose time has come too).
    while (has_script_ && !end_ && next_ < script_.size()) {
        const ScriptCommand& cmd = script_[next_];
        if (cmd.kind != ScriptCommand::Kind::shot || !cmd.timed || !shot_due(m, cmd)) return;
        if (!shoot(m, cmd)) return;
        ++next_;
    }
}

bool Headless::shoot(Machine& m, const ScriptCommand& cmd) {
    auto fail = [&](const std::string& why) {
        finish(m, HeadlessEnd{HeadlessEnd::Reason::shot_failed, kExitShotFailed,
                              "script line " + std::to_string(cmd.line) + ": shot " + cmd.name +
                                  ": " + why});
        return false;
    };
    // Asked again at the time of writing, since the files may have changed since loading and run()
    // may have brought in shots that were not checked.
    if (std::string file = overwritten_script(cmd); !file.empty())
        return fail("refused: " + file + " is the script itself");
    const Font& f = font();
    if (!f.loaded()) return fail(Font::system_error().empty() ? "no font" : Font::system_error());
    fs::path base = fs::path(shots_dir_) / cmd.name;
    std::error_code ec;
    // The error is not looked at here: if the folder is missing, opening the text file below fails
    // and reports it.
    if (base.has_parent_path()) fs::create_directories(base.parent_path(), ec);
    // The endings are appended rather than replaced, so a shot named a.b gives a.b.txt.
    std::string txt = base.string() + ".txt", png = base.string() + ".png";
    {
        std::ofstream out(txt, std::ios::binary | std::ios::trunc);
        out << text_dump(m, f);
        // Flushed before the test, so that a write error still held back by buffering shows in the
        // stream's state.
        out.flush();
        if (!out) return fail("cannot write " + txt);
    }
    // Shots show the cursor and blinking characters (blink phase on).
    std::vector<uint32_t> pixels(size_t(kPictureWidth) * kPictureHeight);
    render_picture(m, f, pixels, true);
    std::string error;
    if (!write_png(png, pixels, kPictureWidth, kPictureHeight, error)) return fail(error);
    // Both names are listed once both files are written; if the picture fails, the text file may
    // exist without being listed.
    shots_.push_back(txt);
    shots_.push_back(png);
    return true;
}

bool Headless::check(Machine& m, const ScriptCommand& cmd) {
    ScreenText s = read_screen_text(m, font());
    // Row and column count from 1. With 80 columns, row 3, column 5 starts at 2 * 80 + 4 = 164.
    // The screen is taken as one run of characters, so a long text goes on into the next row; the
    // parser has made sure that it ends on the screen.
    size_t start = size_t(cmd.row - 1) * ScreenText::kColumns + size_t(cmd.col - 1);
    std::u32string found(s.chars.begin() + start, s.chars.begin() + start + cmd.text.size());
    if (found == cmd.text) return true;
    std::string want, got;
    for (char32_t c : cmd.text) append_utf8(want, c);
    for (char32_t c : found) append_utf8(got, c);
    std::string row = s.row_text(cmd.row);
    while (!row.empty() && row.back() == ' ') row.pop_back();
    finish(m, HeadlessEnd{HeadlessEnd::Reason::expect_failed, kExitExpectFailed,
                          "script line " + std::to_string(cmd.line) + ": expected \"" + want +
                              "\" at row " + std::to_string(cmd.row) + ", column " +
                              std::to_string(cmd.col) + ", found \"" + got + "\"; row " +
                              std::to_string(cmd.row) + " reads \"" + row + "\""});
    return false;
}

void Headless::finish(Machine& m, HeadlessEnd end) {
    // Set before the handler runs, so that finished() and end() already answer in it, and an idle
    // step or frame during it does not carry out the script again.
    end_ = end;
    if (options_.on_end) {
        options_.on_end(*this, *end_);
    } else {
        m.request_quit();
    }
}

}  // namespace platform
