#include "player/command_line.h"

#include "platform/process/host_io.h"

namespace player {

const char* const kUsage[] = {
    "Usage: trillo [--wav FILE] [--help] MUSICFILE [TEMPO [PITCH]]",
    "  Plays a three-voice music file on the sound device.",
    "  TEMPO    whole number -14 ... 18, lower is faster (asked for when missing)",
    "  PITCH    real number that divides every pitch, 1 = as written (asked for",
    "           when missing)",
    "  --wav FILE   render to a 48 kHz WAV file instead, as fast as possible",
    "  --help       this text",
    "  TRILLO_WAV=FOLDER  render every run to FOLDER/<music file>.wav",
    nullptr,
};

CommandLine TakeOptions(const std::vector<std::string>& argv) {
    CommandLine c;
    for (size_t i = 0; i < argv.size(); ++i) {
        const std::string& a = argv[i];
        if (a == "--help") {
            c.help = true;
        } else if (a == "--wav") {
            if (i + 1 < argv.size()) c.wav = argv[++i];
            else c.error = "--wav needs a file name";
        } else if (a.rfind("--wav=", 0) == 0) {
            c.wav = a.substr(6);
            if (c.wav->empty()) c.error = "--wav needs a file name";
        } else {
            c.args.push_back(a);
        }
    }
    return c;
}

std::string WavPathInFolder(const std::string& folder, const std::string& music_file) {
    std::string base = music_file;
    size_t slash = base.find_last_of("/\\");
    if (slash != std::string::npos) base = base.substr(slash + 1);
    size_t dot = base.find_last_of('.');
    if (dot != std::string::npos && dot > 0) base = base.substr(0, dot);
    if (base.empty()) base = "trillo";
    std::string path = platform::host::join_path(folder, base + ".wav");
    for (int n = 2; platform::host::file_exists(path); ++n)
        path = platform::host::join_path(folder, base + "-" + std::to_string(n) + ".wav");
    return path;
}

}  // namespace player
