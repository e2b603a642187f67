/*
 * Keeps the command line and the exit notes in function-local statics, created on first use, and
 * answers the free-memory question from an environment setting before it asks the host. Until
 * set_command_line() has run, command_line() gives an empty text.
 */
#include "platform/process/host.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "platform/process/host_facts.h"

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

bool parse_bytes(const char* text, int64_t& value) {
    if (!text || !*text) return false;
    errno = 0;
    char* end = nullptr;
    long long v = std::strtoll(text, &end, 10);
    // On overflow strtoll reports through errno alone, hence the reset before the call. "64k"
    // fails because end stops at the k, and "-1" fails the sign test.
    if (errno != 0 || end == text || *end != '\0' || v < 0) return false;
    value = v;
    return true;
}

}  // namespace

int64_t free_memory() {
    int64_t override_bytes = 0;
    if (parse_bytes(std::getenv("LANTERNA_FREE_MEMORY"), override_bytes)) return override_bytes;
    return available_memory();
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
    exit_notes().clear();
}

}  // namespace platform
