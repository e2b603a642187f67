/*
 * Reduces the picture on show to one hash and logs it with the machine time when it differs from
 * the last one logged.
 */
#include "platform/headless/frame_log.h"

#include "platform/machine/machine.h"

namespace platform {

namespace {

// Once this many frames are held, note drops the older half in one go, so the costly shift is
// rare.
constexpr size_t kFrameLogLimit = 1 << 16;

// FNV-1a, 64 bits.
constexpr uint64_t kOffsetBasis = 14695981039346656037ull;
constexpr uint64_t kPrime = 1099511628211ull;

void mix(uint64_t& h, uint8_t byte) {
    h ^= byte;
    h *= kPrime;
}

}  // namespace

uint64_t FrameLog::hash(const Machine& m) {
    uint64_t h = kOffsetBasis;
    mix(h, uint8_t(m.mode()));
    mix(h, m.colour_select());
    if (m.mode() == VideoMode::mono80) {
        for (uint8_t b : m.mono_memory()) mix(h, b);
    } else {
        for (uint8_t b : m.cga_memory()) mix(h, b);
    }
    return h;
}

bool FrameLog::note(const Machine& m) {
    const uint64_t h = hash(m);
    // Only the last entry is compared, so pictures A, B, A give three.
    if (!frames_.empty() && frames_.back().hash == h) return false;
    if (frames_.size() >= kFrameLogLimit)
        frames_.erase(frames_.begin(), frames_.begin() + kFrameLogLimit / 2);
    frames_.push_back({m.now(), h});
    return true;
}

}  // namespace platform
