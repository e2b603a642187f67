// Starting the player with its argument vector, no shell in between, and
// waiting for it with the front end stood aside.
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <optional>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/machine/frontend.h"
#include "platform/machine/machine.h"
#include "platform/process/process.h"
#include "platform/process/stand_aside.h"

extern char** environ;

namespace platform {

namespace {

int error_for(int err) {
    switch (err) {
    case ENOENT:
    case ENOTDIR:
    case ELOOP:
    case ENAMETOOLONG: return run_error::not_found;
    case EACCES:
    case EPERM:
    case ETXTBSY: return run_error::access_denied;
    case ENOEXEC: return run_error::bad_format;
    default:  // ENOMEM, EAGAIN, E2BIG and whatever else kept the process from being made
        return run_error::no_memory;
    }
}

// While the child runs, interrupt and quit signals from a terminal (one
// not in raw mode, such as the shell's that started the window front end)
// reach the child too, which shares this process's group: this process
// ignores them for the time (as system() does) and keeps SIGCHLD blocked
// so that no handler reaps the child first.
class WaitSignals {
public:
    WaitSignals() {
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        sigemptyset(&ignore.sa_mask);
        sigaction(SIGINT, &ignore, &old_int_);
        sigaction(SIGQUIT, &ignore, &old_quit_);
        sigset_t chld;
        sigemptyset(&chld);
        sigaddset(&chld, SIGCHLD);
        pthread_sigmask(SIG_BLOCK, &chld, &old_mask_);
    }
    ~WaitSignals() {
        sigaction(SIGINT, &old_int_, nullptr);
        sigaction(SIGQUIT, &old_quit_, nullptr);
        pthread_sigmask(SIG_SETMASK, &old_mask_, nullptr);
    }
    WaitSignals(const WaitSignals&) = delete;
    WaitSignals& operator=(const WaitSignals&) = delete;
    const sigset_t& old_mask() const { return old_mask_; }

private:
    struct sigaction old_int_ {};
    struct sigaction old_quit_ {};
    sigset_t old_mask_{};
};

using Clock = std::chrono::steady_clock;

// How often the front end's events are handled while the child runs when
// nothing wakes the wait earlier; without a descriptor for the child's end
// it is looked for this often instead.
constexpr int kAsideWaitMs = 100;
constexpr int kChildPollMs = 10;
// How long a child asked to stop (SIGINT, as Ctrl+C sends it) may take
// before it is killed.
constexpr auto kStopGrace = std::chrono::seconds(1);

// A descriptor that becomes readable when the child ends, or -1 where the
// host has none (Linux before 5.3).
int child_end_fd(pid_t pid) {
#ifdef SYS_pidfd_open
    long fd = syscall(SYS_pidfd_open, pid, 0);
    return fd >= 0 ? int(fd) : -1;
#else
    (void)pid;
    return -1;
#endif
}

// Waits for the child to end while the front end handles the host's
// events, and stops the child when the front end asks. Returns the wait
// status, none when the child cannot be waited for.
std::optional<int> wait_for_child(pid_t pid, Machine& m, FrontEnd* fe) {
    const int endFd = child_end_fd(pid);
    bool stopping = false, killed = false;
    Clock::time_point killAt{};
    std::optional<int> status;
    for (;;) {
        int s = 0;
        const pid_t got = waitpid(pid, &s, WNOHANG);
        if (got == pid) {
            status = s;
            break;
        }
        if (got < 0 && errno != EINTR) break;
        bool stop = false;
        try {
            stop = fe != nullptr && fe->aside(m);
        } catch (...) {  // the child is waited for all the same
        }
        if (stop && !stopping) {
            kill(pid, SIGINT);
            stopping = true;
            killAt = Clock::now() + kStopGrace;
        } else if (stopping && !killed && Clock::now() >= killAt) {
            kill(pid, SIGKILL);
            killed = true;
        }
        pollfd fds[2] = {{endFd, POLLIN, 0}, {fe != nullptr ? fe->aside_fd() : -1, POLLIN, 0}};
        poll(fds, 2, endFd >= 0 ? kAsideWaitMs : kChildPollMs);
    }
    if (endFd >= 0) close(endFd);
    return status;
}

// Starts program with argv, its standard input the null device (the
// terminal stays the front end's), and waits; returns a run_error number.
int spawn_and_wait(Machine& m, FrontEnd* fe, const std::string& program,
                   const std::vector<std::string>& args, bool outputToNull, int* exitCode) {
    std::vector<char*> argv;
    argv.reserve(args.size() + 1);
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    if (posix_spawn_file_actions_init(&actions) != 0) return run_error::no_memory;
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    if (outputToNull)
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);

    WaitSignals signals;
    posix_spawnattr_t attr;
    if (posix_spawnattr_init(&attr) != 0) {
        posix_spawn_file_actions_destroy(&actions);
        return run_error::no_memory;
    }
    // The child takes SIGINT and SIGQUIT as a program normally does, so
    // that the SIGINT that stops it ends it at once.
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGINT);
    sigaddset(&defaults, SIGQUIT);
    posix_spawnattr_setsigdefault(&attr, &defaults);
    sigset_t mask = signals.old_mask();
    sigdelset(&mask, SIGINT);
    sigdelset(&mask, SIGQUIT);
    posix_spawnattr_setsigmask(&attr, &mask);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);

    std::fflush(nullptr);
    pid_t pid = -1;
    const int err = posix_spawn(&pid, program.c_str(), &actions, &attr, argv.data(), environ);
    posix_spawnattr_destroy(&attr);
    posix_spawn_file_actions_destroy(&actions);
    if (err != 0) return error_for(err);

    const std::optional<int> status = wait_for_child(pid, m, fe);
    if (exitCode != nullptr && status) {
        if (WIFEXITED(*status))
            *exitCode = WEXITSTATUS(*status);
        else if (WIFSIGNALED(*status))
            *exitCode = 128 + WTERMSIG(*status);
    }
    return run_error::none;
}

}  // namespace

int run_command(Machine& m, const std::string& commandLine, int* exitCode) {
    return run_command(m, commandLine, host_program_search(), exitCode);
}

int run_command(Machine& m, const std::string& commandLine, const ProgramSearch& search,
                int* exitCode) {
    if (exitCode != nullptr) *exitCode = -1;
    try {
        CommandLine cmd = split_command(commandLine);
        if (cmd.words.empty() || !is_player_name(cmd.words[0])) return run_error::not_found;
        const std::string program = find_player(search);
        if (program.empty()) return run_error::not_found;
        cmd.words[0] = program;

        StandAside aside(m);  // for as long as the child runs
        return spawn_and_wait(m, aside.fe, program, cmd.words, cmd.output_to_null, exitCode);
    } catch (...) {
        return run_error::no_memory;
    }
}

}  // namespace platform
