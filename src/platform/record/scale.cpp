/*
 * Stateless helpers that pick a format from a path, resize a picture and turn pixels into palette
 * numbers. The caller owns the buffers and must size them: width * height pixels for scaling, one
 * byte per input pixel for the palette numbers.
 */
#include <algorithm>
#include <cctype>
#include <vector>

#include "platform/record/encoder.h"
#include "platform/video/render.h"

namespace platform::record {

std::optional<Format> format_from_path(const std::string& path) {
    const size_t dot = path.rfind('.');
    // A slash after the last dot means the dot belongs to a folder: "out.d/clip" has no ending.
    if (dot == std::string::npos || path.find('/', dot) != std::string::npos) return std::nullopt;
    std::string ending = path.substr(dot + 1);
    for (char& c : ending) c = char(std::tolower(static_cast<unsigned char>(c)));
    if (ending == "webm") return Format::webm;
    if (ending == "mp4") return Format::mp4;
    if (ending == "gif") return Format::gif;
    if (ending == "png" || ending == "apng") return Format::apng;
    return std::nullopt;
}

bool has_sound(Format f) { return f == Format::webm || f == Format::mp4; }

void scale_picture(std::span<const uint32_t> in, std::span<uint32_t> out, int width, int height) {
    std::vector<int> columns(size_t(width), 0);
    // Worked out once and reused for each row; at width 1280, x = 3 shows source column 1.
    for (int x = 0; x < width; ++x) columns[size_t(x)] = x * kPictureWidth / width;
    for (int y = 0; y < height; ++y) {
        const uint32_t* src = in.data() + size_t(y * kPictureHeight / height) * kPictureWidth;
        uint32_t* dst = out.data() + size_t(y) * size_t(width);
        // At height 400, rows 0 and 1 both fall on source row 0, so row 1 is copied.
        if (y > 0 && (y - 1) * kPictureHeight / height == y * kPictureHeight / height) {
            std::copy(dst - width, dst, dst);  // the same source row as the line above
            continue;
        }
        for (int x = 0; x < width; ++x) dst[x] = src[columns[size_t(x)]];
    }
}

void palette_indices(std::span<const uint32_t> in, std::span<uint8_t> out) {
    // Neighbouring pixels often match, so the palette is searched only when the colour changes.
    // The starting pair must agree: colour 0 and index 0.
    uint32_t last = kCgaPalette[0];
    uint8_t last_index = 0;
    for (size_t i = 0; i < in.size(); ++i) {
        if (in[i] != last) {
            last = in[i];
            auto it = std::find(kCgaPalette.begin(), kCgaPalette.end(), last);
            last_index = it == kCgaPalette.end() ? 0 : uint8_t(it - kCgaPalette.begin());
        }
        out[i] = last_index;
    }
}

}  // namespace platform::record
