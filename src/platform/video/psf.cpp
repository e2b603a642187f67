/*
 * Turns the bytes of a PSF console font, version 1 or 2, into a PsfFont. parse_psf() clears the
 * font and chooses a parser by the leading bytes; the parser checks the header's sizes against the
 * data, copies the bitmap and then walks the optional Unicode table, whose entries come in glyph
 * order. On failure the error text is set and the font may be partly filled.
 */
#include "platform/video/psf.h"

namespace platform {

namespace {

uint32_t le32(const uint8_t* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

// One UTF-8 character from [p, end); returns the number of bytes used (0 when invalid).
int utf8_decode(const uint8_t* p, const uint8_t* end, char32_t& u) {
    int n = p[0] < 0x80             ? 1
            : (p[0] & 0xE0) == 0xC0 ? 2
            : (p[0] & 0xF0) == 0xE0 ? 3
            : (p[0] & 0xF8) == 0xF0 ? 4
                                    : 0;
    if (n == 0 || end - p < n) return 0;
    // Keeps the lead byte's payload bits; each further byte adds six. C3 A9 gives 3, then 3 x 64 +
    // 29h = E9h.
    u = n == 1 ? p[0] : n == 2 ? p[0] & 0x1F : n == 3 ? p[0] & 0x0F : p[0] & 0x07;
    for (int i = 1; i < n; ++i) {
        if ((p[i] & 0xC0) != 0x80) return 0;
        u = (u << 6) | (p[i] & 0x3F);
    }
    return n;
}

// The caller must have checked that the four header bytes are there.
bool parse_psf1(std::span<const uint8_t> d, PsfFont& f, std::string& error) {
    uint8_t mode = d[2];
    f.count = (mode & 0x01) ? 512 : 256;
    f.width = 8;
    f.height = d[3];
    f.bytes_per_row = 1;
    size_t size = size_t(f.count) * f.height;
    if (f.height == 0 || d.size() < 4 + size) {
        error = "truncated PSF1 font";
        return false;
    }
    f.bitmap.assign(d.begin() + 4, d.begin() + 4 + size);
    f.unicode.assign(f.count, {});
    if (!(mode & 0x02)) return true;  // no Unicode table
    size_t p = 4 + size;
    // Only FFFFh moves on to the next glyph. The skipping of sequences stops in front of it, so
    // that the next pass counts it.
    for (int i = 0; i < f.count && p + 1 < d.size();) {
        uint16_t u = uint16_t(d[p] | d[p + 1] << 8);
        p += 2;
        if (u == 0xFFFF) {
            ++i;
        } else if (u == 0xFFFE) {
            // Sequences follow up to the end of this glyph's entry.
            while (p + 1 < d.size() && uint16_t(d[p] | d[p + 1] << 8) != 0xFFFF) p += 2;
        } else {
            f.unicode[i].push_back(u);
        }
    }
    return true;
}

bool parse_psf2(std::span<const uint8_t> d, PsfFont& f, std::string& error) {
    if (d.size() < 32) {
        error = "truncated PSF2 header";
        return false;
    }
    uint32_t header = le32(&d[8]), flags = le32(&d[12]), count = le32(&d[16]);
    uint32_t charsize = le32(&d[20]), height = le32(&d[24]), width = le32(&d[28]);
    // The limits come before the product, which therefore cannot overflow. Rows are padded to
    // whole bytes: a 12 x 24 glyph needs 24 x 2 = 48.
    if (width == 0 || height == 0 || width > 64 || height > 64 || count == 0 || count > 65536 ||
        charsize != height * ((width + 7) / 8)) {
        error = "PSF2 header with impossible sizes";
        return false;
    }
    size_t size = size_t(count) * charsize;
    // Comparing `header` first keeps the subtraction from wrapping below zero.
    if (header > d.size() || d.size() - header < size) {
        error = "truncated PSF2 font";
        return false;
    }
    f.count = int(count);
    f.width = int(width);
    f.height = int(height);
    f.bytes_per_row = int((width + 7) / 8);
    f.bitmap.assign(d.begin() + header, d.begin() + header + size);
    f.unicode.assign(f.count, {});
    if (!(flags & 0x01)) return true;
    const uint8_t* p = d.data() + header + size;
    const uint8_t* end = d.data() + d.size();
    bool in_sequence = false;
    for (int i = 0; i < f.count && p < end;) {
        // FFh and FEh never occur in UTF-8, so they can be told apart before decoding.
        if (*p == 0xFF) {
            ++i;
            ++p;
            in_sequence = false;
        } else if (*p == 0xFE) {
            in_sequence = true;
            ++p;
        } else {
            char32_t u = 0;
            int n = utf8_decode(p, end, u);
            if (n == 0) {
                error = "bad UTF-8 in the PSF2 Unicode table";
                return false;
            }
            // Characters of a sequence are still decoded, to find where the next one starts, but
            // not kept.
            if (!in_sequence) f.unicode[i].push_back(u);
            p += n;
        }
    }
    return true;
}

}  // namespace

// A linear search; when several glyphs list `u`, the lowest index wins.
int PsfFont::find_unicode(char32_t u) const {
    for (int i = 0; i < int(unicode.size()); ++i) {
        for (char32_t v : unicode[i]) {
            if (v == u) return i;
        }
    }
    return -1;
}

bool parse_psf(std::span<const uint8_t> data, PsfFont& font, std::string& error) {
    font = PsfFont{};
    if (data.size() >= 4 && data[0] == 0x36 && data[1] == 0x04)
        return parse_psf1(data, font, error);
    if (data.size() >= 4 && data[0] == 0x72 && data[1] == 0xB5 && data[2] == 0x4A &&
        data[3] == 0x86)
        return parse_psf2(data, font, error);
    error = "not a PSF font";
    return false;
}

}  // namespace platform
