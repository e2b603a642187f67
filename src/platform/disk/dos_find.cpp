// Find first / find next over the visible entries of a directory.
#include <algorithm>
#include <climits>
#include <cstdlib>
#include <sys/stat.h>

#include "platform/disk/dos.h"
#include "platform/disk/dos_detail.h"

namespace platform {

namespace {

// Answers directory searches by collecting all matches up front and handing them out one at a
// time. Both ways of starting a search check the pattern and then share find_in, which gathers
// entries into a local list, moves it into the caller's FindRecord and calls find_next for the
// first one. The record therefore carries the whole search: find_next reads no directory, and
// changes made on disk after the start do not show up in it.
bool is_root(const std::string& host_dir) {
    char* real = realpath(host_dir.empty() ? "." : host_dir.c_str(), nullptr);
    if (!real) return false;
    bool root = std::string(real) == "/";
    free(real);
    return root;
}

bool has_wildcards(std::string_view s) { return s.find_first_of("*?") != std::string_view::npos; }

void put_entry(FindRecord& rec, const DosEntry& e) {
    auto& b = rec.bytes;
    b[FindRecord::kAttribute] = e.attributes;
    b[FindRecord::kTime] = uint8_t(e.time);
    b[FindRecord::kTime + 1] = uint8_t(e.time >> 8);
    b[FindRecord::kDate] = uint8_t(e.date);
    b[FindRecord::kDate + 1] = uint8_t(e.date >> 8);
    // The size goes in low byte first: 0x00012345 is stored as 45 23 01 00.
    for (int i = 0; i < 4; ++i) b[FindRecord::kFileSize + size_t(i)] = uint8_t(e.size >> (8 * i));
    // Zeros fill the rest of the field, so a short name leaves no tail of a longer one returned
    // before it.
    for (size_t i = 0; i < FindRecord::kNameSize; ++i)
        b[FindRecord::kName + i] = i < e.name.size() ? uint8_t(e.name[i]) : 0;
}

}  // namespace

int Dos::find_first(const std::string& pattern, int attributes, FindRecord& rec) {
    if (take_injected()) return doserr::device;
    std::string p = dosname::clean(pattern);
    if (dosname::leaves_directory(p)) return doserr::access_denied;
    if (!dosname::strip_drive(p)) return doserr::path_not_found;
    return find_in(".", is_root("."), p, attributes, rec);
}

int Dos::find_first_in(const std::string& directory, const std::string& pattern, int attributes,
                       FindRecord& rec) {
    if (take_injected()) return doserr::device;
    std::string host_dir;
    int err = 0;
    int r = dos_resolve_directory(directory, host_dir, err);
    // err is a host errno and r a DOS code, so they are returned by different routes.
    if (err) return host_error(err, true);
    if (r) return r;
    std::string p = dosname::clean(pattern);
    if (dosname::leaves_directory(p)) return doserr::access_denied;
    return find_in(host_dir, is_root(host_dir), p, attributes, rec);
}

int Dos::find_in(const std::string& host_dir, bool at_root, const std::string& pattern,
                 int attributes, FindRecord& rec) {
    const bool dirs = (attributes & dosattr::directory) != 0;
    std::vector<DosEntry> found;
    if (pattern.empty()) return doserr::file_not_found;
    dosname::Pattern pat = dosname::pattern_form(pattern);
    // The dot entries are added before the sorted ones and so come out first.
    if (dirs && !at_root) {
        for (const char* dot : {".", ".."})
            if (dosname::matches(pat, dot)) {
                DosEntry e;
                e.name = e.host_name = dot;
                e.attributes = dosattr::directory;
                found.push_back(e);
            }
    }
    // The pattern "." takes neither branch, so it can match nothing but the dot entry added above.
    if (pattern != "." && !has_wildcards(pattern)) {
        // One name: look it up instead of listing the directory.
        std::optional<std::string> n = dosname::normalize(pattern);
        if (n) {
            int err = 0;
            std::optional<std::string> host = dosname::lookup(host_dir, *n, err);
            if (err) return host_error(err, true);
            DosEntry e;
            if (host && dosname::describe(host_dir, *host, e)) found.push_back(e);
        }
    } else if (pattern != ".") {
        std::vector<std::string> names;
        int err = dosname::visible_names(host_dir, names);
        if (err) return host_error(err, true);
        std::vector<DosEntry> files;
        for (const std::string& n : names) {
            std::optional<std::string> d = dosname::from_host(n);
            DosEntry e;
            if (d && dosname::matches(pat, *d) && dosname::describe(host_dir, n, e))
                files.push_back(e);
        }
        // One entry per name, in alphabetical order.
        std::stable_sort(files.begin(), files.end(),
                         [](const DosEntry& a, const DosEntry& b) { return a.name < b.name; });
        // Host names arrive sorted and the sort is stable, so among equal DOS names the lowest
        // host name wins: "README" hides "readme". lookup prefers the same one.
        for (DosEntry& e : files)
            if (found.empty() || found.back().name != e.name) found.push_back(std::move(e));
    }
    // The directory attribute adds directories to the files found; it does not leave the files
    // out.
    std::erase_if(found,
                  [&](const DosEntry& e) { return (e.attributes & dosattr::directory) && !dirs; });
    // Emptying the record makes a later find_next report no more files instead of continuing an
    // older search.
    if (found.empty()) {
        rec.matches_.clear();
        rec.next_ = 0;
        return doserr::file_not_found;
    }
    // The search state: drive, the pattern in its 11-character form, the
    // search attributes.
    rec.bytes.fill(0);
    rec.bytes[0] = uint8_t(current_drive());
    for (size_t i = 0; i < pat.size(); ++i) rec.bytes[1 + i] = uint8_t(pat[i]);
    rec.bytes[12] = uint8_t(attributes);
    rec.matches_ = std::move(found);
    rec.next_ = 0;
    return find_next(rec);
}

int Dos::find_next(FindRecord& rec) {
    // An injected failure leaves next_ where it was, so the following call still returns the entry
    // due now.
    if (take_injected()) return doserr::device;
    if (rec.next_ >= rec.matches_.size()) return doserr::no_more_files;
    put_entry(rec, rec.matches_[rec.next_++]);
    return doserr::ok;
}

}  // namespace platform
