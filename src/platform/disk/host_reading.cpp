/*
 * Opens a path without blocking, checks type and size on the open descriptor, so that the file
 * checked is the file read, and hands it over as a stream that closes itself.
 */
#include "platform/disk/host_reading.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

FileStream open_regular_file(const std::string& path, uint64_t limit, const std::string& too_large,
                             std::string& why) {
    // Without O_NONBLOCK, opening a FIFO waits for a writer.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        why = "cannot be opened";
        return nullptr;
    }
    struct stat st {};
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        why = "is not a regular file";
        return nullptr;
    }
    if (uint64_t(st.st_size) > limit) {
        ::close(fd);
        why = too_large;
        return nullptr;
    }
    // O_NONBLOCK was wanted only for the open; the reader gets an ordinary blocking descriptor.
    const int flags = fcntl(fd, F_GETFL);
    if (flags >= 0) fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    // fdopen() takes over the descriptor only when it succeeds, so a failure still has to close
    // it.
    std::FILE* f = fdopen(fd, "rb");
    if (!f) {
        ::close(fd);
        why = "cannot be opened";
        return nullptr;
    }
    return FileStream(f);
}

}  // namespace platform
