// The field editor's working parts, shared by its source files.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace components::editfld {

constexpr uint8_t kNul = 0;
constexpr uint8_t kBlank = ' ';

// The field buffer: cells 1..n, and cell n + 1 for the NUL after a short
// text. Cells outside that range read as NUL and ignore writes.
struct Field {
    int n = 0;
    uint8_t fill = '_';
    int attribute = 7;
    int page = 0, row = 1, column = 1;
    std::vector<uint8_t> cells;  // index 0 unused

    uint8_t at(int k) const { return k >= 1 && k <= n + 1 ? cells[size_t(k)] : kNul; }
    void set(int k, uint8_t c) {
        if (k >= 1 && k <= n + 1) cells[size_t(k)] = c;
    }
    bool is_text(int k) const {
        uint8_t c = at(k);
        return c != kNul && c != kBlank && c != fill;
    }
    // The last cell from n back to 1 that holds text, or 0.
    int last_text() const;
    // Writes cells 1.. to the screen, at most n, stopping at the first NUL.
    void redraw() const;
};

// The editor's short two-tone beep on the speaker.
void beep();

// Word movement from p in direction d (+1 right, -1 left).
void move_word(Field& f, int& p, int d);

// Keypad keys, Ctrl+Left/Right and E0h keys become extended (character 0).
void normalise(uint8_t& character, uint8_t scan);

}  // namespace components::editfld
