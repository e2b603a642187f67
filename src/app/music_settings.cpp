/*
 * Moves tempo and pitch between the shared settings record and a one-line file, over a channel
 * that each routine opens and closes itself. Both return the first error number they meet, or 0.
 */
#include "app/music_settings.h"

#include "components/basic.h"
#include "components/services.h"
#include "platform/basic/basic_text.h"
#include "platform/disk/dos.h"
#include "platform/machine/machine.h"

namespace lanterna {

namespace {

// The settings file's own channel, open only within one read or write.
constexpr int kSettingsChannel = 4;

// A number read from the file, held within the int range.
int Whole(double value) { return platform::basic::cint(value); }

}  // namespace

int ReadMusicSettings() {
    MusicSettings& music = music_settings();
    platform::Dos& dos = platform::pc().dos();
    // A channel still open from earlier use is closed first, so the open below starts afresh.
    if (dos.channel_open(kSettingsChannel)) dos.close_channel(kSettingsChannel);
    int result =
        dos.open_channel(kSettingsChannel, music.MusicSettingsFile, platform::Dos::Mode::input);
    // The settings keep their values when the file cannot be opened.
    if (result != 0) return result;
    double tempo = 0, pitch = 0;
    result = dos.input_number(kSettingsChannel, tempo);
    if (result == 0) {
        // Tempo is stored before pitch is read, so a failure on the second number leaves the new
        // tempo beside the old pitch.
        music.MusicTempo = Whole(tempo);
        result = dos.input_number(kSettingsChannel, pitch);
        if (result == 0) music.MusicPitch = Whole(pitch);
    }
    dos.close_channel(kSettingsChannel);
    return result;
}

int WriteMusicSettings() {
    MusicSettings& music = music_settings();
    platform::Dos& dos = platform::pc().dos();
    if (dos.channel_open(kSettingsChannel)) dos.close_channel(kSettingsChannel);
    int result =
        dos.open_channel(kSettingsChannel, music.MusicSettingsFile, platform::Dos::Mode::output);
    if (result != 0) return result;
    result = dos.print_line(kSettingsChannel, platform::basic::print_form(music.MusicTempo) + "," +
                                                  platform::basic::print_form(music.MusicPitch));
    // The channel is closed even when printing failed. An error from closing is returned only if
    // printing went well.
    const int closed = dos.close_channel(kSettingsChannel);
    return result != 0 ? result : closed;
}

}  // namespace lanterna
