/*
 * Computes the tag box's columns with a fixed gap and gives access to its kept scroll position.
 */
#include "components/tagbox.h"
#include "components/toolkit.h"

namespace components::tagbox {

int& first_shown() { return toolkit().TagFirstShown; }

pickbox::Layout layout(int n, int maxlen, int top, int left, int bottom, int right) {
    pickbox::Layout l;
    l.n = n;
    l.maxlen = maxlen;
    l.W = right - left - 3;
    l.R = bottom - top - 1;
    l.g = 1;
    // A width W of 20 and texts of 6 give 20 / 7 = 2 columns.
    l.C = l.W / (maxlen + 1);
    l.P = l.C * l.R;
    l.first_column = left + 2;
    return l;
}

}  // namespace components::tagbox
