/*
 * Shows the show's index file page by page on a text screen, then returns to the current slide.
 * The file is opened for random access with one record per page, and each page is read when it is
 * displayed. The channel stays open for the whole key loop, so every way out must pass the close
 * at the end.
 */
#include <string>

#include "components/keys.h"
#include "components/services.h"
#include "components/toolkit.h"
#include "platform/basic/basic_text.h"
#include "platform/disk/dos.h"
#include "platform/machine/machine.h"
#include "show/run_show.h"
#include "show/show_parts.h"
#include "show_files/show_files.h"

namespace lanterna {

namespace keys = components::keys;

namespace {

// The index file's own channel, open while the pages are shown.
constexpr int kIndexChannel = 3;
constexpr int kPageLines = 23, kLineWidth = 78;

// Page p (when there are pages) and the heading that names it.
void ShowIndexPage(int p, int pages, int attr) {
    using components::PRINTAT;
    // With no pages only the heading is drawn, reading "1 of 0" at first.
    if (pages > 0) {
        std::string record;
        platform::pc().dos().get_record(kIndexChannel, p, record);
        // Brings the record to its full size, so that a short one still gives text for the later
        // lines.
        record.resize(kPageRecordSize, ' ');
        for (int line = 0; line < kPageLines; ++line)
            PRINTAT(record.substr(size_t(line * kLineWidth), kLineWidth), 0, 2 + line, 2, attr);
    }
    const std::string rule(10, char(205));
    const std::string heading = rule + char(181) + " Index Page" + platform::basic::str(p) + " of" +
                                platform::basic::str(pages) + " " + char(198) + rule;
    // Centres the heading: " 1" of " 3" makes it 41 characters long, 40 - 20.5 is 19.5, and it
    // starts in column 20.
    PRINTAT(heading, 0, 25, platform::basic::cint(40 - double(heading.size()) / 2), 13);
}

}  // namespace

void ShowIndexPages() {
    platform::Dos& dos = platform::pc().dos();
    TextScreen();
    components::DRAWBOX(7, 2, 13, 0, 1, 1, 25, 80);
    // The channel number is fixed, so one still open is closed before it is used again.
    if (dos.channel_open(kIndexChannel)) dos.close_channel(kIndexChannel);
    const int opened = dos.open_channel(kIndexChannel, IndexFileName(), platform::Dos::Mode::random,
                                        kPageRecordSize);
    // The division counts whole records only, and a file that cannot be opened has 0 pages.
    const int pages = opened == 0 ? int(dos.lof(kIndexChannel) / kPageRecordSize) : 0;
    const int attr = ColourDisplay() ? 49 : 112;
    int p = 1;
    ShowIndexPage(p, pages, attr);
    for (;;) {
        const std::string key = WaitShowKey();
        // These keys leave the index only; QuitShow is not touched, so the show goes on.
        if (key == "Q" || key == "q" || key == keys::Esc) break;
        const int was = p;
        if (key == keys::Down || key == keys::PgDn) {
            if (p >= pages)
                components::ERRBUZZ();
            else
                ++p;
        } else if (key == keys::Up || key == keys::PgUp) {
            if (p <= 1)
                components::ERRBUZZ();
            else
                --p;
        } else if (key == keys::Home) {
            p = 1;
        } else if (key == keys::End) {
            p = pages;
        }
        // A buzzed key leaves the page as it is, while Home and End redraw it even when p has not
        // changed.
        if (p != was || key == keys::Home || key == keys::End) ShowIndexPage(p, pages, attr);
    }
    if (opened == 0) dos.close_channel(kIndexChannel);
    // The slide screen must be selected again before the slide is drawn, as the index used the
    // text screen.
    SlideScreen();
    ShowSlide();
}

}  // namespace lanterna
