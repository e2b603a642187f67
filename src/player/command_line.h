// TRILLO's own options, taken out of the arguments before they are counted:
// --wav FILE (or --wav=FILE) renders to a WAV file, --help prints the
// usage and --version the version; after -- every argument is one the
// player counts. The setting TRILLO_WAV=FOLDER renders every run to a WAV
// file in that folder. The usage is the manual page's (man/trillo.6.scd).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace player {

struct CommandLine {
    std::vector<std::string> args;   // the arguments the player counts
    std::optional<std::string> wav;  // --wav FILE
    bool help = false;
    bool version = false;
    std::string error;  // an option without its value
};

CommandLine TakeOptions(const std::vector<std::string>& argv);

// The tempo values that give a tempo word, and the one line that tells
// what a piece does with another tempo value instead (empty for these):
// the word then reads as the end of the piece, a rest, a pitch or an
// ignored word, and the piece plays at the starting speed, or the value
// wraps round to another tempo.
constexpr int32_t kSlowestTempo = -14, kFastestTempo = 18;
std::string TempoWarning(int32_t t);

// `<base name of the music file>.wav` in `folder`, with -2, -3, ... added
// to the base name while that file already exists.
std::string WavPathInFolder(const std::string& folder, const std::string& music_file);

}  // namespace player
