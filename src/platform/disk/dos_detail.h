// Names and directory listings of the disk emulation (used by dos*.cpp only).
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <vector>

#include "platform/disk/dos.h"
#include "platform/disk/host_files.h"

namespace platform::dosname {

// A name as the programs hand it over: cut at its first NUL, trailing
// blanks removed.
std::string clean(std::string_view name);
// True when the name would leave the current directory: it holds "/" or
// "\", or is "..".
bool leaves_directory(std::string_view name);
// A cleaned plain name in 8.3 form, case kept: the name part cut to 8 and
// the extension to 3 characters, a trailing "." dropped. nullopt when it
// holds a character no file name may hold, more than one ".", or no name.
std::optional<std::string> normalize(std::string_view name);
// The 8.3 form in upper case of a host name (UTF-8), or nullopt when the
// host name is not a valid 8.3 name in code page 437.
std::optional<std::string> from_host(std::string_view host);
// The host spelling (UTF-8) of a code page 437 name.
std::string to_host(std::string_view dos);
// Code page 437 bytes of a UTF-8 text, where every character has one;
// otherwise the text unchanged.
std::string host_to_cp437(std::string_view host);
std::string upper(std::string_view s);
// Drive prefix: "C:" (any case) is removed; another drive letter gives false.
bool strip_drive(std::string& name);

// A search pattern in the 11-character form (name padded to 8, extension
// to 3, "*" filling its part with "?").
using Pattern = std::array<char, 11>;
Pattern pattern_form(std::string_view pattern);
bool matches(const Pattern& p, std::string_view dos_name);

// A host directory entry as the programs see it; false when it is
// invisible (not a valid name, not a file or directory, gone).
bool describe(const std::string& host_dir, const std::string& host_name, DosEntry& e);
// The host spelling of the visible entry of host_dir named dos_name (an
// 8.3 name in any case), or nullopt. Of host names that differ only in
// case, the first in sorted order stands for the name, whatever case the
// program wrote, as in a listing; `count` (when given) receives how many
// visible host names there are. Errors reading the directory come back
// in err (an errno value), else err = 0. The directory's names are kept
// between calls (dos_index.cpp): a lookup costs a stat of the directory
// once they are read, and sees every change made since, by any program.
std::optional<std::string> lookup(const std::string& host_dir, std::string_view dos_name, int& err,
                                  int* count = nullptr);
// The read-only attribute: no write permission for anyone in the mode, or
// none for this process.
bool read_only(const std::string& path, mode_t mode);
// The entry of the current directory that `host` stands for once links
// are followed, in final; false when a link leads out of the directory.
// A name that is no link (or does not exist) stands for itself.
bool inside(const std::string& host, std::string& final);
// The host names of host_dir (without "." and ".."), sorted; errno or 0.
int read_dir(const std::string& host_dir, std::vector<std::string>& names);
// The host names of host_dir that are valid 8.3 names, sorted, from the
// names kept for lookup; errno or 0.
int visible_names(const std::string& host_dir, std::vector<std::string>& names);
// Test hook: false checks the kept names by the directory's time alone, as
// where the host raises no change events; true (the default) uses them.
void watch_directories(bool on);
// host_dir + "/" + name, without doubling a "/".
std::string join(const std::string& host_dir, const std::string& name);

}  // namespace platform::dosname

namespace platform {

// A plain name of the current directory, resolved.
struct DosResolved {
    enum Status { ok, refused, other_drive, invalid } status = ok;
    std::string name;                 // the 8.3 form as written (case kept)
    std::optional<std::string> host;  // the existing entry's host spelling
    bool shared = false;              // more host entries differ from it only in case
    int err = 0;                      // errno from reading the directory, or 0
};
DosResolved dos_resolve(std::string_view raw);

// A directory path as the programs write it ("C:\SHOW", "..\TOOLS",
// "/usr/local/bin"), resolved part by part without regard to case into
// a host path. Returns doserr::ok or path_not_found; err receives the
// errno of a failed directory read (0 otherwise).
int dos_resolve_directory(std::string_view raw, std::string& host_path, int& err);

struct Dos::Handle {
    int fd = -1;
    int access = 0;          // 0 read, 1 write, 2 both
    WholeFile whole;         // a created file: its new contents, until closed
    int64_t undo_size = -1;  // append: the length to go back to should a write fail
    bool failed = false;     // a write failed or came short
};

struct Dos::Channel {
    int handle = 0;
    Mode mode = Mode::input;
    int record_length = 128;
    std::vector<uint8_t> buf;  // input: bytes read ahead
    size_t pos = 0;
    bool short_get = false;  // random: the last get ran past the end
};

}  // namespace platform
