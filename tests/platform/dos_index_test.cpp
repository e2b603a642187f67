// Names kept between lookups: whatever another program changes in the
// folder is seen by the very next lookup, with change events and with the
// folder's time alone, and the case rules stay those of a fresh listing.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "dos_test_support.h"
#include "platform/disk/dos_detail.h"

namespace {

using namespace platform::dosname;
using dostest::write_file;

struct Found {
    std::string host;  // "" when not found
    int count = 0;
};

Found find(std::string_view name) {
    int err = 0, count = 0;
    std::optional<std::string> host = lookup(".", name, err, &count);
    EXPECT_EQ(err, 0);
    return {host.value_or(""), count};
}

struct Change {
    const char* what;
    std::function<void()> act;  // another program's change, after a first lookup
    const char* name;
    Found expected;
};

void run_changes(bool events, bool wait_past_tick) {
    watch_directories(events);
    const Change changes[] = {
        {"a new file", [] { write_file("NEW.TXT", "x"); }, "new.txt", {"NEW.TXT", 1}},
        {"a case twin", [] { write_file("Old.txt", "x"); }, "OLD.TXT", {"OLD.TXT", 2}},
        {"the first twin goes", [] { std::remove("TWIN.TXT"); }, "twin.txt", {"Twin.txt", 1}},
        {"a file removed", [] { std::remove("GONE.TXT"); }, "GONE.TXT", {"", 0}},
        {"a file renamed",
         [] { std::rename("MOVE.TXT", "MOVED.TXT"); },
         "MOVED.TXT",
         {"MOVED.TXT", 1}},
        {"a file becomes a pipe",
         [] {
             std::remove("PIPE.TXT");
             mkfifo("PIPE.TXT", 0600);
         },
         "PIPE.TXT",
         {"", 0}},
        {"a link's file goes", [] { std::remove("TARGET.TXT"); }, "LINK.TXT", {"", 0}},
        {"a long name (invisible) is made",
         [] { write_file("longname.text", "x"); },
         "LONGNAME.TEX",
         {"", 0}},
    };
    for (const Change& c : changes) {
        dostest::ScratchDir dir;
        for (const char* f :
             {"OLD.TXT", "TWIN.TXT", "Twin.txt", "GONE.TXT", "MOVE.TXT", "PIPE.TXT", "TARGET.TXT"})
            write_file(f, "x");
        ASSERT_EQ(symlink("TARGET.TXT", "LINK.TXT"), 0);
        if (wait_past_tick) std::this_thread::sleep_for(std::chrono::milliseconds(50));
        find(c.name);  // the folder's names are read and kept
        find(c.name);
        c.act();
        const Found f = find(c.name);
        EXPECT_EQ(f.host, c.expected.host) << c.what << (events ? " (events)" : " (time alone)");
        EXPECT_EQ(f.count, c.expected.count) << c.what << (events ? " (events)" : " (time alone)");
    }
    watch_directories(true);
}

TEST(DosIndex, ChangesByAnotherProgramAreSeenAtOnce) { run_changes(true, false); }

// By the folder's time alone: a change within the timestamp tick of the
// listing, and one well after it.
TEST(DosIndex, ChangesAreSeenByTheFolderTimeAlone) {
    run_changes(false, false);
    run_changes(false, true);
}

TEST(DosIndex, AFolderMadeAgainUnderItsNameIsReadAgain) {
    dostest::ScratchDir dir;
    mkdir("SUB", 0700);
    write_file("SUB/ONE.TXT", "x");
    int err = 0;
    EXPECT_EQ(lookup("SUB", "ONE.TXT", err).value_or(""), "ONE.TXT");
    std::remove("SUB/ONE.TXT");
    rmdir("SUB");
    mkdir("SUB", 0700);
    write_file("SUB/TWO.TXT", "x");
    EXPECT_EQ(lookup("SUB", "ONE.TXT", err).value_or(""), "");
    EXPECT_EQ(lookup("SUB", "TWO.TXT", err).value_or(""), "TWO.TXT");
}

// A forked child that looks names up must not take its parent's change
// events: the parent then sees every change the child made.
TEST(DosIndex, AForkedChildLeavesItsParentsEvents) {
    dostest::ScratchDir dir;
    write_file("OLD.TXT", "x");
    EXPECT_EQ(find("OLD.TXT").host, "OLD.TXT");
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        write_file("FIRST.TXT", "x");
        int err = 0;
        const bool found = lookup(".", "FIRST.TXT", err).has_value();  // takes its events
        write_file("SECOND.TXT", "x");  // and ends (as if killed) before this one's
        _exit(found ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(find("FIRST.TXT").host, "FIRST.TXT");
    EXPECT_EQ(find("SECOND.TXT").host, "SECOND.TXT");
    write_file("THIRD.TXT", "x");
    EXPECT_EQ(find("THIRD.TXT").host, "THIRD.TXT");
}

}  // namespace
