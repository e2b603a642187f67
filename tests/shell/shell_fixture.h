// A whole LANTERNA run in-process: a machine with the headless front end,
// fresh program-wide values, and a temporary folder as the current
// directory that holds the program's file.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include "support/program_state.h"
#include "components/toolkit.h"
#include "platform/basic/basic_screen.h"
#include "platform/headless/headless.h"
#include "platform/machine/machine.h"
#include "platform/video/text_dump.h"
#include "app/startup_facts.h"

namespace shelltest {

namespace fs = std::filesystem;

inline void touch(const fs::path& p) { std::ofstream(p) << "program"; }

class ShellRun : public ::testing::Test {
protected:
    void SetUp() override {
        old_cwd_ = fs::current_path();
        const char* path = std::getenv("PATH");
        old_path_ = path ? std::optional<std::string>(path) : std::nullopt;
        dir_ = fs::path(::testing::TempDir()) /
               ("shell_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        fs::current_path(dir_);
        ::unsetenv("LANTERNA_FREE_MEMORY");
    }
    void TearDown() override {
        headless_.reset();
        scope_.reset();
        machine_.reset();
        fs::current_path(old_cwd_);
        if (old_path_) ::setenv("PATH", old_path_->c_str(), 1);
        ::unsetenv("LANTERNA_FREE_MEMORY");
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }

    // A fresh machine and program; the program file "lanterna" is put in
    // the current directory unless told otherwise.
    platform::Machine& Start(platform::Adapter adapter, bool programHere = true) {
        headless_.reset();
        scope_.reset();
        machine_ = std::make_unique<platform::Machine>(adapter);
        scope_.emplace(*machine_);
        platform::HeadlessOptions options;
        options.shots_dir = dir_.string();
        options.on_end = [this](platform::Headless& h, const platform::HeadlessEnd& end) {
            at_end_ = h.screen();
            end_ = end;
            machine_->request_quit();
        };
        headless_ = std::make_unique<platform::Headless>(*machine_, options);
        test_support::ResetProgramState();
        lanterna::startup().ProgramFileName = "lanterna";
        components::toolkit() = components::ToolkitState{};
        platform::screen_color(7, 0);
        if (programHere) touch(dir_ / "lanterna");
        at_end_.reset();
        end_.reset();
        return *machine_;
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

    fs::path dir_;
    std::unique_ptr<platform::Machine> machine_;
    std::optional<platform::MachineScope> scope_;
    std::unique_ptr<platform::Headless> headless_;
    std::optional<platform::ScreenText> at_end_;
    std::optional<platform::HeadlessEnd> end_;

private:
    fs::path old_cwd_;
    std::optional<std::string> old_path_;
};

// The characters of a row from a column on, as UTF-8.
inline std::string text_at(const platform::ScreenText& s, int row, int col, size_t count) {
    std::u32string all;
    for (int c = 1; c <= platform::ScreenText::kColumns; ++c) all += s.at(row, c);
    std::u32string part = all.substr(size_t(col - 1), count);
    std::string out;
    for (char32_t ch : part) {
        if (ch < 0x80) {
            out += char(ch);
        } else if (ch < 0x800) {
            out += char(0xC0 | (ch >> 6));
            out += char(0x80 | (ch & 0x3F));
        } else {
            out += char(0xE0 | (ch >> 12));
            out += char(0x80 | ((ch >> 6) & 0x3F));
            out += char(0x80 | (ch & 0x3F));
        }
    }
    return out;
}

}  // namespace shelltest
