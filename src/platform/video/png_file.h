// Writing and reading RGB pictures as PNG files.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace platform {

// Writes `pixels` (width x height, row by row, 0xRRGGBB) as an 8-bit RGB PNG.
bool write_png(const std::string& path, std::span<const uint32_t> pixels, int width, int height,
               std::string& error);
// Reads a PNG into 0xRRGGBB pixels (alpha dropped).
bool read_png(const std::string& path, std::vector<uint32_t>& pixels, int& width, int& height,
              std::string& error);

}  // namespace platform
