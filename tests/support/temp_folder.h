// A fresh folder for one test under the test's temporary folder, made the
// current folder if asked, and removed again (read-only leftovers too) when
// the test is over; with readers and writers of whole files.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <unistd.h>

namespace test_support {

inline void write_file(const std::filesystem::path& p, const std::string& bytes) {
    std::ofstream(p, std::ios::binary) << bytes;
}
// The bytes of a file, or nothing when it cannot be read.
inline std::optional<std::string> read_file(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    if (!in) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class TempFolder {
public:
    struct MakeCurrent {};
    static constexpr MakeCurrent kMakeCurrent{};

    // Named <prefix>_<process>_<count>_<test name>, the name cut to 40
    // characters so that the path fits in the 64 characters of a path the
    // disk services give back.
    explicit TempFolder(std::string_view prefix = "test") {
        static int counter = 0;
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = info ? info->name() : "x";
        for (char& c : name)
            if (c == '/') c = '_';
        name.resize(std::min<size_t>(name.size(), 40));
        path_ = std::filesystem::path(::testing::TempDir()) /
                (std::string(prefix) + "_" + std::to_string(::getpid()) + "_" +
                 std::to_string(++counter) + "_" + name);
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    TempFolder(std::string_view prefix, MakeCurrent) : TempFolder(prefix) { enter(); }
    ~TempFolder() {
        std::error_code ec;
        if (old_cwd_) std::filesystem::current_path(*old_cwd_, ec);
        for (const auto& e : std::filesystem::recursive_directory_iterator(path_, ec))
            std::filesystem::permissions(e.path(), std::filesystem::perms::owner_all,
                                         std::filesystem::perm_options::add, ec);
        std::filesystem::remove_all(path_, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    // Makes the folder, or the folder `below` it (made when missing), the
    // current folder until the end of the test.
    void enter(const std::string& below = "") {
        const std::filesystem::path target = below.empty() ? path_ : path_ / below;
        std::filesystem::create_directories(target);
        if (!old_cwd_) old_cwd_ = std::filesystem::current_path();
        std::filesystem::current_path(target);
    }
    // Removes everything in the folder.
    void clear() const {
        for (const auto& e : std::filesystem::directory_iterator(path_))
            std::filesystem::remove_all(e.path());
    }

    const std::filesystem::path& path() const { return path_; }
    std::string file(const std::string& name) const { return (path_ / name).string(); }
    void write(const std::string& name, const std::string& bytes) const {
        write_file(path_ / name, bytes);
    }
    std::optional<std::string> read(const std::string& name) const {
        return read_file(path_ / name);
    }

private:
    std::filesystem::path path_;
    std::optional<std::filesystem::path> old_cwd_;
};

}  // namespace test_support
