// DIRCMD against scratch folders.
#include <gtest/gtest.h>

#include <filesystem>

#include "components/disk.h"
#include "disk_fixture.h"
#include "platform/machine/machine.h"

using namespace components;
using disktest::NUL;
namespace fs = std::filesystem;

namespace {

class DiskDir : public disktest::DiskTest {
protected:
    // Keeps what stands before the first zero byte. Without one, find gives npos and the whole
    // string comes back.
    std::string cut(const std::string& s) { return s.substr(0, s.find('\0')); }
};

}  // namespace

TEST_F(DiskDir, CurrentDirectoryWithoutDriveOrLeadingBackslash) {
    std::string path(64, ' ');
    int drive = 0, result = -1;
    DIRCMD(1, drive, path, result);
    // The leading slash is dropped and a zero byte added, so a long scratch path might not fit the
    // 64 cells.
    if (scratch.path().string().size() + 1 > 64) GTEST_SKIP() << "scratch path too long";
    ASSERT_EQ(result, 0);
    std::string want = scratch.path().string().substr(1);
    for (char& c : want)
        if (c == '/') c = '\\';
    EXPECT_EQ(cut(path), want);
    EXPECT_EQ(path.size(), 64u);
    EXPECT_EQ(drive, 3);
}

TEST_F(DiskDir, RootGivesNulPath) {
    std::string path(64, ' ');
    int drive = 0, result = -1;
    // The backslash and zero byte go over the first two blanks, so the argument keeps its 64
    // characters.
    DIRCMD(2, drive, path.replace(0, 2, "\\" + NUL), result);
    ASSERT_EQ(result, 0);
    path = std::string(64, ' ');
    DIRCMD(1, drive, path, result);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(path[0], '\0');
}

TEST_F(DiskDir, ChangeMakeAndRemove) {
    // The rows run in order on one folder and build on each other: the second WORK fails with 261
    // because the first made it, and the second removal with 259 because the first took it away.
    struct {
        int function;
        std::string path;
        int drive_in, result;
        fs::path cwd_after;
    } cases[] = {
        {3, "WORK" + NUL, 0, 0, scratch.path()},
        {3, "WORK" + NUL, 0, 261, scratch.path()},
        {2, "work" + NUL, 0, 0, scratch.path() / "WORK"},
        {2, "..", 3, 0, scratch.path()},
        {2, "nowhere" + NUL, 0, 259, scratch.path()},
        {2, "C:WORK" + NUL, 1, 0, scratch.path() / "WORK"},  // drive A: does not exist: stays on C:
        {2, ".." + NUL, 0, 0, scratch.path()},
        {4, "WORK" + NUL, 0, 0, scratch.path()},
        {4, "WORK" + NUL, 0, 259, scratch.path()},
        {1, std::string(64, ' '), 1, 271, scratch.path()},  // no drive A:
    };
    for (const auto& c : cases) {
        std::string path = c.path;
        // The drive number sits in the low byte. The 0x12 above it must survive, so 0x1200 comes
        // back as 0x1203 even from calls that fail.
        int drive = 0x1200 | c.drive_in, result = -1;
        DIRCMD(c.function, drive, path, result);
        EXPECT_EQ(result, c.result) << c.function << " " << cut(c.path);
        EXPECT_EQ(drive, 0x1203) << "low byte gets the current drive";
        EXPECT_EQ(fs::current_path(), c.cwd_after) << c.function << " " << cut(c.path);
        EXPECT_EQ(path, c.path);
    }
}

TEST_F(DiskDir, PathTooShortIsRefusedNotCut) {
    std::string path(3, ' ');
    int drive = 0, result = -1;
    DIRCMD(1, drive, path, result);
    EXPECT_EQ(result, 259);
    // Three blanks still there show that a refused path is not partly written.
    EXPECT_EQ(path, "   ");
}
