#include "app/music_settings.h"
#include "platform/basic/basic_text.h"
#include "platform/machine/machine.h"
#include "platform/process/process.h"

namespace lanterna {

std::string Decimal(int n) {
    std::string text = platform::basic::str(n);
    return text[0] == ' ' ? text.substr(1) : text;
}

std::string PlayerCommand(const std::string& file) {
    const MusicSettings& music = music_settings();
    return "TRILLO.EXE " + file + " " + Decimal(music.MusicTempo) + " " +
           Decimal(music.MusicPitch) + " > NUL";
}

// Whether the player ran and how it ended is not reported: the action goes on.
void PlayMusic(const std::string& file) {
    platform::run_command(platform::pc(), PlayerCommand(file));
}

}  // namespace lanterna
