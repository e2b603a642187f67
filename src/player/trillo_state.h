// TRILLO's program-wide values: the parser state, the voice lists and the
// score, under the names the rest of the player uses.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace player {

// One note or pause of a voice: the pitch word (pitch value in bits 0-12,
// the voice's tag in bits 13-15) and the length in thirty-second notes.
struct VoiceEvent {
    uint16_t pitch = 0;
    int16_t duration = 0;
};

// Voice tags of pitch words and score words.
constexpr uint16_t kVoiceTag[3] = {0x8000, 0xA000, 0xC000};
constexpr uint16_t kTempoTag = 0x4000;
constexpr uint16_t kIgnoredTag = 0x6000;
constexpr uint16_t kDurationTag = 0x2000;
constexpr uint16_t kValueMask = 0x1FFF;
constexpr int kMaxValue = 0x1FFF;  // 8191

// The score starts with this many words (1-based; it grows as needed).
constexpr size_t kScoreWords = 30000;

struct TrilloState {
    // Parser state.
    int CurrentVoice = 0;
    int Octave = 4;
    int DefaultLength = 4;
    int VoiceCount = 2;
    double PitchDivisor = 1.0;
    std::array<std::vector<VoiceEvent>, 3> VoiceLists;  // voices 1-3
    std::array<int, 3> NoteCount{};
    // Score[1] is the tempo word; the chords follow from Score[2]; the
    // first 0 ends the piece. Score[0] is not used.
    std::vector<uint16_t> Score = std::vector<uint16_t>(kScoreWords + 1, 0);
};

// The parser's start values. PitchDivisor is kept: it comes from the
// command line or the prompt before the file is parsed.
void InitParser(TrilloState& s);
// Words 2 on become 0 (the tempo word stays).
void ClearScore(TrilloState& s);

}  // namespace player
