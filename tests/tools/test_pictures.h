// Pictures for the tools' tests: drawn from a function, the test picture
// (a grey ramp, colour waves and a shaded ball), JPEG and PNG files of them,
// and the light of a picture's 16 x 16 blocks.
#pragma once

#include <algorithm>
#include <cmath>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <jpeglib.h>
#include <png.h>
#include <span>
#include <string>
#include <vector>

#include "tools/slide_image.h"

namespace lanterna::tools {

inline constexpr uint32_t kWhite = 0xFFFFFF;

inline Picture Make(int w, int h, const std::function<uint32_t(int, int)>& at) {
    Picture p{w, h, std::vector<uint32_t>(size_t(w) * size_t(h))};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) p.pixels[size_t(y) * size_t(w) + size_t(x)] = at(x, y);
    return p;
}

inline uint8_t Channel(double v) { return uint8_t(std::lround(255 * std::clamp(v, 0.0, 1.0))); }

// The test picture at any size, drawn in the units of the 4:3 frame: a grey
// ramp across the top, colour waves, and a shaded ball over them.
inline Picture TestPicture(int w, int h) {
    return Make(w, h, [&](int x, int y) {
        const double u = x * 640.0 / w, v = y * 480.0 / h;
        double r = 0.5 + 0.5 * std::sin(u / 37 + v / 53);
        double g = 0.5 + 0.5 * std::sin(u / 23 - v / 41 + 1);
        double b = 0.5 + 0.5 * std::sin((u + v) / 61 + 2);
        const double dx = (u - 420) / 150, dy = (v - 260) / 150;
        if (dx * dx + dy * dy < 1) {
            const double z = std::sqrt(1 - dx * dx - dy * dy);
            r = g = b = 0.1 + 0.9 * std::max(0.0, -0.4 * dx - 0.5 * dy + 0.77 * z);
        }
        if (v < 60) r = g = b = u / 640.0;
        return uint32_t(Channel(r)) << 16 | uint32_t(Channel(g)) << 8 | Channel(b);
    });
}

// The mean light of each 16 x 16 block of a 640 x 480 picture.
inline std::vector<double> BlockLight(const Picture& p) {
    std::vector<double> blocks;
    for (int by = 0; by < p.height; by += 16)
        for (int bx = 0; bx < p.width; bx += 16) {
            double sum = 0;
            for (int y = by; y < by + 16; ++y)
                for (int x = bx; x < bx + 16; ++x)
                    sum += PixelLight(p.pixels[size_t(y) * size_t(p.width) + size_t(x)]);
            blocks.push_back(sum / 256);
        }
    return blocks;
}

// Writes `p` as a JPEG (grey when `grey`), with an Exif orientation tag
// when `orientation` is not 0, in the byte order given.
inline std::string Jpeg(const Picture& p, bool grey, int orientation = 0, bool little = false) {
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* data = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &data, &size);
    info.image_width = JDIMENSION(p.width);
    info.image_height = JDIMENSION(p.height);
    info.input_components = grey ? 1 : 3;
    info.in_color_space = grey ? JCS_GRAYSCALE : JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 95, TRUE);
    jpeg_start_compress(&info, TRUE);
    if (orientation) {
        std::string exif("Exif\0\0", 6);
        exif += little ? std::string("II*\0\x08\0\0\0\x01\0\x12\x01\x03\0\x01\0\0\0", 18)
                       : std::string("MM\0*\0\0\0\x08\0\x01\x01\x12\0\x03\0\0\0\x01", 18);
        exif += little ? std::string{char(orientation), 0, 0, 0}
                       : std::string{0, char(orientation), 0, 0};
        exif += std::string(4, '\0');
        jpeg_write_marker(&info, JPEG_APP0 + 1, reinterpret_cast<const JOCTET*>(exif.data()),
                          unsigned(exif.size()));
    }
    std::vector<uint8_t> line(size_t(p.width) * (grey ? 1 : 3));
    while (info.next_scanline < info.image_height) {
        for (int x = 0; x < p.width; ++x) {
            const uint32_t c = p.pixels[size_t(info.next_scanline) * size_t(p.width) + size_t(x)];
            if (grey)
                line[size_t(x)] = uint8_t(c);
            else
                for (int k = 0; k < 3; ++k)
                    line[size_t(x) * 3 + size_t(k)] = uint8_t(c >> (16 - 8 * k));
        }
        JSAMPROW row = line.data();
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    std::string bytes(reinterpret_cast<char*>(data), size);
    std::free(data);
    return bytes;
}

inline std::span<const uint8_t> Bytes(const std::string& s) {
    return {reinterpret_cast<const uint8_t*>(s.data()), s.size()};
}

// Writes `p` as a PNG of the given colour type and bit depth (grey and
// palette pictures take their values from the red channel, a palette of
// those greys), interlaced when asked; false when libpng fails.
inline bool WritePng(const std::string& path, const Picture& p, int colour, int depth,
                     bool interlaced = false) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    std::vector<uint8_t> line(size_t(p.width) * 4);
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(f);
        return false;
    }
    png_init_io(png, f);
    png_set_IHDR(png, info, png_uint_32(p.width), png_uint_32(p.height), depth, colour,
                 interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    std::vector<png_color> palette(size_t(1) << std::min(depth, 8));
    for (size_t i = 0; i < palette.size(); ++i) {
        const auto v = uint8_t(i * 255 / (palette.size() - 1));
        palette[i] = {v, v, v};
    }
    if (colour == PNG_COLOR_TYPE_PALETTE)
        png_set_PLTE(png, info, palette.data(), int(palette.size()));
    png_write_info(png, info);
    if (depth < 8) png_set_packing(png);
    const int passes = interlaced ? png_set_interlace_handling(png) : 1;
    for (int pass = 0; pass < passes; ++pass)
        for (int y = 0; y < p.height; ++y) {
            for (int x = 0; x < p.width; ++x) {
                const uint32_t c = p.pixels[size_t(y) * size_t(p.width) + size_t(x)];
                const uint8_t r = uint8_t(c >> 16), g = uint8_t(c >> 8), b = uint8_t(c);
                if (colour == PNG_COLOR_TYPE_RGB) {
                    line[size_t(x) * 3] = r, line[size_t(x) * 3 + 1] = g,
                                     line[size_t(x) * 3 + 2] = b;
                } else if (colour == PNG_COLOR_TYPE_RGB_ALPHA) {
                    line[size_t(x) * 4] = r, line[size_t(x) * 4 + 1] = g,
                                     line[size_t(x) * 4 + 2] = b;
                    line[size_t(x) * 4 + 3] = uint8_t(128 + (x % 128));
                } else {
                    line[size_t(x)] = uint8_t(r * ((1 << depth) - 1) / 255);
                }
            }
            png_write_row(png, line.data());
        }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return std::fclose(f) == 0;
}

}  // namespace lanterna::tools
