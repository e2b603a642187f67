// A recording's output file: pictures of the emulated screen at their
// program times and a mono sound track, written by libavformat.
//
//   .webm  VP9 and Opus; .mp4  H.264 and AAC: a constant frame rate, each
//          frame showing the picture on screen at its time;
//   .gif   the pictures alone, each with its own duration in hundredths of
//          a second; .png  the same as an animated PNG, in milliseconds.
//          Both paletted in the colour card's 16 colours, lossless.
//
// Pictures are scaled from 640 x 200 to the output size by nearest
// neighbour: output pixel (x, y) shows source pixel (x * 640 / width,
// y * 200 / height).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>

namespace platform::record {

enum class Format { webm, mp4, gif, apng };

// The format named by the ending of `path` (any case), or none.
std::optional<Format> format_from_path(const std::string& path);
// Whether the format carries sound.
bool has_sound(Format f);

struct EncoderOptions {
    std::string path;  // the file libavformat writes
    Format format = Format::webm;
    int width = 640, height = 480;
    int fps = 30;             // video formats
    int sample_rate = 48000;  // sound formats
};

class Encoder {
public:
    // Nullptr, with `error` set, when the file or a codec cannot be opened.
    static std::unique_ptr<Encoder> open(const EncoderOptions& options, std::string& error);
    virtual ~Encoder() = default;

    // The picture (640 x 200, 0xRRGGBB) is on screen from `t` seconds of
    // the recording on; times never go back.
    virtual bool picture(std::span<const uint32_t> pixels, double t) = 0;
    // The next `n` samples of the sound track (ignored without sound).
    virtual bool sound(const float* samples, size_t n) = 0;
    // The recording ends at `t`: the last picture held until then, the
    // encoders drained and the file completed.
    virtual bool finish(double t) = 0;

    // Video frames (or pictures) written so far.
    virtual int64_t frames() const = 0;
    // Why the last call failed.
    virtual const std::string& error() const = 0;
};

// Nearest-neighbour scaling of a 640 x 200 picture to width x height.
void scale_picture(std::span<const uint32_t> in, std::span<uint32_t> out, int width, int height);
// The colour card's colour number of each pixel (0 for a colour that is
// none of the 16).
void palette_indices(std::span<const uint32_t> in, std::span<uint8_t> out);

}  // namespace platform::record
