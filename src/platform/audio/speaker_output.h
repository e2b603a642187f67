// The emulated machine's speaker made audible: every speaker change the
// machine reports is rendered in machine time and band-limited to a WAV
// file or to the audio device.
//
// WAV: works with a simulated clock (machine time jumps) and a real one;
// the file is complete after flush() or destruction. Device: needs the
// real clock; whenever the device asks for samples, the speaker is
// rendered up to 25 ms before the present (about 40 ms of latency with
// the device's own buffer). suspend() gives the device back while another
// program plays, resume() takes it again.
//
// The machine must outlive its SpeakerOutput.
#pragma once

#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/machine/machine.h"

namespace platform::audio {

class Device;
class Resampler;
class SampleSink;
class SpeakerRenderer;

class SpeakerOutput {
public:
    // Nullptr (and `error` set) when the file cannot be created.
    static std::unique_ptr<SpeakerOutput> to_wav(Machine& m, const std::string& path,
                                                 std::string& error);
    // Nullptr when no audio device can be opened: the machine is silent.
    static std::unique_ptr<SpeakerOutput> to_device(Machine& m);
    ~SpeakerOutput();
    SpeakerOutput(const SpeakerOutput&) = delete;
    SpeakerOutput& operator=(const SpeakerOutput&) = delete;

    // WAV: renders up to the machine's present and finishes the file;
    // later changes are not recorded. Device: nothing to do.
    void flush();
    // Device: stop rendering and close the device; resume() opens it
    // again and goes on from the present. WAV: no effect.
    void suspend();
    void resume();
    bool suspended() const { return suspended_; }
    // Device: called while the program idles. After a few seconds of a
    // silent speaker the device is closed, so an idle program does not
    // keep the sound thread busy; the next speaker change opens it again.
    void idle();
    bool resting() const { return resting_; }

    // Input rate of the one-bit stream per output sample.
    static constexpr int kOversampling = 4;

private:
    explicit SpeakerOutput(Machine& m);
    bool start_device();
    void stop_device();
    void on_change(const SpeakerChange& c);
    void pull(float* out, size_t n);

    Machine& machine_;
    int listener_ = 0;
    bool to_device_ = false;
    bool flushed_ = false;
    bool suspended_ = false;
    bool resting_ = false;
    double last_change_ = 0;  // host seconds of the latest speaker change

    std::unique_ptr<SampleSink> sink_;
    std::unique_ptr<Resampler> resampler_;
    std::unique_ptr<SpeakerRenderer> renderer_;
    std::unique_ptr<Device> device_;

    // Device mode: changes handed from the program's thread to the
    // device's, which renders them.
    std::mutex mutex_;
    std::deque<SpeakerChange> changes_;
    double offset_ = 0;       // host seconds minus machine seconds
    double render_time_ = 0;  // machine time rendered so far
    bool running_ = false;
    std::vector<float> fifo_;  // rendered samples not yet taken by the device
    uint16_t divisor_ = 0;     // last state seen, for resume()
    uint8_t gate_ = 0;
};

}  // namespace platform::audio
