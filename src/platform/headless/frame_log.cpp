#include "platform/headless/frame_log.h"

#include <cstring>

#include "platform/machine/machine.h"

namespace platform {

namespace {

// Once this many frames are held, note drops the older half in one go, so the costly shift is
// rare.
constexpr size_t kFrameLogLimit = 1 << 16;

constexpr uint64_t kStep = 0x9E3779B97F4A7C15ull;
constexpr uint64_t kMul = 0xBF58476D1CE4E5B9ull;

// The share of the 64-bit word `w` at word position `i`: the hash of a
// picture is the sum of its words' shares, so that a frame that changed
// a few words is hashed again by those words alone.
uint64_t share(size_t i, uint64_t w) {
    uint64_t x = w ^ (uint64_t(i + 1) * kStep);
    x ^= x >> 32;
    x *= kMul;
    return x ^ (x >> 29);
}

uint64_t word_at(const uint8_t* p) {
    uint64_t w;
    std::memcpy(&w, p, 8);
    return w;
}

uint64_t sum_of(std::span<const uint8_t> bytes) {
    uint64_t sum = 0;
    for (size_t i = 0; i + 8 <= bytes.size(); i += 8)
        sum += share(i / 8, word_at(bytes.data() + i));
    return sum;
}

// The mode and colour select, and the sum of the memory on show.
uint64_t finish(const Machine& m, uint64_t sum) {
    return sum + share(size_t(-2), uint64_t(m.mode()) << 8 | m.colour_select());
}

std::span<const uint8_t> on_show(const Machine& m) {
    if (m.mode() == VideoMode::mono80) return m.mono_memory();
    return m.cga_memory();
}

}  // namespace

uint64_t FrameLog::hash(const Machine& m) { return finish(m, sum_of(on_show(m))); }

uint64_t FrameLog::Seen::update(std::span<const uint8_t> now) {
    if (copy.size() != now.size()) {
        copy.assign(now.begin(), now.end());
        sum = sum_of(now);
        return sum;
    }
    // Blocks that compare equal are passed over; in the others, each
    // changed word trades its old share for its new one.
    constexpr size_t kBlock = 256;
    for (size_t at = 0; at + kBlock <= now.size(); at += kBlock) {
        uint64_t differ = 0;
        for (size_t i = at; i < at + kBlock; i += 8)
            differ |= word_at(copy.data() + i) ^ word_at(now.data() + i);
        if (differ == 0) continue;
        for (size_t i = at; i < at + kBlock; i += 8) {
            const uint64_t was = word_at(copy.data() + i), is = word_at(now.data() + i);
            if (was == is) continue;
            sum += share(i / 8, is) - share(i / 8, was);
            std::memcpy(copy.data() + i, now.data() + i, 8);
        }
    }
    return sum;
}

bool FrameLog::note(const Machine& m) {
    Seen& seen = m.mode() == VideoMode::mono80 ? mono_ : cga_;
    const uint64_t h = finish(m, seen.update(on_show(m)));
    if (!frames_.empty() && frames_.back().hash == h) return false;
    if (frames_.size() >= kFrameLogLimit)
        frames_.erase(frames_.begin(), frames_.begin() + kFrameLogLimit / 2);
    frames_.push_back({m.now(), h});
    return true;
}

}  // namespace platform
