// Reading a console font file in the browser: the page ships its fonts
// unpacked, so the file is read as it is.
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/video/psf.h"

namespace platform {

bool read_psf(const std::string& path, PsfFont& font, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": cannot open";
        return false;
    }
    std::vector<uint8_t> data((std::istreambuf_iterator<char>(in)),
                              std::istreambuf_iterator<char>());
    if (!parse_psf(data, font, error)) {
        error = path + ": " + error;
        return false;
    }
    return true;
}

}  // namespace platform
