/*
 * Draws the fixed part of the tempo and pitch screen and, separately, its entry line. The line is
 * built from the current music settings, and the same padded texts go back to the caller as
 * templates for its input fields.
 */
#include "app/music_settings.h"
#include "components/toolkit.h"
#include "platform/basic/basic_screen.h"
#include "shell/other_options.h"
#include "shell/tempo_pitch.h"

namespace lanterna {

namespace {

const std::string kRule36(36, char(196));
const std::string kRule11(11, char(196));
const std::string kRule5(5, char(196));

}  // namespace

void DrawTempoPitchScreen() {
    using components::DRAWBOX;
    using components::PRINTAT;
    platform::screen_locate(-1, -1, 0);
    DRAWBOX(0, 2, 0, 0, 7, 23, 23, 64);  // the shadow
    DRAWBOX(7, 2, 13, 0, 6, 21, 20, 62);
    PRINTAT("Tempo & Pitch Values for Typical CPU", 0, 7, 24, 15);
    PRINTAT(kRule36, 0, 8, 24, 12);
    const std::string table[] = {
        "PC Type            Tempo       Pitch", kRule11 + "        " + kRule5 + "       " + kRule5,
        "4.77 MHz PC          10           1",  "8 Mhz    XT           0           2",
        "6 Mhz    AT          -2           3",  "12 MHz   AT          -8           6",
        "16 MHz   386        -16          12",
    };
    for (int i = 0; i < 7; ++i) PRINTAT(table[i], 0, 10 + i, 24, 15);
    PRINTAT("Fast 386 add one or more \".\" to each", 0, 18, 24, 15);
    PRINTAT("note or rest in Music File.", 0, 19, 29, 15);
    DRAWBOX(7, 2, 13, 0, 20, 21, 22, 62);  // the entry box
    // The entry box shares row 20 with the bottom of the table box, so joining characters replace
    // its two top corners once both are drawn.
    PRINTAT(std::string(1, char(204)), 0, 20, 21, 13);
    PRINTAT(std::string(1, char(185)), 0, 20, 62, 13);
}

std::string Padded(int value, size_t width) {
    std::string text = Decimal(value);
    // Pads on the right and never cuts: -8 at width 3 gives "-8_", and a longer text stays whole.
    if (text.size() < width) text.append(width - text.size(), '_');
    return text;
}

void ShowTempoPitch(std::string& tempo, std::string& pitch) {
    const MusicSettings& music = music_settings();
    // A pitch accepted by SetTempoPitch is at least 1, so 0 can mark settings without values.
    if (music.MusicPitch != 0) {
        tempo = Padded(music.MusicTempo, 3);
        pitch = Padded(music.MusicPitch, 2);
    } else {
        tempo = "___";
        pitch = "__";
    }
    const std::string arrow = std::string(1, char(205)) + char(16) + " ";
    // SetTempoPitch's field columns depend on this text. From column 26, " Tempo " and the arrow
    // take 10 cells, which puts tempo at 36; its 3 cells and the next 16 put pitch at 55.
    components::PRINTAT(" Tempo " + arrow + tempo + "  and  Pitch " + arrow + pitch + " ", 0, 21,
                        26, 12);
}

}  // namespace lanterna
