#include "player/merge_voices.h"

#include <algorithm>
#include <new>

namespace player {

namespace {

struct VoiceCursor {
    uint16_t pitch = 0;  // current pitch word
    int remaining = 0;   // units left of the current event
    size_t next = 0;     // position of the next event in the list
    bool playing = false;
};

}  // namespace

size_t MergeVoices(TrilloState& s) {
    int voices = s.VoiceCount == 3 ? 3 : 2;
    VoiceCursor v[3];
    for (int i = 0; i < voices; ++i) {
        const auto& list = s.VoiceLists[size_t(i)];
        size_t count = std::min(list.size(), size_t(std::max(s.NoteCount[size_t(i)], 0)));
        v[i].pitch = kVoiceTag[i];
        if (count > 0) {
            v[i].pitch = list[0].pitch;
            v[i].remaining = list[0].duration;
            v[i].next = 1;
            v[i].playing = true;
        }
    }
    size_t index = 2;
    auto put = [&](uint16_t word) {
        // Keep one 0 after the last word: it ends the piece.
        if (index + 1 >= s.Score.size()) s.Score.resize(s.Score.size() * 2, 0);
        s.Score[index++] = word;
    };
    try {
        for (;;) {
            int d = 0;
            for (int i = 0; i < voices; ++i)
                if (v[i].playing && (d == 0 || v[i].remaining < d)) d = v[i].remaining;
            if (d == 0) break;  // no voice is playing any more
            for (int i = 0; i < voices; ++i) put(v[i].playing ? v[i].pitch : kVoiceTag[i]);
            // A duration word holds 13 bits: a longer chord (a long note
            // with many dots) continues in further duration words.
            for (int left = d; left > 0; left -= kMaxValue)
                put(uint16_t(kDurationTag + std::min(left, kMaxValue)));
            for (int i = 0; i < voices; ++i) {
                if (!v[i].playing) continue;
                v[i].remaining -= d;
                if (v[i].remaining > 0) continue;
                const auto& list = s.VoiceLists[size_t(i)];
                size_t count = std::min(list.size(), size_t(s.NoteCount[size_t(i)]));
                if (v[i].next < count) {
                    v[i].pitch = list[v[i].next].pitch;
                    v[i].remaining = list[v[i].next].duration;
                    ++v[i].next;
                } else {
                    v[i].playing = false;
                }
            }
        }
    } catch (const std::bad_alloc&) {
        return 0;
    }
    return index;
}

}  // namespace player
