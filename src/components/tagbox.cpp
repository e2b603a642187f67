/*
 * Runs the tagging list as one loop: draw the screen of items that holds the selection, paint the
 * bar, wait for a key, then tag, move or end. Box records where each item was last drawn, so a
 * move within the screen repaints attributes alone, and a selection with no recorded place brings
 * a full redraw. The first item shown lives in the toolkit state and outlasts the call, while tags
 * are flipped directly in the caller's list.
 */
#include "components/tagbox.h"

#include <algorithm>

#include "components/toolkit.h"

namespace components {

namespace {

constexpr int kScreenBytes = 4000;  // page 0: 80 x 25 cells of two bytes

struct Box {
    pickbox::Layout l;
    int page = 0, top = 0, bottom = 0;
    int itemAttr = 7, tagAttr = 7;
    std::vector<int>* tags = nullptr;
    const std::vector<std::string>* items = nullptr;
    std::vector<int> rowOf, colOf;  // where each item shows now; 0 when off the screen

    int attr(int i) const { return (*tags)[size_t(i)] != 0 ? tagAttr : itemAttr; }
    std::string text(int i) const {
        std::string t = (*items)[size_t(i)];
        // Padding to the longest text wipes whatever a longer item left in the same cells.
        t.resize(size_t(l.maxlen), ' ');
        return t;
    }
    void unbar(int i) const {
        SETATTR(page, rowOf[size_t(i)], colOf[size_t(i)], attr(i), l.maxlen);
    }
};

// Shows the screen that holds the selection, each item in the colour of
// its tag.
void redraw(Box& b, int& selection) {
    // Old places must go first, or an item scrolled away would still pass for visible in TAGBOX's
    // redraw test.
    std::fill(b.rowOf.begin(), b.rowOf.end(), 0);
    std::fill(b.colOf.begin(), b.colOf.end(), 0);
    selection = std::clamp(selection, 1, b.l.n);
    int& F = tagbox::first_shown();
    pickbox::scroll(F, selection, b.l);
    int i = F;
    for (int c = 1; c <= b.l.C; ++c) {
        const int col = b.l.colpos(c);
        for (int row = b.top + 1; row <= b.bottom - 1; ++row, ++i) {
            if (i >= 1 && i <= b.l.n) {
                PRINTAT(b.text(i), b.page, row, col, b.attr(i));
                b.rowOf[size_t(i)] = row;
                b.colOf[size_t(i)] = col;
            } else {
                PRINTAT(std::string(size_t(b.l.maxlen), ' '), b.page, row, col, b.itemAttr);
            }
        }
    }
}

}  // namespace

void TAGBOX(const int& saveSegment, const int& screenSegment, const int& page, const int& top,
            const int& left, const int& bottom, const int& right, int& selection,
            const int& itemAttr, const int& frameStyle, const int& frameAttr, const int& tagAttr,
            const int& barAttr, int& scan, int& key, std::string& hotKeys,
            std::vector<int>& tagList, const std::vector<std::string>& items,
            const std::vector<int>& spare, std::span<uint8_t> saveArea) {
    (void)spare;
    // Items the lists do not hold are not listed.
    int n = tagList.empty() ? 0 : tagList[0];
    // Element 0 of both lists is no item, hence the one less.
    n = std::min<int>({n, int(items.size()) - 1, int(tagList.size()) - 1});
    int maxlen = 0;
    for (int i = 1; i <= n; ++i) maxlen = std::max(maxlen, int(items[size_t(i)].size()));
    const pickbox::Layout l = tagbox::layout(n, maxlen, top, left, bottom, right);
    if (n < 1 || l.R < 1 || l.C < 1 || hotKeys.empty()) {
        scan = 0;
        key = 0;
        return;
    }

    Box b;
    b.l = l;
    b.page = page;
    b.top = top;
    b.bottom = bottom;
    b.itemAttr = itemAttr;
    b.tagAttr = tagAttr;
    b.tags = &tagList;
    b.items = &items;
    b.rowOf.assign(size_t(n) + 1, 0);
    b.colOf.assign(size_t(n) + 1, 0);
    int& F = tagbox::first_shown();

    for (char& c : hotKeys) {
        if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
    }
    if (saveSegment != 0) MEMCOPY(screenSegment, 0, kScreenBytes, saveSegment, 0, saveArea);
    // When all items fit on one screen, a position kept from a longer list is dropped.
    if (l.P >= n) F = 1;
    if (selection < 1) selection = 1;
    pickbox::frame(itemAttr, frameStyle, frameAttr, page, top, left, bottom, right);

    redraw(b, selection);
    for (;;) {
        SETATTR(page, b.rowOf[size_t(selection)], b.colOf[size_t(selection)], barAttr, maxlen);
        // Keys typed ahead are kept: a run of Spaces tags a run of items.
        const std::string k = pickbox::read_key(scan, key);
        const size_t at = hotKeys.find(k);
        // Tested before Space, so a blank among the hot keys ends the call instead of tagging.
        // With hot keys "AQ", Q returns selection 2.
        if (at != std::string::npos) {
            selection = int(at) + 1;
            break;
        }
        if (key == 32) {
            tagList[size_t(selection)] ^= 1;
            scan = 0x50;
        }
        // Comes after the flip, so the item is left in its new tag colour.
        b.unbar(selection);
        // A page move shifts F with the selection, so the bar keeps its place: with 10 items to a
        // screen, F 11 and selection 13 become 1 and 3. An F pushed outside the list is brought
        // back by scroll at the next redraw.
        if (scan == 0x49 && selection != 1) {
            F -= l.P;
            selection -= l.P;
        } else if (scan == 0x51 && selection != n) {
            F += l.P;
            selection += l.P;
        } else {
            selection = pickbox::moved(scan, selection, l);
        }
        selection = std::clamp(selection, 1, n);
        if (b.rowOf[size_t(selection)] == 0) redraw(b, selection);
    }
    if (saveSegment != 0) MEMCOPY(saveSegment, 0, kScreenBytes, screenSegment, 0, saveArea);
}

}  // namespace components
