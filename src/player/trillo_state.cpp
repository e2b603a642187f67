/*
 * Resets the parser state and the score for a new piece.
 */
#include "player/trillo_state.h"

#include <algorithm>

namespace player {

void InitParser(TrilloState& s) {
    s.CurrentVoice = 0;
    s.Octave = 4;
    s.DefaultLength = 4;
    s.VoiceCount = 2;
    for (auto& l : s.VoiceLists) l.clear();
    s.NoteCount = {0, 0, 0};
}

void ClearScore(TrilloState& s) {
    // Grows a short score first, so that begin() + 2 lies inside it.
    if (s.Score.size() < kScoreWords + 1) s.Score.resize(kScoreWords + 1, 0);
    std::fill(s.Score.begin() + 2, s.Score.end(), uint16_t(0));
}

}  // namespace player
