/*
 * Streams mono float samples into a 16-bit file through libsndfile, and reads sound files back as
 * one channel. The open handle decides whether writing may go on: a full file, finish() and the
 * destructor all end in the same close, after which write() refuses.
 */
#include "platform/audio/wav_file.h"

#include <algorithm>
#include <cstdio>
#include <sndfile.h>

namespace platform::audio {

std::unique_ptr<WavFile> WavFile::create(const std::string& path, std::string& error, int rate,
                                         uint64_t mostDataBytes) {
    SF_INFO info{};
    info.samplerate = rate;
    info.channels = 1;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* f = sf_open(path.c_str(), SFM_WRITE, &info);
    if (!f) {
        error = path + ": " + sf_strerror(nullptr);
        return nullptr;
    }
    // Without clipping, a sample beyond full scale could wrap round to the opposite sign in 16
    // bits.
    sf_command(f, SFC_SET_CLIPPING, nullptr, SF_TRUE);
    // A mono frame is two bytes, so the default 4294963200 bytes allow 2147481600 frames.
    return std::unique_ptr<WavFile>(new WavFile(f, path, rate, mostDataBytes / 2));
}

WavFile::~WavFile() { finish(); }

bool WavFile::write(const float* samples, size_t n) {
    if (!file_) return false;
    const size_t fits = size_t(std::min<uint64_t>(n, frames_left_));
    const sf_count_t written =
        sf_write_float(static_cast<SNDFILE*>(file_), samples, sf_count_t(fits));
    if (written > 0) frames_left_ -= uint64_t(written);
    if (fits == n) return written == sf_count_t(n);
    full_ = true;
    // Closing clears file_, so later writes return at the top and the message appears once.
    finish();
    const std::string message =
        path_ + ": recording stopped: a WAV file holds no more than 4 GiB\n";
    std::fputs(message.c_str(), stderr);
    return false;
}

void WavFile::finish() {
    if (!file_) return;
    sf_close(static_cast<SNDFILE*>(file_));
    file_ = nullptr;
}

bool read_wav(const std::string& path, std::vector<float>& samples, int& rate, std::string& error) {
    SF_INFO info{};
    SNDFILE* f = sf_open(path.c_str(), SFM_READ, &info);
    if (!f) {
        error = path + ": " + sf_strerror(nullptr);
        return false;
    }
    rate = info.samplerate;
    std::vector<float> frames(size_t(info.frames) * size_t(info.channels));
    sf_count_t got = sf_readf_float(f, frames.data(), info.frames);
    sf_close(f);
    samples.resize(size_t(got));
    // Channels are interleaved: with two, indexes 0, 2, 4 are taken.
    for (sf_count_t i = 0; i < got; ++i)
        samples[size_t(i)] = frames[size_t(i) * size_t(info.channels)];
    return true;
}

}  // namespace platform::audio
