// A machine with a simulated clock and a fresh folder of its own as the
// current folder, for the tools' tests.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "platform/disk/dos.h"
#include "platform/machine/machine.h"
#include "show_files/current_show.h"

class ToolsTest : public ::testing::Test {
protected:
    void SetUp() override {
        m.set_simulated(true);
        old_cwd_ = std::filesystem::current_path();
        dir_ = std::filesystem::path(::testing::TempDir()) /
               ("tools_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        std::filesystem::current_path(dir_);
        lanterna::current_show() = {};
    }
    void TearDown() override {
        m.dos().close_all_channels();
        std::filesystem::current_path(old_cwd_);
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    void Write(const std::string& name, const std::string& bytes) {
        std::ofstream(dir_ / name, std::ios::binary) << bytes;
    }
    std::optional<std::string> Read(const std::string& name) {
        std::ifstream in(dir_ / name, std::ios::binary);
        if (!in) return std::nullopt;
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    platform::Machine m;
    platform::MachineScope scope{m};
    std::filesystem::path dir_;

private:
    std::filesystem::path old_cwd_;
};
