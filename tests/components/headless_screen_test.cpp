// The toolkit's screens seen through the headless front end.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <string>
#include <vector>

#include "components/toolkit.h"
#include "platform/headless/headless.h"
#include "platform/machine/machine.h"
#include "platform/video/font.h"
#include "platform/video/png_file.h"
#include "support/temp_folder.h"
#include "support/test_machine.h"

using namespace platform;

namespace {

// menu plays a script against a small screen drawn with the toolkit. How the script ended is
// copied to end_, which the tests read after the Headless object is gone.
class HeadlessScreen : public test_support::MachineTest {
protected:
    // Draws a small menu and waits for keys until Esc or the script's end.
    std::string menu(const std::string& script) {
        Headless::Options o;
        o.shots_dir = folder_.path().string();
        o.on_end = [this](Headless&, const HeadlessEnd& e) { end_ = e; };
        std::string error;
        auto h = Headless::from_script_text(m, script, error, o);
        EXPECT_TRUE(h) << error;
        if (!h) return {};
        components::SETVSEG(-1);
        components::DRAWBOX(0x17, 2, 0x1F, 0, 5, 20, 9, 40);
        components::PRINTAT("Main Menu", 0, 6, 22, 0x1E);
        std::string typed;
        // key_take may return without a key, so the loop has to test for the script's end before
        // each try. Typed text is drawn at row 7, where a later expect line can find it.
        while (!h->finished()) {
            KeyEvent k;
            if (!m.key_take(k)) continue;
            if (k.ch == 27) break;
            typed += char(k.ch);
            components::PRINTAT(typed, 0, 7, 22, 0x1F);
        }
        return typed;
    }

    test_support::TempFolder folder_{"headless_screen"};
    std::optional<HeadlessEnd> end_;
};

TEST_F(HeadlessScreen, ExpectAndShotOnAToolkitScreen) {
    ASSERT_TRUE(Font::system().loaded()) << Font::system_error();
    std::string typed = menu(
        "expect 5 20 \xE2\x95\x94\xE2\x95\x90\xE2\x95\x90\n"  // ╔══
        "expect 6 22 Main Menu\n"
        "type ok\n"
        "expect 7 22 ok\n"
        "shot menu\n");
    EXPECT_EQ(typed, "ok");
    ASSERT_TRUE(end_);
    EXPECT_EQ(end_->exit_code, 0) << end_->message;

    std::ifstream in(folder_.path() / "menu.txt");
    std::vector<std::string> lines;
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    // The file holds 25 rows of characters, then 25 rows of attributes.
    ASSERT_EQ(lines.size(), 50u);
    // The frame character takes 3 bytes in UTF-8, so 13 bytes cover it, a blank and the
    // nine-letter title.
    EXPECT_EQ(lines[5].substr(19, 13), "\xE2\x95\x91 Main Menu");  // ║ Main Menu
    // An attribute is two hex digits, so column 20 starts at 19 * 2: frame 1F, blank 17, then two
    // title cells 1E.
    EXPECT_EQ(lines[25 + 5].substr(19 * 2, 8), "1F171E1E");

    std::vector<uint32_t> px;
    int w = 0, h = 0;
    std::string error;
    ASSERT_TRUE(read_png((folder_.path() / "menu.png").string(), px, w, h, error)) << error;
    ASSERT_EQ(w, 640);
    // 80 by 25 cells of 8 by 8 pixels.
    ASSERT_EQ(h, 200);
    // The box interior is blue; the title is yellow on blue.
    EXPECT_EQ(px[size_t(7 * 8 + 2) * 640 + 30 * 8 + 2], 0x0000AAu);
    const Font& f = Font::system();
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            ASSERT_EQ(px[size_t(5 * 8 + y) * 640 + 21 * 8 + x],
                      (f.row('M', y) & (0x80 >> x)) ? 0xFFFF55u : 0x0000AAu);
}

TEST_F(HeadlessScreen, FailedExpectSaysWhatTheScreenShows) {
    menu("expect 6 22 Main Manu\n");
    ASSERT_TRUE(end_);
    EXPECT_EQ(end_->reason, HeadlessEnd::Reason::expect_failed);
    EXPECT_NE(end_->message.find("found \"Main Menu\""), std::string::npos) << end_->message;
}

TEST_F(HeadlessScreen, WaitsecsThreeRunsInSimulatedTime) {
    Headless h(m);
    auto wall = std::chrono::steady_clock::now();
    uint32_t t0 = m.ticks();
    components::WAITSECS(3);
    uint32_t t1 = m.ticks();
    double real = std::chrono::duration<double>(std::chrono::steady_clock::now() - wall).count();
    // Three seconds at about 18.2 ticks each are 54.6 ticks, so 54 or 55 boundaries are crossed,
    // depending on where in a tick the wait begins.
    EXPECT_GE(t1 - t0, 54u);
    EXPECT_LE(t1 - t0, 55u);
    EXPECT_LT(real, 0.1);
}

}  // namespace
