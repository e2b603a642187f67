// lanterna-snap given each failure before it writes (a folder of the
// file's name in the way, a full disk, a read-only file, a folder that
// takes no new files): the message names the file and the true reason, and
// the old file is there whole.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/file_size_limit.h"
#include "support/forbid_new_files.h"
#include "tools/slide_image.h"
#include "tools/snap.h"
#include "tools_fixture.h"

using namespace lanterna::tools;

namespace {

namespace fs = std::filesystem;

// Runs SnapMain in the test's own folder with one failure set up at a time, once for import and
// once for export. A pass lays down a good input and an old file, brings on the failure, runs the
// tool, lifts the failure and only then looks at the exit code, the message and the folder. The
// passes share one folder, so each has to leave it in a state the next can write to.
class FailedSnap : public ToolsTest {
protected:
    void TearDown() override {
        // A failed ASSERT leaves the test body at once, so the ban may still stand here; it is
        // lifted before the base class tears down.
        test_support::ForbidNewFiles(folder_.path(), false);
        ToolsTest::TearDown();
    }
};

TEST_F(FailedSnap, EachFailureNamesTheFileAndWhyAndKeepsTheOldFile) {
    Picture picture{640, 480, std::vector<uint32_t>(640 * 480, 0xFFFFFF)};
    std::string why;
    ASSERT_TRUE(WritePicture("in.png", picture, why)) << why;
    const std::string slide(16384, '\x55');
    const struct {
        const char* name;
        std::vector<std::string> args;
        std::string file;
    } writers[] = {
        {"import", {"import", "in.png", "DEMO.000", "--force"}, "DEMO.000"},
        {"export", {"export", "DEMO.000", "out.png", "--force"}, "out.png"},
    };
    const struct {
        const char* name;
        std::string import_why, export_why;
    } failures[] = {
        {"folder", "a folder named DEMO.000 is in the way", "a folder of that name is in the way"},
        {"full", "disk full", "the disk is full"},
        {"read-only", "the file is read-only", "the file is read-only"},
        {"no new files",
         "no new files may be made in C:", "no new files may be made in the folder"},
    };
    for (const auto& f : failures) {
        for (const auto& w : writers) {
            const std::string what = std::string(w.name) + ", " + f.name;
            // Export reads DEMO.000, which the import pass before it left as "old" or removed, so
            // the slide is laid down again. For import that file is the target.
            if (w.file != "DEMO.000") test_support::write_file("DEMO.000", slide);
            test_support::write_file(w.file, "old");
            std::unique_ptr<test_support::FileSizeLimit> limit;
            const std::string failure = f.name;
            if (failure == "folder") {
                fs::remove(w.file);
                fs::create_directory(w.file);
            } else if (failure == "full") {
                // Made after the input files are written, so that the slide's 16384 bytes do not
                // meet the limit themselves.
                limit = std::make_unique<test_support::FileSizeLimit>(100);
            } else if (failure == "read-only") {
                fs::permissions(w.file, fs::perms::owner_read);
            } else {
                ASSERT_TRUE(test_support::ForbidNewFiles(folder_.path(), true)) << what;
            }
            std::ostringstream out, err;
            const int code = SnapMain(w.args, out, err);
            // The limit and the ban go before the checks, as the next pass must make its files
            // again.
            limit.reset();
            test_support::ForbidNewFiles(folder_.path(), false);
            EXPECT_EQ(code, kExitFile) << what;
            const std::string expected =
                std::string(w.name) == "import" ? f.import_why : f.export_why;
            EXPECT_NE(err.str().find("cannot write " + w.file), std::string::npos)
                << what << ": " << err.str();
            EXPECT_NE(err.str().find(expected), std::string::npos) << what << ": " << err.str();
            if (failure == "folder") {
                EXPECT_TRUE(fs::is_directory(w.file)) << what;
                fs::remove(w.file);
            } else {
                EXPECT_EQ(test_support::read_file(w.file), "old") << what;
                // This replaces the permissions and so gives back the write bit that the read-only
                // case took; the next pass overwrites the file.
                fs::permissions(w.file, fs::perms::owner_read | fs::perms::owner_write);
            }
            // The iterator leaves out "." and ".." itself, so a name with a leading dot is a file
            // the run left.
            for (const auto& e : fs::directory_iterator("."))
                EXPECT_FALSE(e.path().filename().string().starts_with(".")) << what << ": left";
        }
    }
}

}  // namespace
