/*
 * Decides from a set of facts which front ends to try and where the sound goes.
 * facts_from_environment() does the reading of the host, and plan_launch() works only on what it
 * is handed. The plan is built in order: adapter check, front ends, then sound, which depends on
 * the front end chosen. Each error returns early with an empty front end list, which launch()
 * takes as failure.
 */
#include "platform/launch/launch_plan.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <unistd.h>

namespace platform {

namespace {

std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return s;
}

bool set(const std::optional<std::string>& v) { return v && !v->empty(); }

// Keeps an unset variable (nullopt) apart from an empty one; set() then treats both alike.
std::optional<std::string> env(const char* name) {
    const char* v = std::getenv(name);
    if (!v) return std::nullopt;
    return std::string(v);
}

}  // namespace

const char* frontend_name(FrontEndKind kind) {
    switch (kind) {
    case FrontEndKind::window: return "window";
    case FrontEndKind::terminal: return "terminal";
    case FrontEndKind::headless: return "headless";
    }
    return "?";
}

LaunchPlan plan_launch(const LaunchFacts& facts) {
    LaunchPlan plan;
    // Only checked here, with no effect on the plan. Machine::adapter_from_environment() quietly
    // takes cga for an unknown name, so this is where a misspelt one is reported.
    if (set(facts.adapter)) {
        std::string a = lower(*facts.adapter);
        if (a != "cga" && a != "mono" && a != "hercules") {
            plan.error =
                "LANTERNA_ADAPTER must be cga, mono or hercules, not \"" + *facts.adapter + "\"";
            return plan;
        }
    }
    if (set(facts.frontend)) {
        std::string f = lower(*facts.frontend);
        if (f == "window") {
            plan.frontends = {FrontEndKind::window};
        } else if (f == "terminal") {
            plan.frontends = {FrontEndKind::terminal};
        } else if (f == "headless") {
            if (!set(facts.script)) {
                plan.error =
                    "LANTERNA_FRONTEND=headless needs LANTERNA_SCRIPT=FILE (the keys to type)";
                return plan;
            }
            plan.frontends = {FrontEndKind::headless};
        } else {
            plan.error = "LANTERNA_FRONTEND must be window, terminal or headless, not \"" +
                         *facts.frontend + "\"";
            return plan;
        }
    } else if (facts.display) {
        plan.frontends = {FrontEndKind::window};
        // Only this automatic choice has a second try; LANTERNA_FRONTEND=window gives a list of
        // one.
        if (facts.terminal) plan.frontends.push_back(FrontEndKind::terminal);
    } else if (facts.terminal) {
        plan.frontends = {FrontEndKind::terminal};
    } else {
        plan.error =
            "no display and no terminal to show the screen on: run in a terminal or on a desktop, "
            "or set LANTERNA_FRONTEND=headless with LANTERNA_SCRIPT=FILE";
        return plan;
    }
    // The list is not empty here, as each branch above filled it or returned. Looking at the first
    // entry is enough, because headless only occurs alone. A window run with LANTERNA_WAV set gets
    // wav, without it device.
    if (set(facts.wav))
        plan.sound = SoundKind::wav;
    else if (plan.frontends.front() == FrontEndKind::headless)
        plan.sound = SoundKind::none;
    else
        plan.sound = SoundKind::device;
    return plan;
}

LaunchFacts facts_from_environment() {
    LaunchFacts f;
    f.frontend = env("LANTERNA_FRONTEND");
    f.script = env("LANTERNA_SCRIPT");
    f.shots = env("LANTERNA_SHOTS");
    f.wav = env("LANTERNA_WAV");
    f.adapter = env("LANTERNA_ADAPTER");
    f.display = set(env("DISPLAY")) || set(env("WAYLAND_DISPLAY"));
    // Both must be terminals: with output piped to a file this is false, even when keys could
    // still be typed.
    f.terminal = isatty(STDIN_FILENO) == 1 && isatty(STDOUT_FILENO) == 1;
    return f;
}

}  // namespace platform
