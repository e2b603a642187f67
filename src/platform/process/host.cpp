/*
 * Reports facts about the running process and keeps two pieces of state for its whole life: the
 * joined command line and the pending exit notes. Both live in function-local statics built on
 * first use, so callers need no set-up; until set_command_line runs, command_line() gives an empty
 * text.
 */
#include "platform/process/host.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>
#include <vector>

namespace platform {

namespace {

std::string& stored_command_line() {
    static std::string text;
    return text;
}

std::vector<std::string>& exit_notes() {
    static std::vector<std::string> notes;
    return notes;
}

// Succeeds only when strtoll consumes the text to its end: "4096" passes, "640k" stops at the k
// and "-1" is negative, so both leave `value` untouched. errno is cleared first because strtoll
// sets it on overflow but never resets it.
bool parse_bytes(const char* text, int64_t& value) {
    if (!text || !*text) return false;
    errno = 0;
    char* end = nullptr;
    long long v = std::strtoll(text, &end, 10);
    if (errno != 0 || end == text || *end != '\0' || v < 0) return false;
    value = v;
    return true;
}

}  // namespace

int64_t free_memory() {
    int64_t override_bytes = 0;
    if (parse_bytes(std::getenv("LANTERNA_FREE_MEMORY"), override_bytes)) return override_bytes;
    long pages = sysconf(_SC_AVPHYS_PAGES);
    long page_size = sysconf(_SC_PAGESIZE);
    if (pages <= 0 || page_size <= 0) return INT64_MAX;  // the host cannot tell: do not refuse
    return int64_t(pages) * int64_t(page_size);
}

std::string program_file_name() {
    std::vector<char> buffer(4096);
    ssize_t n = readlink("/proc/self/exe", buffer.data(), buffer.size() - 1);
    if (n <= 0) return {};
    // readlink writes no terminating zero, so the length must come from n.
    std::string path(buffer.data(), size_t(n));
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

void set_command_line(int argc, const char* const* argv) {
    std::string text;
    for (int i = 1; i < argc; ++i) {
        if (i > 1) text += ' ';
        text += argv[i];
    }
    stored_command_line() = text;
}

const std::string& command_line() { return stored_command_line(); }

void note_for_exit(const std::string& line) { exit_notes().push_back(line); }

void print_exit_notes() {
    for (const std::string& line : exit_notes()) std::fprintf(stderr, "%s\n", line.c_str());
    std::fflush(stderr);
    // Emptied so that a second call does not repeat the notes.
    exit_notes().clear();
}

}  // namespace platform
