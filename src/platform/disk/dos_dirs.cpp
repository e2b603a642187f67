// The current directory, making and removing directories, PATH.
#include <cerrno>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/disk/dos.h"
#include "platform/disk/dos_detail.h"

namespace platform {

// Reports the current directory in the programs' spelling, changes it, makes and removes
// directories in it, and splits PATH into its entries. The three methods that change something
// first let take_injected fail the call, then resolve the name, then make one system call whose
// errno goes through host_error. The current directory belongs to the whole process, so a
// successful change moves the base of relative names used afterwards.
std::string Dos::current_directory() const {
    std::string cwd;
    std::vector<char> buf(4096);
    while (!getcwd(buf.data(), buf.size())) {
        // ERANGE means the path did not fit, so the buffer doubles from 4096 bytes. Other errors,
        // or a buffer already above 1 MiB, give "", the same answer as for the root.
        if (errno != ERANGE || buf.size() > (1u << 20)) return "";
        buf.resize(buf.size() * 2);
    }
    cwd = buf.data();
    size_t start = cwd.find_first_not_of('/');
    if (start == std::string::npos) return "";
    cwd = cwd.substr(start);
    for (char& c : cwd)
        if (c == '/') c = '\\';
    return dosname::host_to_cp437(cwd);
}

int Dos::change_directory(const std::string& path) {
    if (take_injected()) return doserr::device;
    if (dosname::clean(path).empty()) return doserr::path_not_found;
    std::string host;
    int err = 0;
    int r = dos_resolve_directory(path, host, err);
    if (err) return host_error(err, true);
    if (r) return r;
    if (::chdir(host.c_str()) != 0) return host_error(errno, true);
    return doserr::ok;
}

int Dos::make_directory(const std::string& name) {
    if (take_injected()) return doserr::device;
    DosResolved r = dos_resolve(name);
    if (r.err) return host_error(r.err, true);
    if (r.status == DosResolved::other_drive) return doserr::path_not_found;
    // An existing entry blocks the new directory even when its host spelling differs in case.
    if (r.status != DosResolved::ok || r.host) return doserr::access_denied;
    if (::mkdir(dosname::to_host(r.name).c_str(), 0777) != 0) return host_error(errno, true);
    return doserr::ok;
}

int Dos::remove_directory(const std::string& name) {
    if (take_injected()) return doserr::device;
    DosResolved r = dos_resolve(name);
    if (r.err) return host_error(r.err, true);
    if (r.status == DosResolved::refused) return doserr::access_denied;
    if (r.status != DosResolved::ok || !r.host) return doserr::path_not_found;
    struct stat st {};
    if (stat(r.host->c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return doserr::path_not_found;
    if (::rmdir(r.host->c_str()) != 0) return host_error(errno, true);
    return doserr::ok;
}

std::optional<std::string> Dos::path_variable() const {
    const char* v = std::getenv("PATH");
    if (!v) return std::nullopt;
    return std::string(v);
}

std::vector<std::string> Dos::path_entries() const {
    std::vector<std::string> out;
    std::optional<std::string> v = path_variable();
    if (!v) return out;
    size_t i = 0;
    while (true) {
        size_t j = v->find(':', i);
        // Empty parts are kept: "a::b" gives "a", "" and "b", and an empty PATH gives one empty
        // entry, while an unset one gives none.
        out.push_back(v->substr(i, j == std::string::npos ? std::string::npos : j - i));
        if (j == std::string::npos) break;
        i = j + 1;
    }
    return out;
}

}  // namespace platform
