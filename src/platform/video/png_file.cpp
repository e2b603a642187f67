/*
 * Converts between 0xRRGGBB pixels and PNG files through libpng's simplified API. Writing packs
 * the pixels into RGB bytes, encodes them in memory and sends the result through a WholeFile that
 * is committed only when complete. Reading decodes to RGB bytes and unpacks them. Both return
 * false with the path and a reason in `error`.
 */
#include "platform/video/png_file.h"

#include <cerrno>
#include <cstring>
#include <png.h>
#include <unistd.h>

#include "platform/disk/host_files.h"

namespace platform {

bool write_png(const std::string& path, std::span<const uint32_t> pixels, int width, int height,
               std::string& error) {
    // Pixels beyond width x height are allowed and ignored; too few would make the loop below read
    // past the span.
    if (width <= 0 || height <= 0 || pixels.size() < size_t(width) * height) {
        error = path + ": no picture to write";
        return false;
    }
    std::vector<uint8_t> rgb(size_t(width) * height * 3);
    // The top byte is dropped: 0xFF112233 becomes the bytes 11, 22, 33 (hex).
    for (size_t i = 0; i < size_t(width) * height; ++i) {
        rgb[i * 3] = uint8_t(pixels[i] >> 16);
        rgb[i * 3 + 1] = uint8_t(pixels[i] >> 8);
        rgb[i * 3 + 2] = uint8_t(pixels[i]);
    }
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = png_uint_32(width);
    image.height = png_uint_32(height);
    image.format = PNG_FORMAT_RGB;
    // The picture is made in memory and written whole: an old file of
    // that name stays until the new one is complete.
    png_alloc_size_t size = 0;
    // A first pass only measures the encoded size, so the buffer can be allocated before the
    // second pass fills it.
    if (!png_image_write_get_memory_size(image, size, 0, rgb.data(), 0, nullptr)) {
        error = path + ": " + image.message;
        png_image_free(&image);
        return false;
    }
    std::vector<uint8_t> bytes(size);
    const bool made =
        png_image_write_to_memory(&image, bytes.data(), &size, 0, rgb.data(), 0, nullptr) != 0;
    if (!made) error = path + ": " + image.message;
    png_image_free(&image);
    if (!made) return false;
    if (!regular_or_missing(path)) {
        error = path + ": " + write_failure(EISDIR, path);
        return false;
    }
    WholeFile file;
    int err = file.begin(path);
    // A write may be short: of 5000 bytes it may take 4096, and the next round asks for 904. An
    // interrupted call is retried; one that takes nothing counts as a full disk, so the loop
    // cannot spin.
    for (size_t done = 0; err == 0 && done < size;) {
        const ssize_t n = ::write(file.fd(), bytes.data() + done, size - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) err = n < 0 ? errno : ENOSPC;
        if (n > 0) done += size_t(n);
    }
    if (err == 0) err = file.commit();
    // Covers a failed begin, write or commit alike.
    if (err != 0) {
        file.abandon();
        error = path + ": " + write_failure(err, path);
        return false;
    }
    return true;
}

bool read_png(const std::string& path, std::vector<uint32_t>& pixels, int& width, int& height,
              std::string& error) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) {
        error = path + ": " + image.message;
        return false;
    }
    // Set before PNG_IMAGE_SIZE, which works out the buffer from the format: three bytes a pixel
    // here.
    image.format = PNG_FORMAT_RGB;
    std::vector<uint8_t> rgb(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) {
        error = path + ": " + image.message;
        png_image_free(&image);
        return false;
    }
    // The caller's size and pixels are touched only from here on, so a failed read leaves them as
    // they were.
    width = int(image.width);
    height = int(image.height);
    pixels.resize(size_t(width) * height);
    for (size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = uint32_t(rgb[i * 3]) << 16 | uint32_t(rgb[i * 3 + 1]) << 8 | rgb[i * 3 + 2];
    png_image_free(&image);
    return true;
}

}  // namespace platform
