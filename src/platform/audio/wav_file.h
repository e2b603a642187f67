// A mono 16-bit PCM WAV file (libsndfile) as a sample sink.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/audio/sink.h"

namespace platform::audio {

class WavFile : public SampleSink {
public:
    static constexpr int kDefaultRate = 48000;
    // Nullptr (and `error` set) when the file cannot be created.
    static std::unique_ptr<WavFile> create(const std::string& path, std::string& error,
                                           int rate = kDefaultRate);
    ~WavFile() override;

    int rate() const override { return rate_; }
    bool write(const float* samples, size_t n) override;
    // Closes the file; later writes fail.
    void finish() override;

private:
    WavFile(void* file, int rate) : file_(file), rate_(rate) {}
    void* file_;  // SNDFILE*
    int rate_;
};

// Reads a mono (or the first channel of a) sound file into `samples`.
bool read_wav(const std::string& path, std::vector<float>& samples, int& rate, std::string& error);

}  // namespace platform::audio
