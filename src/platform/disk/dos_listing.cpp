// Host directories as the programs see them: visible entries, their
// attributes, sizes and times.
#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/disk/dos_detail.h"

namespace platform::dosname {

namespace {

// Turns host files into what a DOS program expects: packed times, 32-bit sizes and attribute bits.
// describe does this for one entry and refuses what has no DOS name or is neither a file nor a
// directory, while read_dir lists raw host names. inside follows symbolic links by hand to tell
// whether they stay in the current directory.
void pack_time(time_t t, uint16_t& time, uint16_t& date) {
    std::tm tm{};
    localtime_r(&t, &tm);
    // Seven bits hold the year, so 1980 + 127 = 2107 is the last one.
    int year = std::min(tm.tm_year + 1900, 2107);
    if (year < 1980) {  // the system's dates start in 1980
        time = 0;
        date = (1 << 5) | 1;
        return;
    }
    // Seconds are kept in steps of two: 13:45:30 packs as 13, 45 and 15, giving 0x6DAF.
    time = uint16_t((tm.tm_hour << 11) | (tm.tm_min << 5) | (tm.tm_sec / 2));
    date = uint16_t(((year - 1980) << 9) | ((tm.tm_mon + 1) << 5) | tm.tm_mday);
}

}  // namespace

int read_dir(const std::string& host_dir, std::vector<std::string>& names) {
    names.clear();
    DIR* d = opendir(host_dir.empty() ? "." : host_dir.c_str());
    if (!d) return errno;
    // readdir returns null both at the end and on failure; only errno tells them apart, so it is
    // cleared before each call.
    errno = 0;
    while (dirent* e = readdir(d)) {
        std::string n = e->d_name;
        if (n != "." && n != "..") names.push_back(std::move(n));
        errno = 0;
    }
    int err = errno;
    closedir(d);
    std::sort(names.begin(), names.end());
    return err;
}

bool describe(const std::string& host_dir, const std::string& host_name, DosEntry& e) {
    std::optional<std::string> dos = from_host(host_name);
    if (!dos) return false;
    std::string path = join(host_dir, host_name);
    struct stat st {};
    // stat follows links, so a dangling one is refused. Each refusal leaves e untouched.
    if (stat(path.c_str(), &st) != 0) return false;
    if (S_ISDIR(st.st_mode)) {
        e.attributes = dosattr::directory;
        e.size = 0;
    } else if (S_ISREG(st.st_mode)) {
        e.attributes = dosattr::archive;
        if (read_only(path, st.st_mode)) e.attributes |= dosattr::read_only;
        e.size = st.st_size > 0xFFFFFFFF ? 0xFFFFFFFFu : uint32_t(st.st_size);
    } else {
        return false;  // devices, pipes, sockets
    }
    e.name = *dos;
    e.host_name = host_name;
    pack_time(st.st_mtime, e.time, e.date);
    return true;
}

bool read_only(const std::string& path, mode_t mode) {
    // The mode is tested first because access grants root writing even without write bits.
    return (mode & 0222) == 0 || access(path.c_str(), W_OK) != 0;
}

bool inside(const std::string& host, std::string& final) {
    std::string name = host;
    for (int depth = 0; depth < 16; ++depth) {
        struct stat st {};
        // A name that does not exist also ends the chain and counts as inside.
        if (lstat(name.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) {
            final = name;
            return true;
        }
        // The spare byte exposes truncation: a completely filled buffer means the target may have
        // been cut.
        std::vector<char> buf(size_t(st.st_size > 0 ? st.st_size : 255) + 1);
        ssize_t n = readlink(name.c_str(), buf.data(), buf.size());
        if (n <= 0 || size_t(n) >= buf.size()) return false;
        const std::string to(buf.data(), size_t(n));
        const size_t slash = to.rfind('/');
        if (slash == std::string::npos) {
            name = to;  // a plain name: an entry of this directory
            continue;
        }
        // A path: it stays inside when its folder is this directory.
        name = to.substr(slash + 1);
        if (name.empty() || name == "." || name == "..") return false;
        char* folder = realpath(slash == 0 ? "/" : to.substr(0, slash).c_str(), nullptr);
        char* here = realpath(".", nullptr);
        const bool same = folder && here && std::string(folder) == here;
        free(folder);
        free(here);
        if (!same) return false;
    }
    return false;  // a loop of links
}

}  // namespace platform::dosname
