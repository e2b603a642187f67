#include <string>

#include "app/file_picker.h"
#include "components/toolkit.h"

namespace lanterna {

using components::DRAWBOX;
using components::PRINTAT;

void DrawPickerBackground() {
    DRAWBOX(18, 1, 13, 0, 1, 1, 25, 80);
    const std::string shade(78, '\xB2');
    for (int row = 2; row <= 24; ++row) PRINTAT(shade, 0, row, 2, 18);
    DRAWBOX(0, 2, 110, 0, 7, 5, 22, 75);
    // The panel's black shadow on the right and below, and its red band.
    for (int row = 8; row <= 22; ++row) PRINTAT("\xDB\xDB", 0, row, 76, 0);
    PRINTAT(std::string(71, '\xDB'), 0, 23, 7, 0);
    const std::string band(69, '\xDD');
    for (int row = 8; row <= 21; ++row) PRINTAT(band, 0, row, 6, 76);
    DRAWBOX(0, 2, 110, 0, 10, 13, 19, 67);
}

}  // namespace lanterna
