// The note letters' semitones above C and the pitch values of the scale.
#pragma once

#include <array>
#include <cstdint>

namespace player {

// Semitones above C of the letters A to G.
constexpr std::array<int, 7> SemitoneTable = {9, 11, 0, 2, 4, 5, 7};

// Pitch values (Hz at 65,536 synthesis steps a second), index
// 12 x octave + semitone; index 0 is silence. The upper octaves are the
// lower ones doubled.
constexpr std::array<uint16_t, 85> PitchTable = {
    0,    65,   69,   73,   78,   82,   87,   92,   98,   104,  110,  116,   // octave 0
    123,  131,  139,  147,  156,  165,  175,  185,  196,  208,  220,  233,   // octave 1
    247,  262,  278,  294,  312,  330,  350,  370,  392,  416,  440,  466,   // octave 2
    494,  524,  556,  588,  624,  660,  700,  740,  784,  832,  880,  932,   // octave 3
    988,  1048, 1112, 1176, 1248, 1320, 1400, 1480, 1568, 1664, 1760, 1864,  // octave 4
    1976, 2096, 2224, 2352, 2496, 2640, 2800, 2960, 3136, 3328, 3520, 3728,  // octave 5
    3952, 4192, 4448, 4704, 4992, 5280, 5600, 5920, 6272, 6656, 7040, 7456,  // octave 6
    7904};

}  // namespace player
