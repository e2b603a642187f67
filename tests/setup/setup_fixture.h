// The setup routines on a headless machine: fresh program-wide values with
// the menu tables, a temporary folder as the current directory, keys fed
// one at a time whenever the program waits for one, and readers of the
// text screen (Text, Attr), the graphics screen and the show's files.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <filesystem>
#include <string>
#include <vector>

#include "app/startup_facts.h"
#include "platform/graphics/graphics.h"
#include "platform/machine/machine.h"
#include "shell/startup.h"
#include "support/key_feeder.h"
#include "support/keys.h"
#include "support/program_state.h"
#include "support/speaker.h"
#include "support/temp_folder.h"
#include "support/test_machine.h"
#include "support/tray_record.h"

// The run menu's tests name the feeder by this namespace.
namespace widget_test {
using test_support::KeyFeeder;
}  // namespace widget_test

namespace setuptest {

namespace fs = std::filesystem;
using namespace test_support::keys;

class SetupRun : public test_support::MachineTest {
protected:
    void SetUp() override { Start(); }

    // A fresh machine and program state (menu tables filled, colour screen).
    void Start() {
        feeder_ = nullptr;
        machine_.restart();
        test_support::ResetProgram();
        lanterna::startup().AdapterFlags = 129;
        lanterna::FillMenuTables();
    }
    // Keys for the next routine; `before` sees the machine each time a key
    // is about to be handed over (index 0 for the first).
    void Keys(std::deque<platform::KeyEvent> keys, test_support::KeyFeeder::Hook before = {}) {
        feeder_ = &machine_.attach<test_support::KeyFeeder>(std::move(keys), std::move(before));
    }
    bool RanOut() const { return feeder_ && feeder_->ran_out(); }
    // Runs a menu routine once over these entries with these keys; gives
    // its MenuReturn.
    int RunWithKeys(void (*menu)(std::vector<std::string>&, int&), std::vector<std::string>& items,
                    std::deque<platform::KeyEvent> keys,
                    test_support::KeyFeeder::Hook before = {}) {
        Keys(std::move(keys), std::move(before));
        int menuReturn = 12345;
        menu(items, menuReturn);
        EXPECT_FALSE(RanOut()) << "the menu asked for more keys than given";
        return menuReturn;
    }

    // ---- graphics screen (640 x 200) ----
    // True when the 8 x 8 cells at row, col show exactly `text`.
    static bool GraphicsText(const platform::Machine& m, int row, int col,
                             const std::string& text) {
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
    // The number of times the warning sound began.
    int Beeps() const { return test_support::ToneStarts(m, test_support::kBeepDivisor); }

    // ---- files (in the current folder) ----
    static void WriteFile(const std::string& name, const std::string& bytes) {
        test_support::write_file(name, bytes);
    }
    static std::string ReadFile(const std::string& name) {
        return test_support::read_file(name).value_or("");
    }
    // A tray record of 248 bytes with these fields.
    static void WriteTray(const std::string& show, int lastSlide, const std::string& title = "",
                          const std::string& producer = "", const std::string& date = "") {
        WriteFile(show + ".TIT", test_support::TrayRecordBytes(title, producer, date, lastSlide));
    }
    // A slide file whose byte i is (i * 7 + seed) & 0xFF, with extra bytes.
    static std::string SlideBytes(int seed, size_t size = 16384 + 100) {
        std::string bytes(size, '\0');
        for (size_t i = 0; i < size; ++i) bytes[i] = char((i * 7 + size_t(seed)) & 0xFF);
        return bytes;
    }

    test_support::TempFolder folder_{"setup", test_support::TempFolder::kMakeCurrent};
    test_support::KeyFeeder* feeder_ = nullptr;
};

}  // namespace setuptest
