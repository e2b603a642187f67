// The screen object file: writing it, and reading its drawing text back.
#include "drawing/object_file.h"

#include <cctype>

#include "drawing/basic_text.h"
#include "drawing/object_lines.h"

namespace lanterna::drawing {

namespace {

// Builds an object file as one string and recovers the drawing text from such a file. Writing runs
// from the tag line through the quoted text pieces and a lone apostrophe to the header numbers and
// hex words. Reading looks only at the quoted pieces and joins them again.
std::string hex_word(uint16_t w) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string s;
    // The body runs at least once so that zero gives "0"; 0x00A0 gives "A0".
    do {
        s.insert(s.begin(), kDigits[w & 0xF]);
        w = uint16_t(w >> 4);
    } while (w != 0);
    return s;
}

// Appends each item as `form` writes it, joined by ",".
template <typename T, typename Form>
void append_joined(std::string& out, std::span<const T> items, Form form) {
    for (size_t i = 0; i < items.size(); ++i) {
        if (i > 0) out += ',';
        out += form(items[i]);
    }
}

}  // namespace

std::string ObjectBaseName(std::string_view file_name) {
    if (const size_t colon = file_name.find(':'); colon != std::string_view::npos)
        file_name.remove_prefix(colon + 1);
    // Cuts at the first dot, so "B:ROBOT.DRA" gives "robot" and ".DRA" falls back to "xxxxxx".
    file_name = file_name.substr(0, file_name.find('.'));
    std::string base;
    for (char c : file_name) base += char(std::tolower(static_cast<unsigned char>(c)));
    return base.empty() ? "xxxxxx" : base;
}

std::string FormatObjectFile(std::string_view base_name, std::string_view text,
                             const ObjectHeader& header, std::span<const uint16_t> words) {
    constexpr std::string_view kEnd = "\r\n";
    std::string out;
    out.append("' ").append(base_name).append(kEnd);
    text = TrimRight(text);
    // A text of 150 characters gives pieces of 70, 70 and 10; an empty one gives no CODE line.
    for (size_t at = 0; at < text.size(); at += kCodePiece)
        out.append("' CODE \"").append(text.substr(at, kCodePiece)).append("\"").append(kEnd);
    out.append("'").append(kEnd);
    // ReadObjectImage takes these numbers by position, so their order must match there.
    const int numbers[] = {header.words, header.offset_x, header.offset_y, header.extent_x,
                           header.extent_y};
    append_joined(out, std::span<const int>(numbers), [](int n) { return std::to_string(n); });
    out.append(kEnd);
    append_joined(out, words, hex_word);
    out.append(kEnd).append(" ").append(kEnd);
    return out;
}

std::string ReadObjectText(std::string_view file) {
    std::string text;
    for (ObjectLines lines(file); auto line = lines.next();) {
        if (line->find("CODE") == std::string_view::npos) continue;
        const size_t open = line->find('"');
        if (open == std::string_view::npos) continue;
        const std::string_view rest = line->substr(open + 1);
        // Nothing goes between pieces because a cut may fall inside a number: "R1" and "20" must
        // join as "R120". Without a closing quote, find returns npos and substr keeps the rest.
        text.append(rest.substr(0, rest.find('"')));
    }
    return text;
}

}  // namespace lanterna::drawing
