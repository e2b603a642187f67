#include "platform/audio/device.h"

#include <SDL.h>
#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace platform::audio {

namespace {

// Sound libraries that find no card (ALSA) report it on standard error,
// which would land on the user's terminal screen. Opening a device that
// is not there is no error here, so their reports are sent to /dev/null.
class QuietStderr {
public:
    QuietStderr() {
        std::fflush(stderr);
        saved_ = dup(STDERR_FILENO);
        int null = ::open("/dev/null", O_WRONLY);
        if (saved_ >= 0 && null >= 0) dup2(null, STDERR_FILENO);
        if (null >= 0) close(null);
    }
    ~QuietStderr() {
        if (saved_ < 0) return;
        std::fflush(stderr);
        dup2(saved_, STDERR_FILENO);
        close(saved_);
    }
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

private:
    int saved_ = -1;
};

}  // namespace

std::unique_ptr<Device> Device::open(int preferred_rate) {
    auto d = open_device(nullptr, preferred_rate);
    if (d) d->start();
    return d;
}

std::unique_ptr<Device> Device::open_pulled(Pull pull, int preferred_rate) {
    return open_device(std::move(pull), preferred_rate);
}

void Device::callback(void* self, uint8_t* stream, int len) {
    auto* d = static_cast<Device*>(self);
    d->pull_(reinterpret_cast<float*>(stream), size_t(len) / sizeof(float));
}

std::unique_ptr<Device> Device::open_device(Pull pull, int preferred_rate) {
    QuietStderr quiet;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return nullptr;
    std::unique_ptr<Device> d(new Device());
    d->pull_ = std::move(pull);
    SDL_AudioSpec want{};
    SDL_AudioSpec have{};
    want.freq = preferred_rate;
    want.format = AUDIO_F32SYS;
    want.channels = 1;
    want.samples = 512;  // about 11 ms at 48 kHz
    want.callback = d->pull_ ? &Device::callback : nullptr;
    want.userdata = d.get();
    SDL_AudioDeviceID id =
        SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (id == 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    d->id_ = id;
    d->rate_ = have.freq;
    d->buffer_samples_ = have.samples;
    return d;
}

void Device::keep_default_signals() {
    SDL_SetHintWithPriority(SDL_HINT_NO_SIGNAL_HANDLERS, "1", SDL_HINT_DEFAULT);
}

void Device::start() { SDL_PauseAudioDevice(id_, 0); }

Device::~Device() {
    SDL_CloseAudioDevice(id_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

double Device::queued_seconds() const {
    return double(SDL_GetQueuedAudioSize(id_)) / (sizeof(float) * double(rate_));
}

bool Device::write(const float* samples, size_t n) {
    if (pacing_ > 0) {
        // Sleep in steps of about a quarter of the allowance.
        uint32_t step = uint32_t(std::max(1.0, pacing_ * 250.0));
        while (queued_seconds() > pacing_) SDL_Delay(step);
    }
    return SDL_QueueAudio(id_, samples, uint32_t(n * sizeof(float))) == 0;
}

void Device::clear() { SDL_ClearQueuedAudio(id_); }

void Device::finish() {
    // The queue empties into the device's buffer, which then plays out.
    uint32_t limit = SDL_GetTicks() + uint32_t((queued_seconds() + 2.0) * 1000);
    while (SDL_GetQueuedAudioSize(id_) > 0 && SDL_GetTicks() < limit) SDL_Delay(5);
    SDL_Delay(uint32_t(buffer_seconds() * 1000 * 2) + 5);
}

}  // namespace platform::audio
