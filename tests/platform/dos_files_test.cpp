// Handles, deleting and renaming, directories.
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "platform/disk/dos.h"
#include "platform/dos_test_support.h"
#include "platform/machine/machine.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {

class DosFiles : public ::testing::Test {
protected:
    // Gives a view and no copy, so the string must live as long as the span is used. A temporary
    // lasts until the end of the full call, which is enough for write.
    std::span<const uint8_t> bytes(const std::string& s) {
        return {reinterpret_cast<const uint8_t*>(s.data()), s.size()};
    }
    dostest::ScratchDir scratch;
    Machine m;
    Dos& dos = m.dos();
};

}  // namespace

TEST_F(DosFiles, CreateWriteSeekRead) {
    int h = 0;
    ASSERT_EQ(dos.create("New.Dat", 0, h), doserr::ok);
    // Lower numbers belong to the standard handles, which close refuses.
    EXPECT_GE(h, Dos::kFirstHandle);
    size_t moved = 0;
    ASSERT_EQ(dos.write(h, bytes("hello world"), moved), doserr::ok);
    EXPECT_EQ(moved, 11u);
    int64_t pos = 0, size = 0;
    // Five back from the end of 11 bytes is position 6, the w of "world".
    ASSERT_EQ(dos.seek(h, -5, Dos::Seek::end, pos), doserr::ok);
    EXPECT_EQ(pos, 6);
    // Larger than what is left, so the read comes up short and moved tells how many bytes count.
    std::vector<uint8_t> buf(16);
    ASSERT_EQ(dos.read(h, buf, moved), doserr::ok);
    EXPECT_EQ(std::string(buf.begin(), buf.begin() + long(moved)), "world");
    ASSERT_EQ(dos.seek(h, 5, Dos::Seek::start, pos), doserr::ok);
    ASSERT_EQ(dos.write(h, {}, moved), doserr::ok);  // writing nothing cuts the file here
    ASSERT_EQ(dos.file_size(h, size), doserr::ok);
    EXPECT_EQ(size, 5);
    EXPECT_EQ(dos.close(h), doserr::ok);
    // The handle is free after the first close, so the second one finds nothing to close.
    EXPECT_EQ(dos.close(h), doserr::invalid_handle);
    EXPECT_TRUE(fs::exists("New.Dat"));  // spelled as the program wrote it
    EXPECT_EQ(dostest::read_file("New.Dat"), "hello");
}

TEST_F(DosFiles, OpenFindsNamesWithoutRegardToCase) {
    dostest::write_file("show.tit", "abc");
    int h = 0;
    ASSERT_EQ(dos.open("SHOW.TIT", 0, h), doserr::ok);
    std::vector<uint8_t> buf(3);
    size_t moved = 0;
    EXPECT_EQ(dos.read(h, buf, moved), doserr::ok);
    EXPECT_EQ(moved, 3u);
    // Access code 0 opens for reading, so a write is refused.
    EXPECT_EQ(dos.write(h, bytes("x"), moved), doserr::access_denied);  // opened for reading
    dos.close(h);
    // Creating it again empties the existing file and keeps its spelling.
    ASSERT_EQ(dos.create("SHOW.TIT", 0, h), doserr::ok);
    dos.close(h);
    EXPECT_EQ(fs::file_size("show.tit"), 0u);
    // On a host that ignores case both names exist but are the same file. This fails only if
    // create made a second file beside the first.
    EXPECT_FALSE(fs::exists("SHOW.TIT") && !fs::equivalent("SHOW.TIT", "show.tit"));
    EXPECT_EQ(dos.host_name("Show.Tit"), std::optional<std::string>("show.tit"));
}

// The calls run while the table is being built, from top to bottom, and the loop afterwards only
// compares the results. All of them share h, since none is meant to return a usable handle.
TEST_F(DosFiles, ErrorNumbers) {
    fs::create_directory("sub");
    dostest::write_file("long name.txt", "");
    dostest::write_file("ro.dat", "x");
    // Leaves the file readable but not writable, for the two checks after the table.
    fs::permissions("ro.dat", fs::perms::owner_read);
    int h = 0;
    struct {
        const char* what;
        int got, want;
    } cases[] = {
        {"missing", dos.open("MISSING.DAT", 0, h), doserr::file_not_found},
        {"invisible", dos.open("long name.txt", 0, h), doserr::file_not_found},
        {"directory", dos.open("SUB", 0, h), doserr::access_denied},
        {"parent", dos.open("..", 0, h), doserr::access_denied},
        {"path", dos.open("sub/x", 0, h), doserr::access_denied},
        {"backslash", dos.create("SUB\\X", 0, h), doserr::access_denied},
        {"bad name", dos.create("A B.TXT", 0, h), doserr::access_denied},
        {"wildcard", dos.create("A*.TXT", 0, h), doserr::access_denied},
        {"volume", dos.create("VOL.X", 8, h), doserr::access_denied},
        {"other drive", dos.open("A:FILE", 0, h), doserr::path_not_found},
        {"access code", dos.open("ro.dat", 3, h), doserr::invalid_access},
        {"bad handle", dos.close(42), doserr::invalid_handle},
        {"std handle", dos.close(1), doserr::invalid_handle},
        {"delete missing", dos.delete_file("NONE.X"), doserr::file_not_found},
        {"delete dir", dos.delete_file("SUB"), doserr::access_denied},
        {"delete parent", dos.delete_file(".."), doserr::access_denied},
    };
    for (auto c : cases) EXPECT_EQ(c.got, c.want) << c.what;
    EXPECT_EQ(dos.open("RO.DAT", 2, h), doserr::access_denied);
    EXPECT_EQ(dos.delete_file("RO.DAT"), doserr::access_denied);
}

TEST_F(DosFiles, TooManyOpenFiles) {
    dostest::write_file("a.dat", "");
    std::vector<int> open;
    // The loop ends at the first failure, so e keeps the reason.
    int h = 0, e = 0;
    while ((e = dos.open("A.DAT", 0, h)) == doserr::ok) open.push_back(h);
    EXPECT_EQ(e, doserr::too_many_open_files);
    // Each number from kFirstHandle up to kHandles - 1 can be handed out once.
    EXPECT_EQ(open.size(), size_t(Dos::kHandles - Dos::kFirstHandle));
    EXPECT_EQ(dos.close(open.back()), doserr::ok);
    EXPECT_EQ(dos.open("A.DAT", 0, h), doserr::ok);
    // Just one slot is free, so the new handle must have the number closed before.
    EXPECT_EQ(h, open.back());
}

TEST_F(DosFiles, CreateReadOnly) {
    int h = 0;
    size_t moved = 0;
    // Attribute 1 is read-only. It does not bind the handle that created the file, which can still
    // write.
    ASSERT_EQ(dos.create("LOCKED.DAT", 1, h), doserr::ok);
    EXPECT_EQ(dos.write(h, bytes("still writes"), moved), doserr::ok);
    dos.close(h);
    FindRecord rec;
    ASSERT_EQ(dos.find_first("LOCKED.DAT", 0, rec), doserr::ok);
    EXPECT_EQ(rec.attribute() & dosattr::read_only, dosattr::read_only);
}

TEST_F(DosFiles, DeleteAndRename) {
    dostest::write_file("old.txt", "1");
    dostest::write_file("taken.txt", "2");
    // A rename never replaces an existing file, so both must still be there for the checks below.
    EXPECT_EQ(dos.rename_file("OLD.TXT", "TAKEN.TXT"), doserr::access_denied);
    EXPECT_EQ(dos.rename_file("NONE.TXT", "X.TXT"), doserr::file_not_found);
    EXPECT_EQ(dos.rename_file("OLD.TXT", "../X.TXT"), doserr::access_denied);
    EXPECT_EQ(dos.rename_file("OLD.TXT", "NEW.TXT"), doserr::ok);
    EXPECT_EQ(dostest::read_file("NEW.TXT"), "1");
    // Here the target name matches the file itself when case is ignored, which must not count as a
    // name already taken.
    EXPECT_EQ(dos.rename_file("new.txt", "New.Txt"), doserr::ok);  // only the spelling changes
    EXPECT_TRUE(fs::exists("New.Txt"));
    EXPECT_EQ(dos.delete_file("TAKEN.TXT"), doserr::ok);
    EXPECT_FALSE(fs::exists("taken.txt"));
}

TEST_F(DosFiles, Directories) {
    EXPECT_EQ(dos.make_directory("Work"), doserr::ok);
    // Names differing only in case are the same directory.
    EXPECT_EQ(dos.make_directory("WORK"), doserr::access_denied);
    EXPECT_EQ(dos.make_directory("../x"), doserr::access_denied);
    fs::create_directory("Work/Inner");
    // The path comes back with backslashes and without a leading one. Where the scratch directory
    // lies depends on the host, so later paths are compared relative to this.
    const std::string here = dos.current_directory();
    EXPECT_EQ(here.find('/'), std::string::npos);
    EXPECT_NE(here.front(), '\\');
    EXPECT_EQ(dos.change_directory("work\\INNER"), doserr::ok);
    EXPECT_EQ(fs::current_path(), scratch.path() / "Work" / "Inner");
    EXPECT_EQ(dos.current_directory(), here + "\\Work\\Inner");
    EXPECT_EQ(dos.change_directory("..\\.."), doserr::ok);
    EXPECT_EQ(fs::current_path(), scratch.path());
    // A full host path with a drive letter and forward slashes works too, and its last part is
    // matched without regard to case.
    EXPECT_EQ(dos.change_directory("C:" + (scratch.path() / "work").string()), doserr::ok);
    EXPECT_EQ(fs::current_path(), scratch.path() / "Work");
    EXPECT_EQ(dos.change_directory("nowhere"), doserr::path_not_found);
    EXPECT_EQ(dos.change_directory(""), doserr::path_not_found);
    // Steps out of Work, so that the name WORK is looked up in its parent.
    EXPECT_EQ(dos.change_directory(".."), doserr::ok);
    EXPECT_EQ(dos.remove_directory("WORK"), doserr::access_denied);  // not empty
    fs::remove("Work/Inner");
    EXPECT_EQ(dos.remove_directory("WORK"), doserr::ok);
    EXPECT_EQ(dos.remove_directory("WORK"), doserr::path_not_found);
    EXPECT_EQ(dos.change_directory("\\"), doserr::ok);
    // The root is the empty string, because the leading backslash is left out.
    EXPECT_EQ(dos.current_directory(), "");
    // Drives count from A as 1, so C is 3.
    EXPECT_EQ(dos.current_drive(), 3);
}

TEST_F(DosFiles, PathEntriesSplitAtColons) {
    const char* old = getenv("PATH");
    // Copied at once, because setenv may invalidate the pointer from getenv.
    std::string saved = old ? old : "";
    setenv("PATH", "/usr/bin:tools/:/opt/x", 1);
    // Entries come back as written: tools/ keeps its slash.
    EXPECT_EQ(dos.path_entries(), (std::vector<std::string>{"/usr/bin", "tools/", "/opt/x"}));
    unsetenv("PATH");
    EXPECT_FALSE(dos.path_variable());
    EXPECT_TRUE(dos.path_entries().empty());
    // Restores the variable for later tests; if it was not set before, it stays unset.
    if (old) setenv("PATH", saved.c_str(), 1);
}

TEST_F(DosFiles, InjectedDeviceError) {
    dostest::write_file("a.dat", "abc");
    int h = 0;
    ASSERT_EQ(dos.open("A.DAT", 0, h), doserr::ok);
    dos.inject_device_error(12);
    std::vector<uint8_t> buf(3);
    // An unlikely count, so that the check below can tell that the failed read left it alone.
    size_t moved = 99;
    EXPECT_EQ(dos.read(h, buf, moved), doserr::device);
    EXPECT_EQ(moved, 99u);
    EXPECT_EQ(dos.device_error(), std::optional<uint8_t>(12));
    // The injected error is used up by one call. The failed read did not move the file position
    // either, so all 3 bytes are still there.
    EXPECT_EQ(dos.read(h, buf, moved), doserr::ok);
    EXPECT_EQ(moved, 3u);
    dos.close(h);
}

TEST_F(DosFiles, CodePageNamesBecomeUtf8OnTheHost) {
    int h = 0;
    // 0x82 is é in code page 437, and on the host it becomes the two UTF-8 bytes C3 A9.
    ASSERT_EQ(dos.create("CAF\x82.MUS", 0, h), doserr::ok);  // é
    dos.close(h);
    EXPECT_TRUE(fs::exists("CAF\xc3\xa9.MUS"));
    FindRecord rec;
    // The ? stands for one code page character, even though the host's name has two bytes there.
    ASSERT_EQ(dos.find_first("CAF?.MUS", 0, rec), doserr::ok);
    EXPECT_EQ(rec.name(), "CAF\x82.MUS");
    EXPECT_EQ(dos.open("caf\x82.mus", 0, h), doserr::ok);
    dos.close(h);
}
