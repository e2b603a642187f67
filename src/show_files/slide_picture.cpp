/*
 * Opens the slide's file and hands video memory itself to BLOCKIO as the target, so the picture
 * needs no buffer in between and no separate drawing step.
 */
#include "show_files/slide_picture.h"

#include "components/disk.h"

namespace lanterna {

namespace {

constexpr uint16_t kGraphicsSegment = 0xB800;

}  // namespace

int LoadSlidePicture(const std::string& fileName) {
    int handle = 0, result = 0;
    components::FILEOPEN(0, fileName + '\0', 0, 0, handle, result);
    if (result != 0) return result;
    int count = kSlideBytes;
    int readResult = 0;
    components::BLOCKIO(handle, 0, 0, kGraphicsSegment, 0, count, readResult);
    components::FILEOPEN(0, "", 0, 0, handle, result);
    return 0;
}

}  // namespace lanterna
