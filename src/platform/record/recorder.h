// The recording front end: the headless front end's simulated clock and
// script, with everything the screen and the speaker do written to a video
// file (see encoder.h).
//
// A picture is taken whenever the screen has changed at a present
// (Machine::frame, or before another program runs) or at an idle step (at
// most once every `min_interval` seconds), and drawn by render_picture (blink
// phase on, as the headless shots) at its program time; it stays until the
// next. The speaker is rendered through the speaker renderer and resampler
// into the sound track. On the simulated clock no program time passes while
// the player runs: the player writes its rendering to a WAV file
// (TRILLO_WAV, a folder of the recorder's own), which goes into the sound
// track at that moment, and the recording's time moves on by its length
// with the picture held. Recording time is thus program time since start()
// plus the length of the tunes played.
//
// The file is written beside OUT and takes its name only when finish()
// completed it; a recording that fails or is abandoned leaves no file.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/headless/headless.h"
#include "platform/machine/frontend.h"
#include "platform/record/encoder.h"

namespace platform {

class Font;
class Machine;
class WholeFile;

namespace audio {
class Resampler;
class SpeakerRenderer;
class SampleSink;
}  // namespace audio

namespace record {

struct RecorderOptions {
    EncoderOptions output;  // `path` is the file to write
    // Shortest life of a picture taken at an idle step: a change sooner
    // than this after the last picture shows in the next one. Presents are
    // always taken (Machine::frame keeps them apart) unless `limit_presents`.
    double min_interval = 1.0 / 60;
    bool limit_presents = false;
    // Called at every idle step before the script's own step, while the
    // program waits (a driver that types keys, a progress line).
    std::function<void(Machine&)> cue;
    // The headless front end's options (its script end, its font).
    HeadlessOptions headless;
    // Opens the encoder; empty: Encoder::open.
    std::function<std::unique_ptr<Encoder>(const EncoderOptions&, std::string&)> open_encoder;
};

class Recorder : public FrontEnd {
public:
    // Attaches itself to `m` and switches it to the simulated clock; until
    // start() it records nothing.
    Recorder(Machine& m, RecorderOptions options);
    ~Recorder() override;
    Recorder(const Recorder&) = delete;
    Recorder& operator=(const Recorder&) = delete;

    // Opens the output and starts recording at the machine's present.
    // False, with `error` set, when the file cannot be written.
    bool start(std::string& error);
    // Ends the recording at the machine's present and completes the file.
    bool finish(std::string& error);
    // Ends without a file (the process is about to end).
    void abandon();
    bool recording() const { return recording_; }

    // The script, the clock's idle step and the frame log.
    Headless& headless() { return *headless_; }
    // Seconds of the recording so far; after finish(), its length.
    double recorded_seconds() const;
    int64_t frames() const;
    // Seconds of player music in the recording so far.
    double music_seconds() const { return inserted_; }
    // Player runs whose music went into the sound track.
    int player_runs() const { return player_runs_; }

    void idle(Machine& m) override;
    void present(Machine& m) override;
    void suspend(Machine& m) override;
    void resume(Machine& m) override;

    static constexpr int kSampleRate = 48000;

private:
    class Mix;
    // Takes a picture when the screen has changed; `now`: even sooner
    // than min_interval after the last one.
    void observe(Machine& m, bool now = false);
    bool screen_changed(const Machine& m);
    void add_player_music();
    void send_sound(size_t upto);
    bool failed(const std::string& why);
    void remove_wav_folder();

    Machine& machine_;
    RecorderOptions options_;
    std::unique_ptr<Headless> headless_;
    std::unique_ptr<WholeFile> file_;
    std::unique_ptr<Encoder> encoder_;
    std::unique_ptr<Mix> mix_;
    std::unique_ptr<audio::Resampler> resampler_;
    std::unique_ptr<audio::SpeakerRenderer> renderer_;
    int listener_ = 0;
    bool recording_ = false;
    std::string error_;
    double start_ = 0;     // machine time of start()
    double inserted_ = 0;  // seconds of player music so far
    double length_ = 0;    // the finished recording's
    int64_t frames_ = 0;   // the finished recording's
    bool have_picture_ = false;
    double last_picture_ = 0;     // recording time of the last picture
    std::vector<uint8_t> shown_;  // the video state of the last picture
    std::vector<uint32_t> pixels_;
    std::vector<uint32_t> shown_pixels_;  // the last picture's
    std::string wav_folder_;
    int player_runs_ = 0;
};

}  // namespace record
}  // namespace platform
