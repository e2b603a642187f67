// SaveObject: finds the picture on the graphics screen, captures it as an
// image block and writes the screen object file (.DRA) with the drawing
// text.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "drawing/object_file.h"
#include "platform/graphics/graphics.h"

namespace platform {
class Dos;
}

namespace lanterna::drawing {

// Pixel rows above this one hold the editor's menu line, not the picture.
inline constexpr int kFirstPictureRow = 17;

// The picture's rectangle, corners included.
struct PictureRect {
    int left = 0, top = 0, right = 0, bottom = 0;
    int width() const { return right - left + 1; }
    int height() const { return bottom - top + 1; }
    bool operator==(const PictureRect&) const = default;
};

// Words of the scan buffer (one row or column of the screen) by screen
// mode: 94 for modes 1 and 2, 368 for 7 and 8, 668 for 9, 335 for 10, 234
// for 11, 928 for 12, 162 for 13; 0 for any other mode.
size_t ScanBufferWords(int mode);

// Words of the image block of a w x h picture, at least 4: in the
// four-colour mode max(4, ceil((4 + h * ceil(w / 4)) / 2)).
size_t ObjectWords(int w, int h, int bits_per_pixel = 2);

// The two scans, rows 17 to largest_y and then columns 0 to largest_x
// between the rows found: passes with steps of 32, 16, ... 1, each pass
// looking only at rows (columns) outside the extent found so far and near
// it. Each row or column looked at is copied, covered by a line in colour
// 3 and put back, so the screen ends as it was. Nothing when the rows hold
// no picture; also nothing when the screen is not in the given mode (1:
// 320 x 200, 2: 640 x 200) or the largest x and y do not fit it.
std::optional<PictureRect> FindPicture(platform::Graphics& g, int mode, int largest_x,
                                       int largest_y);

enum class SaveStatus : uint8_t {
    saved,
    saved_blank,  // the rows held no picture: saved with one blank pixel as the image
    bad_screen,   // not in the given mode, or largest x and y do not fit it
    disk_error,   // the file could not be written (see `dos`)
};

struct SaveResult {
    SaveStatus status = SaveStatus::saved;
    PictureRect rect;       // the picture captured
    ObjectHeader header;    // the numbers written after the "'" line
    std::string file_name;  // the name written: cut at its first "." + ".DRA"
    int dos = 0;            // the disk's error number with disk_error
};

// `SaveObject`: finds the picture, outlines it in colour 3 one pixel
// outside, captures it, writes the file (replacing any old one) and erases
// the outline. A picture that cannot be found is saved as the one blank
// pixel at (0, 17), without an outline, so the text is not lost.
SaveResult SaveObject(platform::Graphics& g, platform::Dos& dos, int mode, int largest_x,
                      int largest_y, std::string_view file_name, std::string_view text);

}  // namespace lanterna::drawing
