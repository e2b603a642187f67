/*
 * Fits the largest 4:3 screen into the window, then centres a picture of 10/11 its size inside it,
 * rounding each size to the nearest pixel. At 704 x 528 the screen takes the whole window and the
 * picture is 640 x 480 at (32, 24).
 */
#include "platform/window/window_layout.h"

#include <algorithm>

namespace platform {

WindowLayout layout_window(int width, int height) {
    // A zero or negative size counts as 1, which keeps both rectangles at least one pixel each
    // way.
    width = std::max(width, 1);
    height = std::max(height, 1);
    WindowLayout l;
    if (long(width) * 3 > long(height) * 4) {
        l.screen.h = height;
        l.screen.w = std::max(1, int((long(height) * 4 + 1) / 3));
    } else {
        l.screen.w = width;
        l.screen.h = std::max(1, int((long(width) * 3 + 2) / 4));
    }
    l.screen.w = std::min(l.screen.w, width);
    l.screen.h = std::min(l.screen.h, height);
    l.screen.x = (width - l.screen.w) / 2;
    l.screen.y = (height - l.screen.h) / 2;
    l.picture.w = std::max(1, int((long(l.screen.w) * 10 + 5) / 11));
    l.picture.h = std::max(1, int((long(l.screen.h) * 10 + 5) / 11));
    l.picture.x = l.screen.x + (l.screen.w - l.picture.w) / 2;
    l.picture.y = l.screen.y + (l.screen.h - l.picture.h) / 2;
    return l;
}

}  // namespace platform
