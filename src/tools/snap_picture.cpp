// Picture files for lanterna-snap: PNG and JPEG, told apart by their first
// bytes, read whole (ReadPicture) or row by row into a slide (ReadSlide).
// Only regular files are opened, and none larger than a picture can be.
#include <algorithm>
#include <cstdio>
#include <iterator>

#include "platform/disk/host_reading.h"
#include "platform/video/png_file.h"
#include "tools/slide_image.h"
#include "tools/snap_decode.h"

namespace lanterna::tools {

namespace {

// Turns PNG and JPEG files into a Picture of 0xRRGGBB pixels and writes pictures back as PNG.
// ReadPicture picks the format from the file's first bytes, not from its name, and hands JPEG data
// to DecodeJpeg. There a JpegJob carries the decoder state, pixels and error text through RunJpeg
// and JpegSteps, and Oriented turns the result last. DecodeJpeg, ReadPicture and WritePicture
// return false on failure with the reason in `why`.
constexpr uint8_t kPngSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

// No picture of kMaxPicturePixels takes more than 8 bytes a pixel (16-bit
// RGBA) stored: a file larger than twice that is no picture the tool reads.
constexpr uint64_t kMaxPictureFileBytes = kMaxPicturePixels * 16;

uint32_t BigEndian32(std::span<const uint8_t> b, size_t at) {
    return uint32_t(b[at]) << 24 | uint32_t(b[at + 1]) << 16 | uint32_t(b[at + 2]) << 8 | b[at + 3];
}

// A PNG through libpng's reader of whole pictures, row by row afterwards.
bool ReadWholePng(const std::string& path, RowTarget& target, std::string& why) {
    Picture p;
    if (!platform::read_png(path, p.pixels, p.width, p.height, why)) {
        // libpng's message starts with the file's name.
        if (why.starts_with(path + ": ")) why.erase(0, path.size() + 2);
        return false;
    }
    target.begin(p.width, p.height, 1);
    for (int y = 0; y < p.height; ++y)
        target.row(std::span<const uint32_t>(p.pixels).subspan(size_t(y) * size_t(p.width),
                                                               size_t(p.width)));
    return true;
}

// Opens the picture at `path`, tells its kind and reads it into the
// target: a PNG row by row where that gives the same pixels, else whole.
bool ReadRows(const std::string& path, RowTarget& target, bool rows_of_png, std::string& why) {
    platform::FileStream file = platform::open_regular_file(
        path, kMaxPictureFileBytes,
        "is larger than any picture (" + std::to_string(kMaxPictureFileBytes >> 20) + " MiB)", why);
    if (!file) return false;
    uint8_t head[24] = {};
    const size_t got = std::fread(head, 1, sizeof head, file.get());
    if (got >= 24 && std::equal(std::begin(kPngSignature), std::end(kPngSignature), head)) {
        if (TooLarge(BigEndian32(head, 16), BigEndian32(head, 20), why)) return false;
        if (rows_of_png) {
            bool plain = false;
            std::rewind(file.get());
            if (ReadPlainPngRows(file.get(), target, plain, why)) return true;
            if (plain) return false;
        }
        file.reset();
        return ReadWholePng(path, target, why);
    }
    if (got >= 3 && head[0] == 0xFF && head[1] == 0xD8 && head[2] == 0xFF) {
        std::rewind(file.get());
        return ReadJpegRows(file.get(), target, why);
    }
    why = "is neither a PNG nor a JPEG picture";
    return false;
}

// A target that keeps the rows as a whole picture, read at full scale.
RowTarget Keeper(Picture& picture) {
    RowTarget t;
    t.denominator = [](int, int) { return 1; };
    t.begin = [&picture](int w, int h, int) {
        picture.width = w;
        picture.height = h;
        picture.pixels.clear();
        picture.pixels.reserve(size_t(w) * size_t(h));
    };
    t.row = [&picture](std::span<const uint32_t> row) {
        picture.pixels.insert(picture.pixels.end(), row.begin(), row.end());
    };
    return t;
}

}  // namespace

// True, with the reason in `why`, when there are more than kMaxPicturePixels pixels. The sides are
// widened to 64 bits, so the product of two 32-bit sides cannot overflow.
bool TooLarge(uint64_t width, uint64_t height, std::string& why) {
    if (width * height <= kMaxPicturePixels) return false;
    why = "the picture is too large (" + std::to_string(width) + " x " + std::to_string(height) +
          " pixels; at most " + std::to_string(kMaxPicturePixels) + ")";
    return true;
}

bool DecodeJpeg(std::span<const uint8_t> data, Picture& picture, std::string& why) {
    Picture p;
    RowTarget keep = Keeper(p);
    if (!ReadJpegRows(data, keep, why)) return false;
    picture = std::move(p);
    return true;
}

bool ReadPicture(const std::string& path, Picture& picture, std::string& why) {
    Picture p;
    RowTarget keep = Keeper(p);
    if (!ReadRows(path, keep, false, why)) return false;
    picture = std::move(p);
    return true;
}

bool ReadSlide(const std::string& path, const SlideMaking& how, SlideBytes& slide,
               std::string& why) {
    const PictureFeed feed = [&](RowTarget& target, std::string& reason) {
        return ReadRows(path, target, true, reason);
    };
    return MakeSlideFrom(feed, how, slide, why);
}

// Writes a PNG. On failure a leading "path: " is cut from `why`, as in ReadPicture, leaving the
// bare reason.
bool WritePicture(const std::string& path, const Picture& picture, std::string& why) {
    if (platform::write_png(path, picture.pixels, picture.width, picture.height, why)) return true;
    if (why.starts_with(path + ": ")) why.erase(0, path.size() + 2);
    return false;
}

}  // namespace lanterna::tools
