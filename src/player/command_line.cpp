/*
 * Turns the raw arguments and settings into what a run needs: the counted arguments apart from the
 * options, a one-line message about an unusual tempo, and a WAV name not yet taken. The functions
 * share no state and print nothing; problems come back as text, in the error field or the returned
 * string.
 */
#include "player/command_line.h"

#include <cstdio>

#include "platform/process/host_io.h"
#include "player/numbers.h"

namespace player {

CommandLine TakeOptions(const std::vector<std::string>& argv) {
    CommandLine c;
    bool options = true;
    for (size_t i = 0; i < argv.size(); ++i) {
        const std::string& a = argv[i];
        if (!options) {
            c.args.push_back(a);
        } else if (a == "--") {
            options = false;
        } else if (a == "--help") {
            c.help = true;
        } else if (a == "--version") {
            c.version = true;
        } else if (a == "--wav") {
            // The next argument is taken whatever it looks like, so --wav --help names a file
            // called --help.
            if (i + 1 < argv.size())
                c.wav = argv[++i];
            else
                c.error = "--wav needs a file name";
        } else if (a.rfind("--wav=", 0) == 0) {
            c.wav = a.substr(6);
            if (c.wav->empty()) c.error = "--wav needs a file name";
        } else {
            // Unknown options count as arguments too, which lets a negative tempo such as -4
            // through.
            c.args.push_back(a);
        }
    }
    return c;
}

std::string TempoWarning(int32_t t) {
    const uint16_t word = TempoWord(t);
    const int tag = word >> 13;
    const int value = word & 0x1FFF;
    // The tag alone is not enough: tempo 270 wraps to word 19036, which also has tag 2.
    if (tag == 2 && t >= kSlowestTempo && t <= kFastestTempo) return {};
    const std::string head = "trillo: tempo " + std::to_string(t) + " is outside " +
                             std::to_string(kSlowestTempo) + " to " + std::to_string(kFastestTempo);
    // The starting 8,191 steps a unit compare with 8,116 at tempo -14.
    const std::string starting =
        "plays at its starting speed, a little slower than tempo " + std::to_string(kSlowestTempo);
    char seconds[32];
    switch (tag) {
    case 0: return head + " and sets no tempo: the piece ends at once, without a sound";
    case 1:
        // The word reads as a rest of `value` units at the starting 8,191
        // steps a unit, 65,536 steps a second.
        std::snprintf(seconds, sizeof seconds, "%.0f", value * 8191.0 / 65536.0);
        return head + " and sets no tempo: the piece starts with " + seconds +
               " s of silence, then " + starting;
    // For tempo 270 the value is 2652, reported as 7.9.
    case 2:
        // Wrapped round to a tempo word after all: R = 4616 - 250 t'.
        std::snprintf(seconds, sizeof seconds, "%.1f", (4616.0 - value) / 250.0);
        return head + " and wraps round: the piece plays as at tempo " + seconds;
    default: return head + " and sets no tempo: the piece " + starting;
    }
}

std::string WavPathInFolder(const std::string& folder, const std::string& music_file) {
    std::string base = music_file;
    size_t slash = base.find_last_of("/\\");
    if (slash != std::string::npos) base = base.substr(slash + 1);
    // Searched only after the folder is cut off, so a dot in a folder name does no harm; a leading
    // dot stays part of the name.
    size_t dot = base.find_last_of('.');
    if (dot != std::string::npos && dot > 0) base = base.substr(0, dot);
    if (base.empty()) base = "trillo";
    std::string path = platform::host::join_path(folder, base + ".wav");
    for (int n = 2; platform::host::file_exists(path); ++n)
        path = platform::host::join_path(folder, base + "-" + std::to_string(n) + ".wav");
    return path;
}

}  // namespace player
