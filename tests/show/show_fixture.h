// The show on a headless machine over a show folder that the test makes:
// slides drawn by the test, a colour file, index pages, three screen object
// files, music names and a stand-in player that notes its arguments. A
// typist hands over keys when the show polls an empty keyboard (each key
// when its condition holds) and notes every frame the show presents.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "app/music_settings.h"
#include "app/run_options.h"
#include "app/startup_facts.h"
#include "platform/graphics/graphics.h"
#include "platform/headless/frame_log.h"
#include "platform/machine/frontend.h"
#include "platform/machine/machine.h"
#include "platform/video/font.h"
#include "platform/video/text_dump.h"
#include "show/run_show.h"
#include "show/show_state.h"
#include "show_files/current_show.h"
#include "support/keys.h"
#include "support/program_state.h"
#include "support/screen.h"
#include "support/speaker.h"
#include "support/temp_folder.h"
#include "support/test_machine.h"

namespace showtest {

using namespace test_support::keys;
using lanterna::FALSE;
using lanterna::TRUE;
using platform::Machine;

// A key of the show's typist: handed over once the show polls an empty
// keyboard and `when` (if given) holds; `check` sees the screen just before.
struct Step {
    platform::KeyEvent key;
    std::function<void(Machine&)> check = {};
    std::function<bool(Machine&)> when = {};
};

class ShowTypist : public platform::FrontEnd {
public:
    ShowTypist(Machine& m, std::deque<Step> steps) : m_(m), steps_(std::move(steps)) {
        m_.set_simulated(true);
        m_.attach(this);
    }
    ~ShowTypist() override {
        if (m_.frontend() == this) m_.attach(nullptr);
    }
    void idle(Machine& m) override {
        const bool key_poll = m.keyboard_last_polled() == m.now() && m.keyboard_polled_empty();
        m.advance(1e-3);
        if (on_idle) on_idle(m);
        if (!key_poll || m.keys_waiting() > 0 || m.quit_requested()) return;
        if (steps_.empty()) {
            // The show wants more keys than the test gave: end it.
            ran_out_ = true;
            m.request_quit();
            return;
        }
        Step& step = steps_.front();
        if (step.when && !step.when(m)) return;
        if (step.check) step.check(m);
        m.push_key(step.key);
        steps_.pop_front();
    }
    void present(Machine& m) override {
        frames_.note(m);
        if (on_present) on_present(m);
    }

    bool ran_out() const { return ran_out_; }
    const platform::FrameLog& frames() const { return frames_; }
    // Machine time of the last frame presented (-1 before the first).
    double last_frame() const { return frames_.frames().empty() ? -1 : frames_.frames().back().t; }

    std::function<void(Machine&)> on_idle;
    std::function<void(Machine&)> on_present;

private:
    Machine& m_;
    std::deque<Step> steps_;
    platform::FrameLog frames_;
    bool ran_out_ = false;
};

// One tick of the BIOS clock in seconds.
constexpr double kTick = 1 / platform::kTicksPerSecond;

// The three screen objects: filled rectangles. The second one's capture
// takes in the candy box's label; its fall ends with the label one pixel
// right of text rows 22-24.
struct TestObject {
    const char* file;
    const char* tag;
    int w, h, colour;
};
inline const TestObject kObjects[] = {
    {"BALL.DRA", "' ball", 16, 10, 1},
    {"CANDY.DRA", "' candybox", 100, 47, 2},
    {"SODA.DRA", "' soda", 12, 24, 3},
};

// The colours of slides 1-5 in the colour file.
inline const int kColours[] = {14, 10, 12, 11, 13};

class ShowRun : public ::testing::Test {
protected:
    void SetUp() override {
        test_support::ResetProgram();
        lanterna::show_state() = lanterna::ShowState{};
        lanterna::current_show().ShowName = "SHOW";
        MakeShow(5);
    }

    // ---- the show folder ----
    // A picture of the 640 x 200 mode: the slides' double frame, the words
    // "This is slide k" and a bar k x 50 pixels long.
    static const std::string& SlidePicture(int k) {
        static std::map<int, std::string> pictures;
        auto [at, made] = pictures.try_emplace(k);
        if (made) {
            Machine ref(platform::Adapter::cga);
            ref.set_mode(platform::VideoMode::cga640);
            platform::Graphics g(ref);
            g.box(0, 0, 639, 199);
            g.box(5, 2, 634, 197);
            g.text(12, 30, "This is slide " + std::to_string(k));
            g.box(40, 40, 40 + 50 * k, 60, -1, true);
            at->second.assign(ref.cga_memory().begin(), ref.cga_memory().end());
        }
        return at->second;
    }
    // A tray record of 248 bytes.
    static void WriteTray(int lastSlide, const std::vector<std::string>& objects,
                          const std::vector<std::string>& music,
                          const std::string& title = "Summer at the Lake",
                          const std::string& producer = "Ann Example",
                          const std::string& date = "July 2026") {
        std::string rec(248, '\0');
        auto put = [&](size_t at, size_t width, const std::string& v) {
            for (size_t i = 0; i < width; ++i) rec[at + i] = i < v.size() ? v[i] : ' ';
        };
        put(0, 78, title);
        put(78, 78, producer);
        put(156, 18, date);
        rec[174] = char(lastSlide & 0xFF);
        rec[175] = char((lastSlide >> 8) & 0xFF);
        for (size_t k = 0; k < objects.size(); ++k)
            rec.replace(176 + 8 * k, 8, (objects[k] + std::string(8, ' ')).substr(0, 8));
        for (size_t k = 0; k < music.size(); ++k)
            rec.replace(200 + 8 * k, 8, (music[k] + std::string(8, '\0')).substr(0, 8));
        test_support::write_file("SHOW.TIT", rec);
    }
    // A screen object file: first line `tag`, a filled w x h rectangle in
    // colour `colour` as its image, the placement numbers 0, 0, w + 1, h + 1.
    static std::string ObjectFile(const std::string& tag, int w, int h, int colour) {
        Machine ref(platform::Adapter::cga);
        ref.set_mode(platform::VideoMode::cga320);
        platform::Graphics g(ref);
        g.box(0, 0, w - 1, h - 1, colour, true);
        std::vector<uint16_t> words;
        g.get(0, 0, w - 1, h - 1, words);
        std::string text = tag + "\r\n' CODE \"BM0,0\"\r\n'\r\n" + std::to_string(words.size()) +
                           ",0,0," + std::to_string(w + 1) + "," + std::to_string(h + 1) + "\r\n";
        for (size_t i = 0; i < words.size(); ++i) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "%X", words[i]);
            text += (i ? "," : "") + std::string(hex);
        }
        return text + "\r\n \r\n";
    }
    // Slides 1 ... n, the colour file, two index pages, the three objects,
    // two music names, the music settings and the stand-in player.
    void MakeShow(int slides) {
        WriteTray(slides - 1, {"BALL", "CANDY", "SODA"}, {"SONG1", "", "SONG2"});
        for (int k = 1; k <= slides; ++k)
            test_support::write_file(SlideFile(k), SlidePicture(k) + std::string(200, '\xFF'));
        std::string colours;
        for (int c : kColours) colours += " " + std::to_string(c) + " \r\n";
        test_support::write_file("SHOW.CLR", colours);
        test_support::write_file("SHOW.INX", IndexPage("first") + IndexPage("second"));
        for (const TestObject& o : kObjects)
            test_support::write_file(o.file, ObjectFile(o.tag, o.w, o.h, o.colour));
        test_support::write_file("MUSICVAL.CFG", " 3 , 2 \r\n");
        test_support::write_file("trillo",
                                 "#!/bin/sh\nprintf '%s|' \"$@\" >> ARGS.TXT\necho >> ARGS.TXT\n");
        ::chmod("trillo", 0755);
    }
    // The file of slide k: SHOW.000 for slide 1.
    static std::string SlideFile(int k) {
        char name[24];
        std::snprintf(name, sizeof name, "SHOW.%03d", k - 1);
        return name;
    }
    // An index page: 23 lines of 78 characters, "Index page <name>" on its
    // first line and "line n" on the others.
    static std::string IndexPage(const std::string& name) {
        std::string page;
        for (int line = 1; line <= 23; ++line) {
            std::string text = line == 1 ? "Index page " + name : "line " + std::to_string(line);
            text.resize(78, ' ');
            page += text;
        }
        return page;
    }
    // The arguments of the player's runs, "A|B|C|" a line.
    static std::string PlayerRuns() { return test_support::read_file("ARGS.TXT").value_or(""); }

    // ---- running the show ----
    void Run(std::deque<Step> steps) {
        typist_ = &machine_.attach<ShowTypist>(std::move(steps));
        typist_->on_idle = on_idle_;
        typist_->on_present = on_present_;
        lanterna::RunShow();
        EXPECT_FALSE(typist_->ran_out()) << "the show asked for more keys than given";
    }
    void Manual(int dissolve = FALSE) {
        lanterna::run_options().AutoAdvance = 0;
        lanterna::run_options().DissolveOn = dissolve;
    }
    void Automatic(int seconds, int dissolve = FALSE) {
        lanterna::run_options().AutoAdvance = seconds;
        lanterna::run_options().DissolveOn = dissolve;
    }

    // ---- the screen ----
    // The slide whose picture video memory holds on text rows 4-24 (so
    // the prompt, the number and " finis " do not count), or 0.
    static int ShownSlide(const Machine& m) {
        for (int k = 1; k <= 12; ++k) {
            const std::string& p = SlidePicture(k);
            bool same = m.mode() == platform::VideoMode::cga640;
            for (int y = 24; y < 192 && same; ++y) {
                const size_t at = size_t(y % 2) * 8192 + size_t(y / 2) * 80;
                same = std::memcmp(p.data() + at, m.cga_memory().data() + at, 80) == 0;
            }
            if (same) return k;
        }
        return 0;
    }
    // True when video memory holds exactly slide k's picture.
    static bool Picture(const Machine& m, int k) {
        return std::memcmp(SlidePicture(k).data(), m.cga_memory().data(), m.cga_memory().size()) ==
               0;
    }
    // The colour-select register as the show set it for slide k.
    static int ColourOf(int k) { return k >= 1 && k <= 5 ? kColours[k - 1] : 7; }
    // The screen's text as the headless front end reads it (graphics cells
    // through the font), `count` cells of a row from `col` on.
    static std::string ScreenText(const Machine& m, int row, int col, int count) {
        return test_support::Utf8Text(platform::read_screen_text(m, platform::Font::system()), row,
                                      col, count);
    }
    // The hash of slide k in its colour on the 640 x 200 screen, with the
    // slide number when `number`.
    static uint64_t SlideFrame(int k, bool number = false) {
        return PictureFrame(SlidePicture(k), ColourOf(k), number ? std::to_string(k) : "");
    }
    // The hash of a picture of the 640 x 200 screen in a colour, with a
    // number in the bottom-left corner.
    static uint64_t PictureFrame(const std::string& picture, int colour,
                                 const std::string& number = "") {
        Machine ref(platform::Adapter::cga);
        ref.set_mode(platform::VideoMode::cga640);
        std::copy(picture.begin(), picture.end(), ref.cga_memory().begin());
        ref.set_colour_select(uint8_t(colour));
        if (!number.empty()) platform::Graphics(ref).text(25, 1, number);
        return platform::FrameLog::hash(ref);
    }
    // The times at which the frames with this hash were presented.
    std::vector<double> FrameTimes(uint64_t hash) const {
        std::vector<double> times;
        for (const auto& f : typist_->frames().frames())
            if (f.hash == hash) times.push_back(f.t);
        return times;
    }
    // The time of the first frame presented after time t (-1 when none).
    double FrameAfter(double t) const {
        for (const auto& f : typist_->frames().frames())
            if (f.t > t) return f.t;
        return -1;
    }

    // A condition for a key in the automatic mode: the last frame presented
    // is slide k (with its number when `number`) and `seconds` old.
    std::function<bool(Machine&)> During(int k, double seconds, bool number = false) const {
        return [this, hash = SlideFrame(k, number), seconds](Machine& m) {
            const auto& frames = typist_->frames().frames();
            return !frames.empty() && frames.back().hash == hash &&
                   m.now() - frames.back().t >= seconds;
        };
    }
    // True when the 8 x 8 cells from row, col on show `text` in the
    // graphics mode on screen (a quick test, for conditions).
    static bool TextShown(const Machine& m, int row, int col, const std::string& text) {
        static std::map<std::string, std::vector<uint8_t>> rendered;
        const bool wide = m.mode() == platform::VideoMode::cga320;
        if (!wide && m.mode() != platform::VideoMode::cga640) return false;
        const size_t cell = wide ? 2 : 1, bytes = text.size() * cell;
        auto offset = [&](int y, size_t i) {
            return size_t(y % 2) * 8192 + size_t(y / 2) * 80 + size_t(col - 1) * cell + i;
        };
        const std::string key = std::to_string(int(m.mode())) + "," + std::to_string(row) + "," +
                                std::to_string(col) + "," + text;
        auto [at, made] = rendered.try_emplace(key);
        if (made) {
            Machine ref(platform::Adapter::cga);
            ref.set_mode(m.mode());
            platform::Graphics(ref).text(row, col, text);
            for (int y = (row - 1) * 8; y < row * 8; ++y)
                for (size_t i = 0; i < bytes; ++i)
                    at->second.push_back(ref.cga_memory()[offset(y, i)]);
        }
        size_t n = 0;
        for (int y = (row - 1) * 8; y < row * 8; ++y)
            for (size_t i = 0; i < bytes; ++i)
                if (m.cga_memory()[offset(y, i)] != at->second[n++]) return false;
        return true;
    }

    // ---- the speaker ----
    // The times the two-tone beep or the error buzz began.
    int Beeps() const { return test_support::ToneStarts(*machine_, test_support::kBeepDivisor); }
    int Buzzes() const { return test_support::ToneStarts(*machine_, test_support::kBuzzDivisor); }

    test_support::TempFolder folder_{"show", test_support::TempFolder::kMakeCurrent};
    test_support::TestMachine machine_;
    ShowTypist* typist_ = nullptr;
    std::function<void(Machine&)> on_idle_;
    std::function<void(Machine&)> on_present_;
};

}  // namespace showtest
