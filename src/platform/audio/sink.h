// Where rendered sound goes: mono float samples (-1 ... 1) at a fixed rate.
#pragma once

#include <cstddef>

namespace platform::audio {

class SampleSink {
public:
    virtual ~SampleSink() = default;
    virtual int rate() const = 0;
    // Takes `n` samples; false when the output failed (the samples are lost).
    virtual bool write(const float* samples, size_t n) = 0;
    // Everything written so far has been handed on (file closed, device
    // queue played out).
    virtual void finish() {}
};

}  // namespace platform::audio
