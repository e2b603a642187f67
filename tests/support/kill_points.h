// A piece of work stopped by SIGKILL at each step of its disk writing in
// turn (a file made, a write, a flush, a rename, a delete): the work runs
// in a child process that kills itself at its k-th step, as a power cut or
// `kill -9` would stop it there.
#pragma once

#include <csignal>
#include <cstdio>
#include <functional>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/disk/leftovers.h"

namespace test_support {

namespace kill_points_detail {
inline int kill_at = 0, steps = 0;
inline void step() {
    if (++steps == kill_at) kill(getpid(), SIGKILL);
}
}  // namespace kill_points_detail

// Runs `work` in a child process killed at its k-th disk step; true when
// the kill came, false when the work ended with fewer steps.
inline bool KilledAt(int k, const std::function<void()>& work) {
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        kill_points_detail::kill_at = k;
        kill_points_detail::steps = 0;
        platform::set_disk_step_hook(kill_points_detail::step);
        work();
        _exit(0);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

}  // namespace test_support
