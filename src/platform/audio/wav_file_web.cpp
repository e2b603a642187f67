// The browser version writes and reads no WAV files: its sound goes to
// Web Audio.
#include "platform/audio/wav_file.h"

namespace platform::audio {

std::unique_ptr<WavFile> WavFile::create(const std::string& path, std::string& error, int, uint64_t) {
    error = path + ": WAV files are not written in the browser";
    return nullptr;
}

WavFile::~WavFile() { file_ = nullptr; }

bool WavFile::write(const float*, size_t) { return false; }

void WavFile::finish() {}

bool read_wav(const std::string& path, std::vector<float>&, int&, std::string& error) {
    error = path + ": WAV files are not read in the browser";
    return false;
}

}  // namespace platform::audio
