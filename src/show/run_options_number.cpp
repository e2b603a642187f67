/*
 * Lets the user type a number into a small field and stores it only when Enter ends the entry and
 * the number is in range. Another ending key returns with the caller's value untouched, while a
 * number out of range beeps and starts the entry again.
 */
#include <string>

#include "app/input_field.h"
#include "app/startup_facts.h"
#include "app/two_tone_beep.h"
#include "components/keys.h"
#include "components/toolkit.h"
#include "platform/basic/basic_text.h"
#include "platform/machine/machine.h"
#include "show/run_menu.h"

namespace lanterna {

namespace keys = components::keys;

namespace {

constexpr int kFieldRow = 14;
constexpr int kFieldColumn = 43;

// The value as the field shows it: "__" for 0, one "_" after a single digit.
std::string FieldText(int value) {
    if (value == 0) return "__";
    std::string text = std::to_string(value);
    if (text.size() == 1) text += '_';
    return text;
}

}  // namespace

void SetRunNumber(int& value, int highest, const std::string& title, const std::string& range) {
    const int attr = startup().ScreenSegment == 0xB800 ? 49 : 112;
    components::DRAWBOX(attr, 2, attr, 0, 11, 29, 17, 58);
    components::PRINTAT(title, 0, 13, 33, attr);
    components::PRINTAT(range, 0, 16, 38, attr);
    const std::string old = FieldText(value);
    std::string result;
    int scan = 0, character = 0;
    for (;;) {
        // Printed in every round, so a refused entry gives way to the old value: with 5 stored the
        // field shows "5_" again.
        components::PRINTAT(old, 0, kFieldRow, kFieldColumn, attr);
        InputField(old, result, kFieldRow, kFieldColumn, 14, scan, character);
        // A quit request leaves even after Enter; otherwise refused entries could keep the loop
        // going while the program is to end.
        if (character != keys::kEnterChar || platform::pc().quit_requested()) return;
        // An empty field counts as 0.
        const int n = platform::basic::cint(platform::basic::val(result));
        if (n >= 0 && n <= highest) {
            value = n;
            return;
        }
        TwoToneBeep();
    }
}

}  // namespace lanterna
