// The other-options routines on a headless machine: the setup tests'
// machine and readers, plus a stand-in player that notes its arguments.
#pragma once

#include <string>
#include <sys/stat.h>

#include "app/startup_facts.h"
#include "setup/setup_fixture.h"
#include "shell/other_options.h"

namespace othertest {

using namespace setuptest;

class OtherRun : public SetupRun {
protected:
    // A fresh machine and program state over an empty folder.
    void Restart() {
        folder_.clear();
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
    int Menu(std::deque<platform::KeyEvent> keys, test_support::KeyFeeder::Hook before = {}) {
        return RunWithKeys(lanterna::OtherOptionsMenu, lanterna::startup().OtherMenuItems,
                           std::move(keys), std::move(before));
    }
};

}  // namespace othertest
