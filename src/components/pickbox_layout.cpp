#include "components/pickbox.h"
#include "components/toolkit.h"

namespace components::pickbox {

int& first_shown() { return toolkit().PickFirstShown; }

Layout layout(int n, int maxlen, int top, int left, int bottom, int right) {
    Layout l;
    l.n = n;
    l.maxlen = maxlen;
    l.W = right - left - 3;
    l.R = bottom - top - 1;
    // The widest gap that still lets every item fit, one narrower.
    l.g = 1;
    if (n > 0) {
        while ((l.g + maxlen + 1) * n < l.R * l.W) ++l.g;
        if (l.g > 1) --l.g;
    }
    l.C = l.W / (maxlen + l.g);
    if (l.C < 1) l.C = 1;
    l.P = l.C * l.R;
    l.first_column = left + 2;
    return l;
}

}  // namespace components::pickbox
