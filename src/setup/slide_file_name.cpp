/*
 * Builds slide file names, the file number being one below the slide number: slide 12 of TRAY is
 * TRAY.011.
 */
#include <string>

#include "setup/show_files.h"
#include "state/state.h"

namespace lanterna {

std::string NumberedFileName(const std::string& base, int fileNumber) {
    std::string digits = std::to_string(fileNumber);
    while (digits.size() < 3) digits.insert(digits.begin(), '0');
    return base + "." + digits;
}

std::string SlideFileName(int slide) { return NumberedFileName(state().ShowName, slide - 1); }

}  // namespace lanterna
