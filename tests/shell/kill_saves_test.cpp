// Every save of LANTERNA stopped by SIGKILL at each of its disk steps in
// turn: after every kill the old file or the new one is there whole, and
// after the next start (ClearLeftovers) nothing else is left in the folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "app/music_settings.h"
#include "app/startup_facts.h"
#include "drawing/save_object.h"
#include "editors/page_editor.h"
#include "platform/graphics/graphics.h"
#include "platform/machine/machine.h"
#include "shell/startup.h"
#include "show_files/current_show.h"
#include "show_files/show_files.h"
#include "support/key_feeder.h"
#include "support/keys.h"
#include "support/kill_points.h"
#include "support/program_state.h"
#include "support/temp_folder.h"
#include "support/test_machine.h"
#include "support/tray_record.h"

namespace {

using namespace test_support::keys;
using test_support::Files;
using test_support::FolderFiles;
using test_support::ResetFolder;

// Runs real save routines against a temporary current folder and compares the whole folder, as a
// map from file name to bytes, with what may be there. The first test takes its saves from a table
// of writers, runs each one once uninterrupted to learn the new bytes, then repeats it from the
// same starting files with the kill one step later each time. The second test ends a forked editor
// by a signal, without a start in between to tidy up. Both drive the page editor with scripted
// keys. Each run has to begin with a folder reset, as the runs share one folder.
std::string Page(const std::string& text) {
    std::string record = text;
    record.resize(1794, ' ');
    return record;
}

// The page editor on SHOW with these keys, on the test's machine.
void Edit(test_support::TestMachine& tm, int mode, test_support::keys::KeyList keys) {
    test_support::ResetProgram();
    lanterna::startup().AdapterFlags = 129;
    // Counted before the keys are moved away, since the hook needs the number afterwards. With 6
    // keys, indexes 0 to 5 are scripted; a request for index 6 asks the machine to quit, so an
    // editor that wants more input ends instead of waiting.
    const size_t given = keys.size();
    tm.attach<test_support::KeyFeeder>(std::move(keys), [given](platform::Machine& m, int index) {
        if (index >= int(given)) m.request_quit();
    });
    int top = mode == 1 ? 1 : 13, bottom = 25, left = 1, right = 80, attr = 49;
    std::string name = "SHOW", text;
    uint16_t segment = 0xB800;
    lanterna::PageEditor(top, bottom, left, right, attr, mode, name, segment, text);
    tm.detach();
}

struct Writer {
    const char* name;
    Files before;      // the folder before the save
    std::string file;  // the file the save replaces
    std::function<void(test_support::TestMachine&)> save;
};

// The saves use bare file names, so the temporary folder has to be the current one for as long as
// they run.
class KillSaves : public ::testing::Test {
protected:
    test_support::TempFolder folder_{"kill", test_support::TempFolder::kMakeCurrent};
    test_support::TestMachine machine_;
};

TEST_F(KillSaves, TheOldFileOrTheNewOneAndNoLeftover) {
    const std::string tray = test_support::TrayRecordBytes("Old title", "Me", "1987", 1);
    const Writer writers[] = {
        {"page editor, index",
         {{"SHOW.INX", Page("old") + Page("two")}},
         "SHOW.INX",
         [](auto& tm) {
             Edit(tm, 1, Typed("new ") + K({kEsc, Ch('Y')}));
         }},
        {"page editor, new index",
         {},
         "SHOW.INX",
         [](auto& tm) {
             // The folder starts empty, so the old state here is no file at all, or the empty
             // index the editor makes.
             Edit(tm, 1, Typed("new") + K({kEsc, Ch('Y')}));
         }},
        {"page editor, music",
         {{"SHOW.MUS", "V1 C4\r\n\r\nV2\r\n\r\nV3\r\n\r\n"}},
         "SHOW.MUS",
         [](auto& tm) {
             Edit(tm, 2, Typed("D4 ") + K({kEsc, Ch('Y')}));
         }},
        {"object editor",
         {{"SODA.DRA", "'SODA\r\nold object\r\n"}},
         "SODA.DRA",
         [](auto& tm) {
             tm->set_mode(platform::VideoMode::cga320);
             platform::Graphics g(*tm);
             g.box(40, 40, 90, 80, 3, true);
             lanterna::drawing::SaveObject(g, tm->dos(), 1, 319, 199, "SODA.DRA", "LINE");
         }},
        {"slide colours",
         {{"SHOW.CLR", "4\r\n5\r\n6\r\n"}},
         "SHOW.CLR",
         [](auto&) {
             // Sets its values on every call, so that a repeated run writes the same bytes as the
             // uninterrupted one.
             lanterna::CurrentShow& show = lanterna::current_show();
             show.ShowName = "SHOW";
             show.LastSlide = 2;
             show.SlideColours = {0, 9, 10, 11};
             lanterna::WriteSlideColours(lanterna::ColourForm::alone);
         }},
        {"music settings",
         {{"MUSICVAL.CFG", " 3 , 2 \r\n"}},
         "MUSICVAL.CFG",
         [](auto&) {
             lanterna::music_settings().MusicSettingsFile = "MUSICVAL.CFG";
             lanterna::music_settings().MusicTempo = 12;
             lanterna::music_settings().MusicPitch = 4;
             lanterna::WriteMusicSettings();
         }},
        {"title page",
         {{"SHOW.TIT", tray}},
         "SHOW.TIT",
         [](auto&) {
             std::string title, producer, date;
             // Returning without a save leaves the file unchanged, which the difference check on
             // the uninterrupted run then reports.
             if (lanterna::ReadTrayRecord("SHOW.TIT", title, producer, date) != 0) return;
             lanterna::SetTrayText(lanterna::tray::kTitle, lanterna::tray::kTitleWidth, "New");
             lanterna::WriteTrayRecord();
         }},
    };
    int kills = 0;
    for (const Writer& w : writers) {
        // The save whole, for the new file.
        ResetFolder(w.before);
        // The step number is far beyond what a save reaches, so the save has to run to its end.
        ASSERT_FALSE(test_support::KilledAt(1 << 30, [&] { w.save(machine_); })) << w.name;
        const std::string after = FolderFiles()[w.file];
        // Old and new must differ, or the checks after a kill could not tell them apart. For a
        // writer with no earlier file, a missing or empty result compares equal to "" and stops
        // the test here.
        ASSERT_NE(after, w.before.count(w.file) ? w.before.at(w.file) : "") << w.name;
        int k = 1;
        // The loop ends at the first k the save does not reach. With five steps, k = 1 to 5 are
        // killed and k = 6 breaks out, giving k - 1 = 5 kills.
        for (; k < 1000; ++k) {
            ResetFolder(w.before);
            if (!test_support::KilledAt(k, [&] { w.save(machine_); })) break;
            ++kills;
            const Files left = FolderFiles();
            const auto it = left.find(w.file);
            // An existing file counts as old only if it is byte for byte the same. Where there was
            // none, an empty file counts as old too.
            const bool old = w.before.count(w.file)
                                 ? it != left.end() && it->second == w.before.at(w.file)
                                 : it == left.end() || it->second.empty();
            EXPECT_TRUE(old || (it != left.end() && it->second == after))
                << w.name << ", killed at step " << k;
            // The next start clears what the stopped program left.
            machine_.restart();
            lanterna::ClearLeftovers();
            // Compared as a whole, so any extra file fails. For the new index in its old state
            // this map is empty: an empty SHOW.INX allowed right after the kill must be gone once
            // the leftovers are cleared.
            Files expected = w.before;
            if (!old) expected[w.file] = after;
            EXPECT_EQ(FolderFiles(), expected) << w.name << ", killed at step " << k;
        }
        // Leaving the loop at k = 3 means steps 1 and 2 were both killed, the least accepted.
        EXPECT_GT(k, 2) << w.name << ": the save has steps to be killed at";
        std::printf("%s: %d kills\n", w.name, k - 1);
    }
    RecordProperty("kills", kills);
    std::printf("%d kills in all\n", kills);
}

// The page editor on a new index, ended by a signal from outside while the
// user types: neither its work file nor the empty index it made is left.
TEST_F(KillSaves, ASignalLeavesNoWorkFileAndNoEmptyDocument) {
    for (int sig : {SIGTERM, SIGINT, SIGHUP, SIGQUIT}) {
        ResetFolder({});
        // Output still buffered at the fork would exist in both processes and could be printed
        // twice.
        std::fflush(nullptr);
        const pid_t pid = fork();
        if (pid == 0) {
            // SIGQUIT by default dumps core, and a core file in the current folder would spoil the
            // check for an empty folder.
            const rlimit no_core{0, 0};
            setrlimit(RLIMIT_CORE, &no_core);
            test_support::ResetProgram();
            lanterna::startup().AdapterFlags = 129;
            machine_.attach<test_support::KeyFeeder>(Typed("typed") + K({kPgDn}) + Typed("more"),
                                                     [sig](platform::Machine&, int index) {
                                                         // Indexes 0 to 4 are "typed", 5 is PgDn and 6 to 9
                                                         // are "more", so the signal comes at the "r", with
                                                         // text entered on both sides of the page change.
                                                         if (index == 8) raise(sig);
                                                     });
            int top = 1, bottom = 25, left = 1, right = 80, attr = 49, mode = 1;
            std::string name = "SHOW", text;
            uint16_t segment = 0xB800;
            lanterna::PageEditor(top, bottom, left, right, attr, mode, name, segment, text);
            // Reached only if the editor returns. The child must not go on into the rest of the
            // test run or remove the folder it shares with the parent; its normal exit then fails
            // the signal check.
            _exit(0);
        }
        int status = 0;
        waitpid(pid, &status, 0);
        // The process has to die of the very signal it was sent; tidying up and then exiting
        // normally does not pass.
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == sig) << sig;
        // ClearLeftovers is not called here, so the folder must already be empty when the child
        // has ended.
        EXPECT_EQ(FolderFiles(), Files{}) << "signal " << sig;
    }
}

}  // namespace
