// Starting the player with its argument vector, no shell in between, and
// waiting for it with the front end stood aside.
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <optional>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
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

// While the child runs, a quit signal from a terminal (one not in raw
// mode, such as the shell's that started the window front end) reaches the
// child too, which shares this process's group: this process ignores it
// for the time (as system() does) and keeps SIGCHLD blocked so that no
// handler reaps the child first. SIGINT keeps its action: from outside it
// ends this program (a front end that catches it stops the child first),
// while Ctrl+C typed to a front end only stops the child.
class WaitSignals {
public:
    WaitSignals() {
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        sigemptyset(&ignore.sa_mask);
        sigaction(SIGQUIT, &ignore, &old_quit_);
        sigset_t chld;
        sigemptyset(&chld);
        sigaddset(&chld, SIGCHLD);
        pthread_sigmask(SIG_BLOCK, &chld, &old_mask_);
    }
    ~WaitSignals() {
        sigaction(SIGQUIT, &old_quit_, nullptr);
        pthread_sigmask(SIG_SETMASK, &old_mask_, nullptr);
    }
    WaitSignals(const WaitSignals&) = delete;
    WaitSignals& operator=(const WaitSignals&) = delete;
    const sigset_t& old_mask() const { return old_mask_; }

private:
    struct sigaction old_quit_ {};
    sigset_t old_mask_{};
};

// The child that runs now, for a signal handler to stop (0 when none).
volatile sig_atomic_t g_running_child = 0;

// What the child does between fork and exec (async-signal-safe calls
// only): it ends when this process ends, however that happens; if this
// process ended before that was set up, it ends at once. Its standard
// input (and output, when asked) is the null device; signals take their
// default actions. A failed exec sends its errno down `report`.
[[noreturn]] void become_child(pid_t parent, const char* program, char* const* argv,
                               bool outputToNull, int report) {
    if (prctl(PR_SET_PDEATHSIG, SIGTERM) != 0 || getppid() != parent) _exit(127);
    struct sigaction dfl {};
    dfl.sa_handler = SIG_DFL;
    sigemptyset(&dfl.sa_mask);
    for (int sig = 1; sig < NSIG; ++sig)
        if (sig != SIGKILL && sig != SIGSTOP) sigaction(sig, &dfl, nullptr);
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    int in = open("/dev/null", O_RDONLY);
    int err = in < 0 ? errno : 0;
    if (in >= 0 && in != STDIN_FILENO) {
        dup2(in, STDIN_FILENO);
        close(in);
    }
    if (!err && outputToNull) {
        int out = open("/dev/null", O_WRONLY);
        if (out < 0) err = errno;
        if (out >= 0 && out != STDOUT_FILENO) {
            dup2(out, STDOUT_FILENO);
            close(out);
        }
    }
    if (!err) {
        execve(program, argv, environ);
        err = errno;
    }
    (void)!write(report, &err, sizeof err);
    _exit(127);
}

// Forks the child with every signal blocked, so that no handler of this
// process runs in it; gives its pid, or the errno that kept it from
// running.
int start_child(const std::string& program, std::vector<char*>& argv, bool outputToNull,
                pid_t& pid) {
    int report[2];
    if (pipe2(report, O_CLOEXEC) != 0) return errno;
    sigset_t all, old;
    sigfillset(&all);
    pthread_sigmask(SIG_SETMASK, &all, &old);
    const pid_t parent = getpid();
    pid = fork();
    if (pid == 0) {
        close(report[0]);
        become_child(parent, program.c_str(), argv.data(), outputToNull, report[1]);
    }
    const int forkErr = pid < 0 ? errno : 0;
    if (pid > 0) g_running_child = pid;
    pthread_sigmask(SIG_SETMASK, &old, nullptr);
    close(report[1]);
    if (forkErr) {
        close(report[0]);
        return forkErr;
    }
    int err = 0;
    ssize_t n;
    while ((n = read(report[0], &err, sizeof err)) < 0 && errno == EINTR) {}
    close(report[0]);
    if (n == ssize_t(sizeof err) && err != 0) {
        waitpid(pid, nullptr, 0);
        g_running_child = 0;
        return err;
    }
    return 0;
}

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

    WaitSignals signals;
    std::fflush(nullptr);
    pid_t pid = -1;
    if (const int err = start_child(program, argv, outputToNull, pid)) return error_for(err);

    const std::optional<int> status = wait_for_child(pid, m, fe);
    g_running_child = 0;
    if (exitCode != nullptr && status) {
        if (WIFEXITED(*status))
            *exitCode = WEXITSTATUS(*status);
        else if (WIFSIGNALED(*status))
            *exitCode = 128 + WTERMSIG(*status);
    }
    return run_error::none;
}

}  // namespace

void stop_running_program() {
    const pid_t pid = g_running_child;
    if (pid > 0) kill(pid, SIGTERM);
}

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
