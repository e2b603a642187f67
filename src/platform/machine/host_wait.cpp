/*
 * Lets host time pass while registered tasks keep running: both waits go through run_tasks(),
 * which runs the tasks before a sleep and shortens it to the smallest limit they return. The task
 * list, the id counter and the guest stop flag share one static object.
 */
#include "platform/machine/host_wait.h"

#include <algorithm>
#include <chrono>
#include <utility>
#include <vector>

#include "platform/machine/host_sleep.h"

namespace platform {

namespace {

struct Tasks {
    std::vector<std::pair<int, WaitTask>> list;
    int next = 1;
    bool guest_stop = false;
};

Tasks& tasks() {
    static Tasks t;
    return t;
}

double seconds_now() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Runs the tasks; the longest the next wait may last.
double run_tasks(double longest) {
    // A task may remove itself: run a copy of the list.
    auto list = tasks().list;
    // With 1.0 s left and tasks returning 0.25 and -0.1, the result is 0.0.
    for (auto& [id, task] : list) longest = std::min(longest, task());
    return std::max(0.0, longest);
}

}  // namespace

void host_wait(double seconds) {
    const double until = seconds_now() + seconds;
    for (;;) {
        const double left = until - seconds_now();
        if (left <= 0) return;
        // A task's limit only cuts the wait into slices; the deadline stays fixed.
        host_sleep(run_tasks(left), false);
    }
}

// A single sleep without a loop, so a task's shorter limit ends it before the time is up.
void host_wait_for_event(double seconds) { host_sleep(run_tasks(seconds), true); }

void wake_host_wait() { host_wake(); }

int add_wait_task(WaitTask task) {
    const int id = tasks().next++;
    tasks().list.emplace_back(id, std::move(task));
    return id;
}

void remove_wait_task(int id) {
    auto& list = tasks().list;
    list.erase(
        std::remove_if(list.begin(), list.end(), [id](const auto& t) { return t.first == id; }),
        list.end());
}

void set_guest_stop(bool on) { tasks().guest_stop = on; }
bool guest_stop_requested() { return tasks().guest_stop; }

}  // namespace platform
