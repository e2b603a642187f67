// The setup routines on a headless machine: fresh program-wide values with
// the menu tables, a temporary folder as the current directory, keys fed
// one at a time whenever the program waits for one, and readers of the
// text screen, the graphics screen and the show's files.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "support/program_state.h"
#include "components/toolkit.h"
#include "components/widget_typist.h"
#include "platform/basic/basic_screen.h"
#include "platform/graphics/graphics.h"
#include "platform/machine/machine.h"
#include "shell/startup.h"
#include "app/startup_facts.h"

namespace setuptest {

namespace fs = std::filesystem;

// Keys as the keyboard gives them.
inline platform::KeyEvent Ch(char c) { return {uint8_t(c), 0, 0}; }
inline const platform::KeyEvent kEnter{13, 28, 0};
inline const platform::KeyEvent kEsc{27, 1, 0};
inline const platform::KeyEvent kBackspace{8, 14, 0};
inline const platform::KeyEvent kUp{0, 72, 0};
inline const platform::KeyEvent kDown{0, 80, 0};
inline const platform::KeyEvent kF1{0, 59, 0};

// The keys of a text, one a character.
inline std::deque<platform::KeyEvent> Typed(const std::string& text) {
    std::deque<platform::KeyEvent> keys;
    for (char c : text) keys.push_back(Ch(c));
    return keys;
}
inline std::deque<platform::KeyEvent> operator+(std::deque<platform::KeyEvent> a,
                                                const std::deque<platform::KeyEvent>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

class SetupRun : public ::testing::Test {
protected:
    void SetUp() override {
        old_cwd_ = fs::current_path();
        dir_ = fs::path(::testing::TempDir()) /
               ("setup_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        fs::current_path(dir_);
        Start();
    }
    void TearDown() override {
        feeder_.reset();
        scope_.reset();
        machine_.reset();
        fs::current_path(old_cwd_);
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }

    // A fresh machine and program state (menu tables filled, colour screen).
    void Start() {
        feeder_.reset();
        scope_.reset();
        machine_ = std::make_unique<platform::Machine>(platform::Adapter::cga);
        scope_.emplace(*machine_);
        machine_->set_simulated(true);
        test_support::ResetProgramState();
        lanterna::startup().AdapterFlags = 129;
        lanterna::FillMenuTables();
        components::toolkit() = components::ToolkitState{};
        platform::screen_color(7, 0);
    }
    // Keys for the next routine; `before` sees the machine each time a key
    // is about to be handed over (index 0 for the first).
    void Keys(std::deque<platform::KeyEvent> keys, widget_test::KeyFeeder::Hook before = {}) {
        feeder_.reset();
        feeder_ = std::make_unique<widget_test::KeyFeeder>(*machine_, std::move(keys), std::move(before));
    }
    bool RanOut() const { return feeder_ && feeder_->ran_out(); }

    // ---- text screen ----
    std::string Text(int row, int col, int count) const { return Text(*machine_, row, col, count); }
    static std::string Text(const platform::Machine& m, int row, int col, int count) {
        std::string out;
        for (int i = 0; i < count; ++i)
            out += char(m.peek(0xB800, components::cell_offset(0, row, col + i)));
        return out;
    }
    int Attr(int row, int col) const { return Attr(*machine_, row, col); }
    static int Attr(const platform::Machine& m, int row, int col) {
        return m.peek(0xB800, uint16_t(components::cell_offset(0, row, col) + 1));
    }

    // ---- graphics screen (640 x 200) ----
    // True when the 8 x 8 cells at row, col show exactly `text`.
    static bool GraphicsText(const platform::Machine& m, int row, int col, const std::string& text) {
        platform::Machine other(platform::Adapter::cga);
        other.set_mode(platform::VideoMode::cga640);
        platform::Graphics(other).text(row, col, text);
        for (int y = (row - 1) * 8; y < row * 8; ++y)
            for (int c = col; c < col + int(text.size()); ++c) {
                const uint16_t off = uint16_t((y % 2) * 8192 + (y / 2) * 80 + (c - 1));
                if (m.peek(0xB800, off) != other.peek(0xB800, off)) return false;
            }
        return true;
    }

    // ---- speaker ----
    // The number of times the warning sound's first tone (899 Hz) began.
    int Beeps() const {
        int n = 0;
        uint16_t last = 0;
        for (const auto& c : machine_->speaker_log()) {
            if (c.divisor == 1327 && last != 1327) ++n;
            last = c.divisor;
        }
        return n;
    }

    // ---- files ----
    static void WriteFile(const std::string& name, const std::string& bytes) {
        std::ofstream(name, std::ios::binary) << bytes;
    }
    static std::string ReadFile(const std::string& name) {
        std::ifstream in(name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // A tray record of 248 bytes with these fields.
    static void WriteTray(const std::string& show, int lastSlide, const std::string& title = "",
                          const std::string& producer = "", const std::string& date = "") {
        std::string rec(248, '\0');
        auto put = [&](size_t at, size_t width, const std::string& v) {
            for (size_t i = 0; i < width; ++i) rec[at + i] = i < v.size() ? v[i] : ' ';
        };
        put(0, 78, title);
        put(78, 78, producer);
        put(156, 18, date);
        rec[174] = char(lastSlide & 0xFF);
        rec[175] = char((lastSlide >> 8) & 0xFF);
        WriteFile(show + ".TIT", rec);
    }
    // A slide file whose byte i is (i * 7 + seed) & 0xFF, with extra bytes.
    static std::string SlideBytes(int seed, size_t size = 16384 + 100) {
        std::string bytes(size, '\0');
        for (size_t i = 0; i < size; ++i) bytes[i] = char((i * 7 + size_t(seed)) & 0xFF);
        return bytes;
    }

    fs::path dir_;
    std::unique_ptr<platform::Machine> machine_;
    std::optional<platform::MachineScope> scope_;
    std::unique_ptr<widget_test::KeyFeeder> feeder_;

private:
    fs::path old_cwd_;
};

}  // namespace setuptest
