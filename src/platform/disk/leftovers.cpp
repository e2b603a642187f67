/*
 * Removes this process's scratch files when a signal ends it, and clears a folder of temporary
 * files whose writers are gone. register_scratch() fills a slot in g_slots and installs the
 * handler, which unlinks the path of each used slot and raises the signal again with its default
 * action; releasing the last slot takes the handler off. The clearing relies on temporary_leaf()
 * and temporary_name() agreeing on one form of name, and on the locks that hold_file() takes and
 * unheld() probes.
 */
#include "platform/disk/leftovers.h"

#include <atomic>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

// Slots written only outside signal handlers; `used` is set last, so a
// handler reads whole paths only.
struct Slot {
    std::atomic<bool> used{false};
    char path[PATH_MAX] = {};
};
Slot g_slots[kScratchSlots];
constexpr int kSignals[] = {SIGTERM, SIGINT, SIGHUP, SIGQUIT};

void remove_and_raise(int sig) {
    remove_scratch_files();
    default_and_raise(sig);
}

bool process_alive(long pid) {
    // kill() reads zero and negative numbers as process groups, so they are turned away first.
    // Signal 0 only probes, and EPERM means that the process exists but may not be signalled.
    if (pid <= 0 || pid > INT_MAX) return false;
    return kill(pid_t(pid), 0) == 0 || errno == EPERM;
}

void (*g_step_hook)() = nullptr;

}  // namespace

void set_disk_step_hook(void (*hook)()) { g_step_hook = hook; }

void disk_step() {
    if (g_step_hook) g_step_hook();
}

int register_scratch(const std::string& path) {
    std::string full = path;
    if (full.empty()) return -1;
    // The path is made absolute because the program may have changed its directory by the time the
    // handler unlinks it.
    if (full[0] != '/') {
        char here[PATH_MAX];
        if (!getcwd(here, sizeof here)) return -1;
        full = std::string(here) + "/" + full;
    }
    // A path of exactly PATH_MAX bytes is refused too, since the slot must also hold the
    // terminating zero.
    if (full.size() >= PATH_MAX) return -1;
    for (int i = 0; i < kScratchSlots; ++i) {
        Slot& s = g_slots[i];
        if (s.used.load()) continue;
        std::memcpy(s.path, full.c_str(), full.size() + 1);
        s.used.store(true);
        remove_scratch_on_signals();
        return i;
    }
    return -1;
}

void release_scratch(int id) {
    if (id < 0 || id >= kScratchSlots) return;
    g_slots[id].used.store(false);
    for (const Slot& s : g_slots)
        if (s.used.load()) return;
    // None left: the signals get back what they had, unless another
    // handler has taken them since.
    for (int sig : kSignals) {
        struct sigaction now {};
        // sa_handler is meaningful only without SA_SIGINFO, so the flag is tested before the
        // comparison.
        if (sigaction(sig, nullptr, &now) != 0 || (now.sa_flags & SA_SIGINFO) ||
            now.sa_handler != remove_and_raise)
            continue;
        struct sigaction sa {};
        // The default is what was there before, since remove_scratch_on_signals() replaces nothing
        // else.
        sa.sa_handler = SIG_DFL;
        sigemptyset(&sa.sa_mask);
        sigaction(sig, &sa, nullptr);
    }
}

void default_and_raise(int sig) {
    struct sigaction sa {};
    sa.sa_handler = SIG_DFL;
    sigemptyset(&sa.sa_mask);
    sigaction(sig, &sa, nullptr);
    // A signal is normally blocked while its own handler runs, so raise() would leave it pending;
    // unblocking it lets the default action happen here.
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, sig);
    sigprocmask(SIG_UNBLOCK, &set, nullptr);
    raise(sig);
}

void remove_scratch_files() {
    // The interrupted code may be about to read errno, which unlink() can change.
    const int saved = errno;
    for (Slot& s : g_slots)
        if (s.used.load()) ::unlink(s.path);
    errno = saved;
}

void remove_scratch_on_signals() {
    for (int sig : kSignals) {
        struct sigaction now {};
        if (sigaction(sig, nullptr, &now) != 0) continue;
        // An ignored signal stays ignored. Our own handler is not SIG_DFL either, so calling this
        // for each new slot changes nothing further.
        if ((now.sa_flags & SA_SIGINFO) || now.sa_handler != SIG_DFL) continue;
        struct sigaction sa {};
        sa.sa_handler = remove_and_raise;
        sigemptyset(&sa.sa_mask);
        sigaction(sig, &sa, nullptr);
    }
}

bool temporary_name(const std::string& name, long& pid) {
    // "." NAME "." PID "-" 8 hex digits
    if (name.size() < 13 || name[0] != '.') return false;
    // The name is taken apart from its end, as NAME may itself hold dots and dashes. In
    // ".A.TXT.123-0123abcd", 19 bytes long, the dash is at 10 and the last dot before it at 6,
    // which gives 123.
    const size_t dash = name.size() - 9;
    if (name[dash] != '-') return false;
    for (size_t i = dash + 1; i < name.size(); ++i)
        if (!std::strchr("0123456789abcdef", name[i])) return false;
    const size_t dot = name.rfind('.', dash);
    // NAME needs at least one byte and PID one to ten digits, which also bounds the value built
    // below.
    if (dot == std::string::npos || dot < 2 || dot + 1 == dash || dash - dot > 11) return false;
    long value = 0;
    for (size_t i = dot + 1; i < dash; ++i) {
        if (name[i] < '0' || name[i] > '9') return false;
        value = value * 10 + (name[i] - '0');
    }
    pid = value;
    return true;
}

// A name no other writer is likely to pick: process, time and a counter.
std::string random_ending() {
    static std::atomic<unsigned> counter{0};
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    // The shift binds tighter than ^, so the counter is moved up 20 bits before it is mixed in.
    // Successive calls thus differ even at the same clock reading.
    unsigned long mix = (unsigned long)(getpid()) * 2654435761u ^ (unsigned long)(ts.tv_nsec) ^
                        (unsigned long)(counter.fetch_add(1)) << 20;
    char text[16];
    std::snprintf(text, sizeof text, "%08lx", mix & 0xFFFFFFFFul);
    return text;
}

std::string temporary_leaf(const std::string& leaf, const std::string& random) {
    return "." + leaf + "." + std::to_string(long(getpid())) + "-" + random;
}

// flock() locks belong to the open file, not the process, so a second open of the same file
// conflicts even within one process.
bool hold_file(int fd, bool exclusive) {
    return flock(fd, (exclusive ? LOCK_EX : LOCK_SH) | LOCK_NB) == 0;
}

// An exclusive trial lock fails against shared and exclusive holders alike. A file that cannot be
// opened, or is a link, counts as held and so is left in place.
bool unheld(const std::string& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st {};
    bool free = fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && hold_file(fd, true);
    ::close(fd);  // the trial lock goes with it
    return free;
}

std::vector<std::string> remove_leftover_temporaries(const std::string& folder) {
    std::vector<std::string> removed;
    DIR* d = opendir(folder.empty() ? "." : folder.c_str());
    if (!d) return removed;
    const std::string prefix = folder.empty() || folder.back() == '/' ? folder : folder + "/";
    while (dirent* e = readdir(d)) {
        long pid = 0;
        const std::string name = e->d_name;
        // The name and process tests come first, so that files of other forms and those of live
        // writers are not even opened.
        if (!temporary_name(name, pid) || process_alive(pid)) continue;
        const std::string path = prefix + name;
        if (unheld(path) && ::unlink(path.c_str()) == 0) removed.push_back(name);
    }
    closedir(d);
    return removed;
}

}  // namespace platform
