// A mono 16-bit PCM WAV file (libsndfile) as a sample sink. A RIFF header
// counts the file's bytes in 32 bits: a recording that reaches that size
// stops there, the file closed whole, with a message on standard error.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/audio/sink.h"

namespace platform::audio {

class WavFile : public SampleSink {
public:
    static constexpr int kDefaultRate = 48000;
    // The most sample bytes a file takes: 4 GiB less room for its header.
    static constexpr uint64_t kMostDataBytes = 0xFFFFF000u;
    // Nullptr (and `error` set) when the file cannot be created.
    static std::unique_ptr<WavFile> create(const std::string& path, std::string& error,
                                           int rate = kDefaultRate,
                                           uint64_t mostDataBytes = kMostDataBytes);
    ~WavFile() override;

    int rate() const override { return rate_; }
    // False once the file is full: what fits is written, the file closed.
    bool write(const float* samples, size_t n) override;
    bool full() const { return full_; }
    // Closes the file; later writes fail.
    void finish() override;

private:
    WavFile(void* file, std::string path, int rate, uint64_t mostFrames)
        : file_(file), path_(std::move(path)), rate_(rate), frames_left_(mostFrames) {}
    void* file_;  // SNDFILE*
    std::string path_;
    int rate_;
    uint64_t frames_left_;
    bool full_ = false;
};

// Reads a mono (or the first channel of a) sound file into `samples`.
bool read_wav(const std::string& path, std::vector<float>& samples, int& rate, std::string& error);

}  // namespace platform::audio
