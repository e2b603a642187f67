#include "app/banner.h"
#include "app/startup_facts.h"
#include "components/toolkit.h"
#include "platform/basic/basic_screen.h"
#include "shell/main_menu.h"

namespace lanterna {

// Product, year and maker in the title box, 54 characters.
const std::string kBanner{kBannerLine};

namespace {

// Code page 437 characters of the frames and the background pattern.
constexpr char kDarkShade = char(178);
constexpr char kSingleRule = char(196);
constexpr char kDoubleRule = char(205);
constexpr char kTopLeftDouble = char(213);
constexpr char kTopRightDouble = char(184);

// A shadow: blanks in light grey on black under a black frame.
void Shadow(int style, int top, int left, int bottom, int right) {
    components::DRAWBOX(7, style, 0, 0, top, left, bottom, right);
}

}  // namespace

void DrawMainMenu() {
    using components::DRAWBOX;
    using components::PRINTAT;
    StartupFacts& start = startup();
    platform::screen_color(-1, -1, 0);
    platform::screen_cls();
    DRAWBOX(112, 1, 13, 0, 1, 1, 25, 80);
    if (start.ScreenSegment == 0xB800) {
        const std::string pattern(78, kDarkShade);
        for (int row = 2; row <= 24; ++row) PRINTAT(pattern, 0, row, 2, 18);
    }
    Shadow(1, 2, 13, 4, 71);
    DRAWBOX(7, 1, 13, 0, 1, 11, 3, 69);
    PRINTAT(std::string(1, kTopLeftDouble) + std::string(57, kDoubleRule) + kTopRightDouble, 0, 1,
            11, 13);
    PRINTAT(kBanner, 0, 2, 13, 15);
    Shadow(3, 7, 28, 18, 57);
    DRAWBOX(7, 3, 13, 0, 6, 26, 17, 55);
    PRINTAT("Main Menu", 0, 7, 37, 14);
    PRINTAT(std::string(24, kSingleRule), 0, 8, 29, 12);
    for (int k = 1; k <= int(start.MainMenuItems.size()); ++k)
        ShowMenuItem(start.MainMenuItems, k, kMainMenuPlace);
    PRINTAT(std::string(24, '_'), 0, 14, 29, 12);
    PRINTAT(std::string("S  O  R  Q  ") + kDoubleRule + "> ", 0, 16, 33, 11);
    platform::screen_locate(16, 49, 1, 7);
}

}  // namespace lanterna
