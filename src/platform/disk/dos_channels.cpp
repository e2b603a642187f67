// File channels: opening in the four modes, fixed-length records, EOF, LOF.
#include <algorithm>
#include <cstring>
#include <limits>

#include "platform/disk/dos.h"
#include "platform/disk/dos_detail.h"
#include "platform/disk/leftovers.h"

namespace platform {

// Channel numbers 1 to 255 each own at most one Channel in channels_, and that channel names the
// handle through which the file work is done. open_channel opens or creates the file and notes
// handle and mode; the record calls turn a record number into a byte offset for seek, then read or
// write; ending a channel finishes the handle and frees the number. channel_at gives null for a
// number that is out of range or not open, which eof reports as true, lof as 0 and the others as
// invalid_handle.
Dos::Channel* Dos::channel_at(int ch) {
    if (ch < 1 || ch > 255) return nullptr;
    return channels_[size_t(ch)].get();
}

bool Dos::channel_open(int ch) const { return ch >= 1 && ch <= 255 && channels_[size_t(ch)]; }

int Dos::open_channel(int ch, const std::string& name, Mode mode, int record_length) {
    if (ch < 1 || ch > 255) return doserr::invalid_handle;
    if (channels_[size_t(ch)]) return doserr::file_already_open;
    if (mode == Mode::random && (record_length < 1 || record_length > 32767))
        return doserr::invalid_function;
    int h = 0, e = 0;
    switch (mode) {
    case Mode::input: e = open(name, 0, h); break;
    case Mode::output: e = create(name, 0, h); break;
    // Starts at the end of the file and keeps that length in undo_size, so that close can cut a
    // failed append back to it.
    case Mode::append: {
        e = open(name, 1, h);
        if (e == doserr::file_not_found) e = create(name, 0, h);
        int64_t pos = 0;
        if (!e && (e = seek(h, 0, Seek::end, pos)) != 0) close(h);
        if (!e) handle_at(h)->undo_size = pos;
        break;
    }
    case Mode::random:
        // Read and write; a file that allows less is opened for what it allows.
        e = open(name, 2, h);
        // A read-only file ends up with access 0 here: get_record works on it, while put_record
        // gets access_denied from write.
        if (e == doserr::access_denied) e = open(name, 1, h);
        if (e == doserr::access_denied) e = open(name, 0, h);
        // A record file is there from its first opening.
        if (e == doserr::file_not_found) e = create_file(name, 0, false, h);
        if (!e) hold_file(handle_at(h)->fd, false);
        break;
    }
    if (e) return e;
    auto c = std::make_unique<Channel>();
    c->handle = h;
    c->mode = mode;
    c->record_length = mode == Mode::random ? record_length : 128;
    channels_[size_t(ch)] = std::move(c);
    return doserr::ok;
}

int Dos::close_channel(int ch) { return end_channel(ch, true); }

int Dos::abandon_channel(int ch) { return end_channel(ch, false); }

int Dos::close_channel_as(int ch, const std::string& name) {
    Channel* c = channel_at(ch);
    if (!c) return doserr::invalid_handle;
    const int e = close_as(c->handle, name);
    channels_[size_t(ch)].reset();
    return e;
}

// The channel is dropped even when closing fails, so the error returned here is the only report of
// it.
int Dos::end_channel(int ch, bool keep) {
    Channel* c = channel_at(ch);
    if (!c) return doserr::invalid_handle;
    int e = keep ? close(c->handle) : abandon(c->handle);
    channels_[size_t(ch)].reset();
    return e;
}

void Dos::close_all_channels() {
    for (int ch = 1; ch <= 255; ++ch)
        if (channels_[size_t(ch)]) close_channel(ch);
}

int Dos::get_record(int ch, int64_t recno, std::span<uint8_t> record) {
    Channel* c = channel_at(ch);
    if (!c) return doserr::invalid_handle;
    if (c->mode != Mode::random) return doserr::bad_file_mode;
    // Record numbers start at 1, and record 3 of length 128 lies at byte 256. The division keeps
    // the multiplication below from overflowing.
    if (recno < 1 || recno > std::numeric_limits<int64_t>::max() / c->record_length)
        return doserr::bad_record_number;
    int64_t pos = 0;
    if (int e = seek(c->handle, (recno - 1) * c->record_length, Seek::start, pos)) return e;
    std::vector<uint8_t> buf(size_t(c->record_length), 0);
    size_t got = 0;
    if (int e = read(c->handle, buf, got)) return e;
    // In a 300-byte file with records of 128, record 3 finds only 44 bytes: the rest stays zero,
    // the call succeeds and eof turns true. Reading a full last record leaves eof false.
    c->short_get = got < buf.size();
    std::fill(record.begin(), record.end(), uint8_t(0));
    std::copy_n(buf.begin(), std::min(buf.size(), record.size()), record.begin());
    return doserr::ok;
}

// Reads into its own buffer, so the caller's string is unchanged on an error and otherwise exactly
// record_length long.
int Dos::get_record(int ch, int64_t recno, std::string& record) {
    Channel* c = channel_at(ch);
    if (!c) return doserr::invalid_handle;
    std::string buf(size_t(c->record_length), '\0');
    int e = get_record(ch, recno,
                       std::span<uint8_t>(reinterpret_cast<uint8_t*>(buf.data()), buf.size()));
    if (!e) record = std::move(buf);
    return e;
}

int Dos::put_record(int ch, int64_t recno, std::span<const uint8_t> record) {
    Channel* c = channel_at(ch);
    if (!c) return doserr::invalid_handle;
    if (c->mode != Mode::random) return doserr::bad_file_mode;
    if (recno < 1 || recno > std::numeric_limits<int64_t>::max() / c->record_length)
        return doserr::bad_record_number;
    // A whole record is written each time: shorter data is padded with zero bytes, longer data is
    // cut.
    std::vector<uint8_t> buf(size_t(c->record_length), 0);
    std::copy_n(record.begin(), std::min(buf.size(), record.size()), buf.begin());
    int64_t pos = 0;
    if (int e = seek(c->handle, (recno - 1) * c->record_length, Seek::start, pos)) return e;
    size_t moved = 0;
    if (int e = write(c->handle, buf, moved)) return e;
    // write reports a full disk as success with a short count, so the count has to be compared
    // here.
    return moved == buf.size() ? doserr::ok : doserr::disk_full;
}

int Dos::put_record(int ch, int64_t recno, std::string_view record) {
    return put_record(
        ch, recno,
        std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(record.data()), record.size()));
}

bool Dos::eof(int ch) {
    Channel* c = channel_at(ch);
    if (!c) return true;
    switch (c->mode) {
    case Mode::input: {
        int b = -1;
        // A failed peek counts as the end too, so a loop reading until eof stops.
        return peek_byte(*c, b) != 0 || b < 0;
    }
    case Mode::random: return c->short_get;
    default: return true;
    }
}

int64_t Dos::lof(int ch) {
    Channel* c = channel_at(ch);
    if (!c) return 0;
    int64_t size = 0;
    if (file_size(c->handle, size)) return 0;
    return size;
}

}  // namespace platform
