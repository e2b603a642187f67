// The handle table: open, create, close, read, write, seek; and deleting
// and renaming files.
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/disk/dos.h"
#include "platform/disk/dos_detail.h"
#include "platform/disk/leftovers.h"

namespace platform {

// Keeps the table of open files, handles_, and carries out the file calls on it. A name is first
// resolved to its host spelling, then target_of decides whether the file behind it may be used,
// and only then is a descriptor opened and put in a free slot. Handles come in two kinds: those
// with an active WholeFile gather new contents that replace the file at close, the others work on
// the file directly. Writes that fail or fall short set failed, which close reads to choose
// between keeping and undoing, so errors may surface only there. handle_at gives null for a slot
// that is out of range, empty or without a descriptor.
Dos::Handle* Dos::handle_at(int handle) {
    if (handle < kFirstHandle || handle >= kHandles) return nullptr;
    Handle* h = handles_[size_t(handle)].get();
    return h && h->fd >= 0 ? h : nullptr;
}

int Dos::free_slot() const {
    for (int i = kFirstHandle; i < kHandles; ++i)
        if (!handles_[size_t(i)] || handles_[size_t(i)]->fd < 0) return i;
    return -1;
}

int Dos::open_host(const std::string& host, int flags, int access, int& handle) {
    // The slot is looked for before opening, so a full table leaves no descriptor behind to be
    // closed.
    const int slot = free_slot();
    if (slot < 0) return doserr::too_many_open_files;
    // The links were already followed by target_of; O_NOFOLLOW makes the open fail should the last
    // part of the path be a link after all.
    int fd = ::open(host.c_str(), flags | O_CLOEXEC | O_NOFOLLOW, 0666);
    if (fd < 0) return host_error(errno, false);
    auto h = std::make_unique<Handle>();
    h->fd = fd;
    h->access = access;
    handles_[size_t(slot)] = std::move(h);
    handle = slot;
    return doserr::ok;
}

// The file a resolved name stands for: its entry once links inside the
// current directory are followed. access_denied for a link that leads out
// of it, a directory, anything but a regular file, or, when writing, a
// read-only file.
int Dos::target_of(const std::string& host, bool writing, std::string& target) {
    if (!dosname::inside(host, target)) return doserr::access_denied;
    struct stat st {};
    // A missing file is ok at this point, because create passes through here for names that do not
    // exist yet. lstat looks at the entry itself, so a link still standing here fails the regular
    // file test below.
    if (lstat(target.c_str(), &st) != 0)
        return errno == ENOENT ? doserr::ok : host_error(errno, false);
    if (S_ISDIR(st.st_mode))
        return refuse(doserr::access_denied,
                      "A folder named " + dosname::host_to_cp437(target) + "\nis in the way.");
    if (!S_ISREG(st.st_mode)) return doserr::access_denied;
    if (writing && dosname::read_only(target, st.st_mode))
        return refuse(doserr::access_denied, "The file is read-only.");
    return doserr::ok;
}

int Dos::open(const std::string& name, int access, int& handle) {
    if (take_injected()) return doserr::device;
    // Only the low three bits select the access, so 0x42 counts as 2, read and write. The values 3
    // to 7 are rejected, which also keeps the index into flags in range.
    int a = access & 7;
    if (a > 2) return doserr::invalid_access;
    DosResolved r = dos_resolve(name);
    if (r.err) return host_error(r.err, false);
    if (r.status == DosResolved::refused) return doserr::access_denied;
    if (r.status == DosResolved::other_drive) return doserr::path_not_found;
    // The test of r.host must come before it is dereferenced below: a valid name without a file
    // has status ok but no host spelling.
    if (r.status != DosResolved::ok || !r.host) return doserr::file_not_found;
    std::string target;
    if (int e = target_of(*r.host, a != 0, target)) return e;
    const int flags[3] = {O_RDONLY, O_WRONLY, O_RDWR};
    return open_host(target, flags[a], a, handle);
}

int Dos::create(const std::string& name, int attributes, int& handle) {
    return create_file(name, attributes, true, handle);
}

// The file a write to `name` would replace (or make), as create finds it.
int Dos::writable_target(const std::string& name, std::string& target) {
    DosResolved r = dos_resolve(name);
    if (r.err) return host_error(r.err, false);
    if (r.status == DosResolved::other_drive) return doserr::path_not_found;
    if (r.status != DosResolved::ok) return doserr::access_denied;  // a name the disk cannot hold
    // An existing file keeps its host spelling: writing DATA.TXT where Data.txt exists replaces
    // Data.txt. A new file gets the name in the case the program wrote.
    return target_of(r.host ? *r.host : dosname::to_host(r.name), true, target);
}

// With whole set, the contents go to a WholeFile and the old file stands until close; otherwise
// the file is made, or emptied, at once. The handle enters the table only after every step that
// can return an error, so a failure uses up no slot.
int Dos::create_file(const std::string& name, int attributes, bool whole, int& handle) {
    if (take_injected()) return doserr::device;
    if (attributes & (dosattr::volume | dosattr::directory)) return doserr::access_denied;
    std::string target;
    if (int e = writable_target(name, target)) return e;
    const int slot = free_slot();
    if (slot < 0) return doserr::too_many_open_files;
    auto h = std::make_unique<Handle>();
    if (whole) {
        // A file is never rewritten in place: where the folder takes no
        // hidden file, it takes no replacement either.
        const int err = h->whole.begin(target);
        if (err == EACCES || err == EPERM)
            return refuse(doserr::access_denied, "No new files may be made in\n" + where());
        if (err) return host_error(err, false);
        h->fd = h->whole.fd();
    } else {
        // A new record file, made in place.
        h->fd = ::open(target.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0666);
        if (h->fd < 0) return host_error(errno, false);
    }
    h->access = 2;
    struct stat st {};
    if ((attributes & dosattr::read_only) && fstat(h->fd, &st) == 0)
        fchmod(h->fd, st.st_mode & ~mode_t(0222));  // the handle still writes
    handles_[size_t(slot)] = std::move(h);
    handle = slot;
    return doserr::ok;
}

int Dos::close(int handle) {
    reason_error_ = 0;
    if (!handle_at(handle)) return doserr::invalid_handle;
    // Taking the handle out of the table first frees the slot on every path below, so a handle is
    // gone after close even when an error is returned.
    std::unique_ptr<Handle> h = std::move(handles_[size_t(handle)]);
    // This branch returns without reaching ::close, since the descriptor came from the WholeFile.
    // It also comes before the undo of an append, because an append that had to create its file
    // has both an active WholeFile and an undo_size of 0.
    if (h->whole.active()) {
        // The new contents replace the file only when every write went in.
        if (h->failed) {
            h->whole.abandon();
            return doserr::disk_full;
        }
        const int err = h->whole.commit();
        if (no_room(err)) return doserr::disk_full;
        if (err == EACCES || err == EPERM)
            return refuse(doserr::access_denied, "No file may be replaced in\n" + where());
        return err ? host_error(err, false) : doserr::ok;
    }
    // An append that failed goes back to where it started.
    if (h->failed && h->undo_size >= 0) (void)!ftruncate(h->fd, off_t(h->undo_size));
    int rc = ::close(h->fd);
    int err = rc != 0 ? errno : 0;
    if (h->failed && h->undo_size >= 0) return doserr::disk_full;
    if (no_room(err)) return doserr::disk_full;
    return err == EIO ? host_error(err, false) : doserr::ok;
}

// Gives new contents another name at the last moment, so it needs a handle from create. Once past
// the two checks the handle is used up whatever the outcome: on an error the contents are dropped
// and neither file is touched.
int Dos::close_as(int handle, const std::string& name) {
    Handle* h = handle_at(handle);
    if (!h) return doserr::invalid_handle;
    if (!h->whole.active()) return doserr::invalid_function;
    std::string target;
    if (take_injected()) {
        abandon(handle);
        return doserr::device;
    }
    if (int e = writable_target(name, target)) {
        const std::string why = reason(e);
        abandon(handle);
        return why.empty() ? e : refuse(e, why);
    }
    h->whole.retarget(target);
    return close(handle);
}

// Ends a handle without keeping its new contents. A WholeFile is dropped uncommitted; for other
// handles failed is set so that close takes its undo path, and the disk_full which that gives is
// ignored because the undo was asked for.
int Dos::abandon(int handle) {
    Handle* h = handle_at(handle);
    if (!h) return doserr::invalid_handle;
    if (h->whole.active()) {
        handles_[size_t(handle)].reset();
        return doserr::ok;
    }
    h->failed = true;  // an append goes back to where it started
    close(handle);
    return doserr::ok;
}

int Dos::read(int handle, std::span<uint8_t> buf, size_t& moved) {
    Handle* h = handle_at(handle);
    if (!h) return doserr::invalid_handle;
    if (h->access == 1) return doserr::access_denied;
    if (take_injected()) return doserr::device;
    size_t done = 0;
    // One read may deliver less than asked, so the loop runs until the buffer is full or the file
    // ends. A count below the buffer size therefore means the end of the file, which get_record
    // relies on. On an error moved is left as it was.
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
    // An empty write sets the file's length to the current position: at 500 in a file of 800 bytes
    // it drops the last 300, and beyond the end it extends the file with zeros.
    if (buf.empty()) {
        off_t here = lseek(h->fd, 0, SEEK_CUR);
        if (here < 0 || ftruncate(h->fd, here) != 0) {
            h->failed = true;
            return host_error(errno, false);
        }
        moved = 0;
        return doserr::ok;
    }
    size_t done = 0;
    disk_step();
    while (done < buf.size()) {
        ssize_t n = ::write(h->fd, buf.data() + done, buf.size() - done);
        if (n < 0 && errno == EINTR) continue;
        // A full disk writes what fits, as the system did, without an error.
        if (n < 0 && no_room(errno)) break;
        if (n < 0) {
            h->failed = true;
            return host_error(errno, false);
        }
        if (n == 0) break;
        done += size_t(n);
    }
    // The call still returns ok, so callers must compare moved with the size they asked for. The
    // flag makes close report disk_full for a whole file or an append even if they do not.
    if (done < buf.size()) h->failed = true;
    moved = done;
    return doserr::ok;
}

int Dos::seek(int handle, int64_t offset, Seek from, int64_t& position) {
    Handle* h = handle_at(handle);
    if (!h) return doserr::invalid_handle;
    if (take_injected()) return doserr::device;
    const int whence[3] = {SEEK_SET, SEEK_CUR, SEEK_END};
    // The enum value is the index, so Seek must keep the order start, current, end. Moving beyond
    // the end is allowed and leaves the length alone until something is written.
    off_t p = lseek(h->fd, off_t(offset), whence[int(from)]);
    if (p < 0) return host_error(errno, false);
    position = p;
    return doserr::ok;
}

int Dos::file_size(int handle, int64_t& size) {
    Handle* h = handle_at(handle);
    if (!h) return doserr::invalid_handle;
    struct stat st {};
    if (fstat(h->fd, &st) != 0) return host_error(errno, false);
    // The length comes from the open descriptor, so for a file being created it is that of the new
    // contents so far, not of the file to be replaced.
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
    // Names that differ only in case are one name: deleting one of them
    // would leave the name standing for another.
    if (r.shared) return doserr::access_denied;
    DosEntry e;
    if (!dosname::describe(".", *r.host, e)) return doserr::file_not_found;
    // Directories and read-only files cannot be deleted.
    if (e.attributes & (dosattr::directory | dosattr::read_only)) return doserr::access_denied;
    disk_step();
    // Removes the entry itself: if the name is a link, the link goes and the file it leads to
    // stays.
    if (::unlink(r.host->c_str()) != 0) return host_error(errno, false);
    disk_step();
    return doserr::ok;
}

int Dos::rename_file(const std::string& old_name, const std::string& new_name) {
    if (take_injected()) return doserr::device;
    DosResolved from = dos_resolve(old_name);
    if (from.err) return host_error(from.err, false);
    if (from.status == DosResolved::refused) return doserr::access_denied;
    if (from.status == DosResolved::other_drive) return doserr::path_not_found;
    if (from.status != DosResolved::ok || !from.host) return doserr::file_not_found;
    if (from.shared) return doserr::access_denied;  // see delete_file
    DosResolved to = dos_resolve(new_name);
    if (to.err) return host_error(to.err, false);
    if (to.status == DosResolved::other_drive) return doserr::path_not_found;
    if (to.status != DosResolved::ok) return doserr::access_denied;
    // The new name must be free; only the file itself may hold it (a
    // change of case).
    if (to.host && *to.host != *from.host) return doserr::access_denied;
    const std::string host = dosname::to_host(to.name);
    if (host == *from.host) return doserr::ok;
#ifdef RENAME_NOREPLACE  // not in the browser's C library
    // Nothing the programs cannot see (a link to nothing, a pipe) is
    // replaced either.
    disk_step();
    if (renameat2(AT_FDCWD, from.host->c_str(), AT_FDCWD, host.c_str(), RENAME_NOREPLACE) == 0) {
        disk_step();
        return doserr::ok;
    }
    // These two errors mean that the kernel or the file system does not know the flag, and the
    // plain rename below takes over. Others, such as EEXIST for a name already taken, are final.
    if (errno != EINVAL && errno != ENOSYS) return host_error(errno, false);
#endif
    struct stat st {};
    // lstat and not stat, so that a link to nothing also counts as holding the name.
    if (lstat(host.c_str(), &st) == 0) return doserr::access_denied;
    if (::rename(from.host->c_str(), host.c_str()) != 0) return host_error(errno, false);
    return doserr::ok;
}

// An existing file is replaced in full or left as it was: a write error abandons the new contents,
// and a short write is caught by close through the failed flag.
int Dos::write_file(const std::string& name, std::span<const uint8_t> bytes) {
    int handle = 0;
    if (int e = create(name, 0, handle)) return e;
    size_t moved = 0;
    const int written = write(handle, bytes, moved);
    if (written) {
        abandon(handle);
        return written;
    }
    return close(handle);  // disk_full for a write that came short
}

// The file must already exist, as only then is there a host spelling to register. An earlier entry
// for it is released first, so marking a file twice does not take two slots.
void Dos::mark_scratch(const std::string& name) {
    std::optional<std::string> host = host_name(name);
    if (!host) return;
    unmark_scratch(name);
    const int slot = register_scratch(*host);
    if (slot >= 0) scratch_.emplace_back(*host, slot);
}

void Dos::unmark_scratch(const std::string& name) {
    std::optional<std::string> host = host_name(name);
    for (auto it = scratch_.begin(); it != scratch_.end();) {
        // Entries are compared by host spelling, so the name may be given in any case that
        // resolves to the same file.
        if (host && it->first == *host) {
            release_scratch(it->second);
            it = scratch_.erase(it);
        } else {
            ++it;
        }
    }
}

// Gives nullopt both for a name that does not resolve and for a valid one that has no file.
std::optional<std::string> Dos::host_name(const std::string& name) const {
    DosResolved r = dos_resolve(name);
    if (r.status != DosResolved::ok) return std::nullopt;
    return r.host;
}

}  // namespace platform
