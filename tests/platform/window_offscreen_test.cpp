// The window front end on SDL's offscreen video driver: exact pixels read
// back from the renderer, and host events pushed into SDL's queue.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <chrono>
#include <cstdlib>
#include <optional>
#include <thread>

#include "platform/machine/machine.h"
#include "platform/video/font.h"
#include "platform/video/render.h"
#include "platform/window/window.h"
#include "support/env_scope.h"

using namespace platform;

namespace {

class WindowTest : public ::testing::Test {
protected:
    // No display needed; the software renderer without GL gives exact
    // pixels (and loads no GL driver).
    EnvScope driver_{"SDL_VIDEODRIVER", "offscreen"};
    EnvScope renderer_{"SDL_RENDER_DRIVER", "software"};
    EnvScope framebuffer_{"SDL_FRAMEBUFFER_ACCELERATION", "0"};

    std::unique_ptr<Window> open(Machine& m, std::optional<bool> blink = true) {
        Window::Options o;
        o.hidden = true;
        o.fixed_blink = blink;
        std::string error;
        auto w = Window::open(m, o, error);
        EXPECT_TRUE(w) << error;
        return w;
    }

    static void put(Machine& m, int row, int col, const std::string& text, uint8_t attr) {
        for (size_t i = 0; i < text.size(); ++i) {
            uint16_t off = uint16_t((row * 80 + col + int(i)) * 2);
            m.poke(0xB800, off, uint8_t(text[i]));
            m.poke(0xB800, uint16_t(off + 1), attr);
        }
    }

    // Host events into SDL's queue.
    static void key(Uint32 type, SDL_Keycode sym, uint16_t mod) {
        SDL_Event e{};
        e.type = type;
        e.key.type = type;
        e.key.keysym.sym = sym;
        e.key.keysym.mod = mod;
        e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        SDL_PushEvent(&e);
    }
    static void text(const char* t) {
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        SDL_strlcpy(e.text.text, t, sizeof e.text.text);
        SDL_PushEvent(&e);
    }
    static void close_window() {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = SDL_WINDOWEVENT_CLOSE;
        e.window.windowID = 1;
        SDL_PushEvent(&e);
    }

    // A text screen with colours, a box line and a blinking cell.
    static void draw_screen(Machine& m) {
        for (int r = 0; r < 25; ++r) put(m, r, 0, std::string(80, ' '), 0x17);
        put(m, 2, 10, "LANTERNA window test", 0x1E);
        put(m, 4, 10, std::string(30, char(0xCD)), 0x1B);
        put(m, 6, 10, " highlight ", 0x70);
        put(m, 8, 10, "blinking", 0x9C);
        m.set_cursor_pos(10, 10);
        m.set_cursor_shape(6, 7);
        m.set_colour_select(0x04);  // red border
    }
};

// Window pixel of the picture at column x, row y, scaled by nearest
// neighbour from the 640 x 200 picture; neighbouring source pixels are
// allowed at the edges of source pixels, where renderers round apart.
bool matches_scaled(const std::vector<uint32_t>& pic, const Rect& r, int x, int y, uint32_t got) {
    double fx = (x - r.x + 0.5) * kPictureWidth / r.w;
    double fy = (y - r.y + 0.5) * kPictureHeight / r.h;
    int sx = int(fx), sy = int(fy);
    if (pic[size_t(sy) * kPictureWidth + sx] == got) return true;
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            int ax = sx + dx, ay = sy + dy;
            if (ax < 0 || ay < 0 || ax >= kPictureWidth || ay >= kPictureHeight) continue;
            bool near_edge = std::abs((fx - ax -
                                       (dx < 0   ? 0.0
                                        : dx > 0 ? 1.0
                                                 : 0.5))) < 0.6 ||
                             std::abs((fy - ay -
                                       (dy < 0   ? 0.0
                                        : dy > 0 ? 1.0
                                                 : 0.5))) < 0.6;
            if (near_edge && pic[size_t(ay) * kPictureWidth + ax] == got) return true;
        }
    }
    return false;
}

}  // namespace

TEST_F(WindowTest, ShowsThePictureScaledWithTheBorderAround) {
    Machine m;
    MachineScope scope(m);
    draw_screen(m);
    auto w = open(m);
    ASSERT_TRUE(w);
    std::vector<uint32_t> px;
    int width = 0, height = 0;
    std::string error;
    ASSERT_TRUE(w->read_pixels(px, width, height, error)) << error;
    ASSERT_EQ(width, kDefaultWindowWidth);
    ASSERT_EQ(height, kDefaultWindowHeight);

    std::vector<uint32_t> pic(size_t(kPictureWidth) * kPictureHeight);
    render_picture(m, Font::system(), pic, true);
    WindowLayout l = layout_window(width, height);
    int exact = 0, wrong = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            uint32_t got = px[size_t(y) * width + x];
            const Rect& p = l.picture;
            if (x >= p.x && x < p.x + p.w && y >= p.y && y < p.y + p.h) {
                int sx = (x - p.x) * kPictureWidth / p.w,
                    sy = int((y - p.y + 0.5) * kPictureHeight / p.h);
                if (pic[size_t(sy) * kPictureWidth + sx] == got)
                    ++exact;
                else if (!matches_scaled(pic, p, x, y, got))
                    ++wrong;
            } else if (got != kCgaPalette[4]) {
                ++wrong;  // the border, red; the default size has no bars
            }
        }
    }
    EXPECT_EQ(wrong, 0);
    EXPECT_GT(exact, l.picture.w * l.picture.h * 95 / 100);
    // The default size maps one window column to one picture column.
    EXPECT_EQ(l.picture.w, kPictureWidth);
}

TEST_F(WindowTest, LetterboxesAResizedWindow) {
    Machine m;
    MachineScope scope(m);
    draw_screen(m);
    Window::Options o;
    o.hidden = true;
    o.width = 1000;
    o.height = 528;
    std::string error;
    auto w = Window::open(m, o, error);
    ASSERT_TRUE(w) << error;
    std::vector<uint32_t> px;
    int width = 0, height = 0;
    ASSERT_TRUE(w->read_pixels(px, width, height, error)) << error;
    ASSERT_EQ(width, 1000);
    WindowLayout l = layout_window(width, height);
    EXPECT_EQ(px[size_t(10) * width + 5], 0u);                                         // bar
    EXPECT_EQ(px[size_t(10) * width + l.screen.x + 5], kCgaPalette[4]);                // border
    EXPECT_EQ(px[size_t(10) * width + width - 1], 0u);                                 // bar
    EXPECT_EQ(px[size_t(l.picture.y + 2) * width + l.picture.x + 2], kCgaPalette[1]);  // blue cell
}

TEST_F(WindowTest, GraphicsModesHaveABlackBorderAt640) {
    Machine m;
    MachineScope scope(m);
    m.set_mode(VideoMode::cga640);
    m.set_colour_select(0x0E);                                       // yellow foreground
    for (int i = 0; i < 80; ++i) m.poke(0xB800, uint16_t(i), 0xFF);  // top line lit
    auto w = open(m);
    ASSERT_TRUE(w);
    std::vector<uint32_t> px;
    int width = 0, height = 0;
    std::string error;
    ASSERT_TRUE(w->read_pixels(px, width, height, error)) << error;
    WindowLayout l = layout_window(width, height);
    EXPECT_EQ(px[0], 0u);
    EXPECT_EQ(px[size_t(l.picture.y) * width + l.picture.x], kCgaPalette[14]);
    EXPECT_EQ(px[size_t(l.picture.y + 10) * width + l.picture.x], 0u);
}

TEST_F(WindowTest, PresentsOnlyWhenTheScreenChanges) {
    Machine m;
    MachineScope scope(m);
    draw_screen(m);
    auto w = open(m);
    ASSERT_TRUE(w);
    w->present(m);
    uint64_t first = w->frames();
    EXPECT_GE(first, 1u);
    for (int i = 0; i < 5; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        w->idle(m);
    }
    EXPECT_EQ(w->frames(), first);
    put(m, 12, 0, "changed", 0x1F);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    w->idle(m);
    EXPECT_EQ(w->frames(), first + 1);
    // A write that leaves the picture as it was presents nothing.
    put(m, 12, 0, "changed", 0x1F);
    m.set_cursor_pos(10, 10);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    w->idle(m);
    EXPECT_EQ(w->frames(), first + 1);
}

TEST_F(WindowTest, PresentsAtMostSixtyTimesASecond) {
    Machine m;
    MachineScope scope(m);
    draw_screen(m);
    auto w = open(m);
    ASSERT_TRUE(w);
    w->present(m);
    uint64_t first = w->frames();
    auto start = std::chrono::steady_clock::now();
    int n = 0;
    while (std::chrono::steady_clock::now() - start < std::chrono::milliseconds(200)) {
        put(m, 12, 0, std::to_string(n++), 0x1F);  // a new picture at every idle call
        w->idle(m);                                // waits for the frame interval to pass
    }
    double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_GT(n, 2);
    EXPECT_GE(w->frames() - first, 2u);
    EXPECT_LE(double(w->frames() - first), seconds * 60 + 1);
}

TEST_F(WindowTest, BlinkPhaseHidesBlinkingCellsAndTheCursor) {
    Machine m;
    MachineScope scope(m);
    draw_screen(m);
    std::vector<uint32_t> on, off;
    int width = 0, height = 0;
    std::string error;
    {
        auto w = open(m, true);
        ASSERT_TRUE(w && w->read_pixels(on, width, height, error)) << error;
    }
    {
        auto w = open(m, false);
        ASSERT_TRUE(w && w->read_pixels(off, width, height, error)) << error;
    }
    WindowLayout l = layout_window(width, height);
    auto differs_in_cell = [&](int row, int col) {
        for (int y = 0; y < 8 * 12 / 5; ++y) {
            for (int x = 0; x < 8 * 8; ++x) {
                int wx = l.picture.x + col * 8 + x, wy = l.picture.y + row * 8 * 12 / 5 + y;
                size_t i = size_t(wy) * width + wx;
                if (on[i] != off[i]) return true;
            }
        }
        return false;
    };
    EXPECT_TRUE(differs_in_cell(8, 10));   // "blinking"
    EXPECT_TRUE(differs_in_cell(10, 10));  // the cursor
    EXPECT_FALSE(differs_in_cell(2, 10));  // steady text
}

// The picture is made again at a blink phase only while something on
// the screen blinks; the phase changes on a tick of the machine's clock,
// which ends every idle wait.
TEST_F(WindowTest, RendersOnBlinkPhasesOnlyWhenSomethingBlinks) {
    Machine m;
    MachineScope scope(m);
    draw_screen(m);
    put(m, 8, 10, "steady  ", 0x1C);
    m.set_cursor_shape(0x20, 0);  // hidden
    auto w = open(m, std::nullopt);
    ASSERT_TRUE(w);
    w->present(m);
    const uint64_t still = w->renders();
    // Twelve ticks: more than two blink phases of five.
    for (uint32_t start = m.ticks(); m.ticks() - start < 12;) w->idle(m);
    EXPECT_EQ(w->renders(), still);
    m.set_cursor_shape(6, 7);
    for (uint32_t start = m.ticks(); m.ticks() - start < 12;) w->idle(m);
    EXPECT_GE(w->renders(), still + 3);  // the change, then two phases at least
}

TEST_F(WindowTest, KeyEventsBecomePcKeysWithHeldModifiersAndLocks) {
    Machine m;
    MachineScope scope(m);
    auto w = open(m);
    ASSERT_TRUE(w);
    EXPECT_TRUE(m.live_modifiers());
    key(SDL_KEYDOWN, SDLK_LSHIFT, KMOD_LSHIFT);
    key(SDL_KEYDOWN, SDLK_RIGHT, KMOD_LSHIFT);
    w->pump(m);
    EXPECT_EQ(m.read_kb_status1() & 0x0F, kb1::left_shift);
    key(SDL_KEYUP, SDLK_LSHIFT, KMOD_NONE);
    key(SDL_KEYDOWN, SDLK_a, KMOD_NONE);
    text("a");
    key(SDL_KEYDOWN, SDLK_h, KMOD_LALT);
    text("h");
    key(SDL_KEYDOWN, SDLK_CAPSLOCK, KMOD_CAPS);
    w->pump(m);
    EXPECT_EQ(m.read_kb_status1() & (kb1::caps | 0x0F), kb1::caps);  // held as the last event says
    EXPECT_NE(m.read_kb_status2() & 0x40, 0);                        // Caps Lock held
    key(SDL_KEYUP, SDLK_CAPSLOCK, KMOD_CAPS);
    text("B");  // typed with the host's Caps Lock on
    w->pump(m);
    EXPECT_EQ(m.read_kb_status2() & 0x40, 0);

    KeyEvent k;
    ASSERT_TRUE(m.key_take(k));
    EXPECT_EQ(k.ch, '6');
    EXPECT_EQ(k.scan, 77);
    EXPECT_EQ(k.shift, kb1::left_shift);
    ASSERT_TRUE(m.key_take(k));
    EXPECT_EQ(k.ch, 'a');
    ASSERT_TRUE(m.key_take(k));
    EXPECT_EQ(k.ch, 0);
    EXPECT_EQ(k.scan, 35);
    ASSERT_TRUE(m.key_take(k));
    EXPECT_EQ(k.ch, 'B');  // as the host typed it
    EXPECT_FALSE(m.key_take(k));
}

TEST_F(WindowTest, ClosingAsksTheMachineToQuitAndRunsTheCloseAction) {
    Machine m;
    MachineScope scope(m);
    auto w = open(m);
    ASSERT_TRUE(w);
    m.attach(w.get());
    int closed = 0;
    w->set_on_close([&] { ++closed; });
    close_window();
    w->pump(m);
    EXPECT_TRUE(m.quit_requested());
    EXPECT_EQ(closed, 1);
    w->close();
    EXPECT_FALSE(w->is_open());
    EXPECT_EQ(m.frontend(), nullptr);
    EXPECT_FALSE(m.live_modifiers());
    w->close();
}

// While another program runs: keys typed before still reach the program,
// keys typed meanwhile are dropped, Ctrl+C and a close ask for the other
// program to be stopped, and the close reaches the program afterwards.
TEST_F(WindowTest, AsideDropsKeysAndStopsTheOtherProgramOnCtrlCOrClose) {
    Machine m;
    MachineScope scope(m);
    auto w = open(m);
    ASSERT_TRUE(w);
    int closed = 0;
    w->set_on_close([&] { ++closed; });
    key(SDL_KEYDOWN, SDLK_a, KMOD_NONE);
    text("a");
    w->suspend(m);
    EXPECT_EQ(m.keys_waiting(), 1u);

    struct Case {
        const char* what;
        void (*events)();
        bool stop;
    };
    for (const Case& c : {
             Case{"letter",
                  [] {
                      key(SDL_KEYDOWN, SDLK_b, KMOD_NONE);
                      text("b");
                  },
                  false},
             Case{"Enter", [] { key(SDL_KEYDOWN, SDLK_RETURN, KMOD_NONE); }, false},
             Case{"Ctrl+C",
                  [] {
                      key(SDL_KEYDOWN, SDLK_c, KMOD_LCTRL);
                      text("c");
                  },
                  true},
             Case{"nothing", [] {}, false},
             Case{"close", [] { close_window(); }, true},
         }) {
        c.events();
        EXPECT_EQ(w->aside(m), c.stop) << c.what;
        EXPECT_EQ(m.keys_waiting(), 1u) << c.what;
        EXPECT_FALSE(m.quit_requested()) << c.what;
    }
    key(SDL_KEYDOWN, SDLK_d, KMOD_NONE);
    text("d");
    w->resume(m);
    EXPECT_EQ(closed, 0);
    w->pump(m);
    EXPECT_TRUE(m.quit_requested());
    EXPECT_EQ(closed, 1);
    KeyEvent k;
    ASSERT_TRUE(m.key_take(k));
    EXPECT_EQ(k.ch, 'a');
    EXPECT_FALSE(m.key_take(k));
}
