// Find first / next over a scratch folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "platform/disk/dos.h"
#include "platform/dos_test_support.h"
#include "platform/machine/machine.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {

// Fixture for the directory search tests. It fills a scratch folder that is also the current
// directory, so the bare names given to Dos resolve there, and gives each test its own Machine.
// Searches follow one protocol: find_first fills a FindRecord and find_next carries on from that
// same record until it returns something other than ok.
class DosFind : public ::testing::Test {
protected:
    // The mixed spellings let the tests see names come back in upper case. The files marked
    // invisible break the 8.3 form in different ways: a blank inside, eleven letters before the
    // dot, and nothing before the dot.
    void SetUp() override {
        dostest::write_file("show.000", std::string(100, 'x'));
        dostest::write_file("SHOW.001", "");
        dostest::write_file("Readme", "r");
        dostest::write_file("long name.txt", "invisible");
        dostest::write_file("toolongname.txt", "invisible");
        dostest::write_file(".hidden", "invisible");
        fs::create_directory("sub");
    }
    // Runs one search to its end. The code that stopped it stays in `last`, and `first` receives
    // the result of find_first alone; when find_first fails, both hold that code and the list is
    // empty.
    std::vector<std::string> all(const std::string& pattern, int attributes, int* first = nullptr) {
        std::vector<std::string> names;
        FindRecord rec;
        int e = dos.find_first(pattern, attributes, rec);
        if (first) *first = e;
        while (e == doserr::ok) {
            names.push_back(rec.name());
            e = dos.find_next(rec);
        }
        last = e;
        return names;
    }
    // Members are built in this order, so the folder is current before the Machine exists, and is
    // removed only after the Machine is gone. `dos` refers into `m` and must stay below it.
    dostest::ScratchDir scratch;
    Machine m;
    Dos& dos = m.dos();
    int last = 0;
};

using Names = std::vector<std::string>;

}  // namespace

TEST_F(DosFind, ListsVisibleEntriesInUpperCase) {
    // Attribute 16 adds directories to the ordinary files instead of selecting directories alone.
    // A pattern without a dot asks for an empty extension, so "*" finds README but not SHOW.000.
    struct {
        const char* pattern;
        int attributes;
        Names names;
    } cases[] = {
        {"*.*", 0, {"README", "SHOW.000", "SHOW.001"}},
        {"*.*", 16, {".", "..", "README", "SHOW.000", "SHOW.001", "SUB"}},
        {"*", 0, {"README"}},
        {"*", 16, {".", "..", "README", "SUB"}},
        {"*.000", 39, {"SHOW.000"}},
        {"show.00?", 0, {"SHOW.000", "SHOW.001"}},
        {"readme", 0, {"README"}},
        {"SUB", 0, {}},
        {"SUB", 63, {"SUB"}},
        {"*.TXT", 63, {}},
        {"toolongname.txt", 0, {}},  // read as TOOLONGN.TXT, which is not there
    };
    for (const auto& c : cases) EXPECT_EQ(all(c.pattern, c.attributes), c.names) << c.pattern;
}

TEST_F(DosFind, ResultsAtTheEnds) {
    int first = -1;
    all("*.000", 0, &first);
    EXPECT_EQ(first, doserr::ok);
    EXPECT_EQ(last, doserr::no_more_files);
    all("*.XYZ", 0, &first);
    EXPECT_EQ(first, doserr::file_not_found);
    all("", 0, &first);
    EXPECT_EQ(first, doserr::file_not_found);
    // A record that no find_first has filled counts as a search already at its end.
    FindRecord fresh;
    EXPECT_EQ(dos.find_next(fresh), doserr::no_more_files);
}

TEST_F(DosFind, RecordHoldsAttributeSizeAndName) {
    FindRecord rec;
    ASSERT_EQ(dos.find_first("SHOW.000", 0, rec), doserr::ok);
    EXPECT_EQ(rec.bytes[FindRecord::kAttribute] & dosattr::directory, 0);
    EXPECT_EQ(rec.size(), 100u);
    // The size is stored low byte first, and 100 fits in that one byte.
    EXPECT_EQ(rec.bytes[26], 100);
    // Thirteen bytes hold eight characters, a dot, three more and a closing zero. SHOW.000 takes
    // eight of them, and the five left over must be zero too.
    const char expect[13] = {'S', 'H', 'O', 'W', '.', '0', '0', '0', 0, 0, 0, 0, 0};
    for (int i = 0; i < 13; ++i) EXPECT_EQ(rec.bytes[30 + size_t(i)], uint8_t(expect[i]));
    EXPECT_NE(rec.bytes[24] | rec.bytes[25], 0);  // a date
    ASSERT_EQ(dos.find_first("sub", 16, rec), doserr::ok);
    EXPECT_EQ(rec.attribute(), dosattr::directory);
}

TEST_F(DosFind, NamesThatLeaveTheDirectoryAreRefused) {
    FindRecord rec;
    // A pattern that names a parent or holds a separator is refused, even where the folder exists,
    // as sub does. Other directories are reached through find_first_in.
    for (const char* p : {"..", "sub/*.*", "sub\\*.*", "/etc/*"})
        EXPECT_EQ(dos.find_first(p, 16, rec), doserr::access_denied) << p;
    EXPECT_EQ(dos.find_first("A:*.*", 0, rec), doserr::path_not_found);
    EXPECT_EQ(dos.find_first("C:SHOW.000", 0, rec), doserr::ok);
}

TEST_F(DosFind, SearchInAnotherDirectory) {
    dostest::write_file("sub/inner.dat", "");
    FindRecord rec;
    ASSERT_EQ(dos.find_first_in("SUB", "*.DAT", 0, rec), doserr::ok);
    EXPECT_EQ(rec.name(), "INNER.DAT");
    // INNER.DAT is in sub and not here, so a folder that exists without a match gives
    // file_not_found, while a missing folder gives path_not_found.
    EXPECT_EQ(dos.find_first_in(scratch.path().string() + "/", "INNER.DAT", 0, rec),
              doserr::file_not_found);
    EXPECT_EQ(dos.find_first_in("nowhere", "*.*", 0, rec), doserr::path_not_found);
    // The root has no "." and "..".
    ASSERT_EQ(dos.find_first_in("/", "*.*", 16, rec), doserr::ok);
    EXPECT_NE(rec.name(), ".");
}

TEST_F(DosFind, InjectedDeviceErrorFailsOneRequest) {
    FindRecord rec;
    // The number passed in is what device_error() reports later; the failed search itself returns
    // doserr::device.
    dos.inject_device_error(2);
    EXPECT_EQ(dos.find_first("*.*", 0, rec), doserr::device);
    EXPECT_EQ(dos.device_error(), std::optional<uint8_t>(2));
    dos.clear_device_error();
    EXPECT_EQ(dos.find_first("*.*", 0, rec), doserr::ok);
    EXPECT_FALSE(dos.device_error());
}

// The first of them in sorted order is the name, however it is written.
TEST_F(DosFind, NamesDifferingOnlyInCaseShowOnce) {
    // Capitals sort before small letters in ASCII, so TWIN.TXT comes first and stands for both
    // files.
    dostest::write_file("twin.txt", "lower");
    dostest::write_file("TWIN.TXT", "upper");
    EXPECT_EQ(all("TWIN.*", 0), Names{"TWIN.TXT"});
    for (const char* written : {"TWIN.TXT", "twin.txt", "Twin.Txt"})
        EXPECT_EQ(dos.host_name(written), std::optional<std::string>("TWIN.TXT")) << written;
}
