/*
 * Reads, tops up and writes a show's .CLR file, which holds one colour number a line, slide k's in
 * entry k of SlideColours. Loading appends default lines for slides the file lacks; plain reading
 * leaves the file alone. Writing has two steps over one shared channel: staging leaves it open
 * with the new lines, then a commit closes it or a drop abandons it. No other colour file may be
 * read or staged in between, as both close an open channel first.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "components/basic.h"
#include "components/services.h"
#include "platform/basic/basic_text.h"
#include "platform/disk/dos.h"
#include "platform/machine/machine.h"
#include "show_files/current_show.h"
#include "show_files/show_files.h"

namespace lanterna {

namespace {

// The colour file's own channel (the tray record keeps channel 1).
constexpr int kColourChannel = 2;
// Entries kept of a file with more lines than slides; the count goes on.
constexpr int kMostEntries = 1000;

// LastSlide is a file number counted from 0, so 4 means five slides; a negative one gives none.
int SlidesOfShow() { return std::max(current_show().LastSlide + 1, 0); }

std::string ColourFileName() { return current_show().ShowName + ".CLR"; }

// Reads every number of the colour file into SlideColours 1 ... and gives
// their count in n; slides beyond the file get 7. exists tells whether
// there was a file.
int ReadColourFile(int& n, bool& exists) {
    CurrentShow& show = current_show();
    platform::Dos& dos = platform::pc().dos();
    n = 0;
    // Entry 0 is unused, so five slides take six entries. Filled before the file is looked for,
    // the table holds defaults even when there is no file or it cannot be opened.
    show.SlideColours.assign(size_t(SlidesOfShow()) + 1, kDefaultColour);
    exists = components::EXIST(ColourFileName()) == components::TRUE;
    if (!exists) return 0;
    if (dos.channel_open(kColourChannel)) dos.close_channel(kColourChannel);
    int result = dos.open_channel(kColourChannel, ColourFileName(), platform::Dos::Mode::input);
    if (result != 0) return result;
    while (!dos.eof(kColourChannel)) {
        double value = 0;
        result = dos.input_number(kColourChannel, value);
        if (result == platform::doserr::input_past_end) {
            result = 0;  // only blanks and line ends were left
            break;
        }
        if (result != 0) break;
        ++n;
        if (n > kMostEntries) continue;
        if (size_t(n) >= show.SlideColours.size())
            show.SlideColours.resize(size_t(n) + 1, kDefaultColour);
        show.SlideColours[size_t(n)] = std::clamp(platform::basic::cint(value), -32768, 32767);
    }
    dos.close_channel(kColourChannel);
    return result;
}

}  // namespace

// The unpadded form drops only the blank that str puts in the sign's place: 7 gives "7", while -3
// keeps its minus.
std::string ColourLine(int colour, ColourForm form) {
    if (form == ColourForm::padded) return platform::basic::print_form(colour);
    std::string text = platform::basic::str(colour);
    return text[0] == ' ' ? text.substr(1) : text;
}

int LoadSlideColours() {
    int n = 0;
    bool exists = false;
    int result = ReadColourFile(n, exists);
    if (result != 0 || !exists) return result;
    const int slides = SlidesOfShow();
    if (n >= slides) return 0;
    platform::Dos& dos = platform::pc().dos();
    result = dos.open_channel(kColourChannel, ColourFileName(), platform::Dos::Mode::append);
    if (result != 0) return result;
    for (int k = n + 1; k <= slides && result == 0; ++k) {
        result = dos.print_line(kColourChannel, ColourLine(kDefaultColour, ColourForm::padded));
        current_show().SlideColours[size_t(k)] = kDefaultColour;
    }
    // The channel is closed even after a failed line, whose error is the one reported.
    int closed = dos.close_channel(kColourChannel);
    return result != 0 ? result : closed;
}

int ReadSlideColours() {
    int n = 0;
    bool exists = false;
    return ReadColourFile(n, exists);
}

int StageSlideColours(ColourForm form) {
    const CurrentShow& show = current_show();
    std::vector<int> colours;
    // Entries beyond the last slide are not written.
    for (int k = 1; k <= SlidesOfShow(); ++k)
        colours.push_back(size_t(k) < show.SlideColours.size() ? show.SlideColours[size_t(k)]
                                                               : kDefaultColour);
    return StageColourFile(ColourFileName(), colours, form);
}

int StageColourFile(const std::string& fileName, const std::vector<int>& colours, ColourForm form) {
    platform::Dos& dos = platform::pc().dos();
    if (dos.channel_open(kColourChannel)) dos.close_channel(kColourChannel);
    int result = dos.open_channel(kColourChannel, fileName, platform::Dos::Mode::output);
    if (result != 0) return result;
    for (size_t k = 0; k < colours.size() && result == 0; ++k)
        result = dos.print_line(kColourChannel, ColourLine(colours[k], form));
    // After a failure nothing is left staged, so the caller commits or drops only after a 0.
    if (result != 0) dos.abandon_channel(kColourChannel);
    return result;
}

int CommitSlideColours() { return platform::pc().dos().close_channel(kColourChannel); }

void DropSlideColours() { platform::pc().dos().abandon_channel(kColourChannel); }

int WriteSlideColours(ColourForm form) {
    const int staged = StageSlideColours(form);
    return staged != 0 ? staged : CommitSlideColours();
}

}  // namespace lanterna
