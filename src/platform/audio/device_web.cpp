// The browser's sound output: samples made on the program's thread and
// posted to an AudioWorklet of the page (web/speaker_worklet.js), which
// plays them as they come. The page makes the AudioContext; browsers let
// it run only after the user's first key or click, and until then what
// is written counts as played in real time, so that pacing still holds.
//
// A pulled device (the machine's speaker) is fed from a wait task: before
// every wait of the program it is topped up to kLead seconds ahead, and
// the wait lasts at most kTopUp.
#include <emscripten.h>
#include <vector>

#include "platform/audio/device.h"
#include "platform/machine/host_wait.h"

namespace platform::audio {

namespace {

constexpr double kLead = 0.045;
constexpr double kTopUp = 0.012;

// clang-format off
EM_ASYNC_JS(int, web_audio_open, (), {
    const a = Module.lanternaAudio;
    if (!a) return 0;
    try { await a.ready; } catch (e) { return 0; }
    return a.ctx ? a.ctx.sampleRate : 0;
});

EM_JS(void, web_audio_write, (const float* samples, int n), {
    const a = Module.lanternaAudio;
    const now = performance.now() / 1000;
    a.end = Math.max(a.end || 0, now) + n / a.ctx.sampleRate;
    if (a.ctx.state !== "running") return;
    const block = HEAPF32.slice(samples >> 2, (samples >> 2) + n);
    if (a.record && Module.lanternaPlayerRunning) a.record.push(block.slice());
    a.node.port.postMessage(block, [block.buffer]);
});

EM_JS(double, web_audio_queued, (), {
    const a = Module.lanternaAudio;
    return Math.max(0, (a.end || 0) - performance.now() / 1000);
});

EM_JS(void, web_audio_clear, (), {
    const a = Module.lanternaAudio;
    a.end = 0;
    if (a.node) a.node.port.postMessage("clear");
});
// clang-format on

}  // namespace

std::unique_ptr<Device> Device::open(int preferred_rate) {
    auto d = open_device(nullptr, preferred_rate);
    if (d) d->start();
    return d;
}

std::unique_ptr<Device> Device::open_pulled(Pull pull, int preferred_rate) {
    return open_device(std::move(pull), preferred_rate);
}

// The page's context decides the rate.
std::unique_ptr<Device> Device::open_device(Pull pull, int) {
    const int rate = web_audio_open();
    if (rate <= 0) return nullptr;
    std::unique_ptr<Device> d(new Device());
    d->pull_ = std::move(pull);
    d->rate_ = rate;
    d->buffer_samples_ = 128;  // one render quantum of the worklet
    return d;
}

void Device::keep_default_signals() {}

void Device::callback(void* self, uint8_t*, int) {
    auto* d = static_cast<Device*>(self);
    const double missing = kLead - d->queued_seconds();
    if (missing <= 0) return;
    std::vector<float> block(size_t(missing * d->rate_) + 1);
    d->pull_(block.data(), block.size());
    d->write(block.data(), block.size());
}

void Device::start() {
    if (!pull_ || id_ != 0) return;
    id_ = uint32_t(add_wait_task([this] {
        callback(this, nullptr, 0);
        return kTopUp;
    }));
}

Device::~Device() {
    if (id_ != 0) remove_wait_task(int(id_));
}

double Device::queued_seconds() const { return web_audio_queued(); }

bool Device::write(const float* samples, size_t n) {
    if (guest_stop_requested()) return false;
    if (pacing_ > 0) {
        while (queued_seconds() > pacing_) {
            host_wait(pacing_ / 4);
            if (guest_stop_requested()) return false;
        }
    }
    web_audio_write(samples, int(n));
    return true;
}

void Device::clear() { web_audio_clear(); }

void Device::finish() {
    if (guest_stop_requested()) return;
    host_wait(queued_seconds() + buffer_seconds() * 2);
}

}  // namespace platform::audio
