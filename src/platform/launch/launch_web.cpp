// The browser's session: the page's front end (web/web_frontend.h) and
// Web Audio for the speaker; the LANTERNA_* settings for front ends and
// WAV output have no meaning there.
#include <cstdio>
#include <cstdlib>

#include "platform/audio/speaker_output.h"
#include "platform/launch/launch.h"
#include "platform/launch/session_attached.h"
#include "platform/machine/machine.h"
#include "platform/video/font.h"
#include "platform/web/web_frontend.h"

namespace platform {

// The desktop's front ends are not built for the browser: the session's
// members of their types stay empty.
class Headless {};
class Terminal {};
class Window {};

namespace {

Session* g_current = nullptr;

}  // namespace

Session::Session(Machine& m) : machine_(m) {}

Session::~Session() {
    end();
    if (g_current == this) g_current = nullptr;
}

FrontEnd& Session::frontend() { return *attached_; }

void Session::end() {
    if (ended_) return;
    ended_ = true;
    speaker_.reset();
    if (attached_ && machine_.frontend() == attached_.get()) machine_.attach(nullptr);
}

std::unique_ptr<Session> launch(Machine& m, const LaunchFacts&, const LaunchOptions&,
                                std::string& error) {
    const Font& font = Font::system();
    if (!font.loaded()) {
        error = "cannot load the PC font: " + Font::system_error();
        return nullptr;
    }
    std::unique_ptr<Session> s(new Session(m));
    g_current = s.get();
    s->kind_ = FrontEndKind::window;
    s->speaker_ = audio::SpeakerOutput::to_device(m);
    s->sound_ = s->speaker_ ? SoundKind::device : SoundKind::none;
    s->attached_ = std::make_unique<Session::Attached>(std::make_unique<WebFrontEnd>(m),
                                                     s->speaker_.get());
    m.attach(s->attached_.get());
    return s;
}

std::unique_ptr<Session> launch(Machine& m, std::string& error, const LaunchOptions& options) {
    return launch(m, LaunchFacts{}, options, error);
}

Session* current_session() { return g_current; }

void end_program(int code) {
    if (Session* s = current_session()) s->end();
    std::fflush(nullptr);
    std::exit(code);
}

}  // namespace platform
