/*
 * Opens a session for a machine: launch() turns the settings into a plan, tries its front ends in
 * order until one opens, adds sound, and attaches a wrapper of both to the machine. g_current is
 * set before anything opens, because the close and quit handlers capture nothing and reach the
 * session through end_program(). Teardown goes through Session::end(), whether called by the
 * destructor, the end of a headless script or end_program().
 */
#include "platform/launch/launch.h"

#include <cstdio>
#include <cstdlib>

#include "platform/audio/speaker_output.h"
#include "platform/headless/headless.h"
#include "platform/launch/session_attached.h"
#include "platform/machine/frontend.h"
#include "platform/machine/machine.h"
#include "platform/terminal/terminal.h"
#include "platform/video/font.h"
#include "platform/window/window.h"

namespace platform {

namespace {

Session* g_current = nullptr;

}  // namespace

Session::Session(Machine& m) : machine_(m) {}

Session::~Session() {
    end();
    if (g_current == this) g_current = nullptr;
}

FrontEnd& Session::frontend() {
    // The wrapper wins once it exists; launch() calls this earlier to get the bare front end to
    // wrap. Precondition: one front end has opened.
    if (attached_) return *attached_;
    if (window_) return *window_;
    if (terminal_) return *terminal_;
    return *headless_;
}

void Session::end() {
    if (ended_) return;
    // Set before the teardown, so a further call, such as the destructor's after an explicit
    // end(), does nothing.
    ended_ = true;
    if (speaker_) speaker_->flush();  // the WAV file complete
    speaker_.reset();                 // the audio device closed
    if (window_) window_->close();
    if (terminal_) terminal_->shutdown();
    // Detaches only while the machine still holds this session's wrapper; a front end attached
    // since then stays in place.
    if (attached_ && machine_.frontend() == attached_.get()) machine_.attach(nullptr);
}

bool Session::open_frontend(FrontEndKind kind, const LaunchFacts& facts,
                            const LaunchOptions& options, std::string& error) {
    switch (kind) {
    case FrontEndKind::window: {
        const Font& font = Font::system();
        if (!font.loaded()) {
            error = "cannot load the PC font: " + Font::system_error();
            return false;
        }
        Window::Options o;
        o.title = options.title;
        window_ = Window::open(machine_, o, error);
        if (!window_) return false;
        window_->set_on_close([] { end_program(0); });
        break;
    }
    case FrontEndKind::terminal:
        terminal_ = Terminal::open(machine_, error);
        if (!terminal_) return false;
        terminal_->set_on_quit([] { end_program(0); });
        break;
    case FrontEndKind::headless: {
        Headless::Options o;
        o.shots_dir = facts.shots.value_or("");
        // The end of the script ends the session, then the process with
        // the script's exit code.
        o.on_end = Headless::exit_process([](const HeadlessEnd&) {
            if (Session* s = current_session()) s->end();
        });
        headless_ = Headless::from_script_file(machine_, facts.script.value_or(""), error, o);
        if (!headless_) return false;
        break;
    }
    }
    kind_ = kind;
    return true;
}

bool Session::open_sound(SoundKind kind, const LaunchFacts& facts, std::string& error) {
    sound_ = kind;
    if (kind == SoundKind::wav) {
        speaker_ = audio::SpeakerOutput::to_wav(machine_, facts.wav.value_or(""), error);
        if (!speaker_) {
            error = "LANTERNA_WAV: " + error;
            return false;
        }
    } else if (kind == SoundKind::device) {
        // No audio device: the machine is silent.
        speaker_ = audio::SpeakerOutput::to_device(machine_);
        // A missing device is no error, whereas a WAV output that cannot be opened fails the
        // launch.
        if (!speaker_) sound_ = SoundKind::none;
    }
    return true;
}

std::unique_ptr<Session> launch(Machine& m, const LaunchFacts& facts, const LaunchOptions& options,
                                std::string& error) {
    LaunchPlan plan = plan_launch(facts);
    if (plan.frontends.empty()) {
        error = plan.error;
        return nullptr;
    }
    std::unique_ptr<Session> s(new Session(m));
    g_current = s.get();
    std::string failures;
    bool opened = false;
    for (FrontEndKind kind : plan.frontends) {
        std::string why;
        if (s->open_frontend(kind, facts, options, why)) {
            opened = true;
            break;
        }
        // Two failures read "name: reason; name: reason"; the text is dropped if a later front end
        // opens.
        if (!failures.empty()) failures += "; ";
        failures += std::string(frontend_name(kind)) + ": " + why;
    }
    if (!opened) {
        error = failures;
        return nullptr;
    }
    // Returning null destroys the session, whose destructor ends the front end already opened and
    // clears g_current.
    if (!s->open_sound(plan.sound, facts, error)) return nullptr;
    // Made after the sound, because the wrapper keeps a plain pointer to the speaker, null when
    // silent.
    s->attached_ = std::make_unique<Session::Attached>(s->frontend(), s->speaker_.get());
    m.attach(s->attached_.get());
    return s;
}

std::unique_ptr<Session> launch(Machine& m, std::string& error, const LaunchOptions& options) {
    return launch(m, facts_from_environment(), options, error);
}

Session* current_session() { return g_current; }

void end_program(int code) {
    // std::exit() does not destroy the caller's locals, so the session has to be ended explicitly
    // first.
    if (Session* s = current_session()) s->end();
    std::fflush(nullptr);
    std::exit(code);
}

}  // namespace platform
