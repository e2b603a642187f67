// What a session attaches to the machine (private to launch/): the chosen
// front end, with the speaker given back and taken again around another
// program's run.
#pragma once

#include <memory>

#include "platform/audio/speaker_output.h"
#include "platform/launch/launch.h"
#include "platform/machine/frontend.h"

namespace platform {

class Session::Attached : public FrontEnd {
public:
    Attached(FrontEnd& inner, audio::SpeakerOutput* speaker) : inner_(inner), speaker_(speaker) {}
    // A front end the session owns only through this.
    Attached(std::unique_ptr<FrontEnd> owned, audio::SpeakerOutput* speaker)
        : owned_(std::move(owned)), inner_(*owned_), speaker_(speaker) {}
    void idle(Machine& m) override {
        inner_.idle(m);
        if (speaker_) speaker_->idle();
    }
    void present(Machine& m) override { inner_.present(m); }
    void suspend(Machine& m) override {
        inner_.suspend(m);
        if (speaker_) speaker_->suspend();
    }
    void resume(Machine& m) override {
        if (speaker_) speaker_->resume();
        inner_.resume(m);
    }
    bool aside(Machine& m) override { return inner_.aside(m); }
    int aside_fd() const override { return inner_.aside_fd(); }
    FrontEnd& inner() { return inner_; }

private:
    std::unique_ptr<FrontEnd> owned_;
    FrontEnd& inner_;
    audio::SpeakerOutput* speaker_;
};

}  // namespace platform
