// Host files written whole, and the checks that keep file work safe: a
// file is replaced only by a complete new one, a file size limit fails a
// write instead of ending the process, and a reader can tell whether a
// name stands for a regular file.
#pragma once

#include <string>

namespace platform {

// The new contents of a file, written to a hidden temporary file beside
// it (".NAME.PID-XXXXXXXX" in the same folder, see leftovers.h) and renamed
// over it only by commit(); abandon(), or destruction without commit,
// removes the temporary file and leaves the old file as it was. The new
// file gets the old one's permissions, or 0666 less the umask.
class WholeFile {
public:
    WholeFile() = default;
    ~WholeFile() { abandon(); }
    WholeFile(WholeFile&& other) noexcept;
    WholeFile& operator=(WholeFile&& other) noexcept;
    WholeFile(const WholeFile&) = delete;
    WholeFile& operator=(const WholeFile&) = delete;

    // Starts the replacement of `target`; errno, or 0 (EACCES for a
    // read-only target, which is not replaced).
    int begin(const std::string& target);
    bool active() const { return fd_ >= 0; }
    int fd() const { return fd_; }
    const std::string& temp_path() const { return temp_; }
    const std::string& target() const { return target_; }
    // The file that commit() replaces becomes `target`.
    void retarget(const std::string& target) { target_ = target; }
    // Flushes and closes the temporary file and renames it over the
    // target; errno, or 0. On failure the temporary file is removed.
    int commit();
    void abandon();

private:
    int fd_ = -1;
    int scratch_ = -1;  // its slot among the files removed on a signal
    std::string temp_, target_;
};

// Why the whole-file write of `target` failed with errno `err`, in words
// for a message: a folder of its name in the way, a folder that takes no
// new files (named), a full disk, or the system's text.
std::string write_failure(int err, const std::string& target);

// True for the errno of a write that found no room (a full disk, a quota,
// a file size limit).
bool no_room(int err);

// A file size limit (RLIMIT_FSIZE) then fails the write that passes it
// with EFBIG instead of ending the process with SIGXFSZ.
void ignore_file_size_signal();

// False when what a reader of `path` would open is not a regular file (a
// FIFO, a device, a socket, a directory): `path` itself after links, or,
// when nothing has exactly that name, an entry of its folder whose name
// differs from it only in the case of its letters.
bool regular_or_missing(const std::string& path);

}  // namespace platform
