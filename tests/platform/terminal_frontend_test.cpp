// The terminal front end on a pseudo-terminal: taking and giving back the
// terminal, keys through idle(), the lone-ESC wait, presenting only what
// changed, centring, the too-small message, standing aside while another
// program runs, the probe's answers, the graphics modes as symbols and
// pixels, frames dropped while the terminal is behind, and idle waits
// that last until the clock ticks.
#include <gtest/gtest.h>

#include <chrono>
#include <signal.h>
#include <string>
#include <termios.h>
#include <thread>
#include <unistd.h>

#include "platform/machine/idle_pacer.h"
#include "platform/machine/machine.h"
#include "platform/pty_support.h"
#include "platform/terminal/terminal.h"
#include "platform/video/font.h"

using namespace platform;
using namespace ptytest;

namespace {

void settle() { std::this_thread::sleep_for(std::chrono::milliseconds(20)); }

// Idles until `m` has `n` keys waiting or a second has passed.
void idle_for_keys(Terminal& t, Machine& m, size_t n) {
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(1);
    while (m.keys_waiting() < n && std::chrono::steady_clock::now() < until) t.idle(m);
}

bool contains(const std::string& s, const std::string& part) {
    return s.find(part) != std::string::npos;
}

}  // namespace

TEST(TerminalFrontEnd, TakesAndGivesBackTheTerminal) {
    Pty pty;
    ASSERT_TRUE(pty.ok());
    Machine m;
    std::string error;
    auto t = Terminal::open(m, options(pty), error);
    ASSERT_TRUE(t) << error;
    std::string start = pty.drain();
    EXPECT_TRUE(contains(start, "\x1b[?1049h"));
    EXPECT_TRUE(contains(start, "\x1b[?1036h"));
    EXPECT_TRUE(contains(start, "\x1b[?2004h"));  // bracketed paste on
    termios raw{};
    tcgetattr(pty.slave(), &raw);
    EXPECT_EQ(raw.c_lflag & (ICANON | ECHO | ISIG), 0u);
    EXPECT_EQ(raw.c_iflag & ICRNL, 0u);

    t->shutdown();
    std::string end = pty.drain();
    EXPECT_TRUE(contains(end, "\x1b[?1049l"));
    EXPECT_TRUE(contains(end, "\x1b[0 q"));
    EXPECT_TRUE(contains(end, "\x1b[?1036r"));
    EXPECT_TRUE(contains(end, "\x1b[?2004l"));
    termios back{};
    tcgetattr(pty.slave(), &back);
    EXPECT_EQ(back.c_lflag, pty.original().c_lflag);
    EXPECT_EQ(back.c_iflag, pty.original().c_iflag);
    t->shutdown();  // twice is harmless
    EXPECT_TRUE(pty.drain().empty());
}

TEST(TerminalFrontEnd, KeysArriveThroughIdle) {
    Pty pty;
    ASSERT_TRUE(pty.ok());
    Machine m;
    std::string error;
    auto t = Terminal::open(m, options(pty), error);
    ASSERT_TRUE(t) << error;
    pty.type("\x1b[B\x1b[1;5C\rq");
    settle();
    idle_for_keys(*t, m, 4);
    KeyEvent k;
    ASSERT_TRUE(m.key_take(k));
    EXPECT_EQ(k.scan, 80);
    ASSERT_TRUE(m.key_take(k));
    EXPECT_EQ(k.scan, 116);
    ASSERT_TRUE(m.key_take(k));
    EXPECT_EQ(k.ch, 13);
    ASSERT_TRUE(m.key_take(k));
    EXPECT_EQ(k.ch, 'q');

    // A lone ESC becomes Esc once the escape wait is over, well within 50 ms.
    auto sent = std::chrono::steady_clock::now();
    pty.type("\x1b");
    idle_for_keys(*t, m, 1);
    double waited = std::chrono::duration<double>(std::chrono::steady_clock::now() - sent).count();
    ASSERT_TRUE(m.key_take(k));
    EXPECT_EQ(k.ch, 27);
    EXPECT_GE(waited, 0.02);
    EXPECT_LT(waited, 0.5);  // generous: sanitizer builds on a busy machine
}

// A paste longer than the keyboard buffer: every character reaches a
// program that reads the keyboard, one at a time, behind the keys typed
// before it; the buffer never holds more than the typed keys and one.
TEST(TerminalFrontEnd, PastesGoInOneKeyAtATimeAsTheProgramReads) {
    Pty pty;
    ASSERT_TRUE(pty.ok());
    Machine m;
    std::string error;
    auto t = Terminal::open(m, options(pty), error);
    ASSERT_TRUE(t) << error;
    m.attach(t.get());  // the machine's polls idle the terminal
    std::string text;
    for (int i = 0; i < 100; ++i) text += char('a' + i % 26);
    pty.type("xy\x1b[200~" + text.substr(0, 60));
    settle();
    pty.type(text.substr(60) + "\x1b[201~");
    settle();
    std::string got;
    size_t most = 0;
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (got.size() < 102 && std::chrono::steady_clock::now() < until) {
        most = std::max(most, m.keys_waiting());
        KeyEvent k;
        if (m.key_take(k)) got += char(k.ch);
    }
    EXPECT_EQ(got, "xy" + text);
    EXPECT_LE(most, 2u);
    m.attach(nullptr);
}

TEST(TerminalFrontEnd, PresentsOnlyChangesCentred) {
    Pty pty(100, 30);
    ASSERT_TRUE(pty.ok());
    Machine m;
    std::string error;
    auto t = Terminal::open(m, options(pty), error);
    ASSERT_TRUE(t) << error;
    pty.drain();
    m.poke(0xB800, 0, 'A');
    m.poke(0xB800, 1, 0x1E);
    t->present(m);
    std::string first = pty.drain();
    EXPECT_TRUE(contains(first, "\x1b[3;11H"));  // (30 - 25) / 2 = 2, (100 - 80) / 2 = 10
    EXPECT_TRUE(contains(first, "A"));
    EXPECT_EQ(t->frames(), 1u);

    t->present(m);  // nothing changed: nothing sent
    EXPECT_TRUE(pty.drain().empty());

    m.poke(0xB800, 2 * (80 * 12 + 40), 'Z');
    t->present(m);
    std::string second = pty.drain();
    EXPECT_TRUE(contains(second, "Z"));
    EXPECT_LT(second.size(), 60u);

    // The cursor where and as the program sets it.
    m.set_cursor_pos(5, 7);
    m.set_cursor_shape(0, 7);
    t->present(m);
    std::string cursor = pty.drain();
    EXPECT_TRUE(contains(cursor, "\x1b[8;18H"));
    EXPECT_TRUE(contains(cursor, "\x1b[2 q"));
    m.set_cursor_shape(6, 7);
    t->present(m);
    EXPECT_TRUE(contains(pty.drain(), "\x1b[4 q"));
    m.set_cursor_shape(0x20, 0);
    t->present(m);
    EXPECT_TRUE(contains(pty.drain(), "\x1b[?25l"));
}

TEST(TerminalFrontEnd, TooSmallThenLargeEnough) {
    Pty pty(60, 20);
    ASSERT_TRUE(pty.ok());
    Machine m;
    std::string error;
    auto t = Terminal::open(m, options(pty), error);
    ASSERT_TRUE(t) << error;
    pty.drain();
    t->present(m);
    std::string small = pty.drain();
    EXPECT_TRUE(contains(small, "at least 80 x 25"));
    EXPECT_TRUE(contains(small, "60 x 20"));
    // Resizing is seen through SIGWINCH, which this test does not handle:
    // a fresh front end sees the new size.
    t->shutdown();
    pty.resize(80, 25);
    t = Terminal::open(m, options(pty), error);
    ASSERT_TRUE(t) << error;
    pty.drain();
    t->present(m);
    std::string big = pty.drain();
    EXPECT_FALSE(contains(big, "at least"));
    EXPECT_TRUE(contains(big, "\x1b[1;1H") || contains(big, "\x1b[1H"));
}

// While another program runs: our screen and raw mode stay, keys typed
// before are kept, keys typed meanwhile are dropped, Ctrl+C asks for the
// other program to be stopped, and the picture is drawn again afterwards.
TEST(TerminalFrontEnd, AsideKeepsThePictureAndDropsKeys) {
    Pty pty;
    ASSERT_TRUE(pty.ok());
    Machine m;
    std::string error;
    auto t = Terminal::open(m, options(pty), error);
    ASSERT_TRUE(t) << error;
    const std::string hello = "HELLO";
    for (size_t i = 0; i < hello.size(); ++i) m.poke(0xB800, uint16_t(2 * i), uint8_t(hello[i]));
    t->present(m);
    pty.drain();

    pty.type("ab");
    ASSERT_TRUE(pty.arrived(2));
    t->suspend(m);
    EXPECT_EQ(m.keys_waiting(), 2u);
    EXPECT_EQ(t->aside_fd(), pty.slave());
    struct Typed {
        std::string bytes;
        bool stop;
    };
    for (const Typed& c :
         {Typed{"xyz\r", false}, Typed{"\x1b[A\x1b", false}, Typed{"q\x03r", true},
          Typed{"\x1b[99;5u", true}, Typed{"\x1b\x03", true}, Typed{"\x1b[1;5C", false}}) {
        pty.type(c.bytes);
        ASSERT_TRUE(pty.arrived(int(c.bytes.size())));
        EXPECT_EQ(t->aside(m), c.stop) << c.bytes;
        EXPECT_EQ(pty.unread(), 0) << c.bytes;
    }
    termios during{};
    tcgetattr(pty.slave(), &during);
    EXPECT_EQ(during.c_lflag & (ICANON | ECHO | ISIG), 0u);
    pty.type("late");
    ASSERT_TRUE(pty.arrived(4));
    t->resume(m);
    EXPECT_EQ(pty.unread(), 0);
    std::string out = pty.drain();
    EXPECT_FALSE(contains(out, "\x1b[?1049l"));  // the alternate screen was never left
    EXPECT_TRUE(contains(out, "\x1b[2J"));       // drawn again in full
    EXPECT_TRUE(contains(out, "HELLO"));
    t->idle(m);
    EXPECT_EQ(m.keys_waiting(), 2u);
    KeyEvent k;
    ASSERT_TRUE(m.key_take(k));
    EXPECT_EQ(k.ch, 'a');
    ASSERT_TRUE(m.key_take(k));
    EXPECT_EQ(k.ch, 'b');
}

TEST(TerminalFrontEnd, ProbeAnswersChooseGraphicsAndKeepTypedKeys) {
    Pty pty;
    ASSERT_TRUE(pty.ok());
    Machine m;
    Terminal::Options o = options(pty);
    o.query_terminal = true;
    o.graphics = Terminal::Graphics::automatic;
    // Answer as a sixel terminal would, with a key typed in between.
    pty.type("\x1b[?1036;2$yx\x1b[?64;1;2;4;6c");
    std::string error;
    auto t = Terminal::open(m, o, error);
    ASSERT_TRUE(t) << error;
    EXPECT_EQ(t->graphics(), Terminal::Graphics::sixel);
    std::string start = pty.drain();
    EXPECT_TRUE(contains(start, "\x1b[c"));
    idle_for_keys(*t, m, 1);
    KeyEvent k;
    ASSERT_TRUE(m.key_take(k));
    EXPECT_EQ(k.ch, 'x');
    t->shutdown();
    // metaSendsEscape was reset before: it is reset again.
    EXPECT_TRUE(contains(pty.drain(), "\x1b[?1036l"));
}

TEST(TerminalFrontEnd, GraphicsAsSymbolsWithTextAsCharacters) {
    if (!Font::system().loaded()) GTEST_SKIP() << "no console font installed";
    Pty pty(80, 25);
    ASSERT_TRUE(pty.ok());
    Machine m;
    std::string error;
    auto t = Terminal::open(m, options(pty), error);
    ASSERT_TRUE(t) << error;
    m.set_mode(VideoMode::cga640);
    // The glyph of 'H' at cell (1, 2), a filled block at cell (3, 5).
    const Font& f = Font::system();
    for (int y = 0; y < 8; ++y) {
        int line = 8 + y;
        uint16_t base = uint16_t((line & 1) * 8192 + (line / 2) * 80);
        m.poke(0xB800, uint16_t(base + 2), f.row('H', y));
        int line2 = 24 + y;
        uint16_t base2 = uint16_t((line2 & 1) * 8192 + (line2 / 2) * 80);
        m.poke(0xB800, uint16_t(base2 + 5), 0xFF);
    }
    pty.drain();
    t->present(m);
    std::string out = pty.drain();
    EXPECT_TRUE(contains(out, "H"));
    EXPECT_TRUE(contains(out, "\xe2\x96\x88"));  // U+2588 full block
    EXPECT_TRUE(contains(out, "\x1b[?25l"));     // no cursor in graphics modes
}

TEST(TerminalFrontEnd, GraphicsAsPixelsWhereTheTerminalSpeaksThem) {
    struct Protocol {
        Terminal::Graphics graphics;
        const char* begins;
    };
    for (Protocol p : {Protocol{Terminal::Graphics::sixel, "\x1bP"},
                       Protocol{Terminal::Graphics::kitty, "\x1b_G"}}) {
        Pty pty(80, 25);
        ASSERT_TRUE(pty.ok());
        Machine m;
        Terminal::Options o = options(pty);
        o.graphics = p.graphics;
        std::string error;
        auto t = Terminal::open(m, o, error);
        ASSERT_TRUE(t) << error;
        m.set_mode(VideoMode::cga640);
        m.poke(0xB800, 0, 0xF0);
        pty.drain();
        std::string out = pty.during([&] { t->present(m); });
        EXPECT_TRUE(contains(out, p.begins)) << p.begins;
        EXPECT_TRUE(contains(out, "\x1b\\"));
        // Back in text mode the picture goes and cells come back.
        m.set_mode(VideoMode::text80);
        m.poke(0xB800, 0, 'T');
        std::string text = pty.during([&] { t->present(m); });
        EXPECT_TRUE(contains(text, "\x1b[2J"));
        EXPECT_TRUE(contains(text, "T"));
    }
}

TEST(TerminalFrontEnd, ResizeSeenThroughSigwinch) {
    Pty pty(100, 30);
    ASSERT_TRUE(pty.ok());
    Machine m;
    Terminal::Options o = options(pty);
    o.handle_signals = true;
    std::string error;
    auto t = Terminal::open(m, o, error);
    ASSERT_TRUE(t) << error;
    m.poke(0xB800, 0, 'A');
    t->present(m);
    pty.drain();
    pty.resize(120, 40);
    raise(SIGWINCH);
    std::string out = pty.during([&] {
        for (int i = 0; i < 3; ++i) t->idle(m);
    });
    EXPECT_TRUE(contains(out, "\x1b[2J"));     // drawn again in full
    EXPECT_TRUE(contains(out, "\x1b[8;21H"));  // at the new centre: (40 - 25) / 2, (120 - 80) / 2
    t->shutdown();
}

// A hang-up while another program runs stops that program first; the
// program itself quits after it.
TEST(TerminalFrontEnd, HangUpAsksTheProgramToQuit) {
    for (bool aside : {false, true}) {
        Pty pty;
        ASSERT_TRUE(pty.ok());
        Machine m;
        std::string error;
        auto t = Terminal::open(m, options(pty), error);
        ASSERT_TRUE(t) << error;
        bool asked = false;
        t->set_on_quit([&] { asked = true; });
        if (aside) t->suspend(m);
        pty.hang_up();
        if (aside) {
            EXPECT_TRUE(t->aside(m));
            EXPECT_EQ(t->aside_fd(), -1);  // nothing more to wait for
            EXPECT_FALSE(m.quit_requested());
            t->resume(m);
        }
        for (int i = 0; i < 5 && !m.quit_requested(); ++i) t->idle(m);
        EXPECT_TRUE(m.quit_requested()) << aside;
        EXPECT_TRUE(asked) << aside;
        t->shutdown();
    }
}

// A terminal that takes nothing for a while: present() does not wait for
// it, the frames meanwhile are dropped, and once it reads again the
// screen as it is then comes out.
TEST(TerminalFrontEnd, FramesAreDroppedWhileTheTerminalIsBehind) {
    Pty pty(100, 30);
    ASSERT_TRUE(pty.ok());
    Machine m;
    Terminal::Options o = options(pty);
    o.graphics = Terminal::Graphics::sixel;
    std::string error;
    auto t = Terminal::open(m, o, error);
    ASSERT_TRUE(t) << error;
    pty.drain();
    m.set_mode(VideoMode::cga640);
    uint32_t seed = 1;
    auto noise = [&] {
        for (auto& b : m.cga_memory()) b = uint8_t((seed = seed * 1103515245u + 12345u) >> 16);
    };
    noise();
    const uint64_t start = t->bytes_written();
    t->present(m);  // far more than the pseudo-terminal holds
    EXPECT_EQ(t->frames(), 1u);
    const uint64_t first = t->bytes_written();
    noise();
    t->present(m);
    EXPECT_EQ(t->frames(), 1u);
    EXPECT_EQ(t->bytes_written(), first);
    std::string out = pty.during([&] {
        auto end = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        while (t->frames() < 2 && std::chrono::steady_clock::now() < end) t->idle(m);
        t->shutdown();  // the rest goes out first
    });
    EXPECT_EQ(t->frames(), 2u);
    EXPECT_EQ(out.size(), size_t(t->bytes_written() - start));
    EXPECT_TRUE(contains(out, "\x1b[?1049l"));
}

// With nothing to do, idle() sleeps until just after the clock's next
// tick, so that the program polling the tick count sees it change; the
// idle calls right after a wait return at once, for the program's polls.
TEST(TerminalFrontEnd, IdleWaitsUntilTheClockTicks) {
    Pty pty;
    ASSERT_TRUE(pty.ok());
    Machine m;
    std::string error;
    auto t = Terminal::open(m, options(pty), error);
    ASSERT_TRUE(t) << error;
    t->present(m);
    for (int i = 0; i < 5; ++i) {
        uint32_t before = m.ticks();
        int calls = 0;
        while (m.ticks() == before && calls < 100000) {
            t->idle(m);
            ++calls;
        }
        EXPECT_LE(calls, IdlePacer::kPasses + 1);
        EXPECT_LE(m.ticks() - before, 2u);  // not much longer
    }
}
