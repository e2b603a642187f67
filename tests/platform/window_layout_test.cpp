/*
 * Checks how a window of any size is divided into bars, a centred 4:3 screen and the picture
 * inside its border.
 */
#include "platform/window/window_layout.h"

#include <gtest/gtest.h>

using namespace platform;

TEST(WindowLayout, PictureIsFourByThreeWithABorderAndBars) {
    // For 1920 x 1080 the screen is 1440 wide, which leaves bars of 240. The picture takes 640/704
    // of that, 1309, and starts at 240 + 65 = 305.
    struct {
        int w, h;
        Rect screen, picture;
    } cases[] = {
        {704, 528, {0, 0, 704, 528}, {32, 24, 640, 480}},          // the default size
        {1408, 1056, {0, 0, 1408, 1056}, {64, 48, 1280, 960}},     // twice that
        {1000, 528, {148, 0, 704, 528}, {180, 24, 640, 480}},      // bars left and right
        {704, 700, {0, 86, 704, 528}, {32, 110, 640, 480}},        // bars above and below
        {1920, 1080, {240, 0, 1440, 1080}, {305, 49, 1309, 982}},  // a full HD desktop
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        WindowLayout l = layout_window(c.w, c.h);
        EXPECT_EQ(l.screen, c.screen);
        EXPECT_EQ(l.picture, c.picture);
    }
}

TEST(WindowLayout, TinyAndOddSizesStayInside) {
    for (int w : {1, 2, 3, 7, 101, 333}) {
        for (int h : {1, 2, 5, 99, 250}) {
            WindowLayout l = layout_window(w, h);
            // Even a 1 x 1 window must keep a picture of one pixel, so rounding may not bring it
            // to zero.
            EXPECT_GE(l.picture.w, 1);
            EXPECT_GE(l.picture.h, 1);
            EXPECT_LE(l.screen.x + l.screen.w, w);
            EXPECT_LE(l.screen.y + l.screen.h, h);
            EXPECT_GE(l.picture.x, l.screen.x);
            EXPECT_LE(l.picture.x + l.picture.w, l.screen.x + l.screen.w);
        }
    }
}
