// Reading a console font file, gzip-compressed or plain.
#include <cstdint>
#include <string>
#include <vector>
#include <zlib.h>

#include "platform/video/psf.h"

namespace platform {

bool read_psf(const std::string& path, PsfFont& font, std::string& error) {
    // gzopen reads plain files as they are and undoes gzip compression.
    gzFile in = gzopen(path.c_str(), "rb");
    if (!in) {
        error = path + ": cannot open";
        return false;
    }
    std::vector<uint8_t> data;
    uint8_t buf[8192];
    int n = 0;
    while ((n = gzread(in, buf, sizeof buf)) > 0) {
        data.insert(data.end(), buf, buf + n);
        if (data.size() > (8u << 20)) break;  // no console font is this large
    }
    bool failed = n < 0;
    gzclose(in);
    if (failed) {
        error = path + ": read error";
        return false;
    }
    if (!parse_psf(data, font, error)) {
        error = path + ": " + error;
        return false;
    }
    return true;
}

}  // namespace platform
