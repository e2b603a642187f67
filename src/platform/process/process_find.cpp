// Finding the player program: current directory, the running program's
// folder, PATH.
#include <cstdlib>
#include <filesystem>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

#include "platform/process/process.h"

namespace platform {

namespace {

// Directories usually carry the execute bit too, so access alone would let a folder with the
// player's name through. stat follows symbolic links, so a link to a regular file counts.
bool is_program(const std::string& file) {
    struct stat st {};
    return ::stat(file.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
           ::access(file.c_str(), X_OK) == 0;
}

// An empty folder gives an empty name, which find_player skips; without this test back() would be
// called on an empty string.
std::string in_folder(const std::string& dir) {
    if (dir.empty()) return {};
    std::string file = dir;
    if (file.back() != '/') file += '/';
    return file + player_file_name;
}

}  // namespace

ProgramSearch host_program_search() {
    ProgramSearch s;
    std::error_code ec;
    const auto cwd = std::filesystem::current_path(ec);
    if (!ec) s.current_dir = cwd.string();
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) s.executable_dir = exe.parent_path().string();
    if (const char* path = std::getenv("PATH")) {
        std::string entry;
        // The loop runs onto the terminating null so that the last entry is stored like the
        // others: "/bin::/usr/bin" gives two entries, the empty one dropped.
        for (const char* p = path;; ++p) {
            if (*p == ':' || *p == '\0') {
                if (!entry.empty()) s.path.push_back(entry);
                entry.clear();
                if (*p == '\0') break;
            } else {
                entry += *p;
            }
        }
    }
    return s;
}

std::string find_player(const ProgramSearch& search) {
    // This order is the order of preference, since the first folder that holds the program ends
    // the search.
    std::vector<const std::string*> dirs{&search.current_dir, &search.executable_dir};
    for (const auto& d : search.path) dirs.push_back(&d);
    for (const std::string* d : dirs) {
        const std::string file = in_folder(*d);
        if (!file.empty() && is_program(file)) {
            // A relative PATH entry is taken from the current directory.
            std::error_code ec;
            const auto full = std::filesystem::absolute(file, ec);
            return ec ? file : full.string();
        }
    }
    return {};
}

}  // namespace platform
