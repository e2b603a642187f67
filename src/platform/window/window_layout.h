// Where the picture goes in a window of any size: the screen (the picture
// with its border, 4:3 as on a monitor) is the largest 4:3 rectangle that
// fits, centred, with black bars beside it; the 640 x 200 picture fills
// 10/11 of the screen each way and the border colour the rest.
#pragma once

namespace platform {

struct Rect {
    int x = 0, y = 0, w = 0, h = 0;
    bool operator==(const Rect&) const = default;
};

struct WindowLayout {
    Rect screen;   // border colour
    Rect picture;  // the 640 x 200 picture, scaled
    bool operator==(const WindowLayout&) const = default;
};

// The size at which the picture is 640 x 480: one window pixel per
// picture pixel across, 2.4 down.
constexpr int kDefaultWindowWidth = 704;
constexpr int kDefaultWindowHeight = 528;

WindowLayout layout_window(int width, int height);

}  // namespace platform
