// A stand-in for the player in the process tests: writes its argument
// vector, one word a line, to the file named by PROCESS_PROBE_OUT, prints a
// line on standard output and ends with the exit code PROCESS_PROBE_EXIT
// (0 without it).
//
// For the runs that are stopped: PROCESS_PROBE_STATE names a file that
// gets, once the probe runs, "pid N", "stdin null|other", "sigint
// default|other" (SIGINT's action and mask as a signal finds them) and
// "group shared|own" (the parent's process group or its own);
// PROCESS_PROBE_WAIT=SECONDS then lets that long pass before the end, and
// PROCESS_PROBE_IGNORE_INT=1 ignores SIGINT, as a player that will not stop.
#include <cstdio>
#include <cstdlib>
#include <signal.h>
#include <string>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

namespace {

bool stdin_is_null() {
    struct stat in {
    }, null{};
    return fstat(STDIN_FILENO, &in) == 0 && stat("/dev/null", &null) == 0 &&
           in.st_rdev == null.st_rdev && S_ISCHR(in.st_mode);
}

bool sigint_default() {
    struct sigaction sa {};
    sigset_t mask;
    sigaction(SIGINT, nullptr, &sa);
    sigprocmask(SIG_BLOCK, nullptr, &mask);
    return sa.sa_handler == SIG_DFL && !sigismember(&mask, SIGINT);
}

// Written whole under another name and renamed, so a reader never sees half.
void write_state(const std::string& path) {
    const std::string part = path + ".part";
    std::FILE* f = std::fopen(part.c_str(), "w");
    if (f == nullptr) return;
    std::fprintf(f, "pid %d\nstdin %s\nsigint %s\ngroup %s\n", int(getpid()),
                 stdin_is_null() ? "null" : "other", sigint_default() ? "default" : "other",
                 getpgrp() == getpgid(getppid()) ? "shared" : "own");
    std::fclose(f);
    std::rename(part.c_str(), path.c_str());
}

}  // namespace

int main(int argc, char** argv) {
    if (const char* out = std::getenv("PROCESS_PROBE_OUT")) {
        if (std::FILE* f = std::fopen(out, "w")) {
            for (int i = 0; i < argc; ++i) std::fprintf(f, "%s\n", argv[i]);
            std::fclose(f);
        }
    }
    if (std::getenv("PROCESS_PROBE_IGNORE_INT")) signal(SIGINT, SIG_IGN);
    if (const char* state = std::getenv("PROCESS_PROBE_STATE")) write_state(state);
    if (const char* wait = std::getenv("PROCESS_PROBE_WAIT")) {
        timespec left{std::atoi(wait), 0};
        while (nanosleep(&left, &left) != 0) {}
    }
    std::printf("probe says hello\n");
    const char* code = std::getenv("PROCESS_PROBE_EXIT");
    return code ? std::atoi(code) : 0;
}
