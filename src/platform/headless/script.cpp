/*
 * Turns script text into a list of commands, or into an error that names the line. parse_script()
 * cuts the text into lines, and each line loses its comment and outer blanks before parse_line()
 * picks the command by its first word and hands the rest to the argument readers. The ranges are
 * checked here so that whoever carries out the commands need not: a keys command has at least one
 * key, and an expected text fits on the screen. The first bad line ends the parse.
 */
#include "platform/headless/script.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "platform/machine/key_names.h"
#include "platform/video/cp437.h"

namespace platform {

namespace {

// A carriage return is not blank, which is why parse_script() removes it separately.
bool blank(char c) { return c == ' ' || c == '\t'; }

std::string_view trim(std::string_view s) {
    while (!s.empty() && blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && blank(s.back())) s.remove_suffix(1);
    return s;
}

// The line without its comment.
std::string_view strip_comment(std::string_view s) {
    // Outside quotes a # opens a comment at the start of the line or after a blank, so pic#2 stays
    // whole.
    bool quoted = false;
    for (size_t i = 0; i < s.size(); ++i) {
        char c = s[i];
        if (quoted && c == '\\' && i + 1 < s.size()) {
            // Skips the escaped character, so that \" does not end the quoted part.
            ++i;
        } else if (c == '"') {
            quoted = !quoted;
        } else if (c == '#' && !quoted && (i == 0 || blank(s[i - 1]))) {
            return s.substr(0, i);
        }
    }
    return s;
}

// A text argument: quoted (with \" and \\) or the rest of the line.
bool text_argument(std::string_view arg, std::string& out, std::string& error) {
    out.clear();
    // Unquoted text is taken as it stands, backslashes included. It may be empty; the callers
    // decide whether that is allowed.
    if (arg.empty() || arg.front() != '"') {
        out = std::string(arg);
        return true;
    }
    size_t i = 1;
    for (; i < arg.size() && arg[i] != '"'; ++i) {
        // A backslash before any other character is kept: \" gives one character, \n gives two.
        if (arg[i] == '\\' && i + 1 < arg.size() && (arg[i + 1] == '"' || arg[i + 1] == '\\')) ++i;
        out += arg[i];
    }
    if (i >= arg.size()) {
        error = "the text has no closing quote";
        return false;
    }
    if (!trim(arg.substr(i + 1)).empty()) {
        error = "something follows the quoted text";
        return false;
    }
    return true;
}

// A number of seconds from 0 to a week.
bool seconds_argument(std::string_view arg, double& out) {
    // strtod needs a terminating zero, which a string_view does not promise.
    const std::string s(arg);
    char* end = nullptr;
    const double v = s.empty() ? -1 : std::strtod(s.c_str(), &end);
    // The empty case is tested first because end is still null then. Anything left after the
    // number, as in 5s, is refused, and so are the infinities and NaN that strtod accepts.
    if (s.empty() || *end != '\0' || !std::isfinite(v) || v < 0 || v > 86400 * 7) return false;
    out = v;
    return true;
}

// UTF-8 text to Unicode characters that all have a code page 437 form.
bool decode(const std::string& s, std::u32string& out, std::string& error) {
    out.clear();
    for (size_t i = 0; i < s.size();) {
        unsigned char b = static_cast<unsigned char>(s[i]);
        // The lead byte gives the length; 0 marks a byte that cannot start a character. For C3 A9,
        // n is 2 and u starts as 3, and the second byte makes it 3 * 64 + 0x29 = 0xE9, which is é.
        int n = b < 0x80             ? 1
                : (b & 0xE0) == 0xC0 ? 2
                : (b & 0xF0) == 0xE0 ? 3
                : (b & 0xF8) == 0xF0 ? 4
                                     : 0;
        // Also catches a character cut off by the end of the text, before its missing bytes are
        // read.
        if (n == 0 || i + n > s.size()) {
            error = "the text is not valid UTF-8";
            return false;
        }
        char32_t u = n == 1 ? b : n == 2 ? b & 0x1F : n == 3 ? b & 0x0F : b & 0x07;
        for (int k = 1; k < n; ++k) {
            unsigned char c = static_cast<unsigned char>(s[i + k]);
            if ((c & 0xC0) != 0x80) {
                error = "the text is not valid UTF-8";
                return false;
            }
            u = (u << 6) | (c & 0x3F);
        }
        // Refusing such characters here lets the callers narrow the result of unicode_to_cp437 to
        // a byte without testing it again.
        if (unicode_to_cp437(u) < 0) {
            char buf[64];
            std::snprintf(buf, sizeof buf, "U+%04X has no code page 437 form", unsigned(u));
            error = buf;
            return false;
        }
        out += u;
        i += size_t(n);
    }
    return true;
}

// Decodes the whole text before adding a key, so a bad character leaves keys as it was.
bool text_keys(const std::string& text, std::vector<KeyEvent>& keys, std::string& error) {
    std::u32string u;
    if (!decode(text, u, error)) return false;
    for (char32_t c : u) keys.push_back(key_for_char(uint8_t(unicode_to_cp437(c))));
    return true;
}

bool whole_number(std::string_view s, int& v) {
    // Six digits at most keep the value below 1,000,000, well inside an int. A sign is refused as
    // a non-digit, and v may be changed even when the result is false.
    if (s.empty() || s.size() > 6) return false;
    v = 0;
    for (char c : s) {
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
        v = v * 10 + (c - '0');
    }
    return true;
}

// Takes the first word off rest, which is shortened for the caller: from 3 5 "Menu" it gives 3 and
// leaves 5 "Menu". With nothing left it gives an empty word.
std::string_view next_word(std::string_view& rest) {
    rest = trim(rest);
    size_t n = 0;
    while (n < rest.size() && !blank(rest[n])) ++n;
    std::string_view w = rest.substr(0, n);
    rest = trim(rest.substr(n));
    return w;
}

bool parse_line(std::string_view body, ScriptCommand& cmd, std::string& error) {
    std::string_view rest = body;
    std::string word(next_word(rest));
    // The command word may be in any case; the arguments keep theirs. In the returns below, the
    // comma operator stores the message in error and then gives false.
    for (char& c : word) c = char(std::tolower(static_cast<unsigned char>(c)));
    std::string text;
    if (word == "key") {
        cmd.kind = ScriptCommand::Kind::keys;
        if (rest.empty()) return error = "key needs a name or a quoted text", false;
        if (rest.front() == '"') {
            if (!text_argument(rest, text, error) || !text_keys(text, cmd.keys, error))
                return false;
            if (cmd.keys.empty()) return error = "key needs a name or a quoted text", false;
            return true;
        }
        KeyEvent k;
        // Names are tried first, so a name wins over the same text read as a single character.
        if (key_from_name(rest, k)) {
            cmd.keys.push_back(k);
            return true;
        }
        // A single character written in UTF-8 stands for itself.
        std::u32string u;
        // The reason from decode() is dropped, because a word that fails here is reported as an
        // unknown key name.
        std::string ignored;
        if (decode(std::string(rest), u, ignored) && u.size() == 1) {
            cmd.keys.push_back(key_for_char(uint8_t(unicode_to_cp437(u[0]))));
            return true;
        }
        return error = "unknown key name \"" + std::string(rest) + "\"", false;
    }
    if (word == "type") {
        cmd.kind = ScriptCommand::Kind::keys;
        if (!text_argument(rest, text, error) || !text_keys(text, cmd.keys, error)) return false;
        if (cmd.keys.empty()) return error = "type needs a text", false;
        return true;
    }
    if (word == "wait") {
        cmd.kind = ScriptCommand::Kind::wait;
        if (!seconds_argument(rest, cmd.seconds))
            return error = "wait needs a number of seconds", false;
        return true;
    }
    if (word == "shot") {
        cmd.kind = ScriptCommand::Kind::shot;
        // "shot NAME at SECONDS": a program time after the last key.
        if (size_t at = rest.rfind(" at "); at != std::string_view::npos && rest.back() != '"') {
            // The last " at " counts: look at me at 2 is a shot named look at me, timed at 2
            // seconds. A name that holds " at " without a time must be quoted, since an argument
            // ending in a quote is not searched for one.
            if (!seconds_argument(trim(rest.substr(at + 4)), cmd.seconds))
                return error = "shot ... at needs a number of seconds", false;
            cmd.timed = true;
            rest = trim(rest.substr(0, at));
        }
        if (!text_argument(rest, cmd.name, error)) return false;
        if (cmd.name.empty()) return error = "shot needs a name", false;
        return true;
    }
    if (word == "expect") {
        cmd.kind = ScriptCommand::Kind::expect;
        // The two declarators are evaluated in order, so the row is taken off before the column.
        std::string_view r = next_word(rest), c = next_word(rest);
        if (!whole_number(r, cmd.row) || !whole_number(c, cmd.col) || cmd.row < 1 || cmd.row > 25 ||
            cmd.col < 1 || cmd.col > 80)
            return error = "expect needs a row (1-25), a column (1-80) and a text", false;
        if (!text_argument(rest, text, error) || !decode(text, cmd.text, error)) return false;
        if (cmd.text.empty()) return error = "expect needs a text", false;
        // Counts decoded characters, not bytes, against 25 rows of 80. At row 25, column 80 the
        // sum before the text is 1999, so exactly one character fits.
        if ((cmd.row - 1) * 80 + (cmd.col - 1) + cmd.text.size() > 2000)
            return error = "the expected text runs past the end of the screen", false;
        return true;
    }
    return error = "unknown command \"" + word + "\"", false;
}

}  // namespace

// On failure out keeps the commands of the lines before the bad one, so callers should parse into
// a list they can drop.
bool parse_script(std::string_view text, std::vector<ScriptCommand>& out, std::string& error) {
    out.clear();
    int line = 0;
    for (size_t pos = 0;;) {
        size_t nl = text.find('\n', pos);
        std::string_view raw =
            text.substr(pos, nl == std::string_view::npos ? std::string_view::npos : nl - pos);
        // Blank and comment lines count too, so the number matches the line in the script file.
        ++line;
        if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
        std::string_view body = trim(strip_comment(raw));
        if (!body.empty()) {
            ScriptCommand cmd;
            cmd.line = line;
            // Keeps the line with its comment, as the error message quotes it.
            cmd.source = std::string(trim(raw));
            std::string why;
            if (!parse_line(body, cmd, why)) {
                error =
                    "script line " + std::to_string(line) + ": " + why + " (" + cmd.source + ")";
                return false;
            }
            out.push_back(std::move(cmd));
        }
        // Tested after the line is handled, so a last line without a newline is still parsed.
        if (nl == std::string_view::npos) break;
        pos = nl + 1;
    }
    return true;
}

}  // namespace platform
