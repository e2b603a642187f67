// The capabilities of a terminal type from its terminfo entry: the few
// output strings the front end uses and every key string.
#pragma once

#include <map>
#include <string>

#include "platform/terminal/key_decoder.h"

namespace platform::term {

struct TermCaps {
    bool found = false;                          // the entry was read
    std::map<std::string, std::string> strings;  // capability name -> value (present ones)
    int colors = -1;

    std::string get(const std::string& name) const {
        auto it = strings.find(name);
        return it == strings.end() ? std::string() : it->second;
    }
};

// Reads the entry of `term` (empty: the TERM variable). `found` is false
// when there is none.
TermCaps read_terminfo(const std::string& term);

// The key strings of `caps` that start with ESC, as extra sequences for
// the key decoder: khome, kf1-kf12, the shifted kLFT..., and the extended
// names with modifiers (kLFT5, kRIT3, kHOM6, ...).
KeyTable terminfo_keys(const TermCaps& caps);

}  // namespace platform::term
