// Leftovers: a hidden temporary file is cleared at start only when its
// writer is gone and nobody holds it; a record file in use is held; a
// signal that ends a program takes its scratch files with it.
#include "platform/disk/leftovers.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "platform/disk/dos.h"
#include "platform/disk/host_files.h"
#include "platform/dos_test_support.h"
#include "platform/machine/machine.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {

bool Exists(const std::string& name) { return fs::exists(fs::symlink_status(name)); }

// A process number that no process has.
long DeadPid() {
    const pid_t pid = fork();
    if (pid == 0) _exit(0);
    waitpid(pid, nullptr, 0);
    return long(pid);
}

TEST(Leftovers, OnlyTheTemporariesOfWritersThatAreGoneAndThatNobodyHolds) {
    dostest::ScratchDir scratch;
    const long dead = DeadPid();
    const std::string gone = ".SHOW.CLR." + std::to_string(dead) + "-0000abcd";
    const std::string held = ".SHOW.INX." + std::to_string(dead) + "-0000beef";
    dostest::write_file(gone, "partial");
    dostest::write_file(held, "partial");
    dostest::write_file(".notes.txt", "a user's hidden file");  // not of the pattern
    const int fd = open(held.c_str(), O_RDONLY);
    ASSERT_TRUE(hold_file(fd, false));  // as a writer in another namespace would
    WholeFile live;
    ASSERT_EQ(live.begin("LIVE.DAT"), 0);  // this process writes it now
    EXPECT_EQ(remove_leftover_temporaries(""), std::vector<std::string>{gone});
    EXPECT_FALSE(Exists(gone));
    EXPECT_TRUE(Exists(held));
    EXPECT_TRUE(Exists(live.temp_path()));
    EXPECT_TRUE(Exists(".notes.txt"));
    close(fd);
    EXPECT_EQ(remove_leftover_temporaries(""), std::vector<std::string>{held});
    long pid = 0;
    EXPECT_TRUE(temporary_name(live.temp_path(), pid));
    EXPECT_EQ(pid, long(getpid()));
    // The reorganising journal's stand-in name, where the file system makes
    // no unnamed files, is one of them.
    EXPECT_TRUE(temporary_name(temporary_leaf("lanterna-journal", random_ending()), pid));
    EXPECT_EQ(pid, long(getpid()));
}

TEST(Leftovers, ARecordFileInUseIsHeld) {
    dostest::ScratchDir scratch;
    Machine m;
    ASSERT_EQ(m.dos().open_channel(5, "SHOW.TMP", Dos::Mode::random, 100), doserr::ok);
    EXPECT_FALSE(unheld("SHOW.TMP"));
    m.dos().close_channel(5);
    EXPECT_TRUE(unheld("SHOW.TMP"));
}

// A program ended by a signal leaves neither its hidden temporary file nor
// its scratch files; a program still running keeps them.
TEST(Leftovers, ASignalTakesTheScratchFilesAway) {
    for (int sig : {SIGTERM, SIGINT, SIGHUP, SIGQUIT}) {
        dostest::ScratchDir scratch;
        dostest::write_file("KEEP.DAT", "old");
        const pid_t pid = fork();
        if (pid == 0) {
            const rlimit no_core{0, 0};
            setrlimit(RLIMIT_CORE, &no_core);
            Machine m;
            dostest::write_file("SHOW.TMP", "work");
            m.dos().mark_scratch("SHOW.TMP");
            int h = 0;
            m.dos().create("KEEP.DAT", 0, h);
            raise(sig);
            _exit(0);
        }
        int status = 0;
        waitpid(pid, &status, 0);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == sig) << sig;
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(".")) names.push_back(e.path().filename());
        EXPECT_EQ(names, std::vector<std::string>{"KEEP.DAT"}) << "signal " << sig;
        EXPECT_EQ(dostest::read_file("KEEP.DAT"), "old");
    }
}

}  // namespace
