// The music language and the voice merge: a song text parsed line by line
// and merged into the score, which is then checked against the voice
// lists. Byte 0: bits 0-3 pick the pitch divisor (as the command line or
// the prompt gives it), bits 4-7 the score's size before the merge (mostly
// a few words, so that the score grows on every input; once the size the
// player starts with); the rest is the song file.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "player/merge_voices.h"
#include "player/parse_music_line.h"
#include "player/run_error.h"
#include "player/trillo_state.h"
#include "support/check.h"

using namespace player;

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kDivisors[16] = {1.0,  1.7, 0.0,  -1.0,  0.5,    2.0,  1e-9, 1e9,
                                  0.01, 3.3, -0.0, 1e300, 1e-300, kNaN, kInf, -kInf};

// 0: the player's own start (kScoreWords + 1 words, cleared). Three at
// least: the tempo word, and the 0 that ends an empty piece.
constexpr size_t kScoreSizes[16] = {3, 3, 3, 4, 5, 7, 8, 9, 16, 17, 31, 64, 100, 1000, 4097, 0};

// The lines of the song file as the player reads them: ended by CR LF, LF
// or CR; a long line is handed over whole (the parser reads its first 80).
std::vector<std::string_view> Lines(std::string_view text) {
    std::vector<std::string_view> out;
    size_t start = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r' && text[i] != '\n') continue;
        out.push_back(text.substr(start, i - start));
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        start = i + 1;
    }
    if (start < text.size()) out.push_back(text.substr(start));
    return out;
}

// The score from Score[2] to `end` against the voice lists: chords of one
// pitch word per voice, with its tag, followed by duration words; every
// event boundary of a voice is a chord boundary and within an event the
// voice's word is the event's pitch; a voice that has ended is silent;
// the chords last as long as the longest voice.
void CheckScore(const TrilloState& s, size_t end) {
    const int voices = s.VoiceCount == 3 ? 3 : 2;
    FUZZ_CHECK(end >= 2 && end < s.Score.size());
    FUZZ_CHECK(s.Score[end] == 0);
    struct Cursor {
        size_t next = 0;   // event index
        int64_t left = 0;  // units left of the event being played
    } cur[3];
    int64_t longest = 0;
    for (int i = 0; i < voices; ++i) {
        const auto& list = s.VoiceLists[size_t(i)];
        int64_t total = 0;
        for (size_t k = 0; k < size_t(s.NoteCount[size_t(i)]); ++k) total += list[k].duration;
        longest = std::max(longest, total);
    }
    int64_t played = 0;
    size_t at = 2;
    while (at < end) {
        uint16_t pitch[3] = {};
        for (int i = 0; i < voices; ++i) {
            FUZZ_CHECK(at < end);
            pitch[i] = s.Score[at++];
            FUZZ_CHECK((pitch[i] & 0xE000) == kVoiceTag[i]);
        }
        int64_t d = 0;
        while (at < end && (s.Score[at] & 0xE000) == kDurationTag) {
            FUZZ_CHECK((s.Score[at] & kValueMask) > 0);
            d += s.Score[at++] & kValueMask;
        }
        FUZZ_CHECK(d > 0);
        for (int i = 0; i < voices; ++i) {
            const auto& list = s.VoiceLists[size_t(i)];
            const size_t count = size_t(s.NoteCount[size_t(i)]);
            Cursor& c = cur[i];
            if (c.left == 0 && c.next < count) c.left = list[c.next++].duration;
            if (c.left == 0) {  // the voice has ended
                FUZZ_CHECK(pitch[i] == kVoiceTag[i]);
                continue;
            }
            FUZZ_CHECK(pitch[i] == list[c.next - 1].pitch);
            FUZZ_CHECK(d <= c.left);
            c.left -= d;
        }
        played += d;
    }
    FUZZ_CHECK(played == longest);
    for (int i = 0; i < voices; ++i)
        FUZZ_CHECK(cur[i].left == 0 && cur[i].next == size_t(s.NoteCount[size_t(i)]));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    static TrilloState s;  // made once: the score is large
    s.PitchDivisor = kDivisors[data[0] & 15];
    std::string_view song(reinterpret_cast<const char*>(data) + 1, size - 1);

    const size_t words = kScoreSizes[data[0] >> 4];
    if (words == 0) {
        ClearScore(s);
    } else {
        s.Score.assign(words, 0);
    }
    InitParser(s);
    s.Score[1] = 0x4000;
    for (std::string_view line : Lines(song)) {
        const int err = ParseMusicLine(s, line);
        if (err == kDivisionByZero) {
            FUZZ_CHECK(s.PitchDivisor == 0);
            return 0;
        }
        FUZZ_CHECK(err == kNoError);
    }
    FUZZ_CHECK(s.VoiceCount == 2 || s.VoiceCount == 3);
    for (size_t v = 0; v < 3; ++v) {
        FUZZ_CHECK(s.NoteCount[v] >= 0 && size_t(s.NoteCount[v]) == s.VoiceLists[v].size());
        for (const VoiceEvent& e : s.VoiceLists[v]) {
            FUZZ_CHECK((e.pitch & 0xE000) == kVoiceTag[v]);
            FUZZ_CHECK(e.duration >= 1);
        }
    }
    FUZZ_CHECK(s.Octave >= 0 && s.Octave <= 6);
    FUZZ_CHECK(s.DefaultLength >= 1);

    const size_t end = MergeVoices(s);
    FUZZ_CHECK(end != 0);
    FUZZ_CHECK(s.Score[1] == 0x4000);
    CheckScore(s, end);
    return 0;
}
