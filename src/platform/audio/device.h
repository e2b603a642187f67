// The host's sound output (SDL2 audio, fed through its queue) as a sample
// sink. A machine without sound has no device: callers then go on silently.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>

#include "platform/audio/sink.h"

namespace platform::audio {

class Device : public SampleSink {
public:
    // The default output, mono float at `preferred_rate` or the rate the
    // device insists on. Nullptr when no device can be opened.
    static std::unique_ptr<Device> open(int preferred_rate = 48000);
    // The same, but the device asks for its samples: `pull` fills `n`
    // samples whenever the device needs them (on the device's thread).
    using Pull = std::function<void(float* out, size_t n)>;
    // The device starts paused (silent) until start() is called, so the
    // caller can learn rate() and get ready first.
    static std::unique_ptr<Device> open_pulled(Pull pull, int preferred_rate = 48000);
    void start();
    // For a program that only plays sound and reads no SDL events: SDL
    // then leaves SIGINT and SIGTERM alone (Ctrl+C ends the program).
    // Call before the first open.
    static void keep_default_signals();
    ~Device() override;
    Device(const Device&) = delete;
    Device& operator=(const Device&) = delete;

    int rate() const override { return rate_; }
    // Queues the samples. With pacing, first waits until at most
    // `max_queued` seconds are still waiting, so a producer that is faster
    // than real time is held to real time (and the latency stays small).
    bool write(const float* samples, size_t n) override;
    void set_pacing(double max_queued) { pacing_ = max_queued; }
    double queued_seconds() const;
    // Drops what is queued and not yet played.
    void clear();
    // Waits until everything queued has been played.
    void finish() override;
    // Seconds of sound the device holds beyond its queue (its own buffer).
    double buffer_seconds() const { return double(buffer_samples_) / rate_; }

private:
    Device() = default;
    static std::unique_ptr<Device> open_device(Pull pull, int preferred_rate);
    static void callback(void* self, uint8_t* stream, int len);
    uint32_t id_ = 0;  // SDL_AudioDeviceID
    int rate_ = 0;
    int buffer_samples_ = 0;
    double pacing_ = 0;
    Pull pull_;
};

}  // namespace platform::audio
