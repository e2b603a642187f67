// The screen object file: reading its image block, and loading a file's
// text through the emulated disk.
#include <optional>

#include "drawing/basic_text.h"
#include "drawing/object_file.h"
#include "drawing/object_lines.h"
#include "platform/basic/basic_text.h"
#include "platform/disk/dos.h"
#include "platform/graphics/graphics.h"

namespace lanterna::drawing {

namespace {

bool is_line_end(char c) { return c == '\r' || c == '\n'; }

// Items of free-format text: blanks and line ends before an item are
// skipped; an item ends at a blank, a comma or a line end; blanks after it
// and then one comma or line end are taken with it (so ",," holds an
// empty item).
class Items {
public:
    Items(std::string_view text, size_t first_line) : s_(text), line_(first_line) {}

    std::optional<std::string_view> next() {
        while (pos_ < s_.size() && (s_[pos_] == ' ' || is_line_end(s_[pos_]))) take_blank_or_end();
        if (pos_ >= s_.size()) return {};
        item_line_ = line_;
        const size_t start = pos_;
        while (pos_ < s_.size() && s_[pos_] != ' ' && s_[pos_] != ',' && !is_line_end(s_[pos_]))
            ++pos_;
        const std::string_view item = s_.substr(start, pos_ - start);
        while (pos_ < s_.size() && s_[pos_] == ' ') ++pos_;
        if (pos_ < s_.size() && s_[pos_] == ',')
            ++pos_;
        else if (pos_ < s_.size() && is_line_end(s_[pos_]))
            take_blank_or_end();
        return item;
    }
    // The line (from 1) of the last item read.
    size_t line() const { return item_line_; }

private:
    // Takes a blank, or a line end (CR LF as one).
    void take_blank_or_end() {
        const char c = s_[pos_++];
        if (c == ' ') return;
        if (c == '\r' && pos_ < s_.size() && s_[pos_] == '\n') ++pos_;
        ++line_;
    }

    std::string_view s_;
    size_t pos_ = 0;
    size_t line_;
    size_t item_line_ = 0;
};

// A hexadecimal word: digits 0-9 and A-F of either case, at most FFFF.
std::optional<uint16_t> hex_word(std::string_view s) {
    if (s.empty()) return {};
    uint32_t v = 0;
    for (char c : s) {
        const int d = (c >= '0' && c <= '9')   ? c - '0'
                      : (c >= 'A' && c <= 'F') ? c - 'A' + 10
                      : (c >= 'a' && c <= 'f') ? c - 'a' + 10
                                               : -1;
        if (d < 0) return {};
        v = v * 16 + uint32_t(d);
        if (v > 0xFFFF) return {};
    }
    return uint16_t(v);
}

// Whether the block's own width (in bits, 2 a pixel) and height describe an
// image of the 320 x 200 screen that its words can hold.
bool block_fits(const std::vector<uint16_t>& words) {
    const int w = words[0] / 2, h = words[1];
    if (w < 1 || w > 320 || h < 1 || h > 200) return false;
    return platform::Graphics::block_words(w, h, 2) <= words.size();
}

}  // namespace

ObjectImageRead ReadObjectImage(std::string_view file) {
    ObjectImageRead out;
    auto fail = [&](ObjectFileError e, size_t line) {
        out.image.header = {};
        out.image.words.clear();
        out.error = e;
        out.line = line;
        return out;
    };

    ObjectLines lines(file);
    bool found = false;
    while (const auto line = lines.next()) {
        if (lines.number() == 1) out.image.tag = std::string(*line);
        if (TrimRight(TrimLeft(*line)) == "'") {
            found = true;
            break;
        }
    }
    if (!found) return fail(ObjectFileError::no_image, lines.number());

    Items items(lines.rest(), lines.number() + 1);
    // n: its count is checked on its own, the placement numbers are words.
    int header[5] = {};
    for (int i = 0; i < 5; ++i) {
        const auto item = items.next();
        const std::optional<double> v = item ? DecimalItem(*item) : std::nullopt;
        if (!v) return fail(ObjectFileError::bad_header, items.line());
        if (i == 0) {
            const double n = platform::basic::round_half_even(*v);
            if (!(n >= 1 && n <= double(kMaxObjectWords)))
                return fail(ObjectFileError::bad_count, items.line());
            header[0] = int(n);
            continue;
        }
        const std::optional<int> whole = WholeWord(*v);
        if (!whole) return fail(ObjectFileError::bad_header, items.line());
        header[i] = *whole;
    }
    out.image.header = {header[0], header[1], header[2], header[3], header[4]};

    std::vector<uint16_t>& words = out.image.words;
    words.assign(size_t(header[0]) + 1, 0);
    for (size_t i = 0; const auto item = items.next(); ++i) {
        if (i >= words.size()) return fail(ObjectFileError::too_many_words, items.line());
        const std::optional<uint16_t> w = hex_word(*item);
        if (!w) return fail(ObjectFileError::bad_word, items.line());
        words[i] = *w;
    }
    if (!block_fits(words)) return fail(ObjectFileError::bad_image, lines.number() + 2);
    return out;
}

ObjectFileLoad LoadObjectFile(platform::Dos& dos, const std::string& name) {
    ObjectFileLoad out;
    int handle = -1;
    if (int e = dos.open(name, 0, handle)) return {{}, ObjectFileError::unreadable, e};
    int64_t size = 0;
    int e = dos.file_size(handle, size);
    if (e == 0 && size > int64_t(kMaxObjectFileBytes)) {
        dos.close(handle);
        return {{}, ObjectFileError::too_large, 0};
    }
    if (e == 0) {
        out.text.resize(size_t(size));
        size_t moved = 0;
        e = dos.read(
            handle,
            std::span<uint8_t>(reinterpret_cast<uint8_t*>(out.text.data()), out.text.size()),
            moved);
        out.text.resize(moved);
    }
    dos.close(handle);
    if (e != 0) return {{}, ObjectFileError::unreadable, e};
    return out;
}

}  // namespace lanterna::drawing
