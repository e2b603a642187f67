/*
 * Builds slide file names from a base and a number padded to three digits: slide 1 of DEMO is file
 * DEMO.000.
 */
#include <string>

#include "show_files/current_show.h"
#include "show_files/show_files.h"

namespace lanterna {

std::string NumberedFileName(const std::string& base, int fileNumber) {
    std::string digits = std::to_string(fileNumber);
    while (digits.size() < 3) digits.insert(digits.begin(), '0');
    return base + "." + digits;
}

std::string SlideFileName(int slide) {
    return NumberedFileName(current_show().ShowName, slide - 1);
}

}  // namespace lanterna
