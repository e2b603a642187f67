// The browser version takes no PNG files: its pictures come in through
// the page, which decodes them itself.
#include "platform/video/png_file.h"

namespace platform {

bool write_png(const std::string& path, std::span<const uint32_t>, int, int, std::string& error) {
    error = path + ": PNG files are not written in the browser";
    return false;
}

bool read_png(const std::string& path, std::vector<uint32_t>&, int&, int&, std::string& error) {
    error = path + ": PNG files are not read in the browser";
    return false;
}

}  // namespace platform
