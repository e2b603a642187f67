/*
 * Shows a list of items in a framed box and lets the user move a bar over it until Enter or a hot
 * key ends the choice. PICKBOX measures the items, saves the screen if asked, and draws the frame;
 * redraw then paints the items and records where each one stands. The key loop relies on those
 * positions to place and remove the bar, and redraws when the selection moves off the screen. The
 * first item shown is kept outside the call, so scrolling can carry on from the last one.
 */
#include "components/pickbox.h"

#include <algorithm>

#include "components/services.h"
#include "components/toolkit.h"

namespace components {

namespace {

// The list as laid out for one PICKBOX call. counts and items point to the caller's lists, so a
// Box must not outlive them.
struct Box {
    pickbox::Layout l;
    int page = 0, top = 0, left = 0, bottom = 0, right = 0;
    int itemAttr = 7, hotAttr = 7;
    const std::vector<int>* counts = nullptr;
    const std::vector<std::string>* items = nullptr;
    std::vector<int> rowOf, colOf;  // where each item shows now; 0 when off the screen

    // The 1-based place of item i's highlighted character, or 0 for none; element 0 of the list is
    // the item count.
    int hot(int i) const { return i >= 1 && size_t(i) < counts->size() ? (*counts)[size_t(i)] : 0; }
    std::string text(int i) const {
        // Padded to the common width, so a short item also overwrites all of a longer one shown
        // there before.
        std::string t = i >= 1 && i <= l.n ? (*items)[size_t(i)] : std::string();
        t.resize(size_t(l.maxlen), ' ');
        return t;
    }
    void unbar(int i) const {
        // The item colour goes first because it covers the highlighted character too. With hot(i)
        // = 3 and the item at column 10, column 12 is then coloured again.
        SETATTR(page, rowOf[size_t(i)], colOf[size_t(i)], itemAttr, l.maxlen);
        if (hot(i) != 0) SETATTR(page, rowOf[size_t(i)], colOf[size_t(i)] + hot(i) - 1, hotAttr, 1);
    }
};

// Shows the screen that holds the selection, scrolling by whole columns
// from the first item shown last time.
void redraw(Box& b, int& selection) {
    // Items that scroll off must read 0 again, as the key loop takes 0 to mean that a redraw is
    // needed.
    std::fill(b.rowOf.begin(), b.rowOf.end(), 0);
    std::fill(b.colOf.begin(), b.colOf.end(), 0);
    selection = std::clamp(selection, 1, b.l.n);
    // A reference, so that the scroll is remembered after the call.
    int& F = pickbox::first_shown();
    pickbox::scroll(F, selection, b.l);
    int i = F;
    for (int c = 1; c <= b.l.C; ++c) {
        // Items run down each column before the next: with top 5 and bottom 9, the first column
        // holds three.
        for (int row = b.top + 1; row <= b.bottom - 1; ++row, ++i) {
            const int col = b.l.colpos(c);
            if (i >= 1 && i <= b.l.n) {
                PRINTAT(b.text(i), b.page, row, col, b.itemAttr);
                b.rowOf[size_t(i)] = row;
                b.colOf[size_t(i)] = col;
                if (b.hot(i) != 0) SETATTR(b.page, row, col + b.hot(i) - 1, b.hotAttr, 1);
            } else {
                PRINTAT(std::string(size_t(b.l.maxlen), ' '), b.page, row, col, b.itemAttr);
            }
        }
    }
}

// Copies the rectangle of page 0 to the save area (or back), row by row.
void copy_rectangle(bool save, int saveSegment, int screenSegment, int top, int left, int bottom,
                    int right, std::span<uint8_t> area) {
    // A cell takes two bytes, character and attribute: columns 10-19 make 20 bytes a row, so the
    // third row is saved at offset 40.
    const int rowBytes = (right - left + 1) * 2;
    for (int r = top; r <= bottom; ++r) {
        const int screenOffset = cell_offset(0, r, left);
        const int saveOffset = (r - top) * rowBytes;
        if (save) {
            MEMCOPY(screenSegment, screenOffset, rowBytes, saveSegment, saveOffset, area);
        } else {
            MEMCOPY(saveSegment, saveOffset, rowBytes, screenSegment, screenOffset, area);
        }
    }
}

}  // namespace

void PICKBOX(const int& saveSegment, const int& screenSegment, const int& page, const int& top,
             const int& left, const int& bottom, const int& right, int& selection,
             const int& itemAttr, const int& frameStyle, const int& frameAttr, const int& hotAttr,
             const int& barAttr, int& scan, int& key, std::string& hotKeys,
             const std::vector<int>& countList, const std::vector<std::string>& items,
             const std::vector<int>& spare, std::span<uint8_t> saveArea) {
    (void)spare;
    // Items the lists do not hold are not listed.
    int n = countList.empty() ? 0 : countList[0];
    n = std::min<int>(n, int(items.size()) - 1);
    // With no items or no row inside the frame, nothing is drawn and selection stays as it was.
    if (n < 1 || bottom - top - 1 < 1) {
        scan = 0;
        key = 0;
        return;
    }
    int maxlen = 0;
    for (int i = 1; i <= n; ++i) maxlen = std::max(maxlen, int(items[size_t(i)].size()));

    Box b;
    b.l = pickbox::layout(n, maxlen, top, left, bottom, right);
    b.page = page;
    b.top = top;
    b.left = left;
    b.bottom = bottom;
    b.right = right;
    b.itemAttr = itemAttr;
    b.hotAttr = hotAttr;
    b.counts = &countList;
    b.items = &items;
    // One extra element lets item numbers from 1 serve as indexes.
    b.rowOf.assign(size_t(n) + 1, 0);
    b.colOf.assign(size_t(n) + 1, 0);

    // This changes the caller's string.
    for (char& c : hotKeys) {
        if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
    }
    // Segment 0 means no saving and no restoring; FFFFh makes MEMCOPY use saveArea instead of
    // machine memory.
    if (saveSegment != 0)
        copy_rectangle(true, saveSegment, screenSegment, top, left, bottom, right, saveArea);
    if (selection < 1) selection = 1;
    if (b.l.P >= n) pickbox::first_shown() = 1;
    pickbox::frame(itemAttr, frameStyle, frameAttr, page, top, left, bottom, right);

    redraw(b, selection);
    for (;;) {
        SETATTR(page, b.rowOf[size_t(selection)], b.colOf[size_t(selection)], barAttr, maxlen);
        // Drops keys typed ahead, so a key answers the bar as it now stands.
        KBCLEAR();
        const std::string k = pickbox::read_key(scan, key);
        const size_t at = hotKeys.find(k);
        if (at != std::string::npos) {
            // The place in hotKeys is the item number: with "ABC", B gives index 1 and selects
            // item 2.
            selection = int(at) + 1;
            break;
        }
        if (key == 13) break;
        // Must come before selection changes and before a redraw clears the old position.
        b.unbar(selection);
        selection = std::clamp(pickbox::moved(scan, selection, b.l), 1, n);
        if (b.rowOf[size_t(selection)] == 0) redraw(b, selection);
    }
    // Both ways out of the loop pass here, so the saved rectangle is put back after Enter and
    // after a hot key.
    if (saveSegment != 0)
        copy_rectangle(false, saveSegment, screenSegment, top, left, bottom, right, saveArea);
}

}  // namespace components
