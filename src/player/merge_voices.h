// The voices merged into one score of chords.
#pragma once

#include <cstddef>

#include "player/trillo_state.h"

namespace player {

// Builds the chords from Score[2] on: at every change of note in any voice,
// the current pitch word of voice 1, voice 2 (and voice 3 with three
// voices) and a duration word. Returns the index of the first unused word,
// or 0 when memory ran out.
size_t MergeVoices(TrilloState& s);

}  // namespace player
