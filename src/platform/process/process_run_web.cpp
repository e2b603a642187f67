// Running the player inside the page's module, with the front end stood
// aside, as the desktop runs the `trillo` program.
#include <cstdio>
#include <emscripten.h>
#include <fcntl.h>
#include <unistd.h>

#include "platform/machine/host_wait.h"
#include "platform/process/process.h"
#include "platform/process/stand_aside.h"

namespace platform {

namespace {

PlayerEntry g_player = nullptr;

// The page is told while the player runs (its tests tell the player's
// sound from the speaker's by it).
// clang-format off
EM_JS(void, web_player_running, (int on), {
    Module.lanternaPlayerRunning = !!on;
});
// clang-format on

// How often the front end's events are handled while the player runs.
constexpr double kAsideEvery = 0.05;
constexpr int kStoppedExitCode = 128 + 2;  // SIGINT

// Standard input (and output, when asked) from the null device while the
// player runs.
class NullStreams {
public:
    explicit NullStreams(bool output) {
        std::fflush(nullptr);
        const int null = ::open("/dev/null", O_RDWR);
        if (null < 0) return;
        saved_in_ = dup(STDIN_FILENO);
        dup2(null, STDIN_FILENO);
        if (output) {
            saved_out_ = dup(STDOUT_FILENO);
            dup2(null, STDOUT_FILENO);
        }
        close(null);
    }
    ~NullStreams() {
        std::fflush(nullptr);
        std::clearerr(stdin);
        if (saved_in_ >= 0) {
            dup2(saved_in_, STDIN_FILENO);
            close(saved_in_);
        }
        if (saved_out_ >= 0) {
            dup2(saved_out_, STDOUT_FILENO);
            close(saved_out_);
        }
    }
    NullStreams(const NullStreams&) = delete;
    NullStreams& operator=(const NullStreams&) = delete;

private:
    int saved_in_ = -1;
    int saved_out_ = -1;
};

}  // namespace

void set_player_entry(PlayerEntry entry) { g_player = entry; }

int run_command(Machine& m, const std::string& commandLine, int* exitCode) {
    return run_command(m, commandLine, ProgramSearch{}, exitCode);
}

int run_command(Machine& m, const std::string& commandLine, const ProgramSearch&, int* exitCode) {
    if (exitCode != nullptr) *exitCode = -1;
    CommandLine cmd = split_command(commandLine);
    if (cmd.words.empty() || !is_player_name(cmd.words[0]) || g_player == nullptr)
        return run_error::not_found;
    const std::vector<std::string> args(cmd.words.begin() + 1, cmd.words.end());

    StandAside aside(m);  // for as long as the player runs
    set_guest_stop(false);
    // Keys typed meanwhile are dropped by the front end; Ctrl+C stops the player.
    const int task = add_wait_task([&aside] {
        if (aside.fe != nullptr && aside.fe->aside(aside.m)) set_guest_stop(true);
        return kAsideEvery;
    });
    int code = 0;
    {
        NullStreams streams(cmd.output_to_null);
        web_player_running(1);
        code = g_player(args);
        web_player_running(0);
    }
    remove_wait_task(task);
    if (guest_stop_requested()) code = kStoppedExitCode;
    set_guest_stop(false);
    if (exitCode != nullptr) *exitCode = code;
    return run_error::none;
}

}  // namespace platform
