// Text on file channels: lines, free-format items, printed text.
#include "platform/basic/basic_text.h"
#include "platform/disk/dos.h"
#include "platform/disk/dos_detail.h"

namespace platform {

namespace {

constexpr uint8_t kEndOfText = 0x1A;  // Ctrl+Z ends a text file
constexpr size_t kReadAhead = 4096;

bool is_blank(int b) { return b == ' ' || b == '\t'; }
bool is_line_end(int b) { return b == '\r' || b == '\n'; }

}  // namespace

// Reads the next piece of an input channel's file.
int Dos::fill(Channel& c) {
    c.buf.resize(kReadAhead);
    c.pos = 0;
    size_t got = 0;
    int e = read(c.handle, c.buf, got);
    c.buf.resize(e ? 0 : got);
    return e;
}

// The next byte of an input channel without taking it; -1 at the end.
int Dos::peek_byte(Channel& c, int& byte) {
    byte = -1;
    if (c.pos >= c.buf.size())
        if (int e = fill(c)) return e;
    if (c.pos < c.buf.size() && c.buf[c.pos] != kEndOfText) byte = c.buf[c.pos];
    return doserr::ok;
}

int Dos::line_input(int ch, std::string& line) {
    Channel* c = channel_at(ch);
    if (!c) return doserr::invalid_handle;
    if (c->mode != Mode::input) return doserr::bad_file_mode;
    int b = -1;
    if (int e = peek_byte(*c, b)) return e;
    if (b < 0) return doserr::input_past_end;
    std::string text;
    while (true) {
        if (int e = peek_byte(*c, b)) return e;
        if (b < 0) break;
        ++c->pos;
        if (b == '\n') break;
        if (b == '\r') {
            if (int e = peek_byte(*c, b)) return e;
            if (b == '\n') ++c->pos;
            break;
        }
        text += char(b);
    }
    line = std::move(text);
    return doserr::ok;
}

// After an item: blanks, then one comma or one line end.
int Dos::skip_item_end(Channel& c) {
    int b = -1;
    while (true) {
        if (int e = peek_byte(c, b)) return e;
        if (!is_blank(b)) break;
        ++c.pos;
    }
    if (b == ',' || b == '\n') {
        ++c.pos;
    } else if (b == '\r') {
        ++c.pos;
        if (int e = peek_byte(c, b)) return e;
        if (b == '\n') ++c.pos;
    }
    return doserr::ok;
}

// Finds the next item of an input channel: skips blanks and line ends and
// leaves `b` at its first byte.
int Dos::start_item(int ch, Channel*& c, int& b) {
    c = channel_at(ch);
    if (!c) return doserr::invalid_handle;
    if (c->mode != Mode::input) return doserr::bad_file_mode;
    while (true) {
        if (int e = peek_byte(*c, b)) return e;
        if (!is_blank(b) && !is_line_end(b)) break;
        ++c->pos;
    }
    return b < 0 ? doserr::input_past_end : doserr::ok;
}

int Dos::input_number(int ch, double& value) {
    Channel* c = nullptr;
    int b = -1;
    if (int e = start_item(ch, c, b)) return e;
    std::string text;
    while (b >= 0 && !is_blank(b) && !is_line_end(b) && b != ',') {
        text += char(b);
        ++c->pos;
        if (int e = peek_byte(*c, b)) return e;
    }
    if (int e = skip_item_end(*c)) return e;
    value = basic::val(text);
    return doserr::ok;
}

int Dos::input_item(int ch, std::string& item) {
    Channel* c = nullptr;
    int b = -1;
    if (int e = start_item(ch, c, b)) return e;
    std::string text;
    if (b == '"') {
        ++c->pos;
        while (true) {
            if (int e = peek_byte(*c, b)) return e;
            if (b < 0) break;
            ++c->pos;
            if (b == '"') break;
            text += char(b);
        }
        // Anything between the closing quote and the comma or line end is dropped.
        while (true) {
            if (int e = peek_byte(*c, b)) return e;
            if (b < 0 || b == ',' || is_line_end(b)) break;
            ++c->pos;
        }
    } else {
        while (b >= 0 && b != ',' && !is_line_end(b)) {
            text += char(b);
            ++c->pos;
            if (int e = peek_byte(*c, b)) return e;
        }
        while (!text.empty() && is_blank(uint8_t(text.back()))) text.pop_back();
    }
    if (int e = skip_item_end(*c)) return e;
    item = std::move(text);
    return doserr::ok;
}

int Dos::print_text(int ch, std::string_view text) {
    Channel* c = channel_at(ch);
    if (!c) return doserr::invalid_handle;
    if (c->mode != Mode::output && c->mode != Mode::append) return doserr::bad_file_mode;
    if (text.empty()) return doserr::ok;  // an empty write would cut the file
    size_t moved = 0;
    auto bytes =
        std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(text.data()), text.size());
    if (int e = write(c->handle, bytes, moved)) return e;
    return moved == text.size() ? doserr::ok : doserr::disk_full;
}

int Dos::print_line(int ch, std::string_view text) {
    std::string line(text);
    line += "\r\n";
    return print_text(ch, line);
}

int Dos::write_numbers(int ch, std::span<const double> values) {
    std::string line;
    for (size_t i = 0; i < values.size(); ++i) {
        std::string s = basic::str(values[i]);
        if (s.front() == ' ') s.erase(0, 1);
        if (i) line += ',';
        line += s;
    }
    return print_line(ch, line);
}

}  // namespace platform
