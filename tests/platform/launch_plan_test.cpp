/*
 * Checks the decision about which front ends and sound output to use, separately from opening
 * them. plan_launch works on a plain LaunchFacts value, so the table can describe any mix of
 * settings, display and terminal without touching the real environment. A separate test covers how
 * those facts are gathered from environment variables.
 */
#include "platform/launch/launch_plan.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "support/env_scope.h"

using namespace platform;

namespace {

using FE = FrontEndKind;
using S = SoundKind;
// A short name for an absent setting, which is a different input from an empty string even where
// both lead to the same plan.
const std::nullopt_t unset = std::nullopt;

// One row of input facts and the plan expected from them. error_part is looked at only when
// frontends is empty, and sound only when it is not.
struct PlanCase {
    const char* name;
    std::optional<std::string> frontend, script, wav, adapter;
    bool display, terminal;
    std::vector<FE> frontends;  // empty: an error
    S sound;
    const char* error_part;
};

const PlanCase kCases[] = {
    {"desktop in a terminal",
     unset,
     unset,
     unset,
     unset,
     true,
     true,
     {FE::window, FE::terminal},
     S::device,
     ""},
    {"desktop, started from a menu",
     unset,
     unset,
     unset,
     unset,
     true,
     false,
     {FE::window},
     S::device,
     ""},
    {"ssh session", unset, unset, unset, unset, false, true, {FE::terminal}, S::device, ""},
    {"nothing to show on",
     unset,
     unset,
     unset,
     unset,
     false,
     false,
     {},
     S::none,
     "no display and no terminal"},
    {"empty setting counts as unset",
     "",
     unset,
     unset,
     unset,
     false,
     true,
     {FE::terminal},
     S::device,
     ""},
    {"terminal chosen on a desktop",
     "terminal",
     unset,
     unset,
     unset,
     true,
     true,
     {FE::terminal},
     S::device,
     ""},
    {"window chosen, any case",
     "Window",
     unset,
     unset,
     unset,
     false,
     true,
     {FE::window},
     S::device,
     ""},
    {"headless with a script",
     "headless",
     "keys.txt",
     unset,
     unset,
     false,
     false,
     {FE::headless},
     S::none,
     ""},
    {"headless with a WAV",
     "HEADLESS",
     "keys.txt",
     "out.wav",
     unset,
     true,
     true,
     {FE::headless},
     S::wav,
     ""},
    {"headless without a script",
     "headless",
     unset,
     unset,
     unset,
     false,
     false,
     {},
     S::none,
     "LANTERNA_SCRIPT"},
    {"WAV with a window", unset, unset, "out.wav", unset, true, false, {FE::window}, S::wav, ""},
    {"unknown front end", "tty", unset, unset, unset, true, true, {}, S::none, "not \"tty\""},
    {"known adapters", unset, unset, unset, "Hercules", false, true, {FE::terminal}, S::device, ""},
    {"unknown adapter", unset, unset, unset, "ega", false, true, {}, S::none, "LANTERNA_ADAPTER"},
};

}  // namespace

TEST(LaunchPlan, SettingsAndFactsChooseTheFrontEndAndSound) {
    for (const PlanCase& c : kCases) {
        SCOPED_TRACE(c.name);
        LaunchFacts f;
        f.frontend = c.frontend;
        f.script = c.script;
        f.wav = c.wav;
        f.adapter = c.adapter;
        f.display = c.display;
        f.terminal = c.terminal;
        LaunchPlan p = plan_launch(f);
        // The order in the list is compared too: with both a display and a terminal, the window
        // comes before the terminal.
        EXPECT_EQ(p.frontends, c.frontends);
        if (c.frontends.empty()) {
            // Just a telling part of the message is required, such as the name of the setting at
            // fault.
            EXPECT_NE(p.error.find(c.error_part), std::string::npos) << p.error;
        } else {
            EXPECT_TRUE(p.error.empty()) << p.error;
            EXPECT_EQ(p.sound, c.sound);
        }
    }
}

TEST(LaunchPlan, FactsComeFromTheEnvironment) {
    EnvScope a("LANTERNA_FRONTEND", "headless"), b("LANTERNA_SCRIPT", "/tmp/x.txt"),
        c("LANTERNA_WAV", nullptr), d("DISPLAY", ""), e("WAYLAND_DISPLAY", nullptr);
    LaunchFacts f = facts_from_environment();
    EXPECT_EQ(f.frontend, "headless");
    EXPECT_EQ(f.script, "/tmp/x.txt");
    EXPECT_FALSE(f.wav);
    // DISPLAY exists here but is empty, which must not count as having a display.
    EXPECT_FALSE(f.display);
    // Either of the two variables is enough: DISPLAY is still empty at this point.
    EnvScope g("WAYLAND_DISPLAY", "wayland-0");
    EXPECT_TRUE(facts_from_environment().display);
}
