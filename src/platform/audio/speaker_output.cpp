#include "platform/audio/speaker_output.h"

#include <algorithm>
#include <chrono>
#include <vector>

#include "platform/audio/device.h"
#include "platform/audio/resampler.h"
#include "platform/audio/speaker_renderer.h"
#include "platform/audio/wav_file.h"

namespace platform::audio {

namespace {

double host_seconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// The device renders this far behind the present, so that a change has
// always arrived before its time is rendered.
constexpr double kLatency = 0.025;
// Further apart than this, the device's clock and the host's are put in
// step again (a jump instead of a slow drift).
constexpr double kMaxDrift = 0.05;
// A silent speaker for this long lets the device rest.
constexpr double kRestAfter = 2.0;

// Collects what the resampler makes, for the device to take.
class Fifo : public SampleSink {
public:
    Fifo(std::vector<float>& v, int rate) : v_(v), rate_(rate) {}
    int rate() const override { return rate_; }
    bool write(const float* s, size_t n) override {
        v_.insert(v_.end(), s, s + n);
        return true;
    }

private:
    std::vector<float>& v_;
    int rate_;
};

}  // namespace

SpeakerOutput::SpeakerOutput(Machine& m) : machine_(m) {
    divisor_ = m.timer2_divisor();
    gate_ = m.speaker_gate();
}

SpeakerOutput::~SpeakerOutput() {
    if (listener_) machine_.remove_speaker_listener(listener_);
    if (to_device_)
        stop_device();
    else
        flush();
}

std::unique_ptr<SpeakerOutput> SpeakerOutput::to_wav(Machine& m, const std::string& path,
                                                     std::string& error) {
    std::unique_ptr<SpeakerOutput> s(new SpeakerOutput(m));
    s->sink_ = WavFile::create(path, error);
    if (!s->sink_) return nullptr;
    s->resampler_ = Resampler::create(double(s->sink_->rate()) * kOversampling, *s->sink_, error);
    if (!s->resampler_) return nullptr;
    s->renderer_ =
        std::make_unique<SpeakerRenderer>(*s->resampler_, m.now(), s->divisor_, s->gate_);
    SpeakerOutput* self = s.get();
    s->listener_ = m.add_speaker_listener([self](const SpeakerChange& c) { self->on_change(c); });
    return s;
}

std::unique_ptr<SpeakerOutput> SpeakerOutput::to_device(Machine& m) {
    std::unique_ptr<SpeakerOutput> s(new SpeakerOutput(m));
    s->to_device_ = true;
    if (!s->start_device()) return nullptr;
    s->last_change_ = host_seconds();
    SpeakerOutput* self = s.get();
    s->listener_ = m.add_speaker_listener([self](const SpeakerChange& c) { self->on_change(c); });
    return s;
}

void SpeakerOutput::on_change(const SpeakerChange& c) {
    if (!to_device_) {
        if (!flushed_) renderer_->change(c);
        return;
    }
    last_change_ = host_seconds();
    if (resting_ && !suspended_) {
        // Open the device again; it starts from the state before this change.
        resting_ = !start_device();
    }
    std::lock_guard<std::mutex> lock(mutex_);
    divisor_ = c.divisor;
    gate_ = c.gate;
    // The change happens now: keep the mapping of machine time to host
    // time in step with it.
    offset_ = host_seconds() - c.t;
    if (running_) changes_.push_back(c);
}

void SpeakerOutput::flush() {
    // A WAV output whose file could not be opened has nothing to finish.
    if (to_device_ || flushed_ || !renderer_) return;
    flushed_ = true;
    renderer_->render_until(std::max(machine_.now(), renderer_->rendered_until()));
    resampler_->finish();
}

bool SpeakerOutput::start_device() {
    auto dev = Device::open_pulled([this](float* out, size_t n) { pull(out, n); });
    if (!dev) return false;
    std::lock_guard<std::mutex> lock(mutex_);
    sink_ = std::make_unique<Fifo>(fifo_, dev->rate());
    std::string error;
    resampler_ = Resampler::create(double(dev->rate()) * kOversampling, *sink_, error);
    if (!resampler_) return false;
    double now = machine_.now();
    offset_ = host_seconds() - now;
    render_time_ = now - kLatency;
    renderer_ = std::make_unique<SpeakerRenderer>(*resampler_, render_time_, divisor_, gate_);
    changes_.clear();
    fifo_.clear();
    running_ = true;
    device_ = std::move(dev);
    device_->start();
    return true;
}

void SpeakerOutput::stop_device() {
    // Closing the device waits for a pull in progress.
    device_.reset();
    std::lock_guard<std::mutex> lock(mutex_);
    running_ = false;
    renderer_.reset();
    resampler_.reset();
    sink_.reset();
    changes_.clear();
}

// On the device's thread: render the next `n` samples of machine time.
void SpeakerOutput::pull(float* out, size_t n) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!renderer_) {
        std::fill(out, out + n, 0.0f);
        return;
    }
    double rate = resampler_->out_rate();
    double wanted = host_seconds() - offset_ - kLatency;  // where rendering should stand
    double drift = wanted - render_time_;
    if (drift > kMaxDrift) {
        // Behind (the device took less than real time): skip ahead.
        while (!changes_.empty() && changes_.front().t <= wanted) {
            renderer_->change(changes_.front());
            changes_.pop_front();
        }
        renderer_->render_until(wanted);
        render_time_ = wanted;
        fifo_.clear();
    } else if (drift < -kMaxDrift) {
        // Ahead (the device took more than real time): wait a turn.
        std::fill(out, out + n, 0.0f);
        return;
    }
    double until = render_time_ + double(n) / rate;
    while (!changes_.empty() && changes_.front().t <= until) {
        renderer_->change(changes_.front());
        changes_.pop_front();
    }
    renderer_->render_until(until);
    render_time_ = until;
    // At the start the filter's delay leaves the first samples short.
    size_t have = std::min(n, fifo_.size());
    std::fill(out, out + (n - have), 0.0f);
    std::copy(fifo_.begin(), fifo_.begin() + std::ptrdiff_t(have), out + (n - have));
    fifo_.erase(fifo_.begin(), fifo_.begin() + std::ptrdiff_t(have));
}

void SpeakerOutput::idle() {
    if (!to_device_ || suspended_ || resting_ || gate_ == 3) return;
    if (host_seconds() - last_change_ < kRestAfter) return;
    stop_device();
    resting_ = true;
}

void SpeakerOutput::suspend() {
    if (!to_device_ || suspended_) return;
    suspended_ = true;
    stop_device();
}

void SpeakerOutput::resume() {
    if (!to_device_ || !suspended_) return;
    suspended_ = false;
    resting_ = !start_device();
    last_change_ = host_seconds();
}

}  // namespace platform::audio
