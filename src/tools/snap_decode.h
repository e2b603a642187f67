// The picture readers of lanterna-snap, each handing its rows to a
// RowTarget (used by snap_picture.cpp only).
#pragma once

#include <cstdio>
#include <span>
#include <string>

#include "tools/slide_image.h"

namespace lanterna::tools {

// Whether a picture of width x height is larger than the tool reads; `why`
// then says so.
bool TooLarge(uint64_t width, uint64_t height, std::string& why);

// A JPEG from an open file or from memory, turned as its orientation tag
// says, at the scale the target asks for (a turned picture is held at that
// scale before its rows go on).
bool ReadJpegRows(std::FILE* file, RowTarget& target, std::string& why);
bool ReadJpegRows(std::span<const uint8_t> data, RowTarget& target, std::string& why);

// A PNG from an open file, row by row, when its pixels need no conversion
// on the way (8 bits or fewer a sample, no transparency, not interlaced,
// sRGB or no gamma stated). False with `plain` false for any other PNG.
bool ReadPlainPngRows(std::FILE* file, RowTarget& target, bool& plain, std::string& why);

}  // namespace lanterna::tools
