#include <cctype>

#include "shell/startup.h"

namespace lanterna {

// Host PATH entries carry no drive letters: a directory that begins with
// a letter is a relative folder, not a drive, unless a ":" follows it.
int DriveOfDirectory(const std::string& directory) {
    if (directory.size() < 2 || directory[1] != ':') return 0;
    unsigned char c =
        static_cast<unsigned char>(std::toupper(static_cast<unsigned char>(directory[0])));
    return c >= 'A' && c <= 'Z' ? c - 'A' + 1 : 0;
}

}  // namespace lanterna
