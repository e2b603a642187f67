// Opening a host file to read it as a stream, for the tools: only a regular
// file is opened (a FIFO or a device is refused at once, without waiting for
// a writer), and one larger than its reader could take is refused before a
// byte is read.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

namespace platform {

struct CloseFile {
    void operator()(std::FILE* f) const {
        if (f) std::fclose(f);
    }
};
using FileStream = std::unique_ptr<std::FILE, CloseFile>;

// The file at `path` open for reading, or null with the reason in `why`:
// "cannot be opened", "is not a regular file", or "is larger than N bytes,
// more than any picture ..." (the caller's `too_large` text).
FileStream open_regular_file(const std::string& path, uint64_t limit, const std::string& too_large,
                             std::string& why);

}  // namespace platform
