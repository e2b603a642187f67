/*
 * Builds the questions sent to the terminal and sorts its answers out of a byte stream that may
 * also hold typed keys. parse_replies() keeps no state between calls, so a caller collects the
 * bytes and parses them all again until `da1` is set.
 */
#include "platform/terminal/probe.h"

#include <vector>

namespace platform::term {

namespace {

// A field without digits gives -1: "62;;4" becomes 62, -1, 4, and an empty string a single -1.
std::vector<int> numbers(std::string_view p) {
    std::vector<int> out;
    int v = -1;
    for (char c : p) {
        if (c >= '0' && c <= '9') {
            v = (v < 0 ? 0 : v * 10) + (c - '0');
            // The cap keeps the next v * 10 + digit within int however long the number is.
            if (v > 100000) v = 100000;
        } else {
            out.push_back(v);
            v = -1;
        }
    }
    out.push_back(v);
    return out;
}

}  // namespace

std::string probe_queries(bool graphics) {
    std::string q = "\x1b[?1036$p";
    if (graphics) q += "\x1b_Gi=31,s=1,v=1,a=q,t=d,f=24;AAAA\x1b\\";
    q += "\x1b[c";
    return q;
}

Replies parse_replies(std::string_view s) {
    Replies r;
    size_t i = 0, n = s.size();
    while (i < n) {
        if (s[i] == '\x1b' && i + 2 < n && s[i + 1] == '[' && s[i + 2] == '?') {
            size_t j = i + 3;
            while (j < n && ((s[j] >= '0' && s[j] <= '9') || s[j] == ';')) ++j;
            std::string_view params = s.substr(i + 3, j - i - 3);
            if (j < n && s[j] == 'c') {
                r.da1 = true;
                std::vector<int> p = numbers(params);
                // The first number is the terminal's class, not a feature, so a leading 4 doesn't
                // count.
                for (size_t k = 1; k < p.size(); ++k) r.sixel = r.sixel || p[k] == 4;
                i = j + 1;
                continue;
            }
            if (j + 1 < n && s[j] == '$' && s[j + 1] == 'y') {
                std::vector<int> p = numbers(params);
                if (p.size() >= 2 && p[0] == 1036) r.meta_sends_escape = p[1] < 0 ? 0 : p[1];
                i = j + 2;
                continue;
            }
        }
        if (s[i] == '\x1b' && i + 1 < n && s[i + 1] == '_') {
            size_t end = s.find("\x1b\\", i + 2);
            if (end != std::string_view::npos) {
                std::string_view body = s.substr(i + 2, end - i - 2);
                if (!body.empty() && body[0] == 'G' && body.find(";OK") != std::string_view::npos)
                    r.kitty = true;
                i = end + 2;
                continue;
            }
        }
        // Not a complete answer: the byte passes through, so an answer cut short lands in `rest`
        // piece by piece.
        r.rest += s[i];
        ++i;
    }
    return r;
}

}  // namespace platform::term
