#include "platform/basic/basic_text.h"
#include "platform/machine/machine.h"
#include "platform/process/process.h"
#include "shell/other_options.h"
#include "state/state.h"

namespace lanterna {

std::string Decimal(int n) {
    std::string text = platform::basic::str(n);
    return text[0] == ' ' ? text.substr(1) : text;
}

std::string PlayerCommand(const std::string& file) {
    const State& s = state();
    return "TRILLO.EXE " + file + " " + Decimal(s.MusicTempo) + " " + Decimal(s.MusicPitch) + " > NUL";
}

// Whether the player ran and how it ended is not reported: the action goes on.
void PlayMusic(const std::string& file) { platform::run_command(platform::pc(), PlayerCommand(file)); }

}  // namespace lanterna
