/*
 * Replaces host files by way of a temporary file in the target's own folder, and tells callers
 * what stands in the way of a write or a read. A WholeFile goes from begin(), which creates the
 * temporary file and registers it for removal on a signal, through the caller's writes to fd(), to
 * either commit() or abandon(). A non-negative fd_ marks a replacement in progress, and temp_ and
 * scratch_ belong to it. The free functions put a failed write into words and check what kind of
 * file a name stands for.
 */
#include "platform/disk/host_files.h"

#include <cctype>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/disk/leftovers.h"

namespace platform {

namespace {

// The slash stays on, so folder and leaf joined give the path again: "a/b.txt" splits into "a/"
// and "b.txt", a bare "b.txt" into "" and "b.txt".
std::string folder_of(const std::string& path) {
    size_t slash = path.rfind('/');
    if (slash == std::string::npos) return "";
    return path.substr(0, slash + 1);
}

std::string leaf_of(const std::string& path) {
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The casts to uint8_t matter: tolower() is undefined for the negative values a plain char can
// hold.
bool same_ignoring_case(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(uint8_t(a[i])) != std::tolower(uint8_t(b[i]))) return false;
    return true;
}

}  // namespace

WholeFile::WholeFile(WholeFile&& other) noexcept
    : fd_(other.fd_),
      scratch_(other.scratch_),
      temp_(std::move(other.temp_)),
      target_(std::move(other.target_)) {
    // With fd_ at -1 the source's destructor does nothing; otherwise it would unlink the temporary
    // file that now belongs here.
    other.fd_ = -1;
    other.scratch_ = -1;
}

WholeFile& WholeFile::operator=(WholeFile&& other) noexcept {
    if (this != &other) {
        // A replacement still pending here is dropped first, or its descriptor and slot would be
        // lost.
        abandon();
        fd_ = other.fd_;
        scratch_ = other.scratch_;
        temp_ = std::move(other.temp_);
        target_ = std::move(other.target_);
        other.fd_ = -1;
        other.scratch_ = -1;
    }
    return *this;
}

// A file whose mode lets no one write it, or this process may not.
bool read_only_file(const std::string& path) {
    // A missing target does not count as read-only. The mode bits are tested apart from access(),
    // which lets root write even a 0444 file.
    struct stat st {};
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
           ((st.st_mode & 0222) == 0 || access(path.c_str(), W_OK) != 0);
}

int WholeFile::begin(const std::string& target) {
    abandon();
    // A read-only file is not replaced.
    if (read_only_file(target)) return EACCES;
    // Names of at most 32 bytes keep the temporary name within limits.
    const std::string folder = folder_of(target), leaf = leaf_of(target).substr(0, 32);
    // O_EXCL turns a name already taken into EEXIST, and another ending is tried; other errors end
    // the attempts at once.
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string temp = folder + temporary_leaf(leaf, random_ending());
        int fd = ::open(temp.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd < 0 && errno == EEXIST) continue;
        if (fd < 0) return errno;
        disk_step();
        // Held while it is written, so that no start-up takes it for a
        // leftover; removed should the program end on a signal.
        hold_file(fd, true);
        scratch_ = register_scratch(temp);
        struct stat st {};
        if (stat(target.c_str(), &st) == 0 && S_ISREG(st.st_mode)) {
            // The umask has already cut the 0666 given to open(), so the old permissions are set
            // explicitly.
            fchmod(fd, st.st_mode & 07777);
            if (geteuid() == 0) (void)!fchown(fd, st.st_uid, st.st_gid);  // best effort
        }
        fd_ = fd;
        temp_ = std::move(temp);
        target_ = target;
        return 0;
    }
    return EEXIST;
}

int WholeFile::commit() {
    if (fd_ < 0) return EBADF;
    int err = 0;
    disk_step();
    // The data is flushed before the name changes, so a crash after the rename does not leave the
    // target with unwritten contents. If the flush fails, the rename is skipped.
    if (fsync(fd_) != 0) err = errno;
    disk_step();
    if (!err && ::rename(temp_.c_str(), target_.c_str()) != 0) err = errno;
    disk_step();
    if (::close(fd_) != 0 && !err) err = errno;
    fd_ = -1;
    if (err) ::unlink(temp_.c_str());
    // The slot is kept until the rename or unlink is done, so a signal before that still removes
    // the temporary file.
    release_scratch(scratch_);
    scratch_ = -1;
    temp_.clear();
    return err;
}

void WholeFile::abandon() {
    if (fd_ < 0) return;
    ::unlink(temp_.c_str());
    ::close(fd_);
    release_scratch(scratch_);
    scratch_ = -1;
    fd_ = -1;
    temp_.clear();
}

std::string write_failure(int err, const std::string& target) {
    struct stat st {};
    if (stat(target.c_str(), &st) == 0 && S_ISDIR(st.st_mode))
        return "a folder of that name is in the way";
    if (no_room(err)) return "the disk is full";
    // EACCES alone is ambiguous: begin() returns it for a read-only target, and open() for a
    // folder that refuses new entries. Looking at the target first tells them apart.
    if (read_only_file(target)) return "the file is read-only";
    if (err == EACCES || err == EPERM) {
        std::string folder = folder_of(target);
        char here[4096];
        if (folder.empty()) folder = getcwd(here, sizeof here) ? here : ".";
        return "no new files may be made in the folder " + folder;
    }
    return std::strerror(err);
}

bool no_room(int err) { return err == ENOSPC || err == EDQUOT || err == EFBIG; }

void ignore_file_size_signal() {
    struct sigaction sa {};
    sa.sa_handler = SIG_IGN;
    sigemptyset(&sa.sa_mask);
    sigaction(SIGXFSZ, &sa, nullptr);
}

bool regular_or_missing(const std::string& path) {
    struct stat st {};
    if (stat(path.c_str(), &st) == 0) return S_ISREG(st.st_mode);
    const std::string folder = folder_of(path), leaf = leaf_of(path);
    DIR* d = opendir(folder.empty() ? "." : folder.c_str());
    // A folder that cannot be listed shows nothing irregular, so the answer is true.
    if (!d) return true;
    bool regular = true;
    // The scan goes on past a match, because several spellings may exist and one that is not
    // regular decides the answer.
    while (dirent* e = readdir(d)) {
        if (!same_ignoring_case(e->d_name, leaf)) continue;
        std::string other = folder + e->d_name;
        if (stat(other.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) regular = false;
    }
    closedir(d);
    return regular;
}

}  // namespace platform
