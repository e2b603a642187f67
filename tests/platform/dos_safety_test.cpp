// Files that survive failures: created files written whole, appends taken
// back, read-only files kept, links out of the folder not followed, names
// that differ only in case treated as one.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <functional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "platform/disk/dos.h"
#include "platform/dos_test_support.h"
#include "platform/file_size_limit.h"
#include "platform/machine/machine.h"

using namespace platform;
namespace fs = std::filesystem;
using dostest::read_file;
using dostest::write_file;

namespace {

class DosSafety : public ::testing::Test {
protected:
    // The folder's host names, hidden ones included.
    std::vector<std::string> Entries() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(scratch.path()))
            names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    // Writes `text` as `name` through a created handle; the close's result.
    int CreateAndWrite(const std::string& name, const std::string& text) {
        int h = 0;
        if (int e = dos.create(name, 0, h)) return e;
        size_t moved = 0;
        dos.write(h, {reinterpret_cast<const uint8_t*>(text.data()), text.size()}, moved);
        return dos.close(h);
    }

    dostest::ScratchDir scratch;
    Machine m;
    Dos& dos = m.dos();
};

}  // namespace

TEST(DosSignals, MakingAMachineIgnoresTheFileSizeSignal) {
    std::signal(SIGXFSZ, SIG_DFL);
    Machine m;
    struct sigaction now {};
    sigaction(SIGXFSZ, nullptr, &now);
    EXPECT_EQ(now.sa_handler, SIG_IGN);
}

// Each way of writing a file whole, on a disk that fills up after 100
// bytes: the write fails, and the old file is there as it was, with no
// other file left behind.
TEST_F(DosSafety, AFullDiskLeavesTheOldFile) {
    const std::string big(400, 'n');
    const struct {
        const char* what;
        std::function<int()> write;
    } cases[] = {
        {"created handle", [&] { return CreateAndWrite("OLD.DAT", big); }},
        {"output channel",
         [&] {
             dos.open_channel(3, "OLD.DAT", Dos::Mode::output);
             const int printed = dos.print_line(3, big);
             const int closed = dos.close_channel(3);
             return printed ? printed : closed;
         }},
        {"append channel",
         [&] {
             dos.open_channel(3, "OLD.DAT", Dos::Mode::append);
             const int printed = dos.print_line(3, big);
             const int closed = dos.close_channel(3);
             return printed ? printed : closed;
         }},
    };
    for (const auto& c : cases) {
        write_file("OLD.DAT", "old contents\r\n");
        {
            test_support::FileSizeLimit limit(100);
            EXPECT_EQ(c.write(), doserr::disk_full) << c.what;
        }
        EXPECT_EQ(read_file("OLD.DAT"), "old contents\r\n") << c.what;
        EXPECT_EQ(Entries(), std::vector<std::string>{"OLD.DAT"}) << c.what;
    }
}

// A record is written in place; one that does not fit is reported.
TEST_F(DosSafety, ARecordThatDoesNotFitIsReported) {
    ASSERT_EQ(dos.open_channel(1, "SHOW.TIT", Dos::Mode::random, 248), doserr::ok);
    {
        test_support::FileSizeLimit limit(100);
        EXPECT_EQ(dos.put_record(1, 1, std::string_view("record")), doserr::disk_full);
    }
    EXPECT_EQ(dos.put_record(1, 1, std::string_view("record")), doserr::ok);
    EXPECT_EQ(dos.close_channel(1), doserr::ok);
    EXPECT_EQ(fs::file_size("SHOW.TIT"), 248u);
}

// Until it is closed the new file is not seen, and a handle never closed,
// or abandoned, leaves the old one.
TEST_F(DosSafety, UnfinishedWritesLeaveTheOldFile) {
    write_file("KEEP.DAT", "old");
    int h = 0;
    size_t moved = 0;
    FindRecord rec;
    ASSERT_EQ(dos.create("KEEP.DAT", 0, h), doserr::ok);
    ASSERT_EQ(dos.write(h, {reinterpret_cast<const uint8_t*>("new"), 3}, moved), doserr::ok);
    ASSERT_EQ(dos.find_first("*.*", 0, rec), doserr::ok);
    EXPECT_EQ(rec.name(), "KEEP.DAT");
    EXPECT_EQ(dos.find_next(rec), doserr::no_more_files) << "the new contents are hidden";
    EXPECT_EQ(read_file("KEEP.DAT"), "old");
    EXPECT_EQ(dos.abandon(h), doserr::ok);
    EXPECT_EQ(read_file("KEEP.DAT"), "old");
    {
        Machine other;
        int h2 = 0;
        ASSERT_EQ(other.dos().create("KEEP.DAT", 0, h2), doserr::ok);
    }  // the program ends without closing
    EXPECT_EQ(read_file("KEEP.DAT"), "old");
    EXPECT_EQ(Entries(), std::vector<std::string>{"KEEP.DAT"});
    EXPECT_EQ(CreateAndWrite("KEEP.DAT", "new"), doserr::ok);
    EXPECT_EQ(read_file("KEEP.DAT"), "new");
}

TEST_F(DosSafety, AReplacedFileKeepsItsPermissions) {
    write_file("MODE.DAT", "old");
    fs::permissions("MODE.DAT",
                    fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(CreateAndWrite("MODE.DAT", "new"), doserr::ok);
    EXPECT_EQ(fs::status("MODE.DAT").permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

// A file whose mode lets no one write it is read-only, for root as well.
TEST_F(DosSafety, ReadOnlyFilesAreNotWritten) {
    write_file("RO.DAT", "kept");
    fs::permissions("RO.DAT", fs::perms::owner_read | fs::perms::group_read);
    int h = 0;
    FindRecord rec;
    ASSERT_EQ(dos.find_first("RO.DAT", 0, rec), doserr::ok);
    EXPECT_EQ(rec.attribute() & dosattr::read_only, dosattr::read_only);
    EXPECT_EQ(dos.open("RO.DAT", 1, h), doserr::access_denied);
    EXPECT_EQ(dos.open("RO.DAT", 2, h), doserr::access_denied);
    EXPECT_EQ(CreateAndWrite("RO.DAT", "new"), doserr::access_denied);
    EXPECT_EQ(dos.open_channel(3, "RO.DAT", Dos::Mode::output), doserr::access_denied);
    EXPECT_EQ(dos.delete_file("RO.DAT"), doserr::access_denied);
    // A record file opens for reading only; writing a record fails.
    ASSERT_EQ(dos.open_channel(1, "RO.DAT", Dos::Mode::random, 4), doserr::ok);
    EXPECT_EQ(dos.put_record(1, 1, std::string_view("new!")), doserr::access_denied);
    dos.close_channel(1);
    EXPECT_EQ(read_file("RO.DAT"), "kept");
}

// A link out of the folder is neither read nor written, a link to nothing
// out there creates nothing, and a link to a file of the folder works.
TEST_F(DosSafety, LinksOutOfTheFolderAreNotFollowed) {
    fs::create_directory("elsewhere");
    write_file("elsewhere/target.cfg", "outside");
    fs::create_symlink(scratch.path() / "elsewhere" / "target.cfg", "OUT.CFG");
    fs::create_symlink("elsewhere/none.cfg", "GONE.CFG");
    int h = 0;
    EXPECT_EQ(dos.open("OUT.CFG", 0, h), doserr::access_denied);
    EXPECT_EQ(CreateAndWrite("OUT.CFG", "new"), doserr::access_denied);
    EXPECT_EQ(dos.open_channel(1, "OUT.CFG", Dos::Mode::random, 8), doserr::access_denied);
    EXPECT_EQ(dos.open_channel(2, "OUT.CFG", Dos::Mode::append), doserr::access_denied);
    EXPECT_EQ(CreateAndWrite("GONE.CFG", "new"), doserr::access_denied);
    EXPECT_EQ(read_file("elsewhere/target.cfg"), "outside");
    EXPECT_FALSE(fs::exists("elsewhere/none.cfg"));

    write_file("REAL.CFG", "real");
    fs::create_symlink("REAL.CFG", "IN.CFG");
    fs::create_symlink(scratch.path() / "NEW.CFG", "LATER.CFG");  // to nothing, in the folder
    EXPECT_EQ(CreateAndWrite("IN.CFG", "changed"), doserr::ok);
    EXPECT_TRUE(fs::is_symlink("IN.CFG"));
    EXPECT_EQ(read_file("REAL.CFG"), "changed");
    EXPECT_EQ(CreateAndWrite("LATER.CFG", "made"), doserr::ok);
    EXPECT_EQ(read_file("NEW.CFG"), "made");
    ASSERT_EQ(dos.open("IN.CFG", 0, h), doserr::ok);
    dos.close(h);
}

// Only regular files are opened: a pipe named like a file is not waited on.
TEST_F(DosSafety, APipeIsNoFile) {
    ASSERT_EQ(mkfifo("PIPE.DAT", 0666), 0);
    int h = 0;
    EXPECT_EQ(dos.open("PIPE.DAT", 0, h), doserr::file_not_found);
    EXPECT_EQ(CreateAndWrite("PIPE.DAT", "x"), doserr::access_denied);
    EXPECT_EQ(dos.open_channel(1, "PIPE.DAT", Dos::Mode::random, 8), doserr::access_denied);
    EXPECT_TRUE(fs::is_fifo("PIPE.DAT"));
}

// Names that differ only in case are one name: it is not renamed or
// deleted away from under the other file, and a rename replaces nothing.
TEST_F(DosSafety, NamesDifferingOnlyInCaseAreOneName) {
    write_file("DEMO.003", "upper");
    write_file("demo.003", "lower");
    write_file("DEMO.004", "four");
    EXPECT_EQ(dos.rename_file("DEMO.003", "DEMO.009"), doserr::access_denied);
    EXPECT_EQ(dos.rename_file("demo.003", "DEMO.009"), doserr::access_denied);
    EXPECT_EQ(dos.delete_file("Demo.003"), doserr::access_denied);
    EXPECT_EQ(dos.rename_file("DEMO.004", "demo.003"), doserr::access_denied);
    fs::create_symlink("nowhere", "DEMO.005");
    EXPECT_EQ(dos.rename_file("DEMO.004", "DEMO.005"), doserr::access_denied);
    EXPECT_TRUE(fs::is_symlink("DEMO.005"));
    EXPECT_EQ(read_file("DEMO.003"), "upper");
    EXPECT_EQ(read_file("demo.003"), "lower");
    EXPECT_EQ(read_file("DEMO.004"), "four");
    int h = 0;
    ASSERT_EQ(dos.open("demo.003", 0, h), doserr::ok);  // the first in sorted order
    std::vector<uint8_t> buf(5);
    size_t moved = 0;
    dos.read(h, buf, moved);
    dos.close(h);
    EXPECT_EQ(std::string(buf.begin(), buf.end()), "upper");
}
