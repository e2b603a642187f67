#include <string>

#include "app/startup_facts.h"
#include "components/basic.h"
#include "components/disk.h"
#include "components/services.h"
#include "components/toolkit.h"
#include "platform/basic/basic_screen.h"
#include "platform/basic/basic_text.h"
#include "setup/reorganize.h"
#include "show_files/current_show.h"
#include "show_files/show_files.h"

namespace lanterna {

namespace {

constexpr char kBar = char(186);  // the double vertical line

int BarColour() { return startup().ScreenSegment == 0xB800 ? 11 : 15; }
int GapColour() { return startup().ScreenSegment == 0xB800 ? 8 : 7; }

void BarColumn(int column, int colour) {
    for (int row = 12; row <= 16; ++row)
        components::PRINTAT(std::string(1, kBar), 0, row, column, colour);
}

// The frame of the tray and its scale, 125 to 1000 slides.
void DrawTray() {
    using components::PRINTAT;
    platform::screen_color(7, 0, 0);
    platform::screen_cls();
    components::DRAWBOX(7, 1, 2, 0, 11, 1, 17, 80);
    for (int a = 10; a <= 80; a += 10) {
        PRINTAT(std::string(1, char(179)), 0, 18, a, 7);
        const int column = a == 80 ? a - 6 : a - 5;
        PRINTAT(platform::basic::str(int(a * 12.5)) + char(196) + char(217), 0, 19, column, 7);
    }
}

void CountLine() {
    components::PRINTAT(
        "    " + platform::basic::str(current_show().LastSlide + 1) + " slides in the tray.", 0, 21,
        27, 15);
}

// The bar for slide files 0 ... lastSlide: one column for the first, then
// one more at 12, 25, 38, ... (the last column when all 1000 are there).
// Gives the last column drawn.
int DrawBar(int lastSlide) {
    int column = 2, mark = 12;
    BarColumn(column, BarColour());
    for (int n = 1; n <= lastSlide; ++n) {
        if (n % mark == 0) {
            mark += 13;
            ++column;
        }
        if (n == kHighestFileNumber) column = 79;
        BarColumn(column, BarColour());
    }
    return column;
}

// LastSlide as the tray record holds it (the renumbering keeps it there);
// false when the record could not be read.
bool LoadLastSlide() {
    std::string title, producer, date;
    const int read = ReadTrayRecord(current_show().ShowName + ".TIT", title, producer, date);
    CloseTrayRecord();
    return read == 0;
}

}  // namespace

void RenumberSlides(int& trayBarLength) {
    using components::PRINTAT;
    CurrentShow& show = current_show();
    DrawTray();
    // LastSlide comes from this show's record, not from whatever show
    // another action read last; without the record the tray is counted
    // again.
    if (show.ShowName == show.RenumberedShowName && LoadLastSlide()) {
        CountLine();
        for (int column = 2; column <= trayBarLength + 1; ++column) BarColumn(column, BarColour());
        return;
    }
    PRINTAT("Checking Contiguity of Slides in Tray.", 0, 1, 23, 15);
    PRINTAT("Searching for slide #", 0, 10, 29, 13);
    BarColumn(2, BarColour());
    PRINTAT(show.ShowName, 0, 5, 41 - int(show.ShowName.size()) / 2, 14);
    // A tray without file 000 has its first slide file renamed to 000, so
    // that slide 1 is always there.
    const bool haveFirst = components::EXIST(SlideFileName(1)) == TRUE;
    show.LastSlide = haveFirst ? 0 : -1;
    int column = 2, mark = 12, lastFound = 0;
    bool allThere = haveFirst;
    for (int n = 1; n <= kHighestFileNumber; ++n) {
        if (n % mark == 0) {
            mark += 13;
            ++column;
        }
        const std::string name = NumberedFileName(show.ShowName, n);
        if (components::EXIST(name) == TRUE) {
            const bool renumber = show.LastSlide + 1 < n;
            ++show.LastSlide;
            if (show.LastSlide == kHighestFileNumber) column = 79;
            BarColumn(column, BarColour());
            lastFound = n;
            if (renumber) {
                const std::string newName = NumberedFileName(show.ShowName, show.LastSlide);
                PRINTAT("Renumbering slides for contiguity.", 0, 21, 25, 14);
                PRINTAT("Renumbering " + name + '\0' + "as " + newName + '\0', 0, 23, 22, 15);
                int result = 0;
                components::FILEREN(name + '\0', newName + '\0', result);
                // A file that keeps its number is left out of the tray.
                if (result != 0) {
                    --show.LastSlide;
                    allThere = false;
                }
            }
        } else {
            allThere = false;
            if (n - lastFound > 12) BarColumn(column, GapColour());
        }
        trayBarLength = column - 1;
        PRINTAT(platform::basic::str(n), 0, 10, 50, 15);
    }
    if (show.LastSlide < 0) show.LastSlide = 0;  // no slide file at all
    // Without the count in the record the tray is counted again next time.
    const bool recorded = WriteLastSlide();
    if (!allThere) {
        components::DRAWBOX(7, 1, 0, 0, 12, 2, 16, 79);
        trayBarLength = DrawBar(show.LastSlide) - 1;
        PRINTAT(std::string(80, ' '), 0, 21, 1, 7);
        PRINTAT(std::string(80, ' '), 0, 23, 1, 7);
    }
    if (recorded) show.RenumberedShowName = show.ShowName;
    CountLine();
}

}  // namespace lanterna
