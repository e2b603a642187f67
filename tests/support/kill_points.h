// A piece of work stopped by SIGKILL at each step of its disk writing in
// turn (a file made, a write, a flush, a rename, a delete): the work runs
// in a child process that kills itself at its k-th step, as a power cut or
// `kill -9` would stop it there.
#pragma once

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/disk/leftovers.h"
#include "support/temp_folder.h"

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

// The current folder's files, hidden ones too, with their contents: what
// a kill test compares before and after.
using Files = std::map<std::string, std::string>;

inline Files FolderFiles() {
    Files files;
    for (const auto& e : std::filesystem::directory_iterator("."))
        files[e.path().filename().string()] = read_file(e.path()).value_or("");
    return files;
}

// Empties the current folder and writes `files` into it.
inline void ResetFolder(const Files& files) {
    for (const auto& e : std::filesystem::directory_iterator(".")) std::filesystem::remove_all(e.path());
    for (const auto& [name, bytes] : files) write_file(name, bytes);
}

}  // namespace test_support
