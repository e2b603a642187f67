/*
 * Checks the directory listing of GETDIR and the yes-or-no answer of EXIST against real files in a
 * temporary folder. DirList makes "work" the current folder, Touch puts files there, and the tests
 * use patterns relative to it. GETDIR reports through its last two arguments, which start at -1 or
 * another wrong value so that a missing write shows. Failures of the drive are simulated by an
 * error injected into the machine's DOS.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "components/basic.h"
#include "components/disk.h"
#include "components/services.h"
#include "platform/disk/dos.h"
#include "platform/machine/machine.h"
#include "support/temp_folder.h"
#include "support/test_machine.h"

using namespace components;
namespace fs = std::filesystem;

namespace {

// A fresh folder with a folder "work" in it as the current folder.
class DirList : public test_support::MachineTest {
protected:
    DirList() { folder_.enter("work"); }
    void Touch(const std::string& name) { folder_.write("work/" + name, "x"); }

    test_support::TempFolder folder_{"getdir"};
};

// Element 0 is never filled, so the names are elements 1 to count; the list must hold at least
// count + 1 elements.
std::vector<std::string> Stored(const std::vector<std::string>& list, int count) {
    return std::vector<std::string>(list.begin() + 1, list.begin() + 1 + count);
}

}  // namespace

TEST_F(DirList, FirstNameGoesToElementOne) {
    for (const char* name : {"b.000", "A.000", "c.000", "d.txt"}) Touch(name);
    std::vector<std::string> list(101, "old");
    int count = -1, result = -1;
    int attributes = 39;
    GETDIR(list, "*.000", attributes, 0, count, result);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(count, 3);
    EXPECT_EQ(attributes, 39);
    EXPECT_EQ(list[0], "old");
    std::vector<std::string> names = Stored(list, count);
    // Sorting keeps the test independent of the order in which the disk returns the names.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"A.000", "B.000", "C.000"}));
    EXPECT_EQ(list[4], "old");  // after the last name: as it was
}

// With 101 elements and element 0 left out there is room for 100 of the 150 names. Running out of
// room is not an error: the result stays 0.
TEST_F(DirList, AFullListStopsAtItsUpperBound) {
    for (int i = 0; i < 150; ++i) Touch("F" + std::to_string(i) + ".000");
    std::vector<std::string> list(101);
    int count = 0, result = -1;
    GETDIR(list, "*.000", 39, 0, count, result);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(count, 100);
    EXPECT_FALSE(list[100].empty());
}

// Attribute 16 adds directories to the files found, and mask 16 then keeps only entries that have
// that bit. Without 16 in attributes, as with 0, even "." and ".." are missing. A device error
// comes back as the result, with a count of 0.
TEST_F(DirList, PatternsMasksAndFailures) {
    Touch("SHOW.000");
    Touch("NOTES.TXT");
    fs::create_directories(folder_.path() / "work" / "SUB");
    struct Case {
        const char* what;
        const char* pattern;
        int attributes, mask;
        int deviceError;  // 0: none
        int result, count;
        std::vector<std::string> names;
    } cases[] = {
        {"nothing matches", "*.999", 39, 0, 0, 0, 0, {}},
        {"directories only", "*.*", 16, 16, 0, 0, 3, {".", "..", "SUB"}},
        {"files and directories",
         "*.*",
         16,
         0,
         0,
         0,
         5,
         {".", "..", "NOTES.TXT", "SHOW.000", "SUB"}},
        {"files without directories", "*.*", 0, 0, 0, 0, 2, {"NOTES.TXT", "SHOW.000"}},
        {"drive not ready", "*.*", 39, 0, 2, 2, 0, {}},
    };
    for (const Case& c : cases) {
        if (c.deviceError) m.dos().inject_device_error(uint8_t(c.deviceError));
        std::vector<std::string> list(101, "old");
        int count = -1, result = -1;
        int attributes = c.attributes;
        GETDIR(list, c.pattern, attributes, c.mask, count, result);
        EXPECT_EQ(result, c.result) << c.what;
        EXPECT_EQ(count, c.count) << c.what;
        EXPECT_EQ(attributes, c.attributes) << c.what;
        std::vector<std::string> names = Stored(list, count);
        std::sort(names.begin(), names.end());
        EXPECT_EQ(names, c.names) << c.what;
    }
}

TEST_F(DirList, ExistAnswersForFilesDirectoriesAndPatterns) {
    Touch("SHOW.000");
    fs::create_directories(folder_.path() / "work" / "SUB");
    struct {
        const char* name;
        int expected;
    } cases[] = {{"SHOW.000", TRUE}, {"show.000", TRUE}, {"SUB", TRUE},    {"*.000", TRUE},
                 {"S?OW.*", TRUE},   {"MISSING", FALSE}, {"*.001", FALSE}, {"", FALSE}};
    for (auto c : cases) EXPECT_EQ(EXIST(c.name), c.expected) << c.name;
}

// The injected error is used up by one failing request, so the second call for SHOW.000 succeeds.
TEST_F(DirList, ExistOfNothingDoesNotTouchTheDisk) {
    Touch("SHOW.000");
    m.dos().inject_device_error(2);
    EXPECT_EQ(EXIST(""), FALSE);
    // The device error still waits for the first request that reaches the disk.
    EXPECT_EQ(EXIST("SHOW.000"), FALSE);
    EXPECT_EQ(EXIST("SHOW.000"), TRUE);
}
