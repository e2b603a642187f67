// Reading PC console fonts in the PSF formats (version 1 and 2, plain or
// gzip-compressed), with their Unicode tables.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace platform {

struct PsfFont {
    int count = 0;   // number of glyphs
    int width = 0;   // pixels
    int height = 0;  // pixels
    int bytes_per_row = 0;
    std::vector<uint8_t> bitmap;  // count glyphs of height rows, MSB leftmost
    // The single code points each glyph stands for (sequences are left out).
    std::vector<std::vector<char32_t>> unicode;

    const uint8_t* glyph(int i) const { return bitmap.data() + size_t(i) * height * bytes_per_row; }
    // The glyph whose Unicode table entry holds `u`, or -1.
    int find_unicode(char32_t u) const;
};

// Parses a PSF file already in memory (not compressed).
bool parse_psf(std::span<const uint8_t> data, PsfFont& font, std::string& error);
// Reads and parses a PSF file; gzip compression is undone when present.
bool read_psf(const std::string& path, PsfFont& font, std::string& error);

}  // namespace platform
