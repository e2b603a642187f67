// FINDFILE and PATHFIND against scratch folders.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "components/disk.h"
#include "disk_fixture.h"
#include "platform/machine/machine.h"
#include "support/env_scope.h"
#include "support/temp_folder.h"

using namespace components;
using disktest::NUL;
namespace fs = std::filesystem;

namespace {

class DiskFind : public disktest::DiskTest {
protected:
    // The long file name has no 8.3 form and must stay out of the listings, while tools is there
    // to test how directories are filtered.
    void SetUp() override {
        test_support::write_file("show.000", "a");
        test_support::write_file("show.001", "b");
        test_support::write_file("Not An 8.3 Name", "c");
        fs::create_directory("tools");
    }
    EnvScope path_{"PATH"};
};

}  // namespace

TEST_F(DiskFind, FirstAndNextThenNoMoreFiles) {
    // Thirteen cells hold the longest 8.3 name: eight letters, a dot, three letters and the
    // closing zero byte.
    std::string name(13, ' ');
    int attributes = 0, result = -1;
    FINDFILE("*.*" + NUL, attributes, name, 1, result);
    ASSERT_EQ(result, 0);
    // The cells after the name are filled with zero bytes, not left as blanks.
    EXPECT_EQ(name, std::string("SHOW.000\0\0\0\0\0", 13));
    // Function 2 goes on with the search that function 1 began, so its pattern can be empty.
    FINDFILE("", attributes, name, 2, result);
    ASSERT_EQ(result, 0);
    EXPECT_EQ(name.substr(0, 9), "SHOW.001" + NUL);
    // Fresh values show that the call ending the search, with 274, writes neither the name nor the
    // attributes.
    name = "unchanged!!!!";
    attributes = 77;
    FINDFILE("", attributes, name, 2, result);
    EXPECT_EQ(result, 274);
    EXPECT_EQ(name, "unchanged!!!!");
    EXPECT_EQ(attributes, 77);
}

TEST_F(DiskFind, ResultCodes) {
    // The pattern must stay within the current folder, or the result is 261. TOOLS is found with
    // attributes 63 but not with 0, as a directory has to be asked for.
    struct {
        std::string pattern;
        int attributes, function, result;
    } cases[] = {
        {"*.XYZ" + NUL, 0, 1, 258}, {"*.*" + NUL, 0, 5, 257},         {"*.*" + NUL, 0, 0, 257},
        {".." + NUL, 16, 1, 261},   {"TOOLS\\*.*" + NUL, 16, 1, 261}, {"TOOLS" + NUL, 0, 1, 258},
        {"TOOLS" + NUL, 63, 1, 0},  {"Show.000" + NUL, 0, 1, 0},
    };
    for (const auto& c : cases) {
        std::string name(13, ' ');
        int attributes = c.attributes, result = -1;
        FINDFILE(c.pattern, attributes, name, c.function, result);
        EXPECT_EQ(result, c.result) << c.pattern << " function " << c.function;
        // On an error the name must keep its blanks. On success its content is checked by the
        // other tests.
        if (c.result) {
            EXPECT_EQ(name, std::string(13, ' '));
        }
    }
}

TEST_F(DiskFind, DirectoriesComeWithAttributeSixteen) {
    std::vector<std::pair<std::string, int>> got;
    std::string name(13, ' ');
    int attributes = 16, result = 0;
    // Attributes is both the filter going in and the found entry's value coming out. After
    // SHOW.001 it holds 32, yet TOOLS still follows, so the filter is the 16 given to function 1
    // and not the value passed with function 2.
    for (FINDFILE("*.*" + NUL, attributes, name, 1, result); result == 0;
         FINDFILE("", attributes, name, 2, result))
        got.emplace_back(name.substr(0, name.find('\0')), attributes);
    EXPECT_EQ(result, 274);
    std::vector<std::pair<std::string, int>> want = {
        {".", 16}, {"..", 16}, {"SHOW.000", 32}, {"SHOW.001", 32}, {"TOOLS", 16}};
    EXPECT_EQ(got, want);
}

TEST_F(DiskFind, DeviceErrorComesBackAsItsCode) {
    m.dos().inject_device_error(2);
    std::string name(13, ' ');
    int attributes = 0, result = 0;
    // A device error with a code other than 0 is returned as it is, without the 256 that is added
    // to system errors.
    FINDFILE("*.*" + NUL, attributes, name, 1, result);
    EXPECT_EQ(result, 2);
    EXPECT_EQ(name, std::string(13, ' '));
    // Code 0 (write-protected) cannot be told apart here: the system error stands.
    m.dos().inject_device_error(0);
    FINDFILE("*.*" + NUL, attributes, name, 1, result);
    EXPECT_EQ(result, 256 + platform::doserr::device);
}

TEST_F(DiskFind, PathFindPrefersTheCurrentDirectory) {
    // The same name now exists in the current folder and in the one PATH entry, so the result
    // shows which is searched first.
    test_support::write_file("tools/show.000", "");
    setenv("PATH", "tools", 1);
    std::string dir(67, ' ');
    int result = -1;
    PATHFIND("SHOW.000", 0, dir, result);
    EXPECT_EQ(result, 0);
    // An empty directory name stands for the current folder, and the string keeps its 67 cells.
    EXPECT_EQ(dir[0], '\0');
    EXPECT_EQ(dir.size(), 67u);
}

TEST_F(DiskFind, PathFindReturnsTheEntryAsWritten) {
    fs::create_directory("show");
    test_support::write_file("show/lanterna.exe", "");
    const std::string abs = (scratch.path() / "show").string();
    // The found entry is handed back character for character: its case, its closing slash or
    // backslash, or the lack of one. Entries are split at colons, and a folder that does not exist
    // is passed over.
    struct {
        std::string path, dir;
    } cases[] = {
        {"tools:show/", "show/"},          {"tools:show", "show"},
        {"TOOLS:SHOW\\", "SHOW\\"},        {"/no/such:" + abs, abs},
        {"tools:" + abs + "/", abs + "/"},
    };
    for (const auto& c : cases) {
        setenv("PATH", c.path.c_str(), 1);
        std::string dir(67, ' ');
        int result = -1;
        PATHFIND("LANTERNA.EXE", 39, dir, result);
        EXPECT_EQ(result, 0) << c.path;
        // Comparing one character more than the entry includes the zero byte, so a longer result
        // that merely starts with the entry would fail.
        EXPECT_EQ(dir.substr(0, c.dir.size() + 1), c.dir + NUL) << c.path;
        EXPECT_EQ(dir.size(), 67u);
    }
}

TEST_F(DiskFind, PathFindNotFound) {
    fs::create_directory("show");
    test_support::write_file("show/lanterna.exe", "");
    // Besides a plain miss, a missing PATH, an empty name and a name with a folder in it give 258,
    // even though the last one points at a file that exists.
    struct {
        const char* path;  // nullptr: no PATH at all
        std::string name;
    } cases[] = {
        {"tools", "LANTERNA.EXE"},
        {"tools::show", "LANTERNA.EXE"},  // an empty entry ends the search
        {nullptr, "LANTERNA.EXE"},
        {"show", ""},
        {"show", "../show/LANTERNA.EXE"},
    };
    for (const auto& c : cases) {
        if (c.path)
            setenv("PATH", c.path, 1);
        else
            unsetenv("PATH");
        std::string dir(67, ' ');
        int result = -1;
        PATHFIND(c.name, 39, dir, result);
        EXPECT_EQ(result, 258) << (c.path ? c.path : "(none)") << " " << c.name;
        // All 67 blanks must remain, so an entry that was tried and failed leaves no trace.
        EXPECT_EQ(dir, std::string(67, ' '));
    }
}

TEST_F(DiskFind, PathFindMovesOnAfterADeviceError) {
    fs::create_directory("show");
    test_support::write_file("show/lanterna.exe", "");
    setenv("PATH", "tools:show", 1);
    std::string dir(67, ' ');
    int result = -1;
    m.dos().inject_device_error(2);  // the current directory's search fails
    // The error hits one search and is then used up, so the PATH entries are still tried and the
    // final result is 0, not 2.
    PATHFIND("LANTERNA.EXE", 39, dir, result);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(dir.substr(0, 5), "show" + NUL);
}

TEST_F(DiskFind, PathFindPassesOverAnEntryTooLongToReturn) {
    fs::create_directory("show");
    test_support::write_file("show/lanterna.exe", "");
    const std::string abs = (scratch.path() / "show").string();
    setenv("PATH", (abs + ":show").c_str(), 1);
    // Six cells are too few for the absolute path but enough for show and its zero byte. The sixth
    // cell is not written and keeps its blank.
    std::string dir(6, ' ');
    int result = -1;
    PATHFIND("LANTERNA.EXE", 39, dir, result);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(dir, "show" + NUL + " ");
}
