// The disk emulation's core: construction, device errors, host error
// numbers, and the resolution of names and directory paths.
#include "platform/disk/dos.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/disk/dos_detail.h"
#include "platform/disk/leftovers.h"

namespace platform {

// A file size limit must fail a write, not end the program, so the signal
// it raises is ignored for the whole process.
Dos::Dos(Machine& m) : machine_(m), handles_(kHandles), channels_(256) {
    (void)machine_;
    ignore_file_size_signal();
}

// A created file still open was never finished: its old contents stay.
Dos::~Dos() {
    for (auto& [path, slot] : scratch_) release_scratch(slot);
    for (auto& h : handles_) {
        if (!h || h->fd < 0) continue;
        if (h->whole.active())
            h->whole.abandon();
        else
            ::close(h->fd);
    }
    // A journal still held records unfinished work: it stays for the next start.
    if (journal_fd_ >= 0) ::close(journal_fd_);
}

uint32_t FindRecord::size() const {
    return uint32_t(bytes[kFileSize]) | uint32_t(bytes[kFileSize + 1]) << 8 |
           uint32_t(bytes[kFileSize + 2]) << 16 | uint32_t(bytes[kFileSize + 3]) << 24;
}

std::string FindRecord::name() const {
    std::string s;
    for (size_t i = kName; i < kName + kNameSize && bytes[i] != 0; ++i) s += char(bytes[i]);
    return s;
}

bool Dos::take_injected() {
    reason_error_ = 0;
    reason_.clear();
    if (!injected_) return false;
    device_error_ = *injected_;
    injected_.reset();
    return true;
}

int Dos::refuse(int error, std::string reason) {
    reason_error_ = error;
    reason_ = std::move(reason);
    return error;
}

std::string Dos::reason(int error) const {
    return error != 0 && error == reason_error_ ? reason_ : std::string();
}

std::string Dos::where() const { return "C:\\" + current_directory(); }

// Host errno to the system's error number; device trouble is recorded as
// a device error code and fails the request.
int Dos::host_error(int err, bool about_path) {
    if (no_room(err)) return refuse(doserr::access_denied, "The disk is full.");
    switch (err) {
    case 0: return doserr::ok;
    case ENOENT: return about_path ? doserr::path_not_found : doserr::file_not_found;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP: return doserr::path_not_found;
    case EMFILE:
    case ENFILE: return doserr::too_many_open_files;
    case EBADF: return doserr::invalid_handle;
    case EINVAL: return doserr::invalid_function;
    case EROFS:
        device_error_ = 0;  // write-protected
        return refuse(doserr::device, "The disk is write-protected.");
    case ENXIO:
    case ENODEV:
#ifdef ENOMEDIUM
    case ENOMEDIUM:
#endif
        device_error_ = 2;  // drive not ready
        return doserr::device;
    case EIO:
#ifdef EREMOTEIO
    case EREMOTEIO:
#endif
    case ESTALE:
        device_error_ = 12;  // general failure
        return doserr::device;
    default: return doserr::access_denied;  // EACCES, EPERM, EEXIST, EISDIR, ENOTEMPTY, EBUSY...
    }
}

DosResolved dos_resolve(std::string_view raw) {
    DosResolved r;
    std::string name = dosname::clean(raw);
    if (dosname::leaves_directory(name)) {
        r.status = DosResolved::refused;
        return r;
    }
    if (!dosname::strip_drive(name)) {
        r.status = DosResolved::other_drive;
        return r;
    }
    std::optional<std::string> n = dosname::normalize(name);
    if (!n) {
        r.status = DosResolved::invalid;
        return r;
    }
    r.name = *n;
    int count = 0;
    r.host = dosname::lookup(".", r.name, r.err, &count);
    r.shared = count > 1;
    return r;
}

int dos_resolve_directory(std::string_view raw, std::string& host_path, int& err) {
    err = 0;
    std::string path = dosname::clean(raw);
    if (!dosname::strip_drive(path)) return doserr::path_not_found;
    for (char& c : path)
        if (c == '\\') c = '/';
    std::string host = path.starts_with('/') ? "/" : ".";
    size_t i = 0;
    while (i <= path.size()) {
        size_t j = path.find('/', i);
        if (j == std::string::npos) j = path.size();
        std::string part = path.substr(i, j - i);
        i = j + 1;
        if (part.empty() || part == ".") continue;
        if (part == "..") {
            host = dosname::join(host, part);
            continue;
        }
        // The part as written; else the one directory whose name differs
        // only in the case of its letters.
        std::string exact = dosname::join(host, part);
        struct stat st {};
        if (stat(exact.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
            host = exact;
            continue;
        }
        std::vector<std::string> names;
        err = dosname::read_dir(host, names);
        if (err) return doserr::path_not_found;
        // Programs write code page 437; a PATH entry comes as UTF-8.
        std::string want = dosname::upper(part), want437 = dosname::upper(dosname::to_host(part));
        bool found = false;
        for (const std::string& n : names) {
            std::string cand = dosname::join(host, n);
            std::string un = dosname::upper(n);
            if ((un == want || un == want437) && stat(cand.c_str(), &st) == 0 &&
                S_ISDIR(st.st_mode)) {
                host = cand;
                found = true;
                break;
            }
        }
        if (!found) return doserr::path_not_found;
    }
    host_path = host;
    return doserr::ok;
}

}  // namespace platform
