// A whole LANTERNA run in-process: a machine with the headless front end,
// fresh program-wide values, and a temporary folder as the current
// directory that holds the program's file.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "app/startup_facts.h"
#include "platform/headless/headless.h"
#include "platform/machine/machine.h"
#include "platform/video/text_dump.h"
#include "support/env_scope.h"
#include "support/program_state.h"
#include "support/temp_folder.h"
#include "support/test_machine.h"

namespace shelltest {

namespace fs = std::filesystem;

inline void touch(const fs::path& p) { test_support::write_file(p, "program"); }

class ShellRun : public test_support::MachineTest {
protected:
    // A fresh machine and program; the program file "lanterna" is put in
    // the current directory unless told otherwise.
    platform::Machine& Start(platform::Adapter adapter, bool programHere = true) {
        machine_.restart(adapter);
        platform::HeadlessOptions options;
        options.on_end = [this](platform::Headless& h, const platform::HeadlessEnd& end) {
            at_end_ = h.screen();
            end_ = end;
            m.request_quit();
        };
        AttachHeadless(options);
        test_support::ResetProgram();
        lanterna::startup().ProgramFileName = "lanterna";
        if (programHere) touch(folder_.path() / "lanterna");
        at_end_.reset();
        end_.reset();
        return m;
    }
    // A headless front end with these options (shots in the test's folder).
    platform::Headless& AttachHeadless(platform::HeadlessOptions options) {
        options.shots_dir = folder_.path().string();
        headless_ = &machine_.attach<platform::Headless>(std::move(options));
        return *headless_;
    }
    // Gives the typist a script; false when it does not parse.
    void Script(const std::string& text) {
        std::string error;
        ASSERT_TRUE(headless_->run(text, error)) << error;
    }
    // The screen as it stood when the script ran out (it must have).
    const platform::ScreenText& AtEnd() {
        EXPECT_TRUE(at_end_.has_value()) << "the script did not run out";
        if (!at_end_) at_end_.emplace();
        return *at_end_;
    }
    bool ScriptRanOut() const { return end_.has_value(); }
    std::string EndMessage() const { return end_ ? end_->message : std::string(); }
    platform::ScreenText Now() { return headless_->screen(); }

    EnvScope path_{"PATH"};
    EnvScope free_memory_{"LANTERNA_FREE_MEMORY", nullptr};
    test_support::TempFolder folder_{"shell", test_support::TempFolder::kMakeCurrent};
    platform::Headless* headless_ = nullptr;
    std::optional<platform::ScreenText> at_end_;
    std::optional<platform::HeadlessEnd> end_;
};

}  // namespace shelltest
