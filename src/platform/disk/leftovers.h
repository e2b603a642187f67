// The files a program leaves behind when it is stopped: its hidden
// temporary files and other scratch files it registers. A program that
// ends on a signal removes its own; at start a program removes those of
// others that no running program holds.
//
// Holding. A hidden temporary file is named ".NAME.PID-XXXXXXXX" (NAME
// the file it will replace, PID the writer's process, XXXXXXXX random)
// and its writer keeps an exclusive flock on it while it is open. Scratch
// files that have plain names (an editor's work file) are held by a shared
// flock for as long as they are open. A leftover is removed only when its
// writer's process is gone (for the hidden files) and no open file holds
// its lock, so a file in use is never taken away: the lock goes with the
// last descriptor of a process however it ends, and it is seen across
// process namespaces, where a process number is not.
#pragma once

#include <string>
#include <vector>

namespace platform {

// Scratch files of this process, by absolute path, removed should the
// process end on a signal. At most kScratchSlots at once; a path that
// finds no slot (or is too long) is not registered. The id is for release.
// While any is registered, remove_scratch_on_signals() is in force.
inline constexpr int kScratchSlots = 16;
int register_scratch(const std::string& path);
void release_scratch(int id);
// Removes every registered file; safe in a signal handler.
void remove_scratch_files();
// Ends the process by the signal's default action (in a signal handler).
void default_and_raise(int sig);
// SIGTERM, SIGINT, SIGHUP and SIGQUIT, where nothing else handles them
// (a front end's own handler stays), remove the scratch files and then
// end the process as before. Undone when the last scratch file goes.
void remove_scratch_on_signals();

// True when `name` has the form of a hidden temporary file (see above);
// `pid` receives its writer's process number.
bool temporary_name(const std::string& name, long& pid);
// The hidden temporary name for `leaf` written by this process, `random`
// its last eight hex digits (random_ending() gives some).
std::string temporary_leaf(const std::string& leaf, const std::string& random);
std::string random_ending();

// Takes the flock that shows a file is in use (shared, or exclusive for a
// writer), without waiting; false when another holds it.
bool hold_file(int fd, bool exclusive);
// True when no open file holds the flock of the regular file at path.
bool unheld(const std::string& path);

// Removes the hidden temporary files of folder ("" for the current one)
// whose writers are gone and which nobody holds; the leaf names removed.
std::vector<std::string> remove_leftover_temporaries(const std::string& folder);

// Test hook: called at every step of the disk's writing (a file made, a
// write, a flush, a rename, a delete), so that a test can stop a program
// at each of them in turn. None by default.
void set_disk_step_hook(void (*hook)());
void disk_step();

}  // namespace platform
