// A scratch folder for disk tests: made under the test's temporary folder,
// made current for the test, removed afterwards.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

namespace dostest {

// The current directory belongs to the whole process, so objects that overlap must end in the
// reverse order of their making, or the wrong folder is restored.
class ScratchDir {
public:
    ScratchDir() {
        old_ = std::filesystem::current_path();
        // The process number keeps parallel test runs apart, and the counter keeps apart several
        // folders made within one test.
        static int counter = 0;
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string leaf = "dos_" + std::to_string(getpid()) + "_" + std::to_string(++counter) +
                           "_" + (info ? std::string(info->name()) : "x");
        // Names of parameterized tests contain slashes, which would turn the leaf into nested
        // folders.
        for (char& c : leaf)
            if (c == '/') c = '_';
        dir_ = std::filesystem::path(::testing::TempDir()) / leaf;
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        std::filesystem::current_path(dir_);
    }
    ~ScratchDir() {
        std::error_code ec;
        // Leaves the folder before removing it. The error_code forms are used because a destructor
        // must not throw.
        std::filesystem::current_path(old_, ec);
        // Read-only leftovers must not stop the clean-up.
        for (auto& e : std::filesystem::recursive_directory_iterator(dir_, ec))
            std::filesystem::permissions(e.path(), std::filesystem::perms::owner_all,
                                         std::filesystem::perm_options::add, ec);
        std::filesystem::remove_all(dir_, ec);
    }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    const std::filesystem::path& path() const { return dir_; }

private:
    std::filesystem::path old_, dir_;
};

// Replaces an existing file; binary mode keeps line ends as given.
inline void write_file(const std::filesystem::path& p, const std::string& bytes) {
    std::ofstream f(p, std::ios::binary);
    f << bytes;
}

// A missing file reads as an empty string, just like an empty one.
inline std::string read_file(const std::filesystem::path& p) {
    std::ifstream f(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
}

}  // namespace dostest
