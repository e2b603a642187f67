/*
 * Plays the opening of a show: the splash, then the title page, then in manual mode a prompt that
 * waits for a key. While the splash stands, the tray record is read, and the title lines and file
 * names are made from it. The title page is drawn column by column from lines padded to one common
 * width.
 */
#include <array>
#include <string>
#include <vector>

#include "app/banner.h"
#include "app/run_options.h"
#include "app/startup_facts.h"
#include "components/explbox.h"
#include "components/toolkit.h"
#include "platform/basic/basic_screen.h"
#include "platform/machine/machine.h"
#include "show/run_show.h"
#include "show/show_parts.h"
#include "show/show_state.h"
#include "show_files/current_show.h"
#include "show_files/show_files.h"

namespace lanterna {

namespace {

constexpr int kPageWidth = 78;
constexpr int kSplashTextRows = 23;

// A title line centred on the 78 columns of the title page.
std::string Centred(const std::string& text) {
    // A 10-character text gets 39 - 5 = 34 blanks in front, a 78-character one gets none. The text
    // must not exceed 79 characters, or the count would fall below zero and become huge as a
    // size_t.
    std::string line = std::string(size_t(39 - int(text.size()) / 2), ' ') + text;
    // RevealTitlePage indexes these lines by screen column, so even an empty title needs its full
    // width of blanks.
    line.resize(kPageWidth, ' ');
    return line;
}

// The exploding box with the block-letter name, the version and the banner.
void ShowSplash() {
    const int fill = ColourDisplay() ? 48 : 112;
    components::EXPLBOX(1, 1, 24, 78, 5.0, 2, 4, fill, 176, 1, std::string(kBannerLine), 4, TRUE,
                        SplashLines(), kSplashTextRows);
}

// The title page opens from column 40 outwards to columns 2 and 77, one
// column pair every PaceDelay(4, "/").
void RevealTitlePage(const std::array<std::string, 3>& lines, const std::string& producedBy) {
    const int attr = ColourDisplay() ? 112 : 7;
    // "Produced By" is left out when the producer line is all blanks.
    const bool producer = lines[1].find_first_not_of(' ') != std::string::npos;
    auto column = [&](int c) {
        for (int row = 2; row <= 23; ++row) {
            char ch = ' ';
            if (row == 11) ch = lines[0][size_t(c - 1)];
            if (row == 13 && producer) ch = producedBy[size_t(c - 1)];
            if (row == 14) ch = lines[1][size_t(c - 1)];
            if (row == 15) ch = lines[2][size_t(c - 1)];
            components::PRINTAT(std::string(1, ch), 0, row, c, attr);
        }
    };
    // Column 40 is its own mirror image and is drawn twice in the first step. The next step draws
    // 39 and 41, and so on; a quit request stops the opening early.
    for (int c = 40; c >= 2 && !platform::pc().quit_requested(); --c) {
        column(c);
        // At c = 2 the mirror column would be 78, which fails the test, so the last step draws
        // column 2 alone.
        if (80 - c < kPageWidth) column(80 - c);
        PaceDelay(4, "/");
    }
}

}  // namespace

std::vector<std::string> SplashLines() {
    // One element more than there are text rows, so that the index equals the row and element 0
    // stays unused.
    std::vector<std::string> lines(size_t(kSplashTextRows) + 1);
    const std::vector<std::string> first = BlockLetters("LANTERNA"),
                                   second = BlockLetters("MAGICA");
    // Rows 3 to 12 are free for the first word and 13 to 21 for the second; taller letters would
    // run into the lines below.
    for (size_t k = 0; k < first.size(); ++k) lines[3 + k] = first[k];
    for (size_t k = 0; k < second.size(); ++k) lines[13 + k] = second[k];
    lines[22] = std::string(33, ' ') + "Version 1.0";
    return lines;
}

void OpenShow() {
    ShowState& s = show_state();
    StartupFacts& start = startup();
    s.ProducedByLine = std::string(34, ' ') + "Produced By" + std::string(33, ' ');
    platform::screen_cls();
    ShowSplash();
    platform::screen_color(7, 1, 1);
    platform::screen_locate(1, 79);
    platform::screen_print("  ", false);
    platform::screen_locate(25, 1);
    platform::screen_print("  ", false);

    std::string title, producer, date;
    // Must come before BuildShowFileNames, which takes the names this call sets in
    // IntermissionNames. The channel stays open after reading, hence the close that follows.
    ReadTrayRecord(current_show().ShowName + ".TIT", title, producer, date);
    CloseTrayRecord();
    start.TitleLines = {Centred(title), Centred(producer), Centred(date)};
    BuildShowFileNames();

    components::WAITSECS(3);
    RevealTitlePage(start.TitleLines, s.ProducedByLine);
    // Needs the ObjectNames that BuildShowFileNames has filled in.
    LoadIntermissionObjects();
    if (run_options().AutoAdvance == 0) {
        platform::screen_locate(25, 78);
        platform::screen_print("GO", false);
        // The key only starts the show and is dropped; RunSlideLoop sets its own first key in
        // manual mode.
        WaitShowKey();
    }
}

}  // namespace lanterna
