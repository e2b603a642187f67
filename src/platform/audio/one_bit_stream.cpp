/*
 * Gathers on/off samples into blocks and passes them on by one of three routes: through a
 * resampler into a sink, into a byte vector, or nowhere while waiting on the clock. The factories
 * choose the route by what they give the constructor. drain() runs when a block fills, when
 * levels() is read and in finish(), which the destructor also calls, so a partly filled block
 * still goes out.
 */
#include "platform/audio/one_bit_stream.h"

#include "platform/audio/device.h"
#include "platform/audio/wav_file.h"
#include "platform/machine/host_wait.h"

namespace platform::audio {

namespace {
// At most this much sound waits in the device queue (the latency).
constexpr double kDeviceQueue = 0.04;
}  // namespace

OneBitStream::OneBitStream(double rate, std::unique_ptr<SampleSink> sink,
                           std::unique_ptr<Resampler> r)
    : rate_(rate),
      sink_(std::move(sink)),
      resampler_(std::move(r)),
      start_(std::chrono::steady_clock::now()) {}

OneBitStream::~OneBitStream() { finish(); }

std::unique_ptr<OneBitStream> OneBitStream::to_wav(double rate, const std::string& path,
                                                   std::string& error) {
    std::unique_ptr<SampleSink> wav = WavFile::create(path, error);
    if (!wav) return nullptr;
    // The resampler holds only a reference to the sink. Moving the unique_ptr leaves the sink in
    // place, and sink_ is declared before resampler_ so that it outlives it.
    auto r = Resampler::create(rate, *wav, error);
    if (!r) return nullptr;
    return std::unique_ptr<OneBitStream>(new OneBitStream(rate, std::move(wav), std::move(r)));
}

std::unique_ptr<OneBitStream> OneBitStream::to_device(double rate) {
    Device::keep_default_signals();
    auto dev = Device::open();
    if (!dev) return nullptr;
    dev->set_pacing(kDeviceQueue);
    std::string error;
    auto r = Resampler::create(rate, *dev, error);
    if (!r) return nullptr;
    return std::unique_ptr<OneBitStream>(new OneBitStream(rate, std::move(dev), std::move(r)));
}

std::unique_ptr<OneBitStream> OneBitStream::silent(double rate) {
    return std::unique_ptr<OneBitStream>(new OneBitStream(rate, nullptr, nullptr));
}

std::unique_ptr<OneBitStream> OneBitStream::to_memory(double rate) {
    std::unique_ptr<OneBitStream> s(new OneBitStream(rate, nullptr, nullptr));
    s->keep_ = true;
    return s;
}

void OneBitStream::drain() {
    if (keep_) {
        for (size_t i = 0; i < used_; ++i) kept_.push_back(block_[i] != 0 ? 1 : 0);
        total_ += used_;
        used_ = 0;
        return;
    }
    if (resampler_) {
        // After one failed push ok_ stays false and later blocks are dropped, though total_ still
        // counts them.
        if (ok_ && !resampler_->push(block_.data(), used_)) ok_ = false;
    }
    total_ += used_;
    used_ = 0;
    if (!resampler_) {
        // Keep to real time: wait until the wall clock reaches the stream.
        const double ahead =
            double(total_) / rate_ -
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
        // Time runs from construction, so errors in single waits don't add up. At 16384 Hz the
        // first full block is 0.5 s; with 0.1 s gone, the wait is 0.4 s.
        if (ahead > 0) host_wait(ahead);
    }
}

bool OneBitStream::finish() {
    if (finished_) return ok_;
    drain();
    finished_ = true;
    if (resampler_ && !resampler_->finish()) ok_ = false;
    return ok_;
}

}  // namespace platform::audio
