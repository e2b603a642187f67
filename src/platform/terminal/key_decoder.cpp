#include "platform/terminal/key_decoder.h"

#include <optional>

#include "platform/terminal/pc_keys.h"

namespace platform::term {

namespace {

constexpr char kEsc = '\x1b';
constexpr std::string_view kPasteStart = "\x1b[200~", kPasteEnd = "\x1b[201~";

// One step of decoding at a position: `len` bytes used (0 with
// `incomplete` when the sequence has not all arrived), and the key they
// make, if any.
struct Step {
    // Zero without `incomplete` means that nothing matched, which only match_table returns;
    // decode_keys then goes on to the built-in rules.
    size_t len = 0;
    bool incomplete = false;
    // Empty when the bytes are used up without making a key.
    std::optional<KeyEvent> key;
};

Step wait() { return Step{0, true, std::nullopt}; }
Step swallow(size_t len) { return Step{len, false, std::nullopt}; }
Step give(size_t len, std::optional<KeyEvent> k) { return Step{len, false, k}; }

uint8_t byte(std::string_view s, size_t i) { return static_cast<uint8_t>(s[i]); }

// Parameters of a CSI or SS3 sequence: numbers separated by ';', with
// sub-parameters after ':' ignored. Empty parameters are -1.
std::vector<int> parameters(std::string_view p) {
    // "1;5" gives {1, 5}, ";5" gives {-1, 5}, and an empty string gives no parameters at all. In
    // "97:65;2" the digits after the colon are skipped, so the result is {97, 2}.
    std::vector<int> out;
    int value = -1;
    bool sub = false;
    for (char c : p) {
        if (c == ';') {
            out.push_back(value);
            value = -1;
            sub = false;
        } else if (c == ':') {
            sub = true;
        } else if (c >= '0' && c <= '9' && !sub) {
            value = (value < 0 ? 0 : value * 10) + (c - '0');
            // The cap is the highest Unicode code point, and it keeps a long run of digits from
            // overflowing the int.
            if (value > 0x10FFFF) value = 0x10FFFF;
        }
    }
    if (!p.empty()) out.push_back(value);
    return out;
}

// The modifier bits of the xterm modifier parameter (1 + bits).
int modifiers(const std::vector<int>& p, size_t index) {
    // A parameter that is absent, empty or 1 means no modifiers. The value 5 gives 4, which is
    // Ctrl alone; 6 gives 5, Ctrl with Shift.
    if (index >= p.size() || p[index] <= 1) return 0;
    return (p[index] - 1) & 0x0F;
}

// The key of a "CSI n ~" number (VT220 and xterm, rxvt, the Linux console).
std::optional<EditKey> tilde_key(int n) {
    switch (n) {
    case 1:
    case 7: return EditKey::home;
    case 2: return EditKey::ins;
    case 3: return EditKey::del;
    case 4:
    case 8: return EditKey::end;
    case 5: return EditKey::pgup;
    case 6: return EditKey::pgdn;
    case 11:
    case 12:
    case 13:
    case 14:
    case 15: return function_key(n - 11);
    case 17:
    case 18:
    case 19:
    case 20:
    // The numbering skips 16, so F6 to F10 count from 12 instead of 11: 17 - 12 = 5, which is F6.
    case 21: return function_key(n - 12);
    case 23: return EditKey::f11;
    case 24: return EditKey::f12;
    default: return std::nullopt;
    }
}

// The key of a final letter shared by CSI and SS3 forms.
std::optional<EditKey> letter_key(char f) {
    switch (f) {
    case 'A': return EditKey::up;
    case 'B': return EditKey::down;
    case 'C': return EditKey::right;
    case 'D': return EditKey::left;
    case 'H': return EditKey::home;
    case 'F': return EditKey::end;
    case 'E': return EditKey::center;
    case 'P': return EditKey::f1;
    case 'Q': return EditKey::f2;
    case 'R': return EditKey::f3;
    case 'S': return EditKey::f4;
    default: return std::nullopt;
    }
}

// rxvt's lower-case arrows: ESC [ a-d with Shift, ESC O a-d with Ctrl.
std::optional<EditKey> rxvt_arrow(char f) {
    switch (f) {
    case 'a': return EditKey::up;
    case 'b': return EditKey::down;
    case 'c': return EditKey::right;
    case 'd': return EditKey::left;
    default: return std::nullopt;
    }
}

std::optional<KeyEvent> csi_key(char final, std::string_view params, int extra) {
    std::vector<int> p = parameters(params);
    int first = p.empty() ? -1 : p[0];
    if (final == '~' || final == '^' || final == '$' || final == '@') {
        int mods = modifiers(p, 1);
        // rxvt names the modifier by the final byte, so it is added to what the parameter gave:
        // ESC [ 3 ^ is Ctrl+Del.
        if (final == '^') mods |= mod::ctrl;
        if (final == '$') mods |= mod::shift;
        if (final == '@') mods |= mod::ctrl | mod::shift;
        // ESC [ 27;5;13 ~ is character 13 with modifier parameter 5, that is Ctrl+Enter. It is
        // tested before tilde_key, which has no key 27 and would drop it.
        if (first == 27 && final == '~' && p.size() >= 3 && p[2] >= 0)
            return char_key(char32_t(p[2]), modifiers(p, 1) | extra);
        if (auto k = tilde_key(first)) return edit_key(*k, mods | extra);
        return std::nullopt;
    }
    if (final == 'u') {
        // Code points of the private use area are not characters, so they make no key; parse_csi
        // still uses up the sequence.
        if (first < 0 || (first >= 0xE000 && first <= 0xF8FF)) return std::nullopt;
        return char_key(char32_t(first), modifiers(p, 1) | extra);
    }
    if (final == 'Z') return edit_key(EditKey::backtab, modifiers(p, 1) | extra);
    if (auto k = letter_key(final)) return edit_key(*k, modifiers(p, 1) | extra);
    // Only the bare forms ESC [ a to ESC [ d count as shifted arrows; with parameters they make no
    // key.
    if (p.empty())
        if (auto k = rxvt_arrow(final)) return edit_key(*k, mod::shift | extra);
    return std::nullopt;
}

// CSI: `i` is the index of the byte after "ESC [".
Step parse_csi(std::string_view s, size_t start, size_t i, bool timed_out, int extra) {
    // Lengths are counted from `start`, the ESC next to the bracket. When another ESC came before
    // it, parse_escape adds that byte.
    size_t n = s.size();
    // Taken before the general scan, which would accept the second '[' as the final byte and leave
    // the letter behind as typed text.
    if (i < n && s[i] == '[') {  // the Linux console's F1-F5: ESC [ [ A-E
        if (i + 1 >= n) return timed_out ? swallow(n - start) : wait();
        char f = s[i + 1];
        if (f >= 'A' && f <= 'E')
            return give(i + 2 - start, edit_key(function_key(f - 'A'), extra));
        return swallow(i + 2 - start);
    }
    size_t p0 = i;
    bool is_private = i < n && (s[i] == '<' || s[i] == '=' || s[i] == '>' || s[i] == '?');
    while (i < n && byte(s, i) >= 0x30 && byte(s, i) <= 0x3F) ++i;
    std::string_view params = s.substr(p0, i - p0);
    // rxvt ends Shift+key with '$', which is otherwise an intermediate byte.
    if (!is_private && i < n && s[i] == '$')
        return give(i + 1 - start, csi_key('$', params, extra));
    while (i < n && byte(s, i) >= 0x20 && byte(s, i) <= 0x2F) ++i;
    if (i >= n) {
        if (!timed_out) return wait();
        // Nothing followed ESC [ before the timeout, so it was typed as Alt+[. A longer fragment
        // is dropped whole.
        if (i == start + 2) return give(2, char_key('[', mod::alt | extra));  // Alt+[
        return swallow(n - start);
    }
    uint8_t f = byte(s, i);
    // The byte that breaks the sequence is not counted, so decoding goes on from it: of ESC [ 1
    // ESC three bytes are dropped, and the second ESC starts afresh.
    if (f < 0x40 || f > 0x7E) return swallow(i - start);  // broken off: drop it
    // An index past the parameters means that intermediate bytes were there. These sequences and
    // the private ones are used up to their final byte, so no part of them turns into text.
    if (is_private || i > p0 + params.size()) return swallow(i + 1 - start);
    return give(i + 1 - start, csi_key(char(f), params, extra));
}

// The keypad in application mode: ESC O p-y digits and the operators.
std::optional<KeyEvent> keypad_key(char f) {
    static constexpr uint8_t kDigitScan[10] = {82, 79, 80, 81, 75, 76, 77, 71, 72, 73};
    if (f >= 'p' && f <= 'y') return KeyEvent{uint8_t('0' + (f - 'p')), kDigitScan[f - 'p'], 0};
    switch (f) {
    case 'M': return KeyEvent{13, 28, 0};
    case 'j': return KeyEvent{'*', 55, 0};
    case 'k': return KeyEvent{'+', 78, 0};
    case 'l': return KeyEvent{',', 51, 0};
    case 'm': return KeyEvent{'-', 74, 0};
    case 'n': return KeyEvent{'.', 83, 0};
    case 'o': return KeyEvent{'/', 53, 0};
    case 'X': return KeyEvent{'=', 13, 0};
    case 'I': return KeyEvent{9, 15, 0};
    default: return std::nullopt;
    }
}

// SS3: `i` is the index of the byte after "ESC O".
Step parse_ss3(std::string_view s, size_t start, size_t i, bool timed_out, int extra) {
    size_t n = s.size();
    size_t p0 = i;
    while (i < n && ((s[i] >= '0' && s[i] <= '9') || s[i] == ';')) ++i;
    if (i >= n) {
        if (!timed_out) return wait();
        if (i == start + 2) return give(2, char_key('O', mod::alt | extra));  // Alt+Shift+O
        return swallow(n - start);
    }
    std::vector<int> p = parameters(s.substr(p0, i - p0));
    // The modifier is the last parameter, so ESC O 5 P and ESC O 1;5 P both give Ctrl+F1.
    int mods = (p.empty() ? 0 : modifiers(p, p.size() - 1)) | extra;
    char f = s[i];
    size_t len = i + 1 - start;
    if (auto k = letter_key(f)) return give(len, edit_key(*k, mods));
    if (auto k = rxvt_arrow(f)) return give(len, edit_key(*k, mod::ctrl | mods));
    if (auto k = keypad_key(f)) {
        // With a modifier the character is coded like one from the main keys: ESC O 3 q is Alt
        // with '1' and gives scan code 120, not the keypad's 79.
        if (mods) return give(len, char_key(k->ch == 13 ? char32_t(13) : char32_t(k->ch), mods));
        return give(len, k);
    }
    if (byte(s, i) < 0x20 || byte(s, i) > 0x7E) return swallow(i - start);
    return swallow(len);
}

// A UTF-8 character at `i`: its length (0 when unfinished, -1 when not
// UTF-8) and its value.
int utf8_at(std::string_view s, size_t i, char32_t& value) {
    uint8_t b = byte(s, i);
    // Bytes 0x80 to 0xC1 and 0xF5 to 0xFF cannot start a UTF-8 character.
    int len = b < 0x80                   ? 1
              : (b >= 0xC2 && b <= 0xDF) ? 2
              : (b >= 0xE0 && b <= 0xEF) ? 3
              : (b >= 0xF0 && b <= 0xF4) ? 4
                                         : -1;
    if (len < 0) return -1;
    // The lead byte keeps its low 5, 4 or 3 bits, and each following byte adds six: E2 94 80 gives
    // 2, then 0x94, then 0x2500.
    char32_t v = len == 1 ? b : len == 2 ? (b & 0x1F) : len == 3 ? (b & 0x0F) : (b & 0x07);
    for (int k = 1; k < len; ++k) {
        if (i + k >= s.size()) return 0;
        uint8_t c = byte(s, i + k);
        if ((c & 0xC0) != 0x80) return -1;
        v = (v << 6) | (c & 0x3F);
    }
    value = v;
    return len;
}

Step parse_text(std::string_view s, size_t i, bool timed_out, int mods) {
    uint8_t b = byte(s, i);
    if (b < 0x20 || b == 0x7F) {
        // Alt arrives here as `mods`. Both Backspace bytes, 8 and 127, go on as 8.
        if (mods) return give(1, char_key(b == 0x7F ? char32_t(8) : char32_t(b), mods));
        return give(1, control_key(b));
    }
    char32_t u = 0;
    int len = utf8_at(s, i, u);
    // Only the one bad byte is dropped, so the next byte can start a character of its own.
    if (len < 0) return swallow(1);
    if (len == 0) return timed_out ? swallow(s.size() - i) : wait();
    return give(size_t(len), char_key(u, mods));
}

Step parse_escape(std::string_view s, size_t i, bool timed_out) {
    size_t n = s.size();
    // A lone ESC may be the Esc key or the start of a sequence, and only the timeout tells which.
    if (i + 1 >= n) return timed_out ? give(1, control_key(27)) : wait();
    char c = s[i + 1];
    if (c == '[') return parse_csi(s, i, i + 2, timed_out, 0);
    if (c == 'O') return parse_ss3(s, i, i + 2, timed_out, 0);
    if (c == kEsc) {
        // ESC before a sequence is Alt with that key (rxvt, some xterms);
        // two ESCs on their own are two Esc keys.
        if (i + 2 >= n) return timed_out ? give(1, control_key(27)) : wait();
        Step inner;
        if (s[i + 2] == '[')
            inner = parse_csi(s, i + 1, i + 3, timed_out, mod::alt);
        else if (s[i + 2] == 'O')
            inner = parse_ss3(s, i + 1, i + 3, timed_out, mod::alt);
        else
            return give(1, control_key(27));
        // Nothing is used up while the inner sequence is unfinished, so both ESCs are given again
        // with the next bytes.
        if (inner.incomplete) return inner;
        inner.len += 1;
        return inner;
    }
    Step t = parse_text(s, i + 1, timed_out, mod::alt);
    if (t.incomplete) return t;
    t.len += 1;
    return t;
}

// The longest extra sequence at `i`, or an unfinished one.
Step match_table(std::string_view s, size_t i, bool timed_out, const KeyTable& extra) {
    std::string_view rest = s.substr(i);
    const KeySequence* best = nullptr;
    bool prefix = false;
    for (const KeySequence& k : extra) {
        // An empty entry would match everywhere without using a byte.
        if (k.bytes.empty()) continue;
        if (rest.size() >= k.bytes.size()) {
            if (rest.compare(0, k.bytes.size(), k.bytes) == 0 &&
                (!best || k.bytes.size() > best->bytes.size()))
                best = &k;
        } else if (k.bytes.compare(0, rest.size(), rest) == 0) {
            prefix = true;
        }
    }
    // While a longer entry can still be completed, even a full match has to wait; after the
    // timeout the longest match is taken.
    if (prefix && !timed_out) return wait();
    if (best) return give(best->bytes.size(), best->key);
    return Step{};
}

// How `marker` stands at `i`: 1 whole, 0 begun there but not all come
// yet (and the time-out has not passed), -1 not there.
int marker_at(std::string_view s, size_t i, std::string_view marker, bool timed_out) {
    std::string_view rest = s.substr(i, marker.size());
    if (rest == marker) return 1;
    return !timed_out && rest.size() < marker.size() && marker.starts_with(rest) ? 0 : -1;
}

// One step inside a paste, at `i`; the end marker is dealt with before.
Step parse_pasted(std::string_view s, size_t i, bool timed_out) {
    const uint8_t b = byte(s, i);
    if (b == uint8_t(kEsc)) return swallow(1);
    if (b == '\n') return give(1, control_key('\r'));
    if (b == '\r') {
        if (i + 1 < s.size()) return give(s[i + 1] == '\n' ? 2 : 1, control_key('\r'));
        return timed_out ? give(1, control_key('\r')) : wait();
    }
    return parse_text(s, i, timed_out, 0);
}

}  // namespace

Decoded decode_keys(std::string_view bytes, bool timed_out, const KeyTable& extra, bool pasting) {
    Decoded out;
    size_t i = 0;
    while (i < bytes.size()) {
        Step st;
        if (bytes[i] == kEsc) {
            const int at = marker_at(bytes, i, pasting ? kPasteEnd : kPasteStart, timed_out);
            if (at == 0) break;
            if (at == 1) {
                pasting = !pasting;
                i += kPasteStart.size();
                continue;
            }
        }
        if (pasting) {
            st = parse_pasted(bytes, i, timed_out);
            if (st.incomplete) break;
            if (st.key) out.pasted.push_back(*st.key);
            i += st.len;
            continue;
        }
        if (bytes[i] == kEsc && !extra.empty()) st = match_table(bytes, i, timed_out, extra);
        if (!st.incomplete && st.len == 0)
            st = bytes[i] == kEsc ? parse_escape(bytes, i, timed_out)
                                  : parse_text(bytes, i, timed_out, 0);
        if (st.incomplete) break;
        if (st.key) out.keys.push_back(*st.key);
        i += st.len;
    }
    out.consumed = i;
    out.pasting = pasting;
    return out;
}

}  // namespace platform::term
