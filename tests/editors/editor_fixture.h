// The page editor on a headless machine: a temporary folder as the current
// directory, fresh program-wide values, keys fed one at a time, and what
// the screen showed just before the last key (Esc, as a rule) was handed
// over. Should the editor ask for more keys than given, the host is asked
// to end the program, so a faulty test fails instead of hanging.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/startup_facts.h"
#include "editors/page_editor.h"
#include "support/key_feeder.h"
#include "support/keys.h"
#include "support/program_state.h"
#include "support/screen.h"
#include "support/speaker.h"
#include "support/temp_folder.h"
#include "support/test_machine.h"

namespace editortest {

using namespace test_support::keys;

// The frame's top row per mode (index pages, music, screen object).
inline int TopOf(int mode) { return mode == 1 ? 1 : mode == 2 ? 13 : 16; }

// The screen at one moment: the text rows (78 characters each, by text row
// from 1), the cursor (screen row and column) and the whole dump.
struct Seen {
    std::vector<std::string> rows;
    int cursorRow = 0, cursorColumn = 0;
    std::string dump;
    const std::string& Row(int textRow) const { return rows.at(size_t(textRow - 1)); }
};

class EditorTest : public ::testing::Test {
protected:
    void SetUp() override { Restart(); }

    // A fresh machine and program state over an empty folder.
    void Restart() {
        folder_.clear();
        atSeen_ = nullptr;
        feeder_ = nullptr;
        machine_.restart();
        test_support::ResetProgram();
        lanterna::startup().AdapterFlags = 129;
    }

    // Runs PageEditor in `mode` on `name` with these keys; `seenAt` is the
    // index of the key before whose handing the screen is kept (default:
    // the first key of `tail`, which ends the editor).
    void Edit(int mode, KeyList keys, const KeyList& tail = K({kEsc, Ch('N')}),
              const std::string& name = "SHOW") {
        seenAt_ = int(keys.size());
        const size_t given = keys.size() + tail.size();
        keys = keys + tail;
        seen_ = Seen{};
        feeder_ = &machine_.attach<test_support::KeyFeeder>(
            std::move(keys), [this, given](platform::Machine& m, int index) {
                if (index >= int(given)) m.request_quit();
                if (index != seenAt_) return;
                seen_ = See(m);
                if (atSeen_) atSeen_();
            });
        notices_.clear();
        feeder_->watch([this](platform::Machine& m) {
            const std::string first = NoticeAt(m, 15);
            if (!first.starts_with("Cannot ") || (!notices_.empty() && notices_[0] != first))
                return;
            notices_.clear();
            for (int row = 15; row <= 17; ++row)
                if (std::string line = NoticeAt(m, row); !line.empty()) notices_.push_back(line);
        });
        fileName_ = name;
        mode_top_ = TopOf(mode);
        int top = TopOf(mode), bottom = 25, left = 1, right = 80, attr = 49, editMode = mode;
        uint16_t segment = 0xB800;
        lanterna::PageEditor(top, bottom, left, right, attr, editMode, fileName_, segment,
                             objectText_);
        EXPECT_FALSE(feeder_->ran_out() || machine_->quit_requested())
            << "the editor asked for more keys";
        machine_.detach();
    }

    Seen See(const platform::Machine& m) const {
        Seen s;
        for (int row = mode_top_ + 1; row <= 24; ++row)
            s.rows.push_back(test_support::Text(m, row, 2, 78));
        s.cursorRow = m.cursor().row + 1;
        s.cursorColumn = m.cursor().col + 1;
        s.dump = test_support::Dump(m);
        return s;
    }

    // The times the error buzz and the warning sound began.
    int Buzzes() const { return test_support::ToneStarts(*machine_, test_support::kBuzzDivisor); }
    int Beeps() const { return test_support::ToneStarts(*machine_, test_support::kBeepDivisor); }

    static std::string Padded(const std::string& text) {
        return text + std::string(78 - text.size(), ' ');
    }
    static std::string ReadFile(const std::string& name) {
        return test_support::read_file(name).value_or("");
    }
    static void WriteFile(const std::string& name, const std::string& bytes) {
        test_support::write_file(name, bytes);
    }
    static bool Exists(const std::string& name) { return std::filesystem::is_regular_file(name); }
    // A line of a notice box, as the screen shows it.
    static std::string NoticeAt(const platform::Machine& m, int row) {
        std::string line = test_support::Text(m, row, 23, 39);
        line.erase(0, line.find_first_not_of(' '));
        line.erase(line.find_last_not_of(' ') + 1);
        return line;
    }
    // The first line of a notice box, as the screen shows it now.
    std::string NoticeLine() const { return NoticeAt(*machine_, 15); }

    // An index page of these rows (from the top), padded to 1794 bytes.
    static std::string Page(const std::vector<std::string>& rows) {
        std::string record;
        for (const std::string& row : rows) record += Padded(row);
        record.resize(1794, ' ');
        return record;
    }

    test_support::TempFolder folder_{"editor", test_support::TempFolder::kMakeCurrent};
    test_support::TestMachine machine_;
    test_support::KeyFeeder* feeder_ = nullptr;
    int seenAt_ = 0;
    int mode_top_ = 1;
    Seen seen_;
    std::vector<std::string> notices_;  // the lines of the first notice the editor showed
    std::function<void()> atSeen_;      // runs when seen_ is taken
    std::string fileName_;
    std::string objectText_;
};

}  // namespace editortest
