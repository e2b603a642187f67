// Playing the score: a phase accumulator per voice, advanced by the
// voice's pitch value at every step, its top bit written to the speaker
// in turn; a step counter reloaded with R counts off the units.
//
// The synthesis runs at a fixed 65,536 steps a second, so a pitch value
// is a frequency in hertz; each speaker write is one sample of a one-bit
// stream of 131,072 (two voices) or 196,608 (three voices) samples a second.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/audio/one_bit_stream.h"

namespace player {

constexpr double kStepsPerSecond = 65536.0;

// Port 61h values for the speaker bit: bits 3 and 6 set, timer gate off.
constexpr uint8_t kSpeakerOn = 0x4A;
constexpr uint8_t kSpeakerOff = 0x48;

inline void WriteSpeaker(platform::audio::OneBitStream& speaker, uint8_t port61) {
    speaker.put((port61 & 2) != 0);
}

// What a playback did, for tests and the benchmark.
struct PlayResult {
    uint64_t steps = 0;
    uint64_t durations = 0;  // duration words played
};

// Play Score[1] on until the end word (or the end of the array). Nothing
// else runs while a duration plays.
PlayResult PlayTwoVoices(const std::vector<uint16_t>& Score,
                         platform::audio::OneBitStream& speaker);
PlayResult PlayThreeVoices(const std::vector<uint16_t>& Score,
                           platform::audio::OneBitStream& speaker);

// Steps a duration of `units` lasts at reload value `r` (counter = r at its start).
inline uint64_t DurationSteps(uint64_t units, uint64_t r) {
    uint64_t per_unit = r == 0 ? 65536 : r;
    return units * per_unit - 1;
}

}  // namespace player
