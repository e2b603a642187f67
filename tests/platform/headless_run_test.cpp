/*
 * Scripts are run against a machine while small loops stand in for a program: one polls the
 * keyboard, another spins on the tick count. The clock is simulated and moves on as those loops
 * call the machine, so program seconds pass in almost no real time. A script has to be attached
 * before its loop starts, and it then feeds keys, checks the screen or writes shots from inside
 * the machine calls. In the fixture's tests the end report lands in a shared list and files go to
 * a folder of the test's own.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "platform/headless/headless.h"
#include "platform/headless/script.h"
#include "platform/machine/machine.h"
#include "platform/video/font.h"
#include "platform/video/png_file.h"
#include "platform/video/render.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {

// A key with the program time read just after it was taken; the tests measure pauses as
// differences of these times.
struct Typed {
    KeyEvent key;
    double t;
};

// A program that does nothing but read keys, until the script ends or
// `limit` seconds of program time have passed.
std::vector<Typed> read_keys(Machine& m, const Headless& h, double limit = 60) {
    std::vector<Typed> got;
    // An empty poll just goes round again. The limit is compared with the machine's clock itself,
    // so time used before the call counts too; it ends the loop when a script cannot finish.
    while (!h.finished() && m.now() < limit) {
        KeyEvent k;
        if (m.key_take(k)) got.push_back({k, m.now()});
    }
    return got;
}

// Busy-waits on the tick count, as the programs' second waits do.
void tick_wait(Machine& m, uint32_t ticks) {
    // At about 18.2 ticks a second, 36 ticks are roughly 2 seconds. The loop calls nothing but
    // ticks(), so that call has to move the simulated clock, or the wait would never end.
    uint32_t target = m.ticks() + ticks;
    while (m.ticks() < target) {}
}

void put_text(Machine& m, int row, int col, const std::string& s, uint8_t attr) {
    for (size_t i = 0; i < s.size(); ++i) {
        // Rows and columns count from 1, and a cell is two bytes, character then attribute, 160 to
        // a row. Row 3, column 10 gives 2 * 160 + 9 * 2 = 338, with its attribute at 339. Text too
        // long for its row runs on into the next.
        uint16_t off = uint16_t((row - 1) * 160 + (col - 1 + int(i)) * 2);
        m.poke(0xB800, off, uint8_t(s[i]));
        m.poke(0xB800, uint16_t(off + 1), attr);
    }
}

std::string test_read(const fs::path& p) {
    // Binary mode keeps every byte for an exact comparison; a file that cannot be opened reads as
    // an empty string.
    std::ifstream in(p, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Gives each test its own machine, folder and list of end reports. The Headless objects are locals
// of the tests, so they are gone before the machine and the list they refer to.
class HeadlessRun : public ::testing::Test {
protected:
    void SetUp() override {
        // A fixed start at 08:00 keeps the real hour out of the tests. It also lies far from
        // midnight, which matters to tick_wait: its target is a sum and assumes a count that does
        // not fall back.
        m_.set_time_of_day(8 * 3600.0);
        // Process id and test name together keep runs going on at the same time apart; the folder
        // is emptied first in case an earlier process had the same id.
        dir_ = fs::path(::testing::TempDir()) /
               ("headless_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    // A script that does not parse is recorded as a failure, but the null pointer is still
    // returned and callers use it unchecked, so pass only scripts that parse.
    std::unique_ptr<Headless> start(const std::string& script) {
        Headless::Options o;
        o.shots_dir = dir_.string();
        o.on_end = [this](Headless&, const HeadlessEnd& e) { ends_.push_back(e); };
        std::string error;
        auto h = Headless::from_script_text(m_, script, error, o);
        EXPECT_TRUE(h) << error;
        return h;
    }

    Machine m_;
    // Declared after the machine it refers to, and so destroyed before it; keep this order.
    MachineScope scope_{m_};
    fs::path dir_;
    std::vector<HeadlessEnd> ends_;
};

TEST_F(HeadlessRun, AttachesAndSimulatesTheClock) {
    Headless h(m_);
    EXPECT_EQ(m_.frontend(), &h);
    EXPECT_TRUE(m_.simulated());
    // Without a script it only lets time pass.
    double t0 = m_.now();
    while (m_.now() < t0 + 1) m_.key_available();
    EXPECT_FALSE(h.finished());
    EXPECT_FALSE(m_.quit_requested());
}

// Three commands give four keys, since "type bc" is two. The pause applies between the keys of one
// command as well as between commands, and the 60 ms bound shows that it does not add up.
TEST_F(HeadlessRun, KeysWaitForFiftyMillisecondsOfEmptyPolling) {
    auto h = start("key a\ntype bc\nkey Alt+H\n");
    double t0 = m_.now();
    auto got = read_keys(m_, *h);
    ASSERT_EQ(got.size(), 4u);
    EXPECT_EQ(got[0].key.ch, 'a');
    EXPECT_EQ(got[1].key.ch, 'b');
    EXPECT_EQ(got[2].key.ch, 'c');
    EXPECT_EQ(got[3].key.ch, 0);
    EXPECT_EQ(got[3].key.scan, 35);
    EXPECT_GE(got[0].t - t0, 0.05);
    EXPECT_LT(got[0].t - t0, 0.06);
    for (size_t i = 1; i < got.size(); ++i) {
        EXPECT_GE(got[i].t - got[i - 1].t, 0.05);
        EXPECT_LT(got[i].t - got[i - 1].t, 0.06);
    }
    ASSERT_EQ(ends_.size(), 1u);
    EXPECT_EQ(ends_[0].reason, HeadlessEnd::Reason::script_done);
    EXPECT_EQ(ends_[0].exit_code, 0);
    EXPECT_EQ(h->commands_done(), 3u);
}

TEST_F(HeadlessRun, NoKeyIsHandedToARoutineThatIsNotPollingTheKeyboard) {
    auto h = start("key x\n");
    // The program looks at the keyboard once, then waits two seconds on
    // the clock, then empties the buffer and waits for a key.
    KeyEvent k;
    // This one empty poll comes just before the long wait. If elapsed time alone counted as
    // waiting for a key, x would be handed over during the 36 ticks and the flush loop would
    // swallow it.
    EXPECT_FALSE(m_.key_take(k));
    tick_wait(m_, 36);
    int flushed = 0;
    while (m_.key_take(k)) ++flushed;
    // The pause is measured from the end of the flush, so the two seconds on the clock must not
    // count towards it.
    double t_clear = m_.now();
    auto got = read_keys(m_, *h);
    EXPECT_EQ(flushed, 0);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].key.ch, 'x');
    EXPECT_GE(got[0].t - t_clear, 0.05);
}

TEST_F(HeadlessRun, NextKeyWaitsUntilTheProgramTookTheLastOne) {
    auto h = start("key 1\nkey 2\n");
    KeyEvent k;
    // Looks without taking, so the first key stays in the buffer. Ten ticks are about 0.55 s, far
    // more than the 50 ms pause, yet the second key must still be held back.
    while (!m_.key_available()) {}
    double t_first = m_.now();
    // The program is busy for half a second before it reads the key.
    tick_wait(m_, 10);
    EXPECT_EQ(m_.keys_waiting(), 1u);
    ASSERT_TRUE(m_.key_take(k));
    EXPECT_EQ(k.ch, '1');
    double t_taken = m_.now();
    EXPECT_GT(t_taken - t_first, 0.45);
    auto got = read_keys(m_, *h);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].key.ch, '2');
    EXPECT_GE(got[0].t - t_taken, 0.05);
}

TEST_F(HeadlessRun, WaitLetsProgramTimePass) {
    // The upper bound of 3.6 s leaves room for the polling pause around the wait, but not for a
    // second wait.
    auto h = start("key a\nwait 3.5\nkey b\n");
    auto got = read_keys(m_, *h);
    ASSERT_EQ(got.size(), 2u);
    EXPECT_GE(got[1].t - got[0].t, 3.5);
    EXPECT_LT(got[1].t - got[0].t, 3.6);
}

TEST_F(HeadlessRun, ThreeSecondTickWaitTakesNoRealTime) {
    Headless h(m_);
    auto wall = std::chrono::steady_clock::now();
    double t0 = m_.now();
    // 54 ticks come to about 2.97 s of program time, hence the bound of 2.9.
    tick_wait(m_, 54);
    double real = std::chrono::duration<double>(std::chrono::steady_clock::now() - wall).count();
    EXPECT_GT(m_.now() - t0, 2.9);
    EXPECT_LT(real, 0.1);
}

TEST_F(HeadlessRun, ExpectPassesAndFails) {
    put_text(m_, 3, 10, "Main Menu", 0x1F);
    put_text(m_, 25, 75, "Hello", 0x07);  // runs to the last cell
    // The third text differs from the screen by one letter. The failed command is not counted as
    // done, which leaves 2, and the key after it is never handed over.
    auto h = start("expect 3 10 Main Menu\nexpect 25 75 Hello\nexpect 3 10 Main Manu\nkey a\n");
    auto got = read_keys(m_, *h);
    EXPECT_TRUE(got.empty());  // the failure stops the script
    ASSERT_EQ(ends_.size(), 1u);
    EXPECT_EQ(ends_[0].reason, HeadlessEnd::Reason::expect_failed);
    EXPECT_EQ(ends_[0].exit_code, 3);
    const std::string& msg = ends_[0].message;
    EXPECT_NE(msg.find("line 3"), std::string::npos) << msg;
    EXPECT_NE(msg.find("\"Main Manu\""), std::string::npos) << msg;
    EXPECT_NE(msg.find("found \"Main Menu\""), std::string::npos) << msg;
    EXPECT_EQ(h->commands_done(), 2u);
    EXPECT_TRUE(h->failed());
}

TEST_F(HeadlessRun, ExpectMatchesCodePage437Characters) {
    // Offsets 0 and 2 are the first two character cells; the script gives the same characters in
    // UTF-8, so they must be converted before the comparison.
    m_.poke(0xB800, 0, 0xC9);  // ╔
    m_.poke(0xB800, 2, 0xCD);  // ═
    auto h = start("expect 1 1 \xE2\x95\x94\xE2\x95\x90\n");
    read_keys(m_, *h);
    ASSERT_EQ(ends_.size(), 1u);
    EXPECT_EQ(ends_[0].exit_code, 0) << ends_[0].message;
}

TEST_F(HeadlessRun, WithoutEndActionTheMachineIsAskedToQuit) {
    Headless h(m_);
    std::string error;
    // This object has no end action, so finishing the script has to show as a quit request on the
    // machine. The 10 second cap stops the loop if the request never comes.
    ASSERT_TRUE(h.run("key q", error)) << error;
    KeyEvent k;
    while (!m_.quit_requested() && m_.now() < 10) m_.key_take(k);
    EXPECT_TRUE(h.finished());
    EXPECT_TRUE(m_.quit_requested());
    // A script that does not parse is refused with its error on an object that has already
    // finished one.
    EXPECT_FALSE(h.run("key Nope", error));
    EXPECT_NE(error.find("unknown key name"), std::string::npos);
}

TEST_F(HeadlessRun, ShotWritesTextDumpAndPicture) {
    ASSERT_TRUE(Font::system().loaded()) << Font::system_error();
    put_text(m_, 1, 1, "Hi", 0x1E);
    // The cursor position counts from 0, unlike put_text, which counts from 1.
    m_.set_cursor_pos(4, 9);  // row 5, column 10
    m_.set_cursor_shape(6, 7);
    auto h = start("shot one\nshot sub/two\n");
    read_keys(m_, *h);
    ASSERT_EQ(ends_.size(), 1u);
    ASSERT_EQ(ends_[0].exit_code, 0) << ends_[0].message;
    // Two shots, each a text file and a picture; the second also needs its subfolder made.
    ASSERT_EQ(h->shots_written().size(), 4u);
    EXPECT_TRUE(fs::exists(dir_ / "sub" / "two.png"));

    std::ifstream in(dir_ / "one.txt");
    std::vector<std::string> lines;
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    ASSERT_EQ(lines.size(), 50u);
    EXPECT_EQ(lines[0], "Hi" + std::string(78, ' '));
    EXPECT_EQ(lines[25].size(), 160u);
    EXPECT_EQ(lines[25].substr(0, 6), "1E1E07");
    for (size_t i = 0; i < lines[49].size(); i += 2) ASSERT_EQ(lines[49].substr(i, 2), "07");

    std::vector<uint32_t> px;
    int w = 0, hgt = 0;
    std::string error;
    ASSERT_TRUE(read_png((dir_ / "one.png").string(), px, w, hgt, error)) << error;
    ASSERT_EQ(w, 640);
    ASSERT_EQ(hgt, 200);
    const Font& f = Font::system();
    // Pixels are stored row by row, 640 to a row: 80 columns by 8 dots, and 25 rows by 8 make the
    // 200 lines.
    auto at = [&](int x, int y) { return px[size_t(y) * 640 + x]; };
    // 'H' in yellow on blue: each pixel of the first cell follows the glyph.
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            ASSERT_EQ(at(x, y), (f.row('H', y) & (0x80 >> x)) ? 0xFFFF55u : 0x0000AAu)
                << x << "," << y;
    // The cursor's lines 6-7 in the cell's foreground (light grey on black).
    EXPECT_EQ(at(9 * 8 + 4, 4 * 8 + 6), 0xAAAAAAu);
    EXPECT_EQ(at(9 * 8 + 4, 4 * 8 + 7), 0xAAAAAAu);
    EXPECT_EQ(at(9 * 8 + 4, 4 * 8 + 5), 0x000000u);
}

TEST(Script, ATimedShotNamesItsTime) {
    std::vector<ScriptCommand> s;
    std::string error;
    ASSERT_TRUE(parse_script("shot mid at 0.25\nshot \"a at b\"\nshot \"x y\" at 2\n", s, error))
        << error;
    ASSERT_EQ(s.size(), 3u);
    EXPECT_TRUE(s[0].timed);
    EXPECT_EQ(s[0].name, "mid");
    EXPECT_DOUBLE_EQ(s[0].seconds, 0.25);
    // Inside quotes " at " belongs to the name; a time is read only after the closing quote.
    EXPECT_FALSE(s[1].timed);
    EXPECT_EQ(s[1].name, "a at b");
    EXPECT_TRUE(s[2].timed);
    EXPECT_EQ(s[2].name, "x y");
}

// An animation after a key: the timed shot takes the first frame of its
// time, while the program draws and never waits for a key.
TEST_F(HeadlessRun, ATimedShotTakesTheFrameOfItsTime) {
    ASSERT_TRUE(Font::system().loaded()) << Font::system_error();
    auto h = start("key a\nshot mid at 0.1\n");
    KeyEvent k;
    // Takes the key that the shot's 0.1 s is counted from, before the first frame is drawn.
    while (!m_.key_take(k) && m_.now() < 10) {}
    const double key_at = m_.now();
    // One letter a frame, 20 ms each.
    for (int i = 0; i < 20 && !h->finished(); ++i) {
        put_text(m_, 1, 1 + i, "x", 0x07);
        // The loop never polls the keyboard, so the shot cannot depend on a pause in polling. The
        // letter is put before the frame is shown, so frame i has i + 1 letters: i = 5, at 5 * 20
        // = 100 ms, has six.
        m_.frame(0.02);
    }
    ASSERT_EQ(h->shots_written().size(), 2u);
    std::ifstream in(dir_ / "mid.txt");
    std::string first;
    std::getline(in, first);
    // Frames at 0, 20, ... ms after the key: the one at 100 ms shows six letters.
    EXPECT_EQ(first.substr(0, 7), "xxxxxx ") << "key at " << key_at;
}

TEST_F(HeadlessRun, ShotThatCannotBeWrittenEndsTheScript) {
    ASSERT_TRUE(Font::system().loaded()) << Font::system_error();
    // A plain file stands where the shot needs a folder, so the write fails whatever rights the
    // user has. The temporary stream closes at the end of the statement, before the script starts.
    std::ofstream(dir_ / "blocker") << "a file, not a folder";
    auto h = start("shot blocker/x\nkey a\n");
    auto got = read_keys(m_, *h, 5);
    EXPECT_TRUE(got.empty());
    ASSERT_EQ(ends_.size(), 1u);
    EXPECT_EQ(ends_[0].reason, HeadlessEnd::Reason::shot_failed);
    EXPECT_EQ(ends_[0].exit_code, 4);
}

TEST_F(HeadlessRun, ScriptFromFile) {
    std::string error;
    // A file that cannot be read and one that does not parse both give a null pointer; the error
    // names the file in one case and the line in the other.
    EXPECT_FALSE(Headless::from_script_file(m_, (dir_ / "missing.txt").string(), error));
    EXPECT_NE(error.find("missing.txt"), std::string::npos);
    std::ofstream(dir_ / "bad.txt") << "key a\nfly\n";
    EXPECT_FALSE(Headless::from_script_file(m_, (dir_ / "bad.txt").string(), error));
    EXPECT_NE(error.find("line 2"), std::string::npos) << error;
    std::ofstream(dir_ / "good.txt") << "key z\n";
    auto h = Headless::from_script_file(m_, (dir_ / "good.txt").string(), error);
    ASSERT_TRUE(h) << error;
    auto got = read_keys(m_, *h);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].key.ch, 'z');
}

TEST_F(HeadlessRun, AShotNeverWritesOverItsScript) {
    // The shot's NAME.txt or NAME.png would be the script file itself
    // (through a symbolic link, too): the script is refused whole.
    fs::create_directories(dir_ / "sub");
    // The comparison is by file, not by bare name: sub/run.txt may take a shot named run, since
    // that picture goes to run.txt in the folder above.
    const struct {
        const char* script;
        const char* shot;
        const char* file;  // the file named in the error, or "" when the script runs
    } cases[] = {
        {"run.txt", "run", "run.txt"},
        {"pic.png", "pic", "pic.png"},
        {"sub/run.txt", "sub/run", "sub/run.txt"},
        {"sub/run.txt", "run", ""},
        {"run.txt", "link", "link.txt"},
        {"run.txt", "other", ""},
    };
    std::error_code ec;
    // The link is made before its target exists, which a symbolic link allows; the rows that use
    // run.txt write the target before loading it.
    fs::create_symlink(dir_ / "run.txt", dir_ / "link.txt", ec);
    ASSERT_FALSE(ec) << ec.message();
    for (const auto& c : cases) {
        const std::string text = std::string("key a\nshot ") + c.shot + "\n";
        const fs::path script = dir_ / c.script;
        std::ofstream(script) << text;
        Headless::Options o;
        o.shots_dir = dir_.string();
        o.on_end = [](Headless&, const HeadlessEnd&) {};
        std::string error;
        auto h = Headless::from_script_file(m_, script.string(), error, o);
        // The whole message is compared, with the file that would be hit. Nothing polls the
        // machine here, so the refusal has to come from loading alone.
        if (*c.file) {
            EXPECT_FALSE(h) << c.script << " " << c.shot;
            EXPECT_EQ(error, script.string() + ": script line 2: shot " + c.shot +
                                 " would write its picture over the script itself (" +
                                 (dir_ / c.file).string() + "); name the shot otherwise");
        } else {
            EXPECT_TRUE(h) << c.script << " " << c.shot << ": " << error;
        }
        EXPECT_EQ(test_read(script), text) << c.script;
    }
}

TEST_F(HeadlessRun, AShotThatBecameTheScriptWhileItRanIsRefused) {
    ASSERT_TRUE(Font::system().loaded()) << Font::system_error();
    const fs::path script = dir_ / "run.txt";
    std::ofstream(script) << "key a\nshot later\nkey b\n";
    Headless::Options o;
    o.shots_dir = dir_.string();
    o.on_end = [this](Headless&, const HeadlessEnd& e) { ends_.push_back(e); };
    std::string error;
    auto h = Headless::from_script_file(m_, script.string(), error, o);
    ASSERT_TRUE(h) << error;
    // The link appears only after loading, when the first check has already passed, so the file
    // must be checked again as the shot is written. Key a was handed over before that; key b never
    // is.
    fs::create_symlink(script, dir_ / "later.png");
    auto got = read_keys(m_, *h, 5);
    EXPECT_EQ(got.size(), 1u);
    ASSERT_EQ(ends_.size(), 1u);
    EXPECT_EQ(ends_[0].exit_code, Headless::kExitShotFailed);
    EXPECT_EQ(ends_[0].message, "script line 2: shot later: refused: " +
                                    (dir_ / "later.png").string() + " is the script itself");
    EXPECT_EQ(test_read(script), "key a\nshot later\nkey b\n");
}

// The end action exits the process from inside key_take, so the endless loop is the only way out
// of the lambda. EXPECT_EXIT runs it in a child process and matches that child's stderr, where the
// hook's line must come before the failure message.
TEST(HeadlessExit, CommandLineEndActionExitsWithTheCode) {
    auto run = [](const char* script) {
        Machine m;
        Headless::Options o;
        o.on_end =
            Headless::exit_process([](const HeadlessEnd&) { std::fputs("end hook\n", stderr); });
        std::string error;
        auto h = Headless::from_script_text(m, script, error, o);
        KeyEvent k;
        for (;;) m.key_take(k);
    };
    EXPECT_EXIT(run("key a\n"), ::testing::ExitedWithCode(0), "end hook");
    EXPECT_EXIT(run("expect 1 1 Nothing\n"), ::testing::ExitedWithCode(3),
                "end hook\n.*expected \"Nothing\"");
}

}  // namespace
