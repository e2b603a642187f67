// The launcher opening real front ends: the window on SDL's offscreen
// driver and the headless front end with a script file, with their
// sound outputs, and the way each ends the program.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>

#include "platform/headless/headless.h"
#include "platform/launch/launch.h"
#include "platform/machine/machine.h"
#include "platform/window/window.h"
#include "support/env_scope.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {

// Gives each test a folder of its own and environment settings that let SDL run without a screen
// or a sound card.
class LaunchTest : public ::testing::Test {
protected:
    void SetUp() override {
        // In this style gtest starts the test program again for each death test rather than merely
        // forking, which is the safer choice when libraries may have started threads. The child
        // runs the test from its beginning, SetUp included.
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        // The name has no process id, because the child of a death test must use the same folder
        // as its parent, which looks at the files afterwards.
        dir_ = fs::path(::testing::TempDir()) /
               ("launch_" +
                std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Returns the full path, ready to be used as a setting in LaunchFacts.
    std::string write(const std::string& name, const std::string& text) {
        fs::path p = dir_ / name;
        std::ofstream(p) << text;
        return p.string();
    }

    // These are set before the test body runs, since SDL reads them when its video and audio parts
    // are started.
    EnvScope driver_{"SDL_VIDEODRIVER", "offscreen"};
    EnvScope renderer_{"SDL_RENDER_DRIVER", "software"};
    EnvScope framebuffer_{"SDL_FRAMEBUFFER_ACCELERATION", "0"};
    EnvScope audio_{"SDL_AUDIODRIVER", "dummy"};
    fs::path dir_;
};

// A program that waits for keys until it is ended from outside.
void poll_forever(Machine& m) {
    // There is no way out of this loop: the process ends from within key_take, when the front end
    // is given its turn.
    for (;;) {
        KeyEvent k;
        m.key_take(k);
    }
}

}  // namespace

TEST_F(LaunchTest, HeadlessScriptEndsTheProcessAfterTheSession) {
    std::string script = write("keys.txt", "shot first\n");
    std::string wav = (dir_ / "sound.wav").string();
    LaunchFacts f;
    f.frontend = "headless";
    f.script = script;
    f.shots = dir_.string();
    f.wav = wav;
    // The block runs in a child process, so its machine and session cannot be inspected from here;
    // it reports through its exit code. The files it leaves behind are checked after it has ended.
    EXPECT_EXIT(
        {
            Machine m;
            MachineScope scope(m);
            std::string error;
            auto s = launch(m, f, {}, error);
            if (!s) {
                std::fprintf(stderr, "%s\n", error.c_str());
                // Codes 9, 8 and 7 tell which step went wrong, and differ from the 3 and 4 that a
                // failed script gives.
                std::exit(9);
            }
            if (s->kind() != FrontEndKind::headless || s->sound() != SoundKind::wav) std::exit(8);
            if (m.frontend() != &s->frontend() || current_session() != s.get()) std::exit(7);
            m.out(0x43, 0xB6);
            m.out(0x42, 0x00);
            m.out(0x42, 0x10);
            m.out(0x61, 0x03);  // a tone, so the WAV holds something
            poll_forever(m);
        },
        ::testing::ExitedWithCode(0), "");
    EXPECT_TRUE(fs::exists(dir_ / "first.png"));
    EXPECT_TRUE(fs::exists(dir_ / "first.txt"));
    // An ASSERT, because file_size throws when the file is missing.
    ASSERT_TRUE(fs::exists(wav));
    // A plain WAV header takes 44 bytes, so a larger file holds samples. It also shows that the
    // session was closed properly before the process ended.
    EXPECT_GT(fs::file_size(wav), 44u);
}

TEST_F(LaunchTest, FailedExpectEndsWithItsCode) {
    LaunchFacts f;
    f.frontend = "headless";
    // The machine's screen holds no such text, so the first command fails.
    f.script = write("keys.txt", "expect 1 1 something that is not there\n");
    EXPECT_EXIT(
        {
            Machine m;
            std::string error;
            auto s = launch(m, f, {}, error);
            if (!s) std::exit(9);
            poll_forever(m);
        },
        ::testing::ExitedWithCode(Headless::kExitExpectFailed), "");
}

TEST_F(LaunchTest, WindowOpensAttachedAndEndsCleanly) {
    Machine m;
    MachineScope scope(m);
    LaunchFacts f;
    f.frontend = "window";
    f.wav = (dir_ / "window.wav").string();
    std::string error;
    auto s = launch(m, f, {}, error);
    ASSERT_TRUE(s) << error;
    EXPECT_EQ(s->kind(), FrontEndKind::window);
    ASSERT_NE(s->window(), nullptr);
    EXPECT_EQ(m.frontend(), &s->frontend());
    EXPECT_TRUE(m.live_modifiers());
    // Draws directly, without waiting for the program to poll, so the frame count can be checked
    // at once.
    s->frontend().present(m);
    EXPECT_GE(s->window()->frames(), 1u);
    // Ending the session closes the window and detaches it from the machine, while the session
    // object itself stays usable for the checks below.
    s->end();
    EXPECT_FALSE(s->window()->is_open());
    EXPECT_EQ(m.frontend(), nullptr);
    EXPECT_TRUE(fs::exists(dir_ / "window.wav"));
    // A second end() has to be harmless, as the session is destroyed just after it as well.
    s->end();
    s.reset();
    EXPECT_EQ(current_session(), nullptr);
}

TEST_F(LaunchTest, ClosingTheWindowEndsTheProgramWithCodeZero) {
    LaunchFacts f;
    f.frontend = "window";
    // The close event is pushed after launch, when SDL is running, and is noticed once the program
    // polls for keys.
    EXPECT_EXIT(
        {
            Machine m;
            MachineScope scope(m);
            std::string error;
            auto s = launch(m, f, {}, error);
            if (!s) std::exit(9);
            SDL_Event e{};
            e.type = SDL_WINDOWEVENT;
            e.window.event = SDL_WINDOWEVENT_CLOSE;
            SDL_PushEvent(&e);
            poll_forever(m);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST_F(LaunchTest, ClearErrorsWhenNothingCanOpen) {
    auto facts = [](const char* frontend, std::optional<std::string> script,
                    std::optional<std::string> wav) {
        LaunchFacts f;
        f.frontend = frontend;
        f.script = script;
        f.wav = wav;
        return f;
    };
    // Each case fails at a different point: reading the script, opening the WAV file, and choosing
    // the front end. The second one uses a script that can be read, so that the WAV path is what
    // fails.
    struct {
        const char* name;
        LaunchFacts facts;
        const char* error_part;
    } cases[] = {
        {"no script file", facts("headless", "/nonexistent/keys.txt", std::nullopt), "keys.txt"},
        {"no WAV folder", facts("headless", write("empty.txt", ""), "/nonexistent/dir/out.wav"),
         "LANTERNA_WAV"},
        {"bad front end", facts("tv", std::nullopt, std::nullopt), "LANTERNA_FRONTEND"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        Machine m;
        std::string error;
        auto s = launch(m, c.facts, {}, error);
        EXPECT_FALSE(s);
        EXPECT_NE(error.find(c.error_part), std::string::npos) << error;
        // A failed launch must leave nothing behind: no current session and no front end attached
        // to the machine.
        EXPECT_EQ(current_session(), nullptr);
        EXPECT_EQ(m.frontend(), nullptr);
    }
}
