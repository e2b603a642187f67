// Every writer of LANTERNA given each failure in turn just before it saves
// (a folder of the file's name in the way, a full disk, a read-only file, a
// folder that takes no new files): the notice names the file and the true
// reason, and the old file is there whole.
#include <gtest/gtest.h>

#include <array>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/menu_positions.h"
#include "app/startup_facts.h"
#include "drawing/save_object.h"
#include "editors/object_editor.h"
#include "editors/page_editor.h"
#include "editors/screen_object_editor.h"
#include "platform/file_size_limit.h"
#include "platform/graphics/graphics.h"
#include "platform/machine/machine.h"
#include "platform/video/font.h"
#include "platform/video/text_dump.h"
#include "setup/setup_menu.h"
#include "shell/other_options.h"
#include "show_files/current_show.h"
#include "support/forbid_new_files.h"
#include "support/key_feeder.h"
#include "support/keys.h"
#include "support/program_state.h"
#include "support/temp_folder.h"
#include "support/test_machine.h"
#include "support/tray_record.h"

namespace {

namespace fs = std::filesystem;
using namespace test_support::keys;

// The rows of every notice ("Cannot write ...", "Cannot read ...") and the
// two rows under it, as the screen showed them, in text or graphics.
class NoticeWatch {
public:
    // Memory equal to the last look is skipped, so the costly reading of the text happens only
    // after a change. The search stops at row 23 because the two rows below are stored too, and
    // the screen has 25.
    void operator()(platform::Machine& m) {
        if (m.cga_memory() == last_) return;
        last_ = m.cga_memory();
        const platform::ScreenText s = platform::read_screen_text(m, platform::Font::system());
        for (int row = 1; row <= 23; ++row)
            if (s.row_text(row).find("Cannot ") != std::string::npos)
                seen_.push_back({s.row_text(row), s.row_text(row + 1), s.row_text(row + 2)});
    }
    // True when a notice showed these lines, one under the other.
    bool Showed(const std::vector<std::string>& lines) const {
        // The lines must be found in order in the rows of one single notice, each as a part of its
        // row. Pass at most three, as an entry holds three rows.
        for (const auto& rows : seen_) {
            bool all = true;
            for (size_t i = 0; i < lines.size() && all; ++i)
                all = rows[i].find(lines[i]) != std::string::npos;
            if (all) return true;
        }
        return false;
    }
    // Used in the failure message, to show which notices did appear.
    std::string All() const {
        std::string text;
        for (const auto& rows : seen_)
            for (const auto& r : rows) text += r + "\n";
        return text;
    }

private:
    std::array<uint8_t, 16384> last_{};
    std::vector<std::array<std::string, 3>> seen_;
};

// The ways a save is made to fail; the switch in the test carries each one out.
enum class Failure { folder, full, read_only, no_new_files };

// One saving action of the program, with the keys that lead to it. For a writer that goes through
// TEMPTEMP.TMP, in_way differs from file, so the old file can stay in place while the folder
// blocks the save.
struct Writer {
    const char* name;
    std::string file;    // the file it writes
    std::string old;     // its old contents
    std::string in_way;  // the name a folder takes to be in its way
    KeyList keys;
    int fail_at;  // the failure comes before this key
    std::function<void()> run;
};

// Runs on a temporary folder that is made current, so the plain file names in the test and in the
// program both land there.
class FailedSaves : public test_support::MachineTest {
protected:
    // Also called by the test itself before each combination, so that no screen, menu position or
    // program state carries over from the one before.
    void SetUp() override {
        machine_.restart();
        test_support::ResetProgram();
        lanterna::startup().AdapterFlags = 129;
        lanterna::FillMenuTables();
        lanterna::object_editor::object_choices() = {};
    }
    // Lifts the ban on new files even if the test stopped halfway, before the temporary folder is
    // disposed of.
    void TearDown() override { test_support::ForbidNewFiles(folder_.path(), false); }

    test_support::TempFolder folder_{"fail", test_support::TempFolder::kMakeCurrent};
};

// Mode 1 edits from row 1 and is used for SHOW.INX; mode 2 starts at row 13 and is used for
// SHOW.MUS.
void Edit(int mode) {
    int top = mode == 1 ? 1 : 13, bottom = 25, left = 1, right = 80, attr = 49;
    std::string name = "SHOW", text;
    uint16_t segment = 0xB800;
    lanterna::PageEditor(top, bottom, left, right, attr, mode, name, segment, text);
}

// Gives the menu the plain void() form that Writer::run takes; the menu's return value is not
// needed.
void SetupMenu() {
    int menuReturn = 0;
    lanterna::SetupMenu(lanterna::startup().SetupMenuItems, menuReturn);
}

// Pads the text with spaces to 1794 bytes, the size of the old index file here; a longer text
// would be cut.
std::string Page(const std::string& text) {
    std::string record = text;
    record.resize(1794, ' ');
    return record;
}

// Runs six writers against four failures, 24 combinations, each from a fresh program and an
// emptied folder. The failure is made only just before the key that saves, so that everything the
// action reads earlier is still in order.
TEST_F(FailedSaves, EveryWriterNamesTheFileAndWhyAndKeepsTheOldFile) {
    const std::string tray = test_support::TrayRecordBytes("Old", "Me", "1987", 1);
    const std::string slide(16384, '\0');
    // fail_at counts keys from 0. For the index, n, e, w and Esc are 0 to 3, so the failure comes
    // before the Y at 4; for the colours, S is 0 and the failure comes before the y at 7. The
    // object's old contents are left empty here because they are made further down by a real save.
    const Writer writers[] = {
        {"index", "SHOW.INX", Page("old"), "TEMPTEMP.TMP",
         Typed("new") + K({kEsc, Ch('Y'), kEsc, Ch('N')}), 4, [] { Edit(1); }},
        {"music", "SHOW.MUS", "V1 C4\r\n", "TEMPTEMP.TMP",
         Typed("D4 ") + K({kEsc, Ch('Y'), kEsc, Ch('N')}), 4, [] { Edit(2); }},
        {"object", "SODA.DRA", "", "SODA.DRA",
         K({kEnter, kEnter, kEnter, kEsc, Ch('s'), Ch('q'), Ch('n')}), 4,
         [] {
             uint16_t segment = 0xB800;
             lanterna::ObjectEditor(segment);
         }},
        {"colours", "T.CLR", "4\r\n5\r\n", "T.CLR",
         K({Ch('S'), Ch('2'), kEnter, Ch('1'), Ch('2'), kEnter, kEsc, Ch('y')}), 7, SetupMenu},
        {"title page", "T.TIT", tray, "T.TIT", K({Ch('C'), kEnter, kEnter, kEnter}), 3, SetupMenu},
        {"settings", "MUSICVAL.CFG", " 3 , 2 \r\n", "MUSICVAL.CFG",
         Line("5") + Line("2") + K({Ch('N')}), 3, lanterna::SetTempoPitch},
    };
    // The why lines are looked for in the rows under the file name, in this order, so there can be
    // two at most. The folder's name is added to the first one later, as it differs from writer to
    // writer.
    const struct {
        Failure failure;
        const char* name;
        std::vector<std::string> why;
    } failures[] = {
        {Failure::folder, "a folder in the way", {"A folder named ", "is in the way."}},
        {Failure::full, "a full disk", {"The disk is full."}},
        {Failure::read_only, "a read-only file", {"The file is read-only."}},
        {Failure::no_new_files,
         "a folder that takes no new files",
         {"No new files may be made in", folder_.path().filename().string().substr(
                                             folder_.path().filename().string().size() - 12)}},
    };
    // An object file as the object editor saves it.
    const std::string object = [this] {
        // The box is drawn and saved on the test's own machine, which then goes back to text mode.
        // A save that failed would give an empty string.
        machine_->set_mode(platform::VideoMode::cga320);
        platform::Graphics g(*machine_);
        g.box(40, 40, 90, 80, 3, true);
        lanterna::drawing::SaveObject(g, machine_->dos(), 1, 319, 199, "SODA.DRA", "U20");
        machine_->set_mode(platform::VideoMode::text80);
        return test_support::read_file("SODA.DRA").value_or("");
    }();
    // Stops here if the object was not saved, since comparing an empty file with an empty file
    // would prove nothing.
    ASSERT_NE(object.find("U20"), std::string::npos);
    for (const auto& f : failures) {
        for (const Writer& w : writers) {
            const std::string what = std::string(w.name) + ", " + f.name;
            SetUp();
            // The ban has to be lifted before the folder is emptied and filled again.
            test_support::ForbidNewFiles(folder_.path(), false);
            for (const auto& e : fs::directory_iterator(".")) fs::remove_all(e.path());
            test_support::write_file("T.000", slide);
            test_support::write_file("T.001", slide);
            // T.TIT is left out when it is the file under test, as it is then written below with
            // the old contents.
            if (w.file != "T.TIT") test_support::write_file("T.TIT", tray);
            lanterna::current_show().ShowName = "T";
            lanterna::current_show().LastSlide = 1;
            const std::string old = w.file == "SODA.DRA" ? object : w.old;
            test_support::write_file(w.file, old);
            NoticeWatch watch;
            // Held outside the callback, so that the size limit lasts from the failing key until
            // the action has ended.
            std::unique_ptr<test_support::FileSizeLimit> limit;
            bool failed = false;
            auto fail = [&] {
                failed = true;
                switch (f.failure) {
                case Failure::folder:
                    // The name must be free before a folder can take it. TEMPTEMP.TMP is not there
                    // yet, so for the page editors the old file stays.
                    if (w.in_way == w.file) fs::remove(w.file);
                    fs::create_directory(w.in_way);
                    break;
                case Failure::full: limit = std::make_unique<test_support::FileSizeLimit>(4); break;
                case Failure::read_only: fs::permissions(w.file, fs::perms::owner_read); break;
                case Failure::no_new_files:
                    // The ban may not take effect; the result then turns failed back to false and
                    // the combination is reported instead of judged.
                    failed = test_support::ForbidNewFiles(folder_.path(), true);
                    break;
                }
            };
            const int given = int(w.keys.size());
            auto& feeder = machine_.attach<test_support::KeyFeeder>(
                w.keys, [&](platform::Machine& m, int index) {
                    if (index == w.fail_at) fail();
                    // Asks the program to quit once it wants more keys than were given, so that a
                    // wrong turn ends the run instead of waiting for ever.
                    if (index >= given) m.request_quit();
                });
            feeder.watch([&](platform::Machine& m) { watch(m); });
            w.run();
            // The limit goes first and the feeder is detached next, as its callbacks refer to
            // variables of this round.
            limit.reset();
            machine_.detach();
            test_support::ForbidNewFiles(folder_.path(), false);
            if (!failed) {
                ADD_FAILURE() << what << ": the failure could not be made";
                continue;
            }
            // For the index and a folder in the way the rows sought are SHOW.INX, then "A folder
            // named TEMPTEMP.TMP", then "is in the way."
            std::vector<std::string> lines = {w.file};
            lines.insert(lines.end(), f.why.begin(), f.why.end());
            if (f.failure == Failure::folder) lines[1] += w.in_way;
            EXPECT_TRUE(watch.Showed(lines)) << what << "; the notices:\n" << watch.All();
            // Where the folder took the file's own name there are no old contents left to compare,
            // so the check is that the folder was not replaced.
            if (f.failure == Failure::folder && w.in_way == w.file)
                EXPECT_TRUE(fs::is_directory(w.file)) << what;
            else
                EXPECT_EQ(test_support::read_file(w.file), old) << what;
            // Makes the file writable again before the next round clears the folder.
            if (f.failure == Failure::read_only)
                fs::permissions(w.file, fs::perms::owner_read | fs::perms::owner_write);
        }
    }
}

}  // namespace
