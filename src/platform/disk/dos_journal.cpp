// The journal of file work in progress: a hidden host file of the current
// directory, made whole and flushed before the work starts, locked while
// its program runs, removed when the work is done.
#include <cerrno>
#include <fcntl.h>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/disk/dos.h"
#include "platform/disk/host_files.h"
#include "platform/disk/leftovers.h"

namespace platform {

namespace {

// A journal holds a few dozen bytes a slide; anything larger is no journal.
constexpr off_t kLargestJournal = 1 << 20;

int write_all(int fd, std::string_view text) {
    size_t done = 0;
    while (done < text.size()) {
        ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return errno;
        if (n == 0) return ENOSPC;
        done += size_t(n);
    }
    return 0;
}

bool same_file(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

}  // namespace

int Dos::flush_directory() {
    int fd = ::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return host_error(errno, false);
    int err = fsync(fd) == 0 ? 0 : errno;
    ::close(fd);
    // Some file systems cannot flush a directory; their entries go as they go.
    if (err == EINVAL || err == ENOTSUP) err = 0;
    return err ? host_error(err, false) : doserr::ok;
}

// The journal is written whole in a file without a name (or, where the
// file system cannot make one, under a hidden temporary name), locked, and
// only then linked under its own name, which never replaces one that is
// there: no one ever sees a journal half written or not yet locked, and a
// kill before the link leaves nothing behind.
int Dos::begin_journal(std::string_view text) {
    if (journal_fd_ >= 0) return doserr::access_denied;
    std::string temp;
    int fd = ::open(".", O_TMPFILE | O_RDWR | O_CLOEXEC, 0666);
    if (fd < 0) {
        // A hidden temporary name, which the next start clears should a
        // kill leave it.
        temp = temporary_leaf(std::string(kJournalName).substr(1), random_ending());
        fd = ::open(temp.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0666);
    }
    if (fd < 0) return host_error(errno, false);
    int err = flock(fd, LOCK_EX | LOCK_NB) == 0 ? 0 : errno;
    if (!err) err = write_all(fd, text);
    if (!err && fsync(fd) != 0) err = errno;
    if (!err) {
        const std::string self = "/proc/self/fd/" + std::to_string(fd);
        const int linked =
            temp.empty() ? linkat(AT_FDCWD, self.c_str(), AT_FDCWD, kJournalName, AT_SYMLINK_FOLLOW)
                         : ::link(temp.c_str(), kJournalName);
        if (linked != 0) err = errno;
    }
    if (!temp.empty()) ::unlink(temp.c_str());
    if (err) {
        ::close(fd);
        if (err == EEXIST) return doserr::access_denied;
        return no_room(err) ? doserr::disk_full : host_error(err, false);
    }
    journal_fd_ = fd;
    return flush_directory();
}

int Dos::add_to_journal(std::string_view text, bool flush) {
    if (journal_fd_ < 0) return doserr::invalid_handle;
    int err = lseek(journal_fd_, 0, SEEK_END) < 0 ? errno : 0;
    if (!err) err = write_all(journal_fd_, text);
    if (!err && flush && fsync(journal_fd_) != 0) err = errno;
    if (!err) return doserr::ok;
    return no_room(err) ? doserr::disk_full : host_error(err, false);
}

int Dos::end_journal() {
    if (journal_fd_ < 0) return doserr::invalid_handle;
    int result = flush_directory();
    struct stat held {
    }, named{};
    // Only the journal this program holds is removed.
    if (fstat(journal_fd_, &held) == 0 && lstat(kJournalName, &named) == 0 &&
        same_file(held, named) && ::unlink(kJournalName) != 0 && result == doserr::ok)
        result = host_error(errno, false);
    ::close(journal_fd_);
    journal_fd_ = -1;
    return result;
}

void Dos::leave_journal() {
    if (journal_fd_ >= 0) ::close(journal_fd_);
    journal_fd_ = -1;
}

bool Dos::journal_exists() const {
    struct stat st {};
    return lstat(kJournalName, &st) == 0;
}

int Dos::take_journal(std::string& text) {
    text.clear();
    if (journal_fd_ >= 0) return doserr::file_not_found;
    int fd = ::open(kJournalName, O_RDWR | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) return errno == ENOENT ? doserr::file_not_found : host_error(errno, false);
    struct stat held {
    }, named{};
    // A journal another program holds, or one removed (or replaced) while
    // it was being opened, is not this program's to take.
    const bool free = flock(fd, LOCK_EX | LOCK_NB) == 0 && fstat(fd, &held) == 0 &&
                      held.st_nlink > 0 && lstat(kJournalName, &named) == 0 &&
                      same_file(held, named);
    if (!free || !S_ISREG(held.st_mode) || held.st_size > kLargestJournal) {
        ::close(fd);
        return free ? doserr::access_denied : doserr::file_not_found;
    }
    text.resize(size_t(held.st_size));
    size_t done = 0;
    while (done < text.size()) {
        ssize_t n = ::pread(fd, text.data() + done, text.size() - done, off_t(done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += size_t(n);
    }
    text.resize(done);
    journal_fd_ = fd;
    return doserr::ok;
}

}  // namespace platform
