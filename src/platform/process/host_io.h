// Host I/O for a console program: whole lines to and from the console
// (standard output and input), a host text file read as lines, and the
// host's environment. Used by TRILLO, which reads its file by the name
// the host gives it rather than through the emulated disk.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::host {

// Writes the text and a line end to standard output and flushes it.
void write_line(std::string_view text);
// Reads one line from standard input without its line end; false at the
// end of input.
bool read_line(std::string& line);

// Error numbers of a failed file read, as the system reports them.
constexpr int kFileNotFound = 2;
constexpr int kPathNotFound = 3;
constexpr int kAccessDenied = 5;
constexpr int kOutOfMemory = 203;

// Reads the text file `path` whole into `lines`, one entry per line (ends
// CR LF, LF or CR), each cut to its first `max_len` characters. When no
// file has exactly that name, a file in the same folder whose name differs
// only in case is read instead. 0, or one of the error numbers above.
int read_lines(const std::string& path, size_t max_len, std::vector<std::string>& lines);

// Why read_lines(`path`) failed with `error`, in a few words ("no such
// file", "it is a folder", ...).
std::string read_failure(const std::string& path, int error);

bool file_exists(const std::string& path);
// Joins a folder and a file name.
std::string join_path(const std::string& folder, const std::string& name);

// The value of an environment variable, when it is set.
std::optional<std::string> environment(const char* name);

}  // namespace platform::host
