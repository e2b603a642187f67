// Pieces the pick box and the tag box share: frame, scrolling, key
// reading and cursor moves.
#include "components/pickbox.h"
#include "components/services.h"
#include "components/toolkit.h"

namespace components::pickbox {

void frame(int itemAttr, int frameStyle, int frameAttr, int page, int top, int left, int bottom,
           int right) {
    if (frameStyle != 0) {
        DRAWBOX(itemAttr, frameStyle, frameAttr, page, top, left, bottom, right);
    } else {
        DRAWBOX(itemAttr, 32, frameAttr, page, top + 1, left + 1, bottom - 1, right - 1);
    }
}

void scroll(int& F, int selection, const Layout& l) {
    if (F < 1) F = 1;
    while (F + l.P - 1 < selection) F += l.R;
    while (selection < F) F -= l.R;
    // Only a view kept from a rectangle of other height can overshoot.
    if (F < 1) F = 1;
}

std::string read_key(int& scan, int& key) {
    scan = 0;
    key = 0;
    std::string k;
    while (k.empty()) KEYPOLL(k);
    if (k.size() == 1) {
        char c = k[0];
        if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
        k[0] = c;
        key = uint8_t(c);
    } else {
        scan = uint8_t(k[1]);
    }
    return k;
}

int moved(int scan, int s, const Layout& l) {
    const int n = l.n;
    switch (scan) {
    case 0x47: return 1;
    case 0x4F: return n;
    case 0x49: return s == 1 ? n : s - l.P;
    case 0x51: return s == n ? 1 : s + l.P;
    case 0x4D: return s == n ? 1 : s + l.R;
    case 0x4B: return s == 1 ? n : s - l.R;
    case 0x48: return s == 1 ? n : s - 1;
    case 0x50: return s == n ? 1 : s + 1;
    default: return s;
    }
}

}  // namespace components::pickbox
