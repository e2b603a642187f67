// PNG files in the browser, without zlib: written with stored (not
// compressed) deflate blocks, and read when they are so written, as the
// page writes the pictures it decodes for an import (page/pre.js). Eight
// bits per channel, grey, RGB or RGBA, not interlaced; every row filter.
#include <array>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "platform/video/png_file.h"

namespace platform {

namespace {

constexpr uint8_t kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

// Works a byte at a time, low bit first, from a table built on the first call. The inversions on
// entry and return cancel out between calls, so passing an earlier result as `crc` continues the
// sum over the bytes that follow.
uint32_t crc32(const uint8_t* p, size_t n, uint32_t crc = 0) {
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t i = 0; i < 256; ++i) {
            uint32_t c = i;
            for (int k = 0; k < 8; ++k) c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    crc = ~crc;
    for (size_t i = 0; i < n; ++i) crc = table[(crc ^ p[i]) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

void put32(std::vector<uint8_t>& out, uint32_t v) {
    for (int s = 24; s >= 0; s -= 8) out.push_back(uint8_t(v >> s));
}

uint32_t get32(const uint8_t* p) {
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}

// The length counts the data alone, while the CRC covers type and data; that is why `at` is taken
// after the length is written. Exactly four characters of `type` are copied.
void chunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& data) {
    put32(out, uint32_t(data.size()));
    const size_t at = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    put32(out, crc32(out.data() + at, out.size() - at));
}

// Picks the neighbour nearest to a + b - c, ties going to a, then to b; decoding depends on this
// order. For a = 10, b = 20, c = 15 the estimate is 15, the distances are 5, 5 and 0, and c is
// returned.
int paeth(int a, int b, int c) {
    const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    return pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
}

}  // namespace

bool write_png(const std::string& path, std::span<const uint32_t> pixels, int width, int height,
               std::string& error) {
    std::vector<uint8_t> raw;
    // `pixels` must hold width x height entries. Each row takes one filter byte (0, no filter) and
    // three bytes a pixel, so a 640 x 200 picture makes 200 x 1921 = 384200 bytes.
    raw.reserve(size_t(height) * (size_t(width) * 3 + 1));
    for (int y = 0; y < height; ++y) {
        raw.push_back(0);
        for (int x = 0; x < width; ++x) {
            const uint32_t p = pixels[size_t(y) * size_t(width) + size_t(x)];
            raw.insert(raw.end(), {uint8_t(p >> 16), uint8_t(p >> 8), uint8_t(p)});
        }
    }
    std::vector<uint8_t> z = {0x78, 0x01};
    // The Adler-32 sum of the uncompressed bytes, which ends the zlib stream. Both halves stay
    // below 65521, so they fit the 16 bits each gets when packed.
    uint32_t a = 1, b = 0;
    for (uint8_t v : raw) {
        a = (a + v) % 65521;
        b = (b + a) % 65521;
    }
    // A stored block has a 16-bit length, hence the step of 65535: 384200 bytes become five full
    // blocks and one of 56525. The test for `at == 0` gives empty data its one final block.
    for (size_t at = 0; at < raw.size() || at == 0; at += 65535) {
        const size_t n = std::min<size_t>(65535, raw.size() - at);
        z.push_back(at + n >= raw.size() ? 1 : 0);
        // The length goes low byte first, then its complement: 56525 (DCCDh) is written as CD DC
        // 32 23.
        z.insert(z.end(), {uint8_t(n), uint8_t(n >> 8), uint8_t(~n), uint8_t(~n >> 8)});
        z.insert(z.end(), raw.begin() + std::ptrdiff_t(at), raw.begin() + std::ptrdiff_t(at + n));
        if (raw.empty()) break;
    }
    put32(z, b << 16 | a);
    std::vector<uint8_t> out(std::begin(kSignature), std::end(kSignature)), head;
    put32(head, uint32_t(width));
    put32(head, uint32_t(height));
    // Eight bits per channel, colour type 2 (RGB), then compression, filter and interlace methods,
    // all 0.
    head.insert(head.end(), {8, 2, 0, 0, 0});
    chunk(out, "IHDR", head);
    chunk(out, "IDAT", z);
    chunk(out, "IEND", {});
    std::ofstream f(path, std::ios::binary);
    if (!f.write(reinterpret_cast<const char*>(out.data()), std::streamsize(out.size()))) {
        error = path + ": cannot be written";
        return false;
    }
    return true;
}

bool read_png(const std::string& path, std::vector<uint32_t>& pixels, int& width, int& height,
              std::string& error) {
    // A file that cannot be opened gives no bytes and so fails the signature test below.
    std::ifstream f(path, std::ios::binary);
    const std::vector<uint8_t> d((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    auto fail = [&](const char* why) {
        error = path + ": " + why;
        return false;
    };
    if (d.size() < 8 || !std::equal(std::begin(kSignature), std::end(kSignature), d.begin()))
        return fail("not a PNG file");
    int channels = 0;
    std::vector<uint8_t> z;
    // Length, type and CRC take 12 bytes around a chunk's data. The loop condition keeps the
    // subtraction in the length check from wrapping.
    for (size_t at = 8; at + 12 <= d.size();) {
        const uint32_t n = get32(&d[at]);
        if (n > d.size() - at - 12) return fail("a chunk runs past the end");
        const std::string type(d.begin() + std::ptrdiff_t(at + 4), d.begin() + std::ptrdiff_t(at + 8));
        const uint8_t* body = &d[at + 8];
        if (type == "IHDR" && n >= 13) {
            width = int(get32(body));
            height = int(get32(body + 4));
            channels = body[9] == 0 ? 1 : body[9] == 2 ? 3 : body[9] == 6 ? 4 : 0;
            if (body[8] != 8 || channels == 0 || body[12] != 0)
                return fail("only 8-bit grey, RGB or RGBA pictures, not interlaced, are read here");
            // A size of 2^31 or more turns negative in the conversion to int and is refused here
            // too. The limit is 2^26 pixels, so 8192 x 8192 just passes.
            if (width <= 0 || height <= 0 || uint64_t(width) * uint64_t(height) > (uint64_t(1) << 26))
                return fail("the picture is too large");
        } else if (type == "IDAT") {
            // The stream may be split between IDAT chunks at any byte, so they are joined before
            // the blocks are read.
            z.insert(z.end(), body, body + n);
        }
        at += 12 + n;
    }
    if (channels == 0) return fail("no picture header");
    // The zlib stream of stored blocks.
    std::vector<uint8_t> raw;
    size_t at = 2;
    for (bool last = false; !last;) {
        if (at + 5 > z.size()) return fail("the picture data ends early");
        // Bits 1 and 2 hold the block type, 0 meaning stored. Stored data ends on a whole byte, so
        // the next block's header starts at a byte of its own.
        if ((z[at] & 6) != 0) return fail("compressed PNG files are decoded by the page, not here");
        last = (z[at] & 1) != 0;
        const size_t n = size_t(z[at + 1]) | size_t(z[at + 2]) << 8;
        at += 5;
        if (at + n > z.size()) return fail("the picture data ends early");
        raw.insert(raw.end(), z.begin() + std::ptrdiff_t(at), z.begin() + std::ptrdiff_t(at + n));
        at += n;
    }
    const size_t stride = size_t(width) * size_t(channels);
    if (raw.size() < size_t(height) * (stride + 1)) return fail("the picture data ends early");
    pixels.assign(size_t(width) * size_t(height), 0);
    // The row above the first counts as zeros. `prev` must hold unfiltered bytes, since the
    // filters predict from the finished row.
    std::vector<uint8_t> prev(stride, 0), row(stride);
    for (int y = 0; y < height; ++y) {
        const uint8_t* line = &raw[size_t(y) * (stride + 1)];
        const uint8_t filter = line[0];
        for (size_t i = 0; i < stride; ++i) {
            // The left neighbour is the same channel of the previous pixel, thus `channels` bytes
            // back; the first pixel has none and uses 0.
            const int left = i >= size_t(channels) ? row[i - size_t(channels)] : 0;
            const int up = prev[i];
            const int corner = i >= size_t(channels) ? prev[i - size_t(channels)] : 0;
            const int v = line[1 + i];
            const int pred = filter == 1   ? left
                             : filter == 2 ? up
                             : filter == 3 ? (left + up) / 2
                             : filter == 4 ? paeth(left, up, corner)
                                           : 0;
            // The sum wraps at 256, as the filters require: 250 with a prediction of 10 gives 4.
            row[i] = uint8_t(v + pred);
        }
        for (int x = 0; x < width; ++x) {
            const uint8_t* p = &row[size_t(x) * size_t(channels)];
            const uint32_t r = p[0], g = channels >= 3 ? p[1] : p[0], b = channels >= 3 ? p[2] : p[0];
            pixels[size_t(y) * size_t(width) + size_t(x)] = r << 16 | g << 8 | b;
        }
        // The old row left in `row` does no harm, as each byte is written before it is read as a
        // left neighbour.
        prev.swap(row);
    }
    return true;
}

}  // namespace platform
