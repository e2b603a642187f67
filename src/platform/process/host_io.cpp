/*
 * Moves text between the program and the host: console lines through C stdio, and a text file
 * through a binary stream whose line ends are split here. read_lines() tries the exact name, then
 * the folder's entries ignoring case, and reports failure as a number. read_failure() puts that
 * number into words and, for a denied read, looks at the path again.
 */
#include "platform/process/host_io.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <new>

namespace platform::host {

namespace fs = std::filesystem;

void write_line(std::string_view text) {
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

bool read_line(std::string& line) {
    line.clear();
    int c;
    bool any = false;
    while ((c = std::fgetc(stdin)) != EOF) {
        // Set before the newline test, so an empty line returns true, while end of input with
        // nothing read returns false.
        any = true;
        if (c == '\n') break;
        line.push_back(char(c));
    }
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return any;
}

namespace {

bool same_ignoring_case(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        // The cast matters for bytes above 127: tolower() is undefined for negative values other
        // than EOF.
        auto la = std::tolower(static_cast<unsigned char>(a[i]));
        auto lb = std::tolower(static_cast<unsigned char>(b[i]));
        if (la != lb) return false;
    }
    return true;
}

// The one file of the folder whose name matches `p`'s ignoring case.
std::optional<fs::path> case_insensitive_match(const fs::path& p) {
    std::error_code ec;
    fs::path folder = p.has_parent_path() ? p.parent_path() : fs::path(".");
    std::string want = p.filename().string();
    std::optional<fs::path> found;
    // A folder that cannot be opened sets ec, so the loop is skipped and nothing is found.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::string name = it->path().filename().string();
        if (!same_ignoring_case(name, want)) continue;
        // With both "Song.mus" and "SONG.MUS" present, "song.mus" matches neither, so the result
        // does not hang on directory order.
        if (found) return std::nullopt;  // ambiguous
        found = p.has_parent_path() ? folder / name : fs::path(name);
    }
    return found;
}

}  // namespace

int read_lines(const std::string& path, size_t max_len, std::vector<std::string>& lines) {
    lines.clear();
    fs::path p(path);
    std::error_code ec;
    if (path.empty()) return kFileNotFound;
    if (!fs::exists(p, ec)) {
        auto other = case_insensitive_match(p);
        if (!other) {
            // A bare name lies in the current directory, which is taken to exist.
            bool folder_there = !p.has_parent_path() || fs::is_directory(p.parent_path(), ec);
            return folder_there ? kFileNotFound : kPathNotFound;
        }
        p = *other;
    }
    if (fs::is_directory(p, ec)) return kAccessDenied;
    std::ifstream in(p, std::ios::binary);
    if (!in) return errno == ENOENT ? kFileNotFound : kAccessDenied;
    try {
        std::string line;
        bool open_line = false;
        char c;
        while (in.get(c)) {
            if (c == '\n' || c == '\r') {
                // CR LF counts as one end, but LF CR as two: "a\n\rb" gives "a", "" and "b".
                if (c == '\r' && in.peek() == '\n') in.get(c);
                lines.push_back(line);
                line.clear();
                open_line = false;
                continue;
            }
            // Set even for characters cut by max_len, so an unterminated last line is kept; a file
            // ending in a line end gets no extra empty entry.
            open_line = true;
            if (line.size() < max_len) line.push_back(c);
        }
        if (open_line) lines.push_back(line);
    } catch (const std::bad_alloc&) {
        // The caller gets no partial file, and the lines' memory is released.
        lines.clear();
        return kOutOfMemory;
    }
    return 0;
}

std::string read_failure(const std::string& path, int error) {
    std::error_code ec;
    switch (error) {
    case kFileNotFound: return "no such file";
    case kPathNotFound: return "no such folder";
    case kOutOfMemory: return "not enough memory for its lines";
    case kAccessDenied:
        if (fs::is_directory(path, ec)) return "it is a folder";
        if (fs::exists(path, ec) && !fs::is_regular_file(path, ec))
            return "it is not a regular file";
        return "it cannot be read (permission denied)";
    default: return "error " + std::to_string(error);
    }
}

bool file_exists(const std::string& path) {
    std::error_code ec;
    return fs::exists(fs::path(path), ec);
}

std::string join_path(const std::string& folder, const std::string& name) {
    return (fs::path(folder) / name).string();
}

std::optional<std::string> environment(const char* name) {
    const char* v = std::getenv(name);
    if (!v) return std::nullopt;
    return std::string(v);
}

}  // namespace platform::host
