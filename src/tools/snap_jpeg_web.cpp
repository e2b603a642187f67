// JPEG pictures in the browser: the page decodes them itself and hands
// them over as PNG files, so no JPEG reaches the tool here.
#include "tools/snap_decode.h"

namespace lanterna::tools {

bool ReadJpegRows(std::FILE*, RowTarget&, std::string& why) {
    why = "JPEG pictures are decoded by the page";
    return false;
}

bool ReadJpegRows(std::span<const uint8_t>, RowTarget&, std::string& why) {
    why = "JPEG pictures are decoded by the page";
    return false;
}

}  // namespace lanterna::tools
