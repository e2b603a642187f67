// The disk operating system as the programs see it: one drive C: over the
// host file system, 8.3 names in the current directory, find first/next, a
// handle table, block, record and text I/O, and errors as the system's
// error numbers.
//
// Drive and directories. C: is the host file system; its root "\" is the
// host root "/". The current directory is the host process's working
// directory, so programs started later see a change of directory.
// Directory paths (change_directory, find_first_in) accept "\" or "/"
// separators, an optional "C:" prefix, and resolve each part without
// regard to case. Every other name is a plain name in the current
// directory: one that holds "/" or "\" or is ".." is refused with
// access_denied. A host link is followed only to an entry of the current
// directory; a file reached through a link that leads out of it is not
// opened or created (access_denied), and only regular files are opened.
//
// Names. Host entries whose names are not valid 8.3 names (in code page
// 437; ASCII letters compared without regard to case) are invisible. A
// name from a program is cut at its first NUL, loses trailing blanks, and
// has its name part cut to 8 and its extension to 3 characters, as the old
// system did. A new file gets the name as the program wrote it (after that
// cut); an existing file keeps its host spelling. Host names that differ
// only in case are one name: the first of them in sorted order stands for
// it everywhere, and such a name is neither renamed nor deleted
// (access_denied), since that would leave it standing for another file.
// A rename never replaces a host entry, visible or not.
//
// Errors. Every operation returns 0 or one of the numbers in `doserr` and
// never throws. A hardware failure of the host (EIO, a missing medium, a
// read-only file system) fails the request with `doserr::device` and
// records a device error code, as the system's critical-error handler would
// see it: 0 write-protected (EROFS), 2 drive not ready (ENXIO, ENODEV,
// ENOMEDIUM), 12 general failure (EIO and other device trouble).
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

class Machine;

// The system's error numbers, and the few that the channel layer adds.
namespace doserr {
inline constexpr int ok = 0;
inline constexpr int invalid_function = 1;
inline constexpr int file_not_found = 2;
inline constexpr int path_not_found = 3;
inline constexpr int too_many_open_files = 4;
inline constexpr int access_denied = 5;
inline constexpr int invalid_handle = 6;  // also: a channel that is not open
inline constexpr int invalid_access = 12;
inline constexpr int invalid_drive = 15;
inline constexpr int no_more_files = 18;
inline constexpr int device = 83;  // failed on a device error: see Dos::device_error()
// Channel layer.
inline constexpr int bad_file_mode = 54;      // e.g. LINE INPUT on an output channel
inline constexpr int file_already_open = 55;  // the channel is in use
inline constexpr int disk_full = 61;          // a write that did not fit
inline constexpr int input_past_end = 62;
inline constexpr int bad_record_number = 63;  // record numbers start at 1
}  // namespace doserr

// Attribute bits of a directory entry. A file is read-only when its host
// mode lets no one write it, or this process may not.
namespace dosattr {
inline constexpr uint8_t read_only = 0x01, hidden = 0x02, system = 0x04, volume = 0x08,
                         directory = 0x10, archive = 0x20;
}

// One visible directory entry.
struct DosEntry {
    std::string name;       // 8.3 form in upper case, name and extension joined by "."
    std::string host_name;  // the host's spelling
    uint8_t attributes = 0;
    uint32_t size = 0;
    uint16_t time = 0, date = 0;  // the system's packed forms
};

// The 43-byte find record (disk transfer area) and the search it carries.
// Bytes 0-20 search state (drive, pattern in 11-character form, search
// attributes), 21 attribute, 22 time, 24 date, 26 size (32-bit), 30 the
// 13-byte name field: name and extension joined by "." and ended by NUL.
class FindRecord {
public:
    static constexpr size_t kSize = 43, kAttribute = 21, kTime = 22, kDate = 24, kFileSize = 26,
                            kName = 30, kNameSize = 13;
    std::array<uint8_t, kSize> bytes{};

    uint8_t attribute() const { return bytes[kAttribute]; }
    uint32_t size() const;
    std::string name() const;  // the name field cut at its NUL

private:
    friend class Dos;
    std::vector<DosEntry> matches_;
    size_t next_ = 0;
};

class Dos {
public:
    explicit Dos(Machine& m);
    ~Dos();
    Dos(const Dos&) = delete;
    Dos& operator=(const Dos&) = delete;

    // ---- device errors ------------------------------------------------
    // The device error code recorded since the last clear, if any.
    std::optional<uint8_t> device_error() const { return device_error_; }
    void clear_device_error() { device_error_.reset(); }
    // Test hook: the next request that reaches the disk fails with this
    // device error code.
    void inject_device_error(uint8_t code) { injected_ = code; }

    // ---- why a request failed ---------------------------------------------
    // The cause of the last failure, where its error number alone would
    // mislead or say too little: a folder of the file's name in the way, a
    // read-only file, a folder that takes no new files (named), a full
    // disk. "" when `error` is not what the last request failed with, or
    // nothing more is known. A line break may divide a long text.
    std::string reason(int error) const;

    // ---- find first / next ----------------------------------------------
    // Entries of the current directory matching pattern ("*" and "?" within
    // the name and within the extension, as the old system matched them).
    // Normal and read-only files are always found; directories (with "."
    // and ".." outside the root) only when attributes has bit 16; volume
    // labels never. Nothing matching: file_not_found. Names come "." and
    // ".." first, then in alphabetical order.
    int find_first(const std::string& pattern, int attributes, FindRecord& rec);
    // The same in the directory at path (a directory path, see above).
    int find_first_in(const std::string& directory, const std::string& pattern, int attributes,
                      FindRecord& rec);
    // The next entry of the search in rec; no_more_files after the last.
    int find_next(FindRecord& rec);

    // ---- drive and directories ----------------------------------------
    int current_drive() const { return 3; }  // 1 = A: only C: exists
    // Selecting another drive changes nothing, as the system answers a
    // drive that does not exist.
    void select_drive(int /*drive*/) {}
    // The current directory without drive and leading "\", with "\"
    // separators; "" at the root.
    std::string current_directory() const;
    int change_directory(const std::string& path);
    int make_directory(const std::string& name);
    int remove_directory(const std::string& name);
    // The value of PATH, and its entries (split at ":").
    std::optional<std::string> path_variable() const;
    std::vector<std::string> path_entries() const;

    // ---- names ----------------------------------------------------------
    int delete_file(const std::string& name);
    // The new name must not exist yet (access_denied).
    int rename_file(const std::string& old_name, const std::string& new_name);
    // Scratch files (an editor's work file): removed should the program
    // end on a signal, and held while open in a record channel, so that no
    // other program's start takes them for leftovers.
    void mark_scratch(const std::string& name);
    void unmark_scratch(const std::string& name);
    // The host name of the visible entry that name stands for.
    std::optional<std::string> host_name(const std::string& name) const;

    // ---- the journal ------------------------------------------------------
    // A record of file work in progress in the current directory, kept in
    // a host file whose name is no 8.3 name (kJournalName), so that the
    // programs' own lists never show it. One program at a time holds it:
    // the holder keeps it open and locked until it ends the journal.
    static constexpr const char* kJournalName = ".lanterna-journal";
    // Makes the journal with this text and flushes it and the directory to
    // the disk before it returns; access_denied when a journal is there
    // already (another program's, or one left to be finished).
    int begin_journal(std::string_view text);
    // Adds text to the held journal and, when `flush`, flushes it to the
    // disk (without, a kill still finds it; a power cut may not).
    int add_to_journal(std::string_view text, bool flush = true);
    // Removes the held journal (the directory flushed first, so that the
    // work it recorded is on the disk before the record of it goes).
    int end_journal();
    // Lets the held journal go without removing it, for the next start
    // (or this program's next look) to finish.
    void leave_journal();
    // True when a journal is there, whoever holds it.
    bool journal_exists() const;
    // The text of a journal left by a program that ended, which this one
    // then holds (end_journal removes it); file_not_found when there is
    // none, or a running program holds it.
    int take_journal(std::string& text);
    bool holds_journal() const { return journal_fd_ >= 0; }
    // Flushes the current directory's entries (renames, deletions) to the
    // disk.
    int flush_directory();

    // ---- handles --------------------------------------------------------
    // Handles 5-19 are files; 0-4 are the standard devices and refused.
    static constexpr int kFirstHandle = 5, kHandles = 20;
    enum class Seek { start = 0, current = 1, end = 2 };
    // access: 0 read, 1 write, 2 read and write (bits 4-7, sharing, ignored).
    // A read-only file is not opened for writing.
    int open(const std::string& name, int access, int& handle);
    // Creates the file, or empties it; attributes bit 0 makes it read-only
    // (the new handle still writes), bits 3 and 4 are refused, and so is a
    // read-only file. The file is written whole: the handle writes new
    // contents beside it (in a hidden file of the current directory) that
    // replace it when the handle is closed after every write went in
    // whole. A write that fails or comes short, abandon(), or a handle
    // never closed leaves the old file as it was (or no file). Where no
    // hidden file may be made, nothing is written: access_denied, and the
    // reason names the folder.
    int create(const std::string& name, int attributes, int& handle);
    // The file `name` written whole with `bytes` (create, write, close).
    int write_file(const std::string& name, std::span<const uint8_t> bytes);
    // Closes the handle. A created file replaces the old one now; should a
    // write have failed, or the replacement fail, the old file stays and
    // the error comes back (disk_full for a write that came short). An
    // append channel that failed is cut back to its old length.
    int close(int handle);
    // Closes a created handle with its contents taking the place of the
    // file `name` instead (in one step, as close does for its own name);
    // the file it was created as is left as it was.
    int close_as(int handle, const std::string& name);
    // Closes the handle without keeping what it wrote where that can be
    // undone: a created file is dropped, an append channel cut back.
    int abandon(int handle);
    int read(int handle, std::span<uint8_t> buf, size_t& moved);
    // Writing 0 bytes sets the file's length to the current position.
    int write(int handle, std::span<const uint8_t> buf, size_t& moved);
    int seek(int handle, int64_t offset, Seek from, int64_t& position);
    int file_size(int handle, int64_t& size);

    // ---- channels -------------------------------------------------------
    // File channels 1-255 for the programs' own files, on top of handles.
    enum class Mode { input, output, append, random };
    // input: the file must exist; output: created or emptied (written
    // whole, see create); append: opened or created, positioned at the
    // end; random: opened or created (at once, in place), fixed records of
    // record_length bytes (1-32767), written in place, and held (see
    // mark_scratch) while open.
    int open_channel(int ch, const std::string& name, Mode mode, int record_length = 128);
    int close_channel(int ch);
    // close_channel of an output channel, as close_as.
    int close_channel_as(int ch, const std::string& name);
    // close_channel without keeping what it wrote (see abandon).
    int abandon_channel(int ch);
    void close_all_channels();
    bool channel_open(int ch) const;

    // Text. A line ends with CR LF, LF or CR; a 1Ah byte ends the file.
    int line_input(int ch, std::string& line);
    int print_text(int ch, std::string_view text);  // as it stands
    int print_line(int ch, std::string_view text);  // text + CR LF
    // Free-format items: blanks and line ends before an item are skipped;
    // a number ends at a blank, comma or line end, a text item at a comma
    // or line end (or is written in double quotes); a comma or line end
    // after the item is taken with it. No item left: input_past_end.
    int input_number(int ch, double& value);
    int input_item(int ch, std::string& item);
    // Numbers joined by "," without blanks, then CR LF.
    int write_numbers(int ch, std::span<const double> values);

    // Records of a random channel, numbered from 1. A record, or the part
    // of it, past the end of the file reads as zero bytes; record receives
    // min(its size, the record length) bytes and zeros after them.
    int get_record(int ch, int64_t recno, std::span<uint8_t> record);
    int get_record(int ch, int64_t recno, std::string& record);  // sized to the record length
    // Writes one record: data, padded with zero bytes or cut to the length.
    int put_record(int ch, int64_t recno, std::span<const uint8_t> record);
    int put_record(int ch, int64_t recno, std::string_view record);

    // End of file: input, no more data; random, the last get_record ran
    // past the end; output and append, always; a closed channel, true.
    bool eof(int ch);
    // Length of the channel's file in bytes (0 for a closed channel).
    int64_t lof(int ch);

private:
    struct Handle;
    struct Channel;

    bool take_injected();  // consumes the injected device error; clears the reason
    int refuse(int error, std::string reason);  // error, with its reason
    std::string where() const;                  // the current folder as the programs write it
    int host_error(int err, bool about_path);
    int find_in(const std::string& host_dir, bool at_root, const std::string& pattern,
                int attributes, FindRecord& rec);
    Handle* handle_at(int handle);
    Channel* channel_at(int ch);
    int free_slot() const;
    int open_host(const std::string& host, int flags, int access, int& handle);
    int target_of(const std::string& host, bool writing, std::string& target);
    int create_file(const std::string& name, int attributes, bool whole, int& handle);
    int end_channel(int ch, bool keep);
    int writable_target(const std::string& name, std::string& target);
    int fill(Channel& c);
    int peek_byte(Channel& c, int& byte);
    int skip_item_end(Channel& c);
    int start_item(int ch, Channel*& c, int& b);

    Machine& machine_;
    std::optional<uint8_t> device_error_;
    std::optional<uint8_t> injected_;
    int reason_error_ = 0;
    std::string reason_;
    std::vector<std::pair<std::string, int>> scratch_;  // host path, slot
    std::vector<std::unique_ptr<Handle>> handles_;
    std::vector<std::unique_ptr<Channel>> channels_;
    int journal_fd_ = -1;
};

}  // namespace platform
