/*
 * Locates the end of a field's text, repaints it, moves the cursor by words and separates extended
 * keys from typed characters. A word move can itself blank a cell and redraw the field.
 */
#include <string>

#include "components/editfld_detail.h"
#include "components/toolkit.h"

namespace components::editfld {

int Field::last_text() const {
    for (int k = n; k >= 1; --k) {
        if (is_text(k)) return k;
    }
    return 0;
}

void Field::redraw() const {
    std::string text;
    for (int k = 1; k <= n && at(k) != kNul; ++k) text.push_back(char(at(k)));
    PRINTAT(text, page, row, column, attribute);
}

void move_word(Field& f, int& p, int d) {
    if (d == +1 && f.at(p) == f.fill) return;
    int k = p;
    for (;;) {
        k += d;
        if (k == 1) {
            p = 1;
            return;
        }
        if (k >= f.n) {
            p = f.n;
            return;
        }
        // Rightward this lands on the next word's first character, leftward on the previous word's
        // last: in "ab cd" with n = 10, from 1 to 4 and from 5 to 2.
        if (f.at(k) == kBlank) {
            p = k + d;
            return;
        }
        if (f.at(k) == f.fill) {
            if (f.at(k - 1) != f.fill) {
                p = k;
            } else {
                f.set(k, kBlank);
                f.redraw();
                p = k + 1;
            }
            return;
        }
    }
}

void normalise(uint8_t& character, uint8_t scan) {
    // The keypad's own characters, scan codes 47h-53h in order.
    static constexpr char kKeypad[] = "789-456+1230.";
    // Scan 4Bh is entry 4, so '4' stays a digit, while another character with that scan becomes
    // extended.
    if (scan >= 0x47 && scan <= 0x53 && character != uint8_t(kKeypad[scan - 0x47])) character = 0;
    if (scan == 0x73 || scan == 0x74) character = 0;
    if (character == 0xE0 && scan != 0) character = 0;
}

}  // namespace components::editfld
