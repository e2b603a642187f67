// The terminal front end on a pseudo-terminal: taking and giving back the
// terminal, keys through idle(), the lone-ESC wait, presenting only what
// changed, centring, the too-small message, suspend and resume, the
// probe's answers, and the graphics modes as symbols.
#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include "platform/video/font.h"
#include "platform/machine/machine.h"
#include "platform/terminal/terminal.h"

using namespace platform;

namespace {

class Pty {
public:
    explicit Pty(int cols = 100, int rows = 30) {
        winsize ws{};
        ws.ws_col = uint16_t(cols);
        ws.ws_row = uint16_t(rows);
        ok_ = openpty(&master_, &slave_, nullptr, nullptr, &ws) == 0;
        if (ok_) tcgetattr(slave_, &original_);
    }
    ~Pty() {
        if (ok_) {
            if (master_ >= 0) close(master_);
            close(slave_);
        }
    }
    bool ok() const { return ok_; }
    int slave() const { return slave_; }
    const termios& original() const { return original_; }

    // Everything the front end has written so far.
    std::string drain() {
        std::string out;
        char buf[8192];
        for (;;) {
            pollfd p{master_, POLLIN, 0};
            if (poll(&p, 1, 20) <= 0) break;
            ssize_t n = read(master_, buf, sizeof buf);
            if (n <= 0) break;
            out.append(buf, size_t(n));
        }
        return out;
    }
    // What `action` makes the front end write, read while it writes (a
    // large picture does not fit the pseudo-terminal's buffer).
    template <typename F>
    std::string during(F action) {
        std::string out;
        std::atomic<bool> done{false};
        std::thread reader([&] {
            char buf[8192];
            for (;;) {
                pollfd p{master_, POLLIN, 0};
                int r = poll(&p, 1, 20);
                if (r <= 0) {
                    if (done) break;
                    continue;
                }
                ssize_t n = read(master_, buf, sizeof buf);
                if (n <= 0) break;
                out.append(buf, size_t(n));
            }
        });
        action();
        done = true;
        reader.join();
        return out;
    }
    void type(const std::string& s) { ASSERT_EQ(write(master_, s.data(), s.size()), ssize_t(s.size())); }
    void hang_up() {
        close(master_);
        master_ = -1;
    }
    void resize(int cols, int rows) {
        winsize ws{};
        ws.ws_col = uint16_t(cols);
        ws.ws_row = uint16_t(rows);
        ioctl(slave_, TIOCSWINSZ, &ws);
    }

private:
    bool ok_ = false;
    int master_ = -1, slave_ = -1;
    termios original_{};
};

Terminal::Options options(const Pty& pty) {
    Terminal::Options o;
    o.in_fd = o.out_fd = pty.slave();
    o.handle_signals = false;
    o.query_terminal = false;
    o.graphics = Terminal::Graphics::symbols;
    o.term = "xterm-256color";
    return o;
}

void settle() { std::this_thread::sleep_for(std::chrono::milliseconds(20)); }

// Idles until `m` has `n` keys waiting or a second has passed.
void idle_for_keys(Terminal& t, Machine& m, size_t n) {
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(1);
    while (m.keys_waiting() < n && std::chrono::steady_clock::now() < until) t.idle(m);
}

bool contains(const std::string& s, const std::string& part) { return s.find(part) != std::string::npos; }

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
    termios raw{};
    tcgetattr(pty.slave(), &raw);
    EXPECT_EQ(raw.c_lflag & (ICANON | ECHO | ISIG), 0u);
    EXPECT_EQ(raw.c_iflag & ICRNL, 0u);

    t->shutdown();
    std::string end = pty.drain();
    EXPECT_TRUE(contains(end, "\x1b[?1049l"));
    EXPECT_TRUE(contains(end, "\x1b[0 q"));
    EXPECT_TRUE(contains(end, "\x1b[?1036r"));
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

TEST(TerminalFrontEnd, SuspendGivesTheTerminalBackForAWhile) {
    Pty pty;
    ASSERT_TRUE(pty.ok());
    Machine m;
    std::string error;
    auto t = Terminal::open(m, options(pty), error);
    ASSERT_TRUE(t) << error;
    t->present(m);
    pty.drain();
    t->suspend(m);
    EXPECT_TRUE(contains(pty.drain(), "\x1b[?1049l"));
    termios during{};
    tcgetattr(pty.slave(), &during);
    EXPECT_NE(during.c_lflag & ICANON, 0u);
    t->idle(m);  // nothing happens while suspended
    EXPECT_TRUE(pty.drain().empty());
    t->resume(m);
    std::string again = pty.drain();
    EXPECT_TRUE(contains(again, "\x1b[?1049h"));
    EXPECT_TRUE(contains(again, "\x1b[2J"));  // drawn again in full
    tcgetattr(pty.slave(), &during);
    EXPECT_EQ(during.c_lflag & ICANON, 0u);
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
    for (Protocol p : {Protocol{Terminal::Graphics::sixel, "\x1bP"}, Protocol{Terminal::Graphics::kitty, "\x1b_G"}}) {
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
        for (int i = 0; i < 40; ++i) t->idle(m);
    });
    EXPECT_TRUE(contains(out, "\x1b[2J"));      // drawn again in full
    EXPECT_TRUE(contains(out, "\x1b[8;21H"));   // at the new centre: (40 - 25) / 2, (120 - 80) / 2
    t->shutdown();
}

TEST(TerminalFrontEnd, HangUpAsksTheProgramToQuit) {
    Pty pty;
    ASSERT_TRUE(pty.ok());
    Machine m;
    std::string error;
    auto t = Terminal::open(m, options(pty), error);
    ASSERT_TRUE(t) << error;
    bool asked = false;
    t->set_on_quit([&] { asked = true; });
    pty.hang_up();
    for (int i = 0; i < 5 && !m.quit_requested(); ++i) t->idle(m);
    EXPECT_TRUE(m.quit_requested());
    EXPECT_TRUE(asked);
    t->shutdown();
}
