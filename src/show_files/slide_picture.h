// A slide's picture: the first 16384 bytes of its file, read straight into
// the video memory of the 640 x 200 mode.
#pragma once

#include <string>

namespace lanterna {

constexpr int kSlideBytes = 16384;

// Reads the picture of fileName into video memory at B800h:0000 in one
// block; a short file replaces only the bytes it holds. Gives the
// DiskResult of opening the file: when it cannot be opened nothing is read
// and the screen stays as it was.
int LoadSlidePicture(const std::string& fileName);

}  // namespace lanterna
