#include "components/editfld.h"

#include <cstdint>

#include "components/editfld_detail.h"
#include "platform/machine/machine.h"

namespace components {

using editfld::Field;
using editfld::kBlank;
using editfld::kNul;

namespace {

// Shows the cursor on the cell for position p (the field runs on into the
// next row past column 80). Only page 0 is on show, so only its cursor
// moves; the shape is set whatever the page.
void place_cursor(const Field& f, int p, int shape) {
    platform::Machine& m = platform::pc();
    if (f.page == 0) {
        long linear = long(f.column - 1) + long(p - 1);
        m.set_cursor_pos(int(long(f.row - 1) + linear / 80), int(linear % 80));
    }
    m.set_cursor_shape(uint8_t(uint16_t(shape) >> 8), uint8_t(shape));
}

void hide_cursor() { platform::pc().set_cursor_shape(0x16, 0x00); }

platform::KeyEvent read_key() {
    platform::Machine& m = platform::pc();
    platform::KeyEvent k;
    while (!m.key_take(k)) {}
    return k;
}

// The starting position: after the leading blanks and fill characters, or
// the first cell when there is nothing else.
int automatic_start(const Field& f) {
    int lead = 0;
    while (lead < f.n && (f.at(lead + 1) == kBlank || f.at(lead + 1) == f.fill)) ++lead;
    return lead == f.n ? 1 : lead + 1;
}

void delete_at(Field& f, int p) {
    if (p > f.n) {
        editfld::beep();
        return;
    }
    for (int k = p; k < f.n; ++k) f.set(k, f.at(k + 1));
    f.set(f.n, f.fill);
    f.redraw();
}

void type_at(Field& f, int& p, uint8_t c, bool insert) {
    if (p > f.n) {
        editfld::beep();
        return;
    }
    if (insert) {
        for (int k = f.n; k > p; --k) f.set(k, f.at(k - 1));
    }
    f.set(p, c);
    ++p;
    f.redraw();
}

void right(Field& f, int& p) {
    if (p < f.n) {
        if (f.at(p + 1) == f.fill) {
            f.set(p + 1, kBlank);
            f.redraw();
        }
        ++p;
    } else if (p == f.n) {
        editfld::beep();
    } else {
        editfld::beep();
        editfld::beep();
    }
}

void end_key(Field& f, int& p) {
    int k = f.last_text();
    if (k == 0) return;
    f.set(k + 1, kBlank);
    f.redraw();
    p = k + 1;
}

// Marks the end of the text with a NUL, unless the text fills the field.
void mark_end(Field& f) {
    int k = f.last_text();
    if (k < f.n) f.set(k + 1, kNul);
}

}  // namespace

void EDITFLD(const std::string& initial, const int& attribute, const int& overCursor,
             const int& insertCursor, const int& fill, const int& row, const int& column,
             const int& page, const int& extendedEnd, const int& ctrlEnd, const int& controlChars,
             int& shift, int& scan, int& character, std::string& result, int& position) {
    const int n = int(result.size() & 0xFF);
    const int length = int(initial.size() & 0xFF);
    if (n == 0) {
        position = 257;
        return;
    }
    if (uint16_t(page) > 3) {
        position = 259;
        return;
    }
    if (length > n) {
        position = 258;
        return;
    }

    Field f;
    f.n = n;
    f.fill = uint8_t(fill);
    f.attribute = attribute;
    f.page = page;
    f.row = row;
    f.column = column;
    f.cells.assign(size_t(n) + 2, kNul);
    for (int k = 1; k <= length; ++k) f.set(k, uint8_t(initial[size_t(k - 1)]));
    for (int k = length + 1; k <= n; ++k) f.set(k, f.fill);
    f.set(n + 1, kNul);

    int p = uint16_t(position) != 0 ? int(uint16_t(position)) : automatic_start(f);
    platform::Machine& m = platform::pc();
    bool insert = (m.read_kb_status1() & platform::kb1::insert) != 0;
    // The emulated machine raises no Ctrl-Break interrupt: Ctrl-Break
    // arrives as the key 0/0 with Ctrl held and is refused below, so it
    // cannot interrupt the field for the length of the call.

    int report = 0;
    platform::KeyEvent key;
    for (;;) {
        place_cursor(f, p, insert ? insertCursor : overCursor);
        key = read_key();
        editfld::normalise(key.ch, key.scan);
        hide_cursor();
        const uint8_t flags = m.read_kb_status1();
        report = (flags & platform::kb1::right_shift ? 1 : 0) +
                 (flags & platform::kb1::left_shift ? 1 : 0);
        if (flags & platform::kb1::ctrl) {
            report += 4;
            if (ctrlEnd != 0) break;
            if (key.scan == 0x2E || key.scan == 0) {  // Ctrl+C, Ctrl+Break
                editfld::beep();
                continue;
            }
        }
        if (flags & platform::kb1::alt) report += 8;

        if (key.ch != 0) {
            if (key.ch == 8) {
                if (p > 1) {
                    --p;
                    delete_at(f, p);
                }
            } else if (key.ch == 13 || key.ch == 27) {
                break;
            } else if (key.ch < 32 && controlChars == 0) {
                // ignored
            } else {
                type_at(f, p, key.ch, insert);
            }
            continue;
        }

        if (key.scan == 0x52) {
            insert = !insert;
            continue;
        }
        if (key.scan == 0x53) {
            delete_at(f, p);
            continue;
        }
        if (extendedEnd != 0) break;
        bool ends = false;
        switch (key.scan) {
        case 0x47: p = 1; break;
        case 0x4B:
            if (p != 1) --p;
            break;
        case 0x4D: right(f, p); break;
        case 0x4F: end_key(f, p); break;
        case 0x75:
            for (int k = p; k <= f.n; ++k) f.set(k, f.fill);
            f.redraw();
            break;
        case 0x73:
            if (p != 1) editfld::move_word(f, p, -1);
            break;
        case 0x74: editfld::move_word(f, p, +1); break;
        default: ends = true; break;
        }
        if (ends) break;
    }

    mark_end(f);
    for (int k = 1; k <= n; ++k) result[size_t(k - 1)] = char(f.at(k));
    shift = report;
    scan = key.scan;
    character = key.ch;
    position = p;
}

}  // namespace components
