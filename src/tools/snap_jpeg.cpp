// JPEG pictures for lanterna-snap through libjpeg-turbo: read at a scale
// of 1/1 to 1/8 as they are needed, row by row, with their orientation tag
// applied.
#include <csetjmp>
#include <cstddef>
#include <cstdio>
#include <memory>
#include <string_view>

// jpeglib.h needs size_t and FILE declared before it.
#include <jpeglib.h>

#include "tools/snap_decode.h"

namespace lanterna::tools {

namespace {

// ---- JPEG ---------------------------------------------------------------

struct JpegErrors {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

[[noreturn]] void JpegFails(j_common_ptr info) {
    auto* errors = reinterpret_cast<JpegErrors*>(info->err);
    (*info->err->format_message)(info, errors->message);
    std::longjmp(errors->jump, 1);
}

// Warnings (damaged data that the decoder works around) are not shown.
void JpegQuiet(j_common_ptr) {}

// The orientation (1-8) of an Exif block, 1 when it has none.
int ExifOrientation(const uint8_t* data, size_t size) {
    if (size < 14 ||
        std::string_view(reinterpret_cast<const char*>(data), 6) != std::string_view("Exif\0\0", 6))
        return 1;
    const uint8_t* tiff = data + 6;
    const size_t n = size - 6;
    const bool little = tiff[0] == 'I' && tiff[1] == 'I';
    if (!little && !(tiff[0] == 'M' && tiff[1] == 'M')) return 1;
    auto u16 = [&](size_t at) -> uint32_t {
        return little ? uint32_t(tiff[at]) | uint32_t(tiff[at + 1]) << 8
                      : uint32_t(tiff[at]) << 8 | tiff[at + 1];
    };
    auto u32 = [&](size_t at) -> uint32_t {
        return little ? u16(at) | u16(at + 2) << 16 : u16(at) << 16 | u16(at + 2);
    };
    const uint32_t ifd = u32(4);
    if (ifd > n || n - ifd < 2) return 1;
    const uint32_t entries = u16(ifd);
    for (uint32_t e = 0; e < entries; ++e) {
        const size_t at = ifd + 2 + size_t(e) * 12;
        if (at + 12 > n) break;
        if (u16(at) == 0x0112 && u16(at + 2) == 3) {
            uint32_t v = u16(at + 8);
            return v >= 1 && v <= 8 ? int(v) : 1;
        }
    }
    return 1;
}

// The picture turned as an Exif orientation asks (2-8 mirror and turn).
Picture Oriented(const Picture& p, int orientation) {
    if (orientation <= 1 || orientation > 8) return p;
    const bool swap = orientation >= 5;
    Picture out;
    out.width = swap ? p.height : p.width;
    out.height = swap ? p.width : p.height;
    out.pixels.resize(p.pixels.size());
    const int W = out.width, H = out.height;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            int sx = 0, sy = 0;  // the stored pixel shown at (x, y)
            switch (orientation) {
            case 2: sx = W - 1 - x, sy = y; break;
            case 3: sx = W - 1 - x, sy = H - 1 - y; break;
            case 4: sx = x, sy = H - 1 - y; break;
            case 5: sx = y, sy = x; break;
            case 6: sx = y, sy = W - 1 - x; break;
            case 7: sx = H - 1 - y, sy = W - 1 - x; break;
            case 8: sx = H - 1 - y, sy = x; break;
            }
            out.pixels[size_t(y) * size_t(W) + size_t(x)] =
                p.pixels[size_t(sy) * size_t(p.width) + size_t(sx)];
        }
    return out;
}

// A decoding in progress. The decoder leaves by a long jump on an error,
// so all of its state lives here, outside the frames it jumps over, and
// those frames hold nothing that needs destroying.
struct JpegJob {
    jpeg_decompress_struct info{};
    JpegErrors errors{};
    RowTarget* target = nullptr;
    Picture held;  // a picture to be turned: its rows, until they are all in
    std::vector<uint8_t> line;
    std::vector<uint32_t> row;
    int orientation = 1;
    int denominator = 1;
    std::string why;
};

bool JpegSteps(JpegJob& job) {
    jpeg_decompress_struct& info = job.info;
    jpeg_save_markers(&info, JPEG_APP0 + 1, 0xFFFF);
    jpeg_read_header(&info, TRUE);
    if (TooLarge(info.image_width, info.image_height, job.why)) return false;
    for (jpeg_saved_marker_ptr m = info.marker_list; m; m = m->next)
        if (m->marker == JPEG_APP0 + 1 && job.orientation == 1)
            job.orientation = ExifOrientation(m->data, m->data_length);
    const bool cmyk = info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
    info.out_color_space = cmyk                                     ? JCS_CMYK
                           : info.jpeg_color_space == JCS_GRAYSCALE ? JCS_GRAYSCALE
                                                                    : JCS_RGB;
    // The scale is asked for with the size the picture is shown at.
    const bool turned = job.orientation >= 5 && job.orientation <= 8;
    const int w = int(info.image_width), h = int(info.image_height);
    job.denominator =
        job.target->denominator ? job.target->denominator(turned ? h : w, turned ? w : h) : 1;
    info.scale_num = 1;
    info.scale_denom = unsigned(job.denominator);
    jpeg_start_decompress(&info);
    const int channels = info.output_components;
    const int width = int(info.output_width), height = int(info.output_height);
    const bool hold = job.orientation > 1 && job.orientation <= 8;
    if (hold) {
        job.held.width = width;
        job.held.height = height;
        job.held.pixels.resize(size_t(width) * size_t(height));
    } else {
        job.target->begin(width, height, job.denominator);
    }
    job.line.resize(size_t(width) * size_t(channels));
    job.row.resize(size_t(width));
    // Adobe's CMYK JPEGs store the inks turned over.
    const bool inverted = cmyk && info.saw_Adobe_marker;
    while (info.output_scanline < info.output_height) {
        JSAMPROW line = job.line.data();
        const size_t y = info.output_scanline;
        jpeg_read_scanlines(&info, &line, 1);
        uint32_t* out = hold ? job.held.pixels.data() + y * size_t(width) : job.row.data();
        for (int x = 0; x < width; ++x) {
            const uint8_t* s = job.line.data() + size_t(x) * size_t(channels);
            if (channels == 1) {
                out[x] = uint32_t(s[0]) * 0x010101u;
            } else if (channels == 3) {
                out[x] = uint32_t(s[0]) << 16 | uint32_t(s[1]) << 8 | s[2];
            } else {
                auto ink = [&](int i) { return uint32_t(inverted ? 255 - s[i] : s[i]); };
                auto channel = [&](int i) { return (255 - ink(i)) * (255 - ink(3)) / 255; };
                out[x] = channel(0) << 16 | channel(1) << 8 | channel(2);
            }
        }
        if (!hold) job.target->row(job.row);
    }
    jpeg_finish_decompress(&info);
    return true;
}

// Runs the steps; a jump back from the decoder lands here.
bool RunJpeg(JpegJob& job) {
    if (setjmp(job.errors.jump)) {
        job.why = job.errors.message;
        return false;
    }
    return JpegSteps(job);
}

template <typename Source>
bool ReadJpeg(RowTarget& target, std::string& why, Source source) {
    auto job = std::make_unique<JpegJob>();
    job->target = &target;
    job->info.err = jpeg_std_error(&job->errors.manager);
    job->errors.manager.error_exit = JpegFails;
    job->errors.manager.output_message = JpegQuiet;
    jpeg_create_decompress(&job->info);
    source(job->info);
    const bool ok = RunJpeg(*job);
    jpeg_destroy_decompress(&job->info);
    if (!ok) {
        why = job->why.empty() ? "is not a JPEG picture that can be read" : job->why;
        return false;
    }
    if (job->orientation > 1 && job->orientation <= 8) {
        const Picture shown = Oriented(job->held, job->orientation);
        job->held = {};
        target.begin(shown.width, shown.height, job->denominator);
        const size_t w = size_t(shown.width);
        for (int y = 0; y < shown.height; ++y)
            target.row(std::span<const uint32_t>(shown.pixels).subspan(size_t(y) * w, w));
    }
    return true;
}

}  // namespace

bool ReadJpegRows(std::FILE* file, RowTarget& target, std::string& why) {
    return ReadJpeg(target, why,
                    [&](jpeg_decompress_struct& info) { jpeg_stdio_src(&info, file); });
}

bool ReadJpegRows(std::span<const uint8_t> data, RowTarget& target, std::string& why) {
    return ReadJpeg(target, why, [&](jpeg_decompress_struct& info) {
        jpeg_mem_src(&info, data.data(), static_cast<unsigned long>(data.size()));
    });
}

}  // namespace lanterna::tools
