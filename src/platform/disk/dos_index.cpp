// The names of a directory kept between lookups, so that finding a name
// costs a stat of the directory instead of a scan of it.
//
// A directory's index holds its 8.3-valid host names by their upper-case
// 8.3 form. It is trusted only after a check: the directory is stat'ed and
// the change events inotify queued for it (by this process or any other,
// queued before the changing call returns) are applied. A directory whose
// modification time moved without any event (a network file system, where
// another machine's changes raise none) is listed again. Without inotify
// the time alone decides, and an index is trusted only when it was read
// well after the directory's last change, so that a change within the same
// timestamp tick as the listing cannot pass unseen.
#include <algorithm>
#include <cerrno>
#include <ctime>
#include <dirent.h>
#include <list>
#include <mutex>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>
#include <unordered_map>

#include "platform/disk/dos_detail.h"

namespace platform::dosname {

namespace {

// Entry types: what readdir said, or what a later lstat found.
enum class Kind : uint8_t { unknown, file, directory, link, other };

struct Name {
    std::string host;
    Kind kind = Kind::unknown;
};

struct Index {
    dev_t dev = 0;
    ino_t ino = 0;
    timespec mtime{};
    int wd = -1;           // inotify watch, or -1
    bool trusted = false;  // without a watch: read long enough after mtime
    bool stale = false;    // events were lost: list again
    bool events = false;   // events applied since mtime was taken
    std::unordered_map<std::string, std::vector<Name>> by_dos;
};

constexpr size_t kIndexes = 4;
constexpr uint32_t kEvents = IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_DELETE_SELF |
                             IN_MOVE_SELF | IN_ONLYDIR;

bool same_time(const timespec& a, const timespec& b) {
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

int64_t ns_of(const timespec& t) { return int64_t(t.tv_sec) * 1000000000 + t.tv_nsec; }

Kind kind_of_dirent(unsigned char t) {
    switch (t) {
    case DT_REG: return Kind::file;
    case DT_DIR: return Kind::directory;
    case DT_LNK: return Kind::link;
    case DT_UNKNOWN: return Kind::unknown;
    default: return Kind::other;
    }
}

Kind kind_of_mode(mode_t m) {
    return S_ISREG(m)   ? Kind::file
           : S_ISDIR(m) ? Kind::directory
           : S_ISLNK(m) ? Kind::link
                        : Kind::other;
}

// The change events. The browser's file system raises none (and has no
// inotify): there the folder's time alone decides.
#ifdef __EMSCRIPTEN__
int watch_open() { return -1; }
int watch_add(int, const char*, uint32_t) { return -1; }
void watch_remove(int, int) {}
#else
int watch_open() { return inotify_init1(IN_NONBLOCK | IN_CLOEXEC); }
int watch_add(int fd, const char* path, uint32_t events) {
    return inotify_add_watch(fd, path, events);
}
void watch_remove(int fd, int wd) { inotify_rm_watch(fd, wd); }
#endif

class Indexes {
public:
    // The watches go before the descriptor. (Closing an inotify descriptor
    // waits while the kernel retires watches, its own and other programs':
    // on a busy machine a program's exit can take some 15 ms longer.)
    ~Indexes() {
        leave_parents_events();
        for (Index& x : list_) forget(x);
        if (fd_ >= 0) ::close(fd_);
    }

    void use_events(bool on) {
        for (Index& x : list_) forget(x);
        list_.clear();
        events_off_ = !on;
    }

    // The index of host_dir, checked and brought up to date; nullptr with
    // err set when the directory cannot be read.
    Index* get(const std::string& host_dir, int& err) {
        err = 0;
        const char* path = host_dir.empty() ? "." : host_dir.c_str();
        struct stat st {};
        if (stat(path, &st) != 0) {
            err = errno;
            return nullptr;
        }
        leave_parents_events();
        drain();
        auto it = std::find_if(list_.begin(), list_.end(), [&](const Index& x) {
            return x.dev == st.st_dev && x.ino == st.st_ino;
        });
        if (it != list_.end()) {
            list_.splice(list_.begin(), list_, it);  // most recently used first
            Index& x = list_.front();
            if (!x.stale && same_time(x.mtime, st.st_mtim) && (x.wd >= 0 || x.trusted)) return &x;
            if (!x.stale && x.wd >= 0 && x.events) {
                // The time moved and the events say how.
                x.mtime = st.st_mtim;
                x.events = false;
                return &x;
            }
        } else {
            list_.emplace_front();
            list_.front().dev = st.st_dev;
            list_.front().ino = st.st_ino;
            while (list_.size() > kIndexes) forget(list_.back()), list_.pop_back();
        }
        Index& x = list_.front();
        err = read(path, x);
        if (err) {
            forget(x);
            list_.pop_front();
            return nullptr;
        }
        return &x;
    }

private:
    // Lists the directory again. The watch comes first, so that whatever
    // changes from here on is among its events.
    int read(const char* path, Index& x) {
        if (fd_ < 0 && !tried_) {
            tried_ = true;
            fd_ = watch_open();
            owner_ = getpid();
        }
        if (x.wd < 0 && fd_ >= 0 && !events_off_) x.wd = watch_add(fd_, path, kEvents);
        drain();
        struct stat st {};
        if (stat(path, &st) != 0) return errno;
        timespec start{};
        clock_gettime(CLOCK_REALTIME, &start);
        DIR* d = opendir(path);
        if (!d) return errno;
        x.by_dos.clear();
        errno = 0;
        while (dirent* e = readdir(d)) {
            std::string_view n = e->d_name;
            if (n != "." && n != "..") add(x, std::string(n), kind_of_dirent(e->d_type));
            errno = 0;
        }
        const int err = errno;
        closedir(d);
        if (err) return err;
        x.dev = st.st_dev;
        x.ino = st.st_ino;
        x.mtime = st.st_mtim;
        x.stale = x.events = false;
        // Timestamps come from a clock that ticks coarsely (whole seconds on
        // some file systems): a change just after the listing could carry
        // the same time as the one before it.
        const int64_t tick = st.st_mtim.tv_nsec == 0 ? 2000000000 : 20000000;
        x.trusted = ns_of(start) > ns_of(st.st_mtim) + tick;
        return 0;
    }

    static void add(Index& x, std::string host, Kind kind) {
        std::optional<std::string> dos = from_host(host);
        if (!dos) return;  // invisible for good
        std::vector<Name>& v = x.by_dos[*dos];
        for (Name& n : v)
            if (n.host == host) {
                n.kind = kind;
                return;
            }
        v.push_back({std::move(host), kind});
    }

    static void remove(Index& x, const std::string& host) {
        std::optional<std::string> dos = from_host(host);
        if (!dos) return;
        auto it = x.by_dos.find(*dos);
        if (it == x.by_dos.end()) return;
        std::erase_if(it->second, [&](const Name& n) { return n.host == host; });
        if (it->second.empty()) x.by_dos.erase(it);
    }

    // A forked child shares its parent's inotify queue and watches: reading
    // it would take events the parent needs, removing a watch would remove
    // the parent's. The child lets go of both and starts afresh.
    void leave_parents_events() {
        if (fd_ < 0 || owner_ == getpid()) return;
        ::close(fd_);
        fd_ = -1;
        tried_ = false;
        list_.clear();
    }

    void forget(Index& x) {
        if (x.wd >= 0 && fd_ >= 0) watch_remove(fd_, x.wd);
        x.wd = -1;
    }

    // Applies every queued event to its index.
    void drain() {
        if (fd_ < 0) return;
        alignas(inotify_event) char buf[16384];
        while (true) {
            const ssize_t got = ::read(fd_, buf, sizeof buf);
            if (got <= 0) return;
            for (ssize_t at = 0; at < got;) {
                const auto* e = reinterpret_cast<const inotify_event*>(buf + at);
                at += ssize_t(sizeof(inotify_event) + e->len);
                apply(*e);
            }
        }
    }

    void apply(const inotify_event& e) {
        if (e.mask & IN_Q_OVERFLOW) {
            for (Index& x : list_) x.stale = true;
            return;
        }
        auto it =
            std::find_if(list_.begin(), list_.end(), [&](const Index& x) { return x.wd == e.wd; });
        if (it == list_.end()) return;
        Index& x = *it;
        if (e.mask & (IN_DELETE_SELF | IN_MOVE_SELF | IN_IGNORED)) {
            x.stale = true;
            if (e.mask & IN_IGNORED) x.wd = -1;
            return;
        }
        if (e.len == 0) return;
        const std::string host(e.name);
        x.events = true;
        if (e.mask & (IN_DELETE | IN_MOVED_FROM))
            remove(x, host);
        else if (e.mask & (IN_CREATE | IN_MOVED_TO))
            add(x, host, (e.mask & IN_ISDIR) ? Kind::directory : Kind::unknown);
    }

    std::list<Index> list_;
    int fd_ = -1;
    pid_t owner_ = 0;  // the process that made fd_
    bool tried_ = false;
    bool events_off_ = false;
};

std::mutex& indexes_lock() {
    static std::mutex m;
    return m;
}

Indexes& indexes() {
    static Indexes i;
    return i;
}

// Whether the entry is visible: a regular file or a directory once links
// are followed. A kind that is not a link is kept once found, since an
// entry changes kind only by a change of the directory.
bool visible(const std::string& host_dir, Name& n) {
    const std::string path = join(host_dir, n.host);
    struct stat st {};
    if (n.kind == Kind::unknown) {
        if (lstat(path.c_str(), &st) != 0) return false;
        n.kind = kind_of_mode(st.st_mode);
    }
    if (n.kind == Kind::file || n.kind == Kind::directory) return true;
    if (n.kind != Kind::link) return false;
    return stat(path.c_str(), &st) == 0 && (S_ISREG(st.st_mode) || S_ISDIR(st.st_mode));
}

}  // namespace

std::optional<std::string> lookup(const std::string& host_dir, std::string_view dos_name, int& err,
                                  int* count) {
    if (count) *count = 0;
    std::lock_guard<std::mutex> hold(indexes_lock());
    Index* x = indexes().get(host_dir, err);
    if (!x) return std::nullopt;
    auto it = x->by_dos.find(upper(dos_name));
    if (it == x->by_dos.end()) return std::nullopt;
    std::optional<std::string> best;
    for (Name& n : it->second) {
        if (!visible(host_dir, n)) continue;
        if (count) ++*count;
        if (!best || n.host < *best) best = n.host;
    }
    return best;
}

void watch_directories(bool on) {
    std::lock_guard<std::mutex> hold(indexes_lock());
    indexes().use_events(on);
}

int visible_names(const std::string& host_dir, std::vector<std::string>& names) {
    names.clear();
    std::lock_guard<std::mutex> hold(indexes_lock());
    int err = 0;
    Index* x = indexes().get(host_dir, err);
    if (!x) return err;
    for (const auto& [dos, v] : x->by_dos)
        for (const Name& n : v) names.push_back(n.host);
    std::sort(names.begin(), names.end());
    return 0;
}

}  // namespace platform::dosname
