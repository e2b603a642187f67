// Keys as the keyboard gives them, by their names, and lists of keys for
// the key feeder: a text typed, a text and Enter, lists joined with +.
#pragma once

#include <cstdint>
#include <deque>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/machine/key_names.h"
#include "platform/machine/machine.h"

namespace test_support::keys {

using KeyList = std::deque<platform::KeyEvent>;

// The key of a name ("Enter", "PgDn", "F1"...); an unknown name is a
// mistake of the test and throws.
inline platform::KeyEvent Key(std::string_view name) {
    platform::KeyEvent key;
    if (!platform::key_from_name(name, key))
        throw std::invalid_argument("no key named " + std::string(name));
    return key;
}

inline const platform::KeyEvent kEnter = Key("Enter");
inline const platform::KeyEvent kEsc = Key("Esc");
inline const platform::KeyEvent kBackspace = Key("Backspace");
inline const platform::KeyEvent kTab = Key("Tab");
inline const platform::KeyEvent kSpace = Key("Space");
inline const platform::KeyEvent kUp = Key("Up");
inline const platform::KeyEvent kDown = Key("Down");
inline const platform::KeyEvent kLeft = Key("Left");
inline const platform::KeyEvent kRight = Key("Right");
inline const platform::KeyEvent kHome = Key("Home");
inline const platform::KeyEvent kEnd = Key("End");
inline const platform::KeyEvent kPgUp = Key("PgUp");
inline const platform::KeyEvent kPgDn = Key("PgDn");
inline const platform::KeyEvent kIns = Key("Ins");
inline const platform::KeyEvent kDel = Key("Del");
inline const platform::KeyEvent kF1 = Key("F1");

// A character alone, with no scan code.
inline platform::KeyEvent Ch(char c) { return {uint8_t(c), 0, 0}; }
// Keys written out.
inline KeyList K(std::initializer_list<platform::KeyEvent> keys) { return keys; }
// The keys of a text, one a character.
inline KeyList Typed(const std::string& text) {
    KeyList keys;
    for (char c : text) keys.push_back(Ch(c));
    return keys;
}
inline KeyList operator+(KeyList a, const KeyList& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}
// The keys of a text followed by Enter.
inline KeyList Line(const std::string& text) { return Typed(text) + K({kEnter}); }

}  // namespace test_support::keys
