// A folder that takes no new files while its files stay writable, as a
// test can make one even as root.
#pragma once

#include <fcntl.h>
#include <filesystem>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace test_support {

// A folder that takes no new files (its files stay writable): immutable for
// root, without write permission for anyone else. False where the host
// cannot make one.
inline bool ForbidNewFiles(const std::filesystem::path& folder, bool forbid) {
    if (geteuid() != 0) {
        std::filesystem::permissions(
            folder, std::filesystem::perms::owner_write,
            forbid ? std::filesystem::perm_options::remove : std::filesystem::perm_options::add);
        return true;
    }
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return false;
    int flags = 0;
    bool done = ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    flags = forbid ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
    done = done && ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    close(fd);
    return done;
}

}  // namespace test_support
