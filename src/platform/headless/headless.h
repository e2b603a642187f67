// The headless front end: shows nothing, types keys from a script, and
// runs the machine on a simulated clock. It notes a hash of every distinct
// frame presented to it (see frame_log.h), so that a test can tell how an
// animation reached the screen.
//
// Time advances a little at every poll and a millisecond at every idle
// step, so a program that waits with nothing to do races through its
// waits. The script's typist hands over a key only when the program has
// kept polling an empty keyboard for 50 ms of program time (a pause of
// key polling longer than 0.25 s starts that count again, so a key is
// never handed to a routine that is about to empty the buffer after a
// wait); `shot` and `expect` act at that same moment, and so does the end
// of the script. A timed shot (`shot NAME at SECONDS`) acts instead at the
// first frame presented, or idle step, that many seconds after the last
// key was handed over.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/headless/frame_log.h"
#include "platform/headless/script.h"
#include "platform/machine/frontend.h"
#include "platform/video/text_dump.h"

namespace platform {

class Font;
class Machine;

// How and why a script ended.
struct HeadlessEnd {
    enum class Reason { script_done, expect_failed, shot_failed };
    Reason reason = Reason::script_done;
    int exit_code = 0;    // 0 script done, 3 expect failed, 4 shot not written
    std::string message;  // empty when the script simply ran out
};

class Headless;

struct HeadlessOptions {
    // Folder for shots; empty: LANTERNA_SHOTS, else the current directory.
    std::string shots_dir;
    // Called once when the script ends. Empty: ask the machine to quit
    // (Machine::request_quit) and keep idling; end() tells what happened.
    std::function<void(Headless&, const HeadlessEnd&)> on_end;
    // The font for pictures and for reading graphics screens; null:
    // Font::system().
    const Font* font = nullptr;
};

class Headless : public FrontEnd {
public:
    static constexpr int kExitExpectFailed = 3;
    static constexpr int kExitShotFailed = 4;
    // Program time the typist waits on an empty keyboard before acting.
    static constexpr double kTypistPause = 0.05;
    // A pause in key polling longer than this restarts the typist's wait.
    static constexpr double kPollGap = 0.25;
    // Program time one idle step lets pass.
    static constexpr double kIdleStep = 1e-3;

    using EndAction = std::function<void(Headless&, const HeadlessEnd&)>;

    using Options = HeadlessOptions;

    // Attaches itself to `m` and switches it to the simulated clock. Until
    // run() gives it a script it only lets time pass (a script with no
    // commands ends at the first moment the typist would act).
    explicit Headless(Machine& m, Options options = {});
    ~Headless() override;
    Headless(const Headless&) = delete;
    Headless& operator=(const Headless&) = delete;

    static std::unique_ptr<Headless> from_script_text(Machine& m, std::string_view text,
                                                      std::string& error, Options options = {});
    // A shot that would write over the script file refuses the script.
    static std::unique_ptr<Headless> from_script_file(Machine& m, const std::string& path,
                                                      std::string& error, Options options = {});
    // The end action of the command line: runs `before_exit` (the session's
    // own shutdown), writes a failure's message to stderr, flushes and ends
    // the process with the end's exit code.
    static EndAction exit_process(std::function<void(const HeadlessEnd&)> before_exit = {});

    // Starts a new script (in-process use). False, with the reason in
    // `error`, when the script does not parse; the old one is then kept.
    bool run(std::string_view text, std::string& error);

    bool finished() const { return end_.has_value(); }
    bool failed() const { return end_ && end_->exit_code != 0; }
    const std::optional<HeadlessEnd>& end() const { return end_; }
    // Commands completed so far.
    size_t commands_done() const { return next_; }
    // Files written by `shot`, in order.
    const std::vector<std::string>& shots_written() const { return shots_; }
    // What the screen shows now.
    ScreenText screen() const;
    const std::string& shots_dir() const { return shots_dir_; }

    // The distinct frames presented so far (Machine::frame, or before
    // another program runs).
    const FrameLog& frames() const { return frames_; }

    void idle(Machine& m) override;
    void present(Machine& m) override;

private:
    bool typist_ready(const Machine& m, bool key_poll) const;
    void step(Machine& m, bool key_poll);
    bool shoot(Machine& m, const ScriptCommand& cmd);
    // A timed shot's moment has come.
    bool shot_due(const Machine& m, const ScriptCommand& cmd) const;
    bool check(Machine& m, const ScriptCommand& cmd);
    // The file of a shot that is the script file itself, or empty: a shot
    // never writes over its script.
    std::string overwritten_script(const ScriptCommand& cmd) const;
    void finish(Machine& m, HeadlessEnd end);
    const Font& font() const;

    Machine& machine_;
    Options options_;
    std::string shots_dir_;
    std::string script_path_;  // the script's file, when read from one
    std::vector<ScriptCommand> script_;
    bool has_script_ = false;
    size_t next_ = 0;       // the command being carried out
    size_t key_index_ = 0;  // next key of a keys command
    bool waiting_ = false;  // a wait command has started
    double wait_until_ = 0;
    double last_handover_ = -1e9;
    double watch_start_ = 0;  // start of the current run of key polls
    double last_key_poll_ = -1e9;
    std::optional<HeadlessEnd> end_;
    std::vector<std::string> shots_;
    FrameLog frames_;
};

}  // namespace platform
