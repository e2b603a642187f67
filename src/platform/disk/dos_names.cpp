// 8.3 names, the host spelling of names, and search patterns.
#include <cstring>
#include <string>

#include "platform/disk/dos_detail.h"
#include "platform/video/cp437.h"

namespace platform::dosname {

namespace {

// Characters a file name may hold besides letters, digits and 80h-FFh.
constexpr std::string_view kSpecials = "!#$%&'()-@^_`{}~";

// Converts names between the host's UTF-8 spelling and the programs' 8.3 form in code page 437,
// and tests names against search patterns. The two directions differ in strictness: normalize cuts
// a program's long name to fit, while from_host refuses a host name that does not fit, which keeps
// it out of listings. Patterns and names are compared in one blank-padded layout of 11 characters,
// so pattern_form and matches have to split and pad alike.
bool name_char(uint8_t c) {
    if (c >= 0x80) return true;
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) return true;
    return kSpecials.find(char(c)) != std::string_view::npos;
}

bool all_name_chars(std::string_view s) {
    for (char c : s)
        if (!name_char(uint8_t(c))) return false;
    return true;
}

// Bytes from 80h up pass unchanged, so accented letters that differ in case stay different names.
char upper_char(char c) { return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c; }

// Decodes one UTF-8 character at s[i]; false on a malformed sequence.
bool decode_utf8(std::string_view s, size_t& i, char32_t& u) {
    uint8_t c = uint8_t(s[i]);
    // The top bits of the first byte tell how many bytes follow: 110 means one, 1110 two, 11110
    // three. A continuation byte in first place gives -1.
    int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
    if (extra < 0) return false;
    u = extra == 0 ? c : extra == 1 ? (c & 0x1F) : extra == 2 ? (c & 0x0F) : (c & 0x07);
    // The last byte needed is at i + extra and must lie inside the text. i moves only on success.
    if (i + size_t(extra) >= s.size() && extra > 0) return false;
    for (int k = 1; k <= extra; ++k) {
        uint8_t d = uint8_t(s[i + size_t(k)]);
        if ((d & 0xC0) != 0x80) return false;
        // Each following byte adds six bits: C3 A9 starts as 3 and becomes 3 * 64 + 41 = E9h.
        u = (u << 6) | (d & 0x3F);
    }
    i += size_t(extra) + 1;
    return true;
}

}  // namespace

std::string clean(std::string_view name) {
    size_t nul = name.find('\0');
    if (nul != std::string_view::npos) name = name.substr(0, nul);
    while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
    return std::string(name);
}

bool leaves_directory(std::string_view name) {
    return name.find('/') != std::string_view::npos || name.find('\\') != std::string_view::npos ||
           name == "..";
}

std::optional<std::string> normalize(std::string_view name) {
    size_t dot = name.find('.');
    std::string_view base = name.substr(0, dot);
    std::string_view ext =
        dot == std::string_view::npos ? std::string_view{} : name.substr(dot + 1);
    while (!base.empty() && base.back() == ' ') base.remove_suffix(1);  // "SHOW    .TIT"
    // Tested before the cut to 3 characters, so "A.TXT.B" is refused instead of turning into
    // "A.TXT".
    if (ext.find('.') != std::string_view::npos) return std::nullopt;
    if (base.size() > 8) base = base.substr(0, 8);
    if (ext.size() > 3) ext = ext.substr(0, 3);
    // Only what is left after the cut is checked: "LONGNAME+.TXT" passes as "LONGNAME.TXT". Names
    // that start with "." have no base and fail.
    if (base.empty() || !all_name_chars(base) || !all_name_chars(ext)) return std::nullopt;
    std::string out(base);
    if (!ext.empty()) out.append(1, '.').append(ext);
    return out;
}

std::string upper(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = upper_char(c);
    return out;
}

namespace {

std::optional<std::string> utf8_to_cp437(std::string_view host) {
    std::string out;
    for (size_t i = 0; i < host.size();) {
        char32_t u = 0;
        if (!decode_utf8(host, i, u)) return std::nullopt;
        int c = u < 0x80 ? int(u) : unicode_to_cp437(u);
        // One character without a code page 437 byte fails the whole text, so callers never get a
        // half-converted name.
        if (c < 0) return std::nullopt;
        out += char(c);
    }
    return out;
}

}  // namespace

std::string host_to_cp437(std::string_view host) {
    return utf8_to_cp437(host).value_or(std::string(host));
}

std::optional<std::string> from_host(std::string_view host) {
    // The longest 8.3 name has 8 + 1 + 3 = 12 characters of at most 4 UTF-8 bytes each, which
    // makes 48. Longer names are refused without decoding.
    if (host.empty() || host.size() > 48) return std::nullopt;
    std::optional<std::string> converted = utf8_to_cp437(host);
    if (!converted) return std::nullopt;
    const std::string& dos = *converted;
    size_t dot = dos.find('.');
    std::string_view d(dos);
    std::string_view base = d.substr(0, dot);
    std::string_view ext = dot == std::string::npos ? std::string_view{} : d.substr(dot + 1);
    if (base.empty() || base.size() > 8 || ext.size() > 3) return std::nullopt;
    if (dot != std::string::npos && ext.empty()) return std::nullopt;  // "NAME."
    // This also refuses a second ".", which would be in the extension and is no name character.
    if (!all_name_chars(base) || !all_name_chars(ext)) return std::nullopt;
    return upper(dos);
}

std::string to_host(std::string_view dos) {
    std::string out;
    for (char c : dos) {
        if (uint8_t(c) < 0x80)
            out += c;
        else
            out += cp437_to_utf8(uint8_t(c));
    }
    return out;
}

bool strip_drive(std::string& name) {
    if (name.size() >= 2 && name[1] == ':') {
        // The name is left untouched when the drive is refused. "C:" alone becomes an empty name,
        // which callers have to expect.
        if (upper_char(name[0]) != 'C') return false;
        name.erase(0, 2);
    }
    return true;
}

Pattern pattern_form(std::string_view pattern) {
    Pattern p;
    p.fill(' ');
    // Splitting "." would give two empty parts and so a pattern of blanks, which could not match
    // the entry "." as matches lays it out.
    if (pattern == ".") {
        p[0] = '.';
        return p;
    }
    size_t dot = pattern.find('.');
    std::string_view parts[2] = {pattern.substr(0, dot), dot == std::string_view::npos
                                                             ? std::string_view{}
                                                             : pattern.substr(dot + 1)};
    const size_t start[2] = {0, 8}, width[2] = {8, 3};
    for (int k = 0; k < 2; ++k) {
        std::string_view s = parts[k];
        for (size_t i = 0; i < width[k] && i < s.size(); ++i) {
            if (s[i] == '*') {
                for (size_t j = i; j < width[k]; ++j) p[start[k] + j] = '?';
                break;
            }
            p[start[k] + i] = upper_char(s[i]);
        }
    }
    return p;
}

bool matches(const Pattern& p, std::string_view dos_name) {
    Pattern e;
    e.fill(' ');
    if (dos_name == "." || dos_name == "..") {
        // The dots are put in as characters, since a split at "." would lose them.
        for (size_t i = 0; i < dos_name.size(); ++i) e[i] = '.';
    } else {
        size_t dot = dos_name.find('.');
        std::string_view base = dos_name.substr(0, dot);
        std::string_view ext =
            dot == std::string_view::npos ? std::string_view{} : dos_name.substr(dot + 1);
        for (size_t i = 0; i < base.size() && i < 8; ++i) e[i] = upper_char(base[i]);
        for (size_t i = 0; i < ext.size() && i < 3; ++i) e[8 + i] = upper_char(ext[i]);
    }
    // "?" also accepts the padding blank, so "A?.*" matches plain "A". Any other character has to
    // be equal, blanks included.
    for (size_t i = 0; i < p.size(); ++i)
        if (p[i] != '?' && p[i] != e[i]) return false;
    return true;
}

std::string join(const std::string& host_dir, const std::string& name) {
    // An empty directory stands for the current one, and the name stays relative. Adding "/" here
    // would point it at the root.
    if (host_dir.empty()) return name;
    if (host_dir.back() == '/') return host_dir + name;
    return host_dir + "/" + name;
}

}  // namespace platform::dosname
