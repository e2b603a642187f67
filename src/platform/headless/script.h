// The headless test script: one command a line.
//
//   key NAME | key "text"   one key by name, or the characters of a text
//   type TEXT               the characters of a text, one key each
//   wait SECONDS            let that much program time pass
//   shot NAME               write NAME.txt and NAME.png
//   shot NAME at SECONDS    the same at the first frame SECONDS of program
//                           time after the last key was handed over
//   expect ROW COL TEXT     stop with an error unless the screen shows TEXT there
//
// A '#' at the start of a line or after a blank, outside double quotes,
// starts a comment. A text in double quotes may hold \" and \\; an
// unquoted text runs to the end of the line, trailing blanks dropped.
// Texts are UTF-8 and must have a code page 437 form.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/machine/machine.h"

namespace platform {

struct ScriptCommand {
    enum class Kind { keys, wait, shot, expect };
    Kind kind = Kind::keys;
    int line = 0;                // 1-based line of the script
    std::string source;          // the line as written, for messages
    std::vector<KeyEvent> keys;  // keys: handed over one at a time
    double seconds = 0;          // wait; shot at
    std::string name;            // shot
    bool timed = false;          // shot at `seconds`
    int row = 0, col = 0;        // expect: 1-based
    std::u32string text;         // expect: the characters looked for
};

// Parses a whole script; on failure `error` names the line and the fault.
bool parse_script(std::string_view text, std::vector<ScriptCommand>& out, std::string& error);

}  // namespace platform
