#include "player/parse_music_line.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <new>

#include "player/music_tables.h"
#include "player/run_error.h"

namespace player {

namespace {

constexpr size_t kLineLength = 80;
// Numbers stop growing here; every command treats larger ones alike.
constexpr int kNumberCeiling = 100000000;

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Pitch value of table index `index` after the divisor: rounded, halves
// away from zero, kept within the 13 bits of a pitch word.
int divided_pitch(int index, double divisor) {
    index = std::clamp(index, 0, int(PitchTable.size()) - 1);
    double v = std::round(PitchTable[size_t(index)] / divisor);
    if (!(v > 0)) return 0;
    return v > kMaxValue ? kMaxValue : int(v);
}

// A note (letter A-G) or a pause (P) at `pos`.
int note_or_pause(TrilloState& s, const std::string& line, size_t& pos) {
    char letter = char(std::toupper(static_cast<unsigned char>(line[pos])));
    int value = 0;
    if (letter != 'P') {
        int semitone = SemitoneTable[size_t(letter - 'A')];
        char next = line[pos + 1];
        if (next == '#' || next == '+') {
            ++semitone;
            ++pos;
        } else if (next == '-') {
            --semitone;
            ++pos;
        }
        if (s.PitchDivisor == 0) return kDivisionByZero;
        value = divided_pitch(12 * s.Octave + semitone, s.PitchDivisor);
    }
    int n = s.DefaultLength;
    if (is_digit(line[pos + 1])) {
        ++pos;
        n = ReadNumber(line, pos);
    }
    int duration = n > 0 ? 32 / n : n;
    while (line[pos + 1] == '.') {
        duration = std::min(duration + duration / 2, 32767);
        ++pos;
    }
    // A length beyond 32 gives 0 units: it sounds for one unit instead.
    if (duration == 0) duration = 1;
    if (s.CurrentVoice < 1 || s.CurrentVoice > 3) return kNoError;
    size_t v = size_t(s.CurrentVoice - 1);
    try {
        s.VoiceLists[v].push_back({uint16_t(kVoiceTag[v] + value), int16_t(duration)});
    } catch (const std::bad_alloc&) {
        return kOutOfMemory;
    }
    ++s.NoteCount[v];
    return kNoError;
}

}  // namespace

int ReadNumber(const std::string& line, size_t& pos) {
    int value = 0;
    while (pos < line.size() && is_digit(line[pos])) {
        if (value < kNumberCeiling) value = value * 10 + (line[pos] - '0');
        ++pos;
    }
    --pos;
    return value;
}

int ParseMusicLine(TrilloState& s, std::string_view text) {
    std::string line;
    try {
        line.assign(text.substr(0, kLineLength));
        // The appended blank ends the line; two more keep every look-ahead
        // inside the string.
        line += "   ";
    } catch (const std::bad_alloc&) {
        return kOutOfMemory;
    }
    size_t end = std::min(text.size(), kLineLength);  // the position of the appended blank
    for (size_t pos = 0; pos < end; ++pos) {
        char c = char(std::toupper(static_cast<unsigned char>(line[pos])));
        switch (c) {
        case 'V':
            ++pos;
            s.CurrentVoice = ReadNumber(line, pos);
            if (s.CurrentVoice == 3) s.VoiceCount = 3;
            break;
        case 'O': {
            ++pos;
            char d = line[pos];
            s.Octave = (d >= '0' && d <= '6') ? d - '0' : 4;
            break;
        }
        case '<': s.Octave = std::max(s.Octave - 1, 0); break;
        case '>': s.Octave = std::min(s.Octave + 1, 6); break;
        case 'L': {
            ++pos;
            int n = ReadNumber(line, pos);
            if (n > 0) s.DefaultLength = n;
            break;
        }
        case 'T':
            ++pos;
            ReadNumber(line, pos);
            break;
        case 'M': ++pos; break;
        case 'A':
        case 'B':
        case 'C':
        case 'D':
        case 'E':
        case 'F':
        case 'G':
        case 'P': {
            int err = note_or_pause(s, line, pos);
            if (err) return err;
            break;
        }
        default: break;
        }
    }
    return kNoError;
}

}  // namespace player
