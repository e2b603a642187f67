// The other-options routines on a headless machine: the setup tests'
// machine and readers, plus a stand-in player that notes its arguments.
#pragma once

#include <sys/stat.h>

#include <initializer_list>
#include <string>

#include "setup/setup_fixture.h"
#include "shell/other_options.h"
#include "app/startup_facts.h"

namespace othertest {

using namespace setuptest;

class OtherRun : public SetupRun {
protected:
    // A fresh machine and program state over an empty folder.
    void Restart() {
        for (const auto& entry : fs::directory_iterator(dir_)) fs::remove_all(entry.path());
        Start();
    }
    // A "trillo" in the current folder that appends its arguments, as one
    // line, to ARGS.TXT.
    void FakePlayer() {
        WriteFile("trillo", "#!/bin/sh\necho \"$*\" >> ARGS.TXT\necho playing\n");
        ::chmod("trillo", 0755);
    }
    // The lines the stand-in player wrote, one per run.
    std::string PlayerArgs() const { return ReadFile("ARGS.TXT"); }

    // Runs the menu once with these keys; gives MenuReturn.
    int Menu(std::deque<platform::KeyEvent> keys, widget_test::KeyFeeder::Hook before = {}) {
        Keys(std::move(keys), std::move(before));
        int menuReturn = 12345;
        lanterna::OtherOptionsMenu(lanterna::startup().OtherMenuItems, menuReturn);
        EXPECT_FALSE(RanOut()) << "the menu asked for more keys than given";
        return menuReturn;
    }
};

// Keys written out.
inline std::deque<platform::KeyEvent> K(std::initializer_list<platform::KeyEvent> keys) { return keys; }
// The keys of a text followed by Enter.
inline std::deque<platform::KeyEvent> Line(const std::string& text) { return Typed(text) + K({kEnter}); }

}  // namespace othertest
