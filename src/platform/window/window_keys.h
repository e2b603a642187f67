// Host key events (SDL key symbols, modifier masks, text input) turned
// into the codes a PC's BIOS keyboard service returns.
//
// A key press either gives a PC key at once (cursor keys, function keys,
// Ctrl and Alt combinations, the keypad), or leaves the character to the
// text-input event that follows it (printable keys, so that the host's
// keyboard layout, dead keys and compose sequences decide the character).
#pragma once

#include <SDL2/SDL_keycode.h>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/machine/machine.h"

namespace platform {

// What one key press gives.
enum class KeyAction {
    key,      // `key` goes into the buffer; the text event that follows is dropped
    alt_key,  // `key` (Alt+key) unless the text that follows differs from `ch` (AltGr)
    text,     // the character comes with the text-input event
    none,     // nothing (modifier and lock keys, keys a PC keyboard lacks)
};

struct KeyPress {
    KeyAction action = KeyAction::none;
    KeyEvent key;
    char ch = 0;  // the unshifted character of the key, for alt_key
};

// Status byte 1 bits 0-3 (right Shift, left Shift, Ctrl, Alt) of an SDL
// modifier mask.
uint8_t shift_bits(uint16_t mod);

// The scan code a US keyboard gives with the character `ch` (0 when none).
uint8_t scan_code_of(uint8_t ch);

// One key press: `sym` is the SDL key symbol, `mod` the event's modifier
// mask; KMOD_NUM stands for the machine's Num Lock, which decides whether
// the keypad gives digits or cursor keys.
KeyPress translate_key(SDL_Keycode sym, uint16_t mod);

// The keys of a text-input event typed with `mod`: code page 437
// characters with their scan codes; characters without a code page 437
// position are dropped. Letters are given back as typed without the
// host's Caps Lock (KMOD_CAPS), because the machine applies its own.
std::vector<KeyEvent> translate_text(std::string_view utf8, uint16_t mod);

// The order of key and text events made into PC keys: a key press that
// gives a key swallows the text event that follows it; an Alt+key press
// with right Alt only waits for its text event to tell Alt from AltGr.
class KeyInput {
public:
    void key_down(SDL_Keycode sym, uint16_t mod);
    void text(std::string_view utf8);
    // The end of a batch of host events: a waiting Alt key goes out.
    void flush();
    // The keys made so far, oldest first; the list is emptied.
    std::vector<KeyEvent> take();

private:
    void emit(const KeyEvent& k) { ready_.push_back(k); }

    std::vector<KeyEvent> ready_;
    uint16_t mod_ = 0;           // modifiers of the last key press
    bool swallow_text_ = false;  // the last key press was made into a key
    std::optional<KeyPress> pending_;
};

}  // namespace platform
