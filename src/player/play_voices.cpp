/*
 * Turns a score into a one-bit stream by reading its words in order and acting on their top three
 * bits. Pitch and tempo words make no sound; they set up what the next duration word plays.
 * Counter, phases and increments last for the whole playback, so a voice without a new pitch word
 * goes on unbroken into the next chord.
 */
#include "player/play_voices.h"

#include "player/trillo_state.h"

namespace player {

namespace {

struct Synth {
    uint16_t acc[3] = {0, 0, 0};
    uint16_t inc[3] = {0, 0, 0};
    uint16_t counter = 8191;
    uint16_t reload = 8191;
};

template <int Voices>
inline void step(Synth& s, platform::audio::OneBitStream& speaker) {
    // The highest voice first, voice 1 last.
    for (int v = Voices - 1; v >= 0; --v) {
        // The 16-bit wraparound makes the cycle: an increment of 440 wraps 440 times in 65,536
        // steps. An increment of 0 freezes the level, which gives silence.
        s.acc[v] = uint16_t(s.acc[v] + s.inc[v]);
        WriteSpeaker(speaker, (s.acc[v] & 0x8000) ? kSpeakerOn : kSpeakerOff);
    }
}

template <int Voices>
PlayResult play(const std::vector<uint16_t>& score, platform::audio::OneBitStream& speaker) {
    Synth s;
    PlayResult result;
    for (size_t i = 1; i < score.size(); ++i) {
        uint16_t word = score[i];
        uint16_t value = word & kValueMask;
        switch (word >> 13) {
        case 0:  // end of the piece
            return result;
        case 1: {  // duration
            // 0 units would count off 65,536; such a duration is not played.
            if (value == 0) break;
            uint16_t units = value;
            uint64_t steps = 0;
            for (;;) {
                // The round that ends the last unit takes no step: 2 units at reload 3 give 3 + 2
                // = 5 steps. A counter of 0 wraps to 65,535 and so lasts 65,536 rounds.
                if (--s.counter == 0) {
                    s.counter = s.reload;
                    if (--units == 0) break;
                }
                step<Voices>(s, speaker);
                ++steps;
            }
            result.steps += steps;
            ++result.durations;
            break;
        }
        case 2:  // tempo
            s.reload = s.counter = value;
            break;
        case 3:  // ignored
            break;
        case 4: s.inc[0] = value; break;
        case 5: s.inc[1] = value; break;
        default:  // 110 and 111: voice 3
            s.inc[2] = value;
            break;
        }
    }
    return result;
}

}  // namespace

PlayResult PlayTwoVoices(const std::vector<uint16_t>& Score,
                         platform::audio::OneBitStream& speaker) {
    return play<2>(Score, speaker);
}

PlayResult PlayThreeVoices(const std::vector<uint16_t>& Score,
                           platform::audio::OneBitStream& speaker) {
    return play<3>(Score, speaker);
}

}  // namespace player
