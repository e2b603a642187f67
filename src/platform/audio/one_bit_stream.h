// A one-bit speaker stream at a fixed sample rate: every put() is one
// sample, the speaker on or off. Blocks of samples are band-limited to a
// WAV file or the audio device; with neither, the stream only keeps to
// real time, so that a piece still takes as long as it plays.
#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/resampler.h"
#include "platform/audio/sink.h"

namespace platform::audio {

class OneBitStream {
public:
    // As fast as the machine can, into a 48 kHz 16-bit mono WAV file.
    static std::unique_ptr<OneBitStream> to_wav(double rate, const std::string& path,
                                                std::string& error);
    // In real time to the audio device; nullptr when there is no device.
    static std::unique_ptr<OneBitStream> to_device(double rate);
    // Nowhere, in real time.
    static std::unique_ptr<OneBitStream> silent(double rate);
    // Into memory, as fast as the machine can (for tests): see levels().
    static std::unique_ptr<OneBitStream> to_memory(double rate);
    ~OneBitStream();
    OneBitStream(const OneBitStream&) = delete;
    OneBitStream& operator=(const OneBitStream&) = delete;

    void put(bool on) {
        block_[used_] = on ? 1.0f : 0.0f;
        if (++used_ == kBlock) drain();
    }
    // Sends the rest on and finishes the output (the file is complete, the
    // device has played everything). False when the output failed.
    bool finish();

    double rate() const { return rate_; }
    uint64_t samples() const { return total_ + used_; }
    // The samples so far (to_memory only), 1 for on.
    const std::vector<uint8_t>& levels() {
        drain();
        return kept_;
    }

private:
    static constexpr size_t kBlock = 8192;
    OneBitStream(double rate, std::unique_ptr<SampleSink> sink, std::unique_ptr<Resampler> r);
    void drain();

    double rate_;
    std::unique_ptr<SampleSink> sink_;
    std::unique_ptr<Resampler> resampler_;
    std::array<float, kBlock> block_{};
    size_t used_ = 0;
    uint64_t total_ = 0;
    std::chrono::steady_clock::time_point start_;
    bool ok_ = true;
    bool finished_ = false;
    bool keep_ = false;
    std::vector<uint8_t> kept_;
};

}  // namespace platform::audio
