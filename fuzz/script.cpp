// The headless test script reader: a whole script parsed, and the commands
// it gives (or its error) checked against the script's rules.
#include "platform/headless/script.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "support/check.h"

using namespace platform;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    std::vector<ScriptCommand> commands;
    std::string error;
    if (!parse_script(text, commands, error)) {
        // Searching backwards from position 0 can match only at the very start, so this is a
        // prefix test: a failed parse must name its line first.
        FUZZ_CHECK(error.rfind("script line ", 0) == 0);
        return 0;
    }
    FUZZ_CHECK(error.empty());
    size_t lines = 1;
    for (char c : text) lines += c == '\n';
    int previous = 0;
    for (const ScriptCommand& c : commands) {
        // Strictly rising lines mean at most one command per line, in script order; the start
        // value 0 makes the first at least 1.
        FUZZ_CHECK(c.line > previous && size_t(c.line) <= lines);
        previous = c.line;
        FUZZ_CHECK(!c.source.empty());
        switch (c.kind) {
        case ScriptCommand::Kind::keys: FUZZ_CHECK(!c.keys.empty()); break;
        case ScriptCommand::Kind::wait:
            FUZZ_CHECK(c.seconds >= 0 && c.seconds <= 86400.0 * 7);
            break;
        case ScriptCommand::Kind::shot: FUZZ_CHECK(!c.name.empty()); break;
        case ScriptCommand::Kind::expect:
            FUZZ_CHECK(c.row >= 1 && c.row <= 25 && c.col >= 1 && c.col <= 80);
            FUZZ_CHECK(!c.text.empty());
            // Text may run past column 80 but not off the 25 x 80 screen: row 25, column 71 starts
            // at 1990 and leaves 10 characters.
            FUZZ_CHECK(size_t((c.row - 1) * 80 + (c.col - 1)) + c.text.size() <= 2000);
            break;
        }
    }
    return 0;
}
