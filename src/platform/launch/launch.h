// The one call a program's main() makes to get a screen, a keyboard and a
// speaker for its machine: the front end and sound output chosen by the
// LANTERNA_* settings (see launch_plan.h), attached to the machine.
//
//     platform::Machine machine(platform::Machine::adapter_from_environment());
//     platform::set_pc(&machine);
//     std::string error;
//     auto session = platform::launch(machine, error);
//     if (!session) { std::fprintf(stderr, "lanterna: %s\n", error.c_str()); return 1; }
//     ... run the program ...
//     session->end();   // or let the session go out of scope
//
// Ending the program from the outside (the window closed, the terminal's
// SIGINT or SIGHUP, the end of a headless script) goes through
// end_program(): the machine is asked to quit, the session ends (the WAV
// file is completed, the audio device closed, the window closed, the
// terminal given back), output is flushed and the process ends with the
// exit code (0, or the script's failure code). The program's own stack
// is not unwound, as when the machine is switched off; files are written
// only by the actions that finished, as on the old machine.
#pragma once

#include <memory>
#include <string>

#include "platform/launch/launch_plan.h"

namespace platform {

class FrontEnd;
class Headless;
class Machine;
class Terminal;
class Window;
namespace audio {
class SpeakerOutput;
}

struct LaunchOptions {
    std::string title = "LANTERNA";  // the window's title
};

class Session {
public:
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    FrontEndKind kind() const { return kind_; }
    SoundKind sound() const { return sound_; }
    // The front end attached to the machine. Its suspend() also gives the
    // audio device back, and resume() takes it again.
    FrontEnd& frontend();
    Window* window() { return window_.get(); }
    Terminal* terminal() { return terminal_.get(); }
    Headless* headless() { return headless_.get(); }

    // Finishes the sound, closes the window or gives the terminal back and
    // detaches the front end from the machine. Safe to call twice.
    void end();
    bool ended() const { return ended_; }

private:
    friend std::unique_ptr<Session> launch(Machine&, const LaunchFacts&, const LaunchOptions&,
                                           std::string&);
    class Attached;
    explicit Session(Machine& m);
    bool open_frontend(FrontEndKind kind, const LaunchFacts& facts, const LaunchOptions& options,
                       std::string& error);
    bool open_sound(SoundKind kind, const LaunchFacts& facts, std::string& error);

    Machine& machine_;
    FrontEndKind kind_ = FrontEndKind::headless;
    SoundKind sound_ = SoundKind::none;
    std::unique_ptr<Window> window_;
    std::unique_ptr<Terminal> terminal_;
    std::unique_ptr<Headless> headless_;
    std::unique_ptr<audio::SpeakerOutput> speaker_;
    std::unique_ptr<Attached> attached_;
    bool ended_ = false;
};

// Opens the front end and sound of the plan for these settings and facts.
// Null, with `error` saying why, when the settings are wrong or no front
// end of the plan opens.
std::unique_ptr<Session> launch(Machine& m, const LaunchFacts& facts, const LaunchOptions& options,
                                std::string& error);
// The same for this process's settings.
std::unique_ptr<Session> launch(Machine& m, std::string& error, const LaunchOptions& options = {});

// Ends the current session (if any) and the process with `code`, after
// flushing output.
[[noreturn]] void end_program(int code);

// The session launch() opened last and that has not been destroyed, or null.
Session* current_session();

}  // namespace platform
