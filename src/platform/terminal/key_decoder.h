// Bytes from a terminal to PC key codes: a pure function that tests feed
// literal escape strings.
//
// Understood: control characters; ESC followed by a character as Alt with
// that character; CSI sequences with the xterm modifier parameter
// (m = 1 + Shift + 2 Alt + 4 Ctrl) ending in ~, A-D, H, F, E, P-S, Z, the
// CSI-u and CSI 27;m;k~ forms of modified characters; SS3 (ESC O x)
// including the keypad; the Linux console's ESC [ [ A-E and rxvt's
// ESC [ n ^ / $ / @ and ESC O a-d; UTF-8 text (mapped to code page 437
// where it has a position). Unknown sequences, terminal replies, mouse
// and focus reports are swallowed whole. Extra sequences (the terminal's
// own terminfo strings) are matched first.
//
// A bracketed paste (ESC [ 200 ~ ... ESC [ 201 ~) is text: its characters
// and control keys come apart from the typed keys, CR, LF and CR LF as one
// Enter each; an ESC inside it is dropped (a paste holds no Esc key), and
// what followed that ESC is text.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/machine/machine.h"

namespace platform::term {

// How long an unfinished sequence may wait for its next byte: a lone ESC
// after this long is the Esc key.
constexpr double kEscapeTimeout = 0.025;

struct KeySequence {
    std::string bytes;
    KeyEvent key;
};
using KeyTable = std::vector<KeySequence>;

struct Decoded {
    std::vector<KeyEvent> keys;    // typed
    std::vector<KeyEvent> pasted;  // inside bracketed pastes, in order
    // Bytes used up; the rest are the start of an unfinished sequence, to
    // be given again with the bytes that follow.
    size_t consumed = 0;
    // The used bytes end inside a paste: give this with the next bytes.
    bool pasting = false;
};

// Decodes `bytes`, which begin inside a paste when `pasting`. `timed_out`:
// nothing has come for kEscapeTimeout after the last byte, so an
// unfinished sequence at the end is taken as it stands (a lone ESC is Esc,
// ESC [ and ESC O are Alt+[ and Alt+O, other fragments are dropped).
Decoded decode_keys(std::string_view bytes, bool timed_out, const KeyTable& extra = {},
                    bool pasting = false);

}  // namespace platform::term
