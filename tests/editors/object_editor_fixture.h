// The screen object editor on a headless machine: a use of ObjectEditor
// with a list of keys and named looks at the screen between them, and
// pictures of the 320 x 200 screen that a test draws itself to compare
// with what the editor showed.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "drawing/draw_object.h"
#include "editor_fixture.h"
#include "editors/object_editor.h"
#include "editors/screen_object_editor.h"
#include "platform/graphics/graphics.h"

namespace objecttest {

using namespace editortest;
using Picture = std::array<uint8_t, 16384>;

// Keys, and where to look: a look named N at index i keeps the screen as
// it is when key i is about to be handed over (the editor waits for it).
struct Script {
    KeyList keys;
    std::vector<std::pair<size_t, std::string>> looks;
    Script(KeyList k = {}) : keys(std::move(k)) {}  // NOLINT: keys are scripts
};
inline Script operator+(Script a, const Script& b) {
    for (const auto& [at, name] : b.looks) a.looks.emplace_back(at + a.keys.size(), name);
    a.keys.insert(a.keys.end(), b.keys.begin(), b.keys.end());
    return a;
}
inline Script Look(const std::string& name) {
    Script s;
    s.looks.emplace_back(0, name);
    return s;
}

// The keys of a new file named `name` when the folder holds no ".DRA"
// file: the picker's notice, then the name.
inline KeyList NewName(const std::string& name) { return Line(name); }
// The colour screen's two Enters: the choices as they stand.
inline KeyList KeepColours() { return K({kEnter, kEnter}); }

// The screen at a look.
struct Shot {
    std::string dump;
    platform::VideoMode mode = platform::VideoMode::text80;
    uint8_t colourSelect = 0;
    Picture video{};
    int beeps = 0;  // warning sounds begun so far in this use
    bool caps = false;
    bool cursorShown = false;
    std::map<std::string, std::string> files;  // the folder's files by name
    platform::ScreenText screen;
    // `count` characters of a row from a column on (UTF-8), and a whole
    // row without its trailing blanks.
    std::string Text(int row, int col, int count) const {
        return test_support::Utf8Text(screen, row, col, count);
    }
    std::string Line(int row) const {
        std::string line = Text(row, 1, 80);
        line.erase(line.find_last_not_of(' ') + 1);
        return line;
    }
    int Attr(int row, int col) const { return screen.attr(row, col); }
};

// The colour of a pixel of a 320 x 200 picture.
inline int PixelAt(const Picture& p, int x, int y) {
    return (p[size_t(y & 1) * 8192 + size_t(y >> 1) * 80 + size_t(x / 4)] >> (6 - 2 * (x % 4))) & 3;
}

// Pixels that differ between two pictures, in rows first_row to 199.
inline int PixelsDiffer(const Picture& a, const Picture& b, int first_row = 0) {
    int n = 0;
    for (int y = first_row; y < 200; ++y)
        for (int x = 0; x < 320; ++x) n += PixelAt(a, x, y) != PixelAt(b, x, y);
    return n;
}

// The rectangle of what a picture holds in rows 17 to 199, corners
// included (right < left when nothing).
struct Rect {
    int left = 320, top = 200, right = -1, bottom = -1;
    int width() const { return right - left + 1; }
    int height() const { return bottom - top + 1; }
};
inline Rect Bounds(const Picture& p) {
    Rect r;
    for (int y = 17; y < 200; ++y)
        for (int x = 0; x < 320; ++x)
            if (PixelAt(p, x, y))
                r = {std::min(r.left, x), std::min(r.top, y), std::max(r.right, x),
                     std::max(r.bottom, y)};
    return r;
}

class ObjectEditorTest : public EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        lanterna::object_editor::object_choices() = {};
    }

    // One use of the editor with these keys; the looks go to shots_, and
    // the screen after the editor returned to shots_["end"].
    void Use(const Script& script) {
        shots_.clear();
        machine_->clear_speaker_log();
        const int given = int(script.keys.size());
        feeder_ = &machine_.attach<test_support::KeyFeeder>(
            script.keys, [this, &script, given](platform::Machine& m, int index) {
                if (index >= given) m.request_quit();
                for (const auto& [at, name] : script.looks)
                    if (int(at) == index) shots_[name] = Take(m);
            });
        uint16_t segment = 0xB800;
        lanterna::ObjectEditor(segment);
        EXPECT_FALSE(feeder_->ran_out() || machine_->quit_requested())
            << "the editor asked for more keys";
        EXPECT_EQ(feeder_->handed(), given) << "the editor ended before its last key";
        shots_["end"] = Take(*machine_);
        machine_.detach();
    }

    Shot Take(platform::Machine& m) const {
        Shot s;
        s.screen = platform::read_screen_text(m, platform::Font::system());
        s.dump = test_support::Dump(s.screen);
        s.mode = m.mode();
        s.colourSelect = m.colour_select();
        s.video = m.cga_memory();
        s.beeps = Beeps();
        s.cursorShown = (m.cursor().start & 0x20) == 0;
        s.caps = (m.peek(0x40, platform::bios::kb_status1) & platform::kb1::caps) != 0;
        for (const auto& entry : std::filesystem::directory_iterator("."))
            if (entry.is_regular_file())
                s.files[entry.path().filename().string()] = ReadFile(entry.path().string());
        return s;
    }
    const Shot& At(const std::string& name) {
        static const Shot none;
        const auto it = shots_.find(name);
        if (it != shots_.end()) return it->second;
        ADD_FAILURE() << "no look named " << name;
        return none;
    }

    // The 320 x 200 screen in background `background` and palette
    // `palette` with `text` drawn on it as the editor draws it (a failed
    // step clears the screen to black in palette 1 and drawing goes on),
    // the menu line over it when `menu`.
    static Picture Drawn(const std::string& text, int background = 9, int palette = 0,
                         bool menu = true) {
        platform::Machine ref(platform::Adapter::cga);
        platform::Graphics g(ref);
        g.screen(platform::VideoMode::cga320);
        g.colour(background, palette);
        const auto clear = [&](const lanterna::drawing::DrawFault&) { ref.cga_memory().fill(0); };
        lanterna::drawing::DrawObject(g, text, {.step_failed = clear, .malformed_circle = clear});
        if (menu) g.text(1, 1, lanterna::object_editor::kMenuLine);
        return ref.cga_memory();
    }

    std::map<std::string, Shot> shots_;
};

}  // namespace objecttest
