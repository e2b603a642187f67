// Graphics: flood fill up to a border colour.
#include <vector>

#include "platform/graphics/graphics.h"
#include "platform/machine/machine.h"

namespace platform {

// Four-connected fill with a record of the pixels already taken, so a
// region holding the paint colour (or any other) is still visited once
// and the fill always ends.
GfxError Graphics::paint(int x, int y, int colour, int border) {
    if (!active()) return GfxError::illegal_function_call;
    if (!coord_ok(x) || !coord_ok(y)) return GfxError::overflow;
    int c = 0, b = 0;
    if (!resolve(colour, c)) return GfxError::illegal_function_call;
    if (border == -1)
        b = c;
    else if (!resolve(border, b))
        return GfxError::illegal_function_call;
    if (!on_screen(x, y)) return GfxError::illegal_function_call;
    current_ = {x, y};

    const int w = width(), h = height();
    std::vector<uint8_t> seen(size_t(w) * size_t(h), 0);
    std::vector<int> todo;
    auto push = [&](int px, int py) {
        if (px < 0 || py < 0 || px >= w || py >= h) return;
        size_t i = size_t(py) * size_t(w) + size_t(px);
        if (seen[i] || raw_get(px, py) == b) return;
        seen[i] = 1;
        todo.push_back(int(i));
    };
    push(x, y);
    while (!todo.empty()) {
        int i = todo.back();
        todo.pop_back();
        int px = i % w, py = i / w;
        raw_set(px, py, c);
        push(px - 1, py);
        push(px + 1, py);
        push(px, py - 1);
        push(px, py + 1);
    }
    return GfxError::ok;
}

}  // namespace platform
