#include <string>

#include "app/music_settings.h"
#include "app/run_options.h"
#include "app/startup_facts.h"
#include "components/disk.h"
#include "platform/graphics/graphics.h"
#include "platform/machine/machine.h"
#include "show/run_show.h"
#include "show/show_state.h"
#include "show_files/current_show.h"
#include "show_files/show_files.h"
#include "show_files/slide_picture.h"

namespace lanterna {

namespace {

constexpr int kGraphicsSegment = 0xB800;
// The dissolve: each bank of scan lines (the even ones at 0, the odd ones
// at 8192) in 20 pieces of 5 lines, the last also taking the bank's unseen
// tail, one frame a piece, 0.7 seconds in all.
constexpr int kBankBytes = 8192;
constexpr int kPiecesPerBank = 20;
constexpr int kPieceBytes = 5 * 80;
constexpr double kDissolveSeconds = 0.7;
// Without the dissolve the screen is black while the picture is read.
constexpr double kBlackSeconds = 0.1;

// Reads the picture into video memory piece by piece, each piece a frame,
// until the file ends.
void DissolvePicture(int handle) {
    platform::Machine& m = platform::pc();
    const double pieceSeconds = kDissolveSeconds / (2 * kPiecesPerBank);
    for (int bank = 0; bank < 2; ++bank) {
        for (int piece = 0; piece < kPiecesPerBank; ++piece) {
            const int want =
                piece == kPiecesPerBank - 1 ? kBankBytes - piece * kPieceBytes : kPieceBytes;
            int count = want, result = 0;
            components::BLOCKIO(handle, 0, 0, kGraphicsSegment,
                                bank * kBankBytes + piece * kPieceBytes, count, result);
            m.frame(pieceSeconds);
            if (result != 0 || count < want) return;
        }
    }
}

// Entry SlideIndex + 1 of SlideColours; 7 when the file has none for it or
// on a Hercules card.
int SlideColour(int slideIndex) {
    const auto& colours = current_show().SlideColours;
    const int entry = slideIndex + 1;
    if (startup().HerculesMode == TRUE || entry < 1 || entry >= int(colours.size()))
        return kDefaultColour;
    return colours[size_t(entry)];
}

}  // namespace

void ShowSlide() {
    ShowState& s = show_state();
    platform::Machine& m = platform::pc();
    const bool dissolve = run_options().DissolveOn == TRUE;
    int handle = 0, opened = 0, closed = 0;
    components::FILEOPEN(0, NumberedFileName(current_show().ShowName, s.SlideIndex) + '\0', 0, 0,
                         handle, opened);
    if (!dissolve) {
        m.set_colour_select(0);
        m.frame(kBlackSeconds);
    }
    if (opened == 0) {
        if (dissolve) {
            DissolvePicture(handle);
        } else {
            int count = kSlideBytes, result = 0;
            components::BLOCKIO(handle, 0, 0, kGraphicsSegment, 0, count, result);
        }
        components::FILEOPEN(0, "", 0, 0, handle, closed);
    }
    m.set_colour_select(uint8_t(SlideColour(s.SlideIndex) & 0xFF));
    s.SlideNumber = s.SlideIndex + 1;
    if (s.ShowNumber == TRUE) platform::Graphics(m).text(25, 1, Decimal(s.SlideNumber));
    m.frame(0);
}

}  // namespace lanterna
