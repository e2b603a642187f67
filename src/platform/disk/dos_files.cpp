// The handle table: open, create, close, read, write, seek; and deleting
// and renaming files.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "platform/disk/dos.h"
#include "platform/disk/dos_detail.h"

namespace platform {

Dos::Handle* Dos::handle_at(int handle) {
    if (handle < kFirstHandle || handle >= kHandles) return nullptr;
    Handle* h = handles_[size_t(handle)].get();
    return h && h->fd >= 0 ? h : nullptr;
}

int Dos::open_host(const std::string& host, int flags, int access, int& handle) {
    int slot = -1;
    for (int i = kFirstHandle; i < kHandles && slot < 0; ++i)
        if (!handle_at(i)) slot = i;
    if (slot < 0) return doserr::too_many_open_files;
    int fd = ::open(host.c_str(), flags | O_CLOEXEC, 0666);
    if (fd < 0) return host_error(errno, false);
    auto h = std::make_unique<Handle>();
    h->fd = fd;
    h->access = access;
    handles_[size_t(slot)] = std::move(h);
    handle = slot;
    return doserr::ok;
}

int Dos::open(const std::string& name, int access, int& handle) {
    if (take_injected()) return doserr::device;
    int a = access & 7;
    if (a > 2) return doserr::invalid_access;
    DosResolved r = dos_resolve(name);
    if (r.err) return host_error(r.err, false);
    if (r.status == DosResolved::refused) return doserr::access_denied;
    if (r.status == DosResolved::other_drive) return doserr::path_not_found;
    if (r.status != DosResolved::ok || !r.host) return doserr::file_not_found;
    struct stat st{};
    if (stat(r.host->c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return doserr::access_denied;
    const int flags[3] = {O_RDONLY, O_WRONLY, O_RDWR};
    return open_host(*r.host, flags[a], a, handle);
}

int Dos::create(const std::string& name, int attributes, int& handle) {
    if (take_injected()) return doserr::device;
    if (attributes & (dosattr::volume | dosattr::directory)) return doserr::access_denied;
    DosResolved r = dos_resolve(name);
    if (r.err) return host_error(r.err, false);
    if (r.status == DosResolved::other_drive) return doserr::path_not_found;
    if (r.status != DosResolved::ok) return doserr::access_denied;  // a name the disk cannot hold
    std::string host = r.host ? *r.host : dosname::to_host(r.name);
    struct stat st{};
    if (r.host && stat(host.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return doserr::access_denied;
    int e = open_host(host, O_RDWR | O_CREAT | O_TRUNC, 2, handle);
    if (e) return e;
    if (attributes & dosattr::read_only) {
        Handle* h = handle_at(handle);
        if (fstat(h->fd, &st) == 0) fchmod(h->fd, st.st_mode & ~mode_t(0222));
    }
    return doserr::ok;
}

int Dos::close(int handle) {
    Handle* h = handle_at(handle);
    if (!h) return doserr::invalid_handle;
    int rc = ::close(h->fd);
    int err = rc != 0 ? errno : 0;
    handles_[size_t(handle)].reset();
    return err == EIO ? host_error(err, false) : doserr::ok;
}

int Dos::read(int handle, std::span<uint8_t> buf, size_t& moved) {
    Handle* h = handle_at(handle);
    if (!h) return doserr::invalid_handle;
    if (h->access == 1) return doserr::access_denied;
    if (take_injected()) return doserr::device;
    size_t done = 0;
    while (done < buf.size()) {
        ssize_t n = ::read(h->fd, buf.data() + done, buf.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return host_error(errno, false);
        if (n == 0) break;
        done += size_t(n);
    }
    moved = done;
    return doserr::ok;
}

int Dos::write(int handle, std::span<const uint8_t> buf, size_t& moved) {
    Handle* h = handle_at(handle);
    if (!h) return doserr::invalid_handle;
    if (h->access == 0) return doserr::access_denied;
    if (take_injected()) return doserr::device;
    if (buf.empty()) {
        off_t here = lseek(h->fd, 0, SEEK_CUR);
        if (here < 0 || ftruncate(h->fd, here) != 0) return host_error(errno, false);
        moved = 0;
        return doserr::ok;
    }
    size_t done = 0;
    while (done < buf.size()) {
        ssize_t n = ::write(h->fd, buf.data() + done, buf.size() - done);
        if (n < 0 && errno == EINTR) continue;
        // A full disk writes what fits, as the system did, without an error.
        if (n < 0 && (errno == ENOSPC || errno == EDQUOT || errno == EFBIG)) break;
        if (n < 0) return host_error(errno, false);
        if (n == 0) break;
        done += size_t(n);
    }
    moved = done;
    return doserr::ok;
}

int Dos::seek(int handle, int64_t offset, Seek from, int64_t& position) {
    Handle* h = handle_at(handle);
    if (!h) return doserr::invalid_handle;
    if (take_injected()) return doserr::device;
    const int whence[3] = {SEEK_SET, SEEK_CUR, SEEK_END};
    off_t p = lseek(h->fd, off_t(offset), whence[int(from)]);
    if (p < 0) return host_error(errno, false);
    position = p;
    return doserr::ok;
}

int Dos::file_size(int handle, int64_t& size) {
    Handle* h = handle_at(handle);
    if (!h) return doserr::invalid_handle;
    struct stat st{};
    if (fstat(h->fd, &st) != 0) return host_error(errno, false);
    size = st.st_size;
    return doserr::ok;
}

int Dos::delete_file(const std::string& name) {
    if (take_injected()) return doserr::device;
    DosResolved r = dos_resolve(name);
    if (r.err) return host_error(r.err, false);
    if (r.status == DosResolved::refused) return doserr::access_denied;
    if (r.status == DosResolved::other_drive) return doserr::path_not_found;
    if (r.status != DosResolved::ok || !r.host) return doserr::file_not_found;
    DosEntry e;
    if (!dosname::describe(".", *r.host, e)) return doserr::file_not_found;
    // Directories and read-only files cannot be deleted.
    if (e.attributes & (dosattr::directory | dosattr::read_only)) return doserr::access_denied;
    if (::unlink(r.host->c_str()) != 0) return host_error(errno, false);
    return doserr::ok;
}

int Dos::rename_file(const std::string& old_name, const std::string& new_name) {
    if (take_injected()) return doserr::device;
    DosResolved from = dos_resolve(old_name);
    if (from.err) return host_error(from.err, false);
    if (from.status == DosResolved::refused) return doserr::access_denied;
    if (from.status == DosResolved::other_drive) return doserr::path_not_found;
    if (from.status != DosResolved::ok || !from.host) return doserr::file_not_found;
    DosResolved to = dos_resolve(new_name);
    if (to.err) return host_error(to.err, false);
    if (to.status == DosResolved::other_drive) return doserr::path_not_found;
    if (to.status != DosResolved::ok) return doserr::access_denied;
    // The new name must be free; only the file itself may hold it (a
    // change of case).
    if (to.host && *to.host != *from.host) return doserr::access_denied;
    if (::rename(from.host->c_str(), dosname::to_host(to.name).c_str()) != 0)
        return host_error(errno, false);
    return doserr::ok;
}

std::optional<std::string> Dos::host_name(const std::string& name) const {
    DosResolved r = dos_resolve(name);
    if (r.status != DosResolved::ok) return std::nullopt;
    return r.host;
}

}  // namespace platform
