// Which front end and which sound output a run gets, worked out from the
// LANTERNA_* settings and a few facts about the host. A pure function, so
// that every combination can be tried in a test.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace platform {

enum class FrontEndKind { window, terminal, headless };
enum class SoundKind { wav, device, none };

const char* frontend_name(FrontEndKind kind);

struct LaunchFacts {
    std::optional<std::string> frontend;  // LANTERNA_FRONTEND
    std::optional<std::string> script;    // LANTERNA_SCRIPT
    std::optional<std::string> shots;     // LANTERNA_SHOTS
    std::optional<std::string> wav;       // LANTERNA_WAV
    std::optional<std::string> adapter;   // LANTERNA_ADAPTER
    bool display = false;                 // DISPLAY or WAYLAND_DISPLAY is set
    bool terminal = false;                // standard input and output are terminals
};

struct LaunchPlan {
    // Tried in order; the first that opens is used. Empty: `error` says why.
    std::vector<FrontEndKind> frontends;
    SoundKind sound = SoundKind::none;
    std::string error;
};

// LANTERNA_FRONTEND (window, terminal or headless, any case) chooses;
// without it the window when there is a display (the terminal next, should
// no window open), else the terminal when standard input and output are
// one. Headless runs need LANTERNA_SCRIPT. Sound goes to LANTERNA_WAV when
// it is set, else to the audio device (silent when none opens); headless
// runs without LANTERNA_WAV are silent. Empty settings count as unset.
LaunchPlan plan_launch(const LaunchFacts& facts);

// The settings and facts of this process.
LaunchFacts facts_from_environment();

}  // namespace platform
