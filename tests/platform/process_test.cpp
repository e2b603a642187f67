/*
 * Tests how a DOS command line is split, how the player program is found and how it runs as a
 * child process. A probe program is copied into scratch folders under the player's name; it
 * reports its arguments and its starting state in files named by environment variables, which the
 * fixtures set and the tests read back. ProcessRun serves the short runs, and PlayerStop adds a
 * long wait so that a run can be stopped from outside. Front ends written for the tests record or
 * steer what run_command does around the child. The report files must be removed between runs
 * within one test, or an old report would pass for a new one.
 */
#include "platform/process/process.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <signal.h>
#include <sstream>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

#include "platform/dos_test_support.h"
#include "platform/machine/frontend.h"
#include "platform/machine/machine.h"
#include "platform/pty_support.h"
#include "platform/terminal/terminal.h"
#include "support/env_scope.h"

namespace fs = std::filesystem;
using platform::CommandLine;
using platform::Machine;
using platform::ProgramSearch;

namespace {

// ---- splitting ------------------------------------------------------------

struct SplitCase {
    std::string text;
    std::vector<std::string> words;
    bool toNull;
};

TEST(ProcessSplit, WordsAndTrailingNullRedirection) {
    // Only a redirection to NUL at the very end is taken off, in any letter case and with or
    // without blanks; elsewhere, or to another file, its parts stay ordinary words. The text of 32
    // characters has a zero byte after NUL: the command ends there, and the rest must not become
    // words.
    const std::vector<SplitCase> cases = {
        {"TRILLO.EXE GREEN.TST 0 2 > NUL", {"TRILLO.EXE", "GREEN.TST", "0", "2"}, true},
        {"TRILLO.EXE SONG.MUS -16 12 >NUL", {"TRILLO.EXE", "SONG.MUS", "-16", "12"}, true},
        {"trillo a 1 2 > nul", {"trillo", "a", "1", "2"}, true},
        {"TRILLO.EXE a 1 2 > Nul", {"TRILLO.EXE", "a", "1", "2"}, true},
        {"TRILLO.EXE a 1 2 >> NUL", {"TRILLO.EXE", "a", "1", "2"}, true},
        {"TRILLO.EXE a>NUL", {"TRILLO.EXE", "a"}, true},
        {"TRILLO.EXE a> NUL", {"TRILLO.EXE", "a"}, true},
        {"TRILLO.EXE>nul", {"TRILLO.EXE"}, true},
        {"  TRILLO.EXE   a \t 1\t2   ", {"TRILLO.EXE", "a", "1", "2"}, false},
        {"TRILLO.EXE a 1 2", {"TRILLO.EXE", "a", "1", "2"}, false},
        {"TRILLO.EXE a > NUL 1", {"TRILLO.EXE", "a", ">", "NUL", "1"}, false},
        {"TRILLO.EXE a > OUT.TXT", {"TRILLO.EXE", "a", ">", "OUT.TXT"}, false},
        {"TRILLO.EXE a >OUT.TXT", {"TRILLO.EXE", "a", ">OUT.TXT"}, false},
        {"TRILLO.EXE NUL", {"TRILLO.EXE", "NUL"}, false},
        {"TRILLO.EXE a > NULL", {"TRILLO.EXE", "a", ">", "NULL"}, false},
        {std::string("TRILLO.EXE a 1 2 > NUL\0 rm -rf x", 32), {"TRILLO.EXE", "a", "1", "2"}, true},
        {"> NUL", {}, true},
        {"", {}, false},
        {"   ", {}, false},
    };
    for (const auto& c : cases) {
        const CommandLine cmd = platform::split_command(c.text);
        EXPECT_EQ(cmd.words, c.words) << "text: " << c.text;
        EXPECT_EQ(cmd.output_to_null, c.toNull) << "text: " << c.text;
    }
}

TEST(ProcessSplit, PlayerNames) {
    for (const char* yes : {"TRILLO.EXE", "trillo.exe", "Trillo.Exe", "TRILLO", "trillo"})
        EXPECT_TRUE(platform::is_player_name(yes)) << yes;
    // The whole name has to match: a folder in front, another extension or a trailing dot makes it
    // a different program.
    for (const char* no : {"", "TRILLO.COM", "TRILLOX", "TRILLO.EXE.", "C:\\TRILLO.EXE", "./trillo",
                           "sh", "COMMAND.COM", "LANTERNA.EXE"})
        EXPECT_FALSE(platform::is_player_name(no)) << no;
}

// ---- helpers for the runs ---------------------------------------------------

// Places a copy of the probe program as dir/name.
void install_probe(const fs::path& dir, const std::string& name = "trillo") {
    fs::create_directories(dir);
    fs::copy_file(PROCESS_PROBE, dir / name, fs::copy_options::overwrite_existing);
    // The owner's rights are added to those the copy brought along, so that the copy can be
    // executed and later removed.
    fs::permissions(dir / name, fs::perms::owner_all, fs::perm_options::add);
}

// A file that does not exist gives no lines, which the callers take to mean that no child has
// reported.
std::vector<std::string> read_lines(const fs::path& p) {
    std::ifstream f(p);
    std::vector<std::string> lines;
    for (std::string line; std::getline(f, line);) lines.push_back(line);
    return lines;
}

// The probe writes its argument vector to argv.txt of the scratch folder.
class ProcessRun : public ::testing::Test {
protected:
    // The order of these members matters: the path is built from the scratch folder, and the
    // variable's value from the path.
    dostest::ScratchDir scratch;
    fs::path out = scratch.path() / "argv.txt";
    EnvScope outVar{"PROCESS_PROBE_OUT", out.c_str()};
    EnvScope exitVar{"PROCESS_PROBE_EXIT", nullptr};
    Machine m;

    ProgramSearch search_in(const fs::path& cur, const fs::path& exe,
                            std::vector<std::string> path = {}) {
        return ProgramSearch{cur.string(), exe.string(), std::move(path)};
    }
    // The argument vector the probe received, without its program name.
    std::vector<std::string> args() {
        auto lines = read_lines(out);
        // The first line is argv[0], which program_run() returns instead. Without a report there
        // is nothing to erase, and erasing from an empty vector would be undefined.
        if (!lines.empty()) lines.erase(lines.begin());
        return lines;
    }
    std::string program_run() {
        auto lines = read_lines(out);
        return lines.empty() ? std::string() : lines.front();
    }
};

// Sends this process's standard output to a file for the scope.
class CaptureStdout {
public:
    explicit CaptureStdout(const fs::path& file) : file_(file) {
        // Text still buffered belongs to the old output and has to leave before the descriptor
        // changes, or it would land in the file.
        std::fflush(stdout);
        saved_ = dup(STDOUT_FILENO);
        std::FILE* f = std::fopen(file.c_str(), "w");
        // The descriptor itself is replaced, not just the stream, because a child process inherits
        // descriptors. Descriptor 1 keeps the file open after the fclose below.
        dup2(fileno(f), STDOUT_FILENO);
        std::fclose(f);
    }
    ~CaptureStdout() { restore(); }
    std::string text() {
        // Putting the output back first flushes what this process printed, so the file is complete
        // when read.
        restore();
        std::ifstream f(file_);
        std::stringstream s;
        s << f.rdbuf();
        return s.str();
    }

private:
    void restore() {
        if (saved_ < 0) return;
        std::fflush(stdout);
        dup2(saved_, STDOUT_FILENO);
        close(saved_);
        // Marks the work as done: after text() the destructor finds -1 and leaves the descriptors
        // alone.
        saved_ = -1;
    }
    fs::path file_;
    int saved_ = -1;
};

// ---- lookup -----------------------------------------------------------------

TEST_F(ProcessRun, LooksInCurrentDirThenBesideProgramThenPath) {
    const fs::path cur = scratch.path() / "cur", exe = scratch.path() / "exe",
                   p1 = scratch.path() / "p1", p2 = scratch.path() / "p2";
    for (const auto& d : {cur, exe, p1, p2}) install_probe(d);
    const ProgramSearch s = search_in(cur, exe, {p1.string(), p2.string()});

    struct Step {
        fs::path expected;
        fs::path removeAfter;
    };
    // Every folder starts with a copy. Each round expects the first one left in the search order
    // and then removes it, so the next round has to fall through to the following place: cur, exe,
    // p1, p2.
    for (const Step& step : {Step{cur, cur}, Step{exe, exe}, Step{p1, p1}, Step{p2, p2}}) {
        fs::remove(out);
        EXPECT_EQ(platform::run_command(m, "TRILLO.EXE SONG.MUS 0 2 > NUL", s), 0);
        EXPECT_EQ(program_run(), (step.expected / "trillo").string());
        EXPECT_EQ(args(), (std::vector<std::string>{"SONG.MUS", "0", "2"}));
        fs::remove(step.removeAfter / "trillo");
    }
    fs::remove(out);
    // With all four copies gone the same command finds nothing, and no report appears.
    EXPECT_EQ(platform::run_command(m, "TRILLO.EXE SONG.MUS 0 2 > NUL", s),
              platform::run_error::not_found);
    EXPECT_FALSE(fs::exists(out));
}

TEST_F(ProcessRun, SkipsWhatIsNotAProgram) {
    const fs::path cur = scratch.path() / "cur", exe = scratch.path() / "exe",
                   p1 = scratch.path() / "p1";
    fs::create_directories(cur / "trillo");  // a folder of that name
    fs::create_directories(exe);
    dostest::write_file(exe / "trillo", "not a program");  // not executable
    install_probe(p1);
    // The empty entry ahead of p1 must not end the search or count as a hit.
    const ProgramSearch s = search_in(cur, exe, {"", p1.string()});
    EXPECT_EQ(platform::find_player(s), (p1 / "trillo").string());
}

TEST_F(ProcessRun, HostSearchUsesWorkingDirExecutableFolderAndPath) {
    // The empty entry between the two colons is dropped, while the relative one is kept as
    // written.
    EnvScope path("PATH", "/one:/two::relative");
    const ProgramSearch s = platform::host_program_search();
    EXPECT_EQ(fs::path(s.current_dir), fs::current_path());
    EXPECT_EQ(fs::path(s.executable_dir), fs::canonical("/proc/self/exe").parent_path());
    EXPECT_EQ(s.path, (std::vector<std::string>{"/one", "/two", "relative"}));
}

TEST_F(ProcessRun, DefaultSearchFindsThePlayerInTheCurrentDirectory) {
    install_probe(scratch.path());
    EXPECT_EQ(platform::run_command(m, "trillo GREEN.TST -2 3 >nul"), 0);
    EXPECT_EQ(program_run(), (scratch.path() / "trillo").string());
    EXPECT_EQ(args(), (std::vector<std::string>{"GREEN.TST", "-2", "3"}));
}

TEST_F(ProcessRun, RelativePathEntryIsTakenFromTheCurrentDirectory) {
    install_probe(scratch.path() / "bin");
    EnvScope path("PATH", "bin");
    // Both folders are left empty, so only the PATH entry can lead to the probe. The result is
    // still a full path, although the entry is just "bin".
    const ProgramSearch s = search_in("", "", platform::host_program_search().path);
    EXPECT_EQ(platform::find_player(s), (scratch.path() / "bin" / "trillo").string());
}

// ---- what is run, and how ---------------------------------------------------

TEST_F(ProcessRun, ShellCharactersArePassedLiterally) {
    install_probe(scratch.path());
    // No shell takes part: words are cut at blanks alone, so `touch t1` becomes two words, quotes
    // stay in place and 2>&1 is an argument. Only the final > NUL is taken off.
    const std::string cmd =
        "TRILLO.EXE a;b |c &d $HOME `touch t1` $(touch t2) 'q' \"r\" * ~ x<y 2>&1 > NUL";
    EXPECT_EQ(platform::run_command(m, cmd, search_in(scratch.path(), "")), 0);
    EXPECT_EQ(args(),
              (std::vector<std::string>{"a;b", "|c", "&d", "$HOME", "`touch", "t1`", "$(touch",
                                        "t2)", "'q'", "\"r\"", "*", "~", "x<y", "2>&1"}));
    EXPECT_FALSE(fs::exists(scratch.path() / "t1"));
    EXPECT_FALSE(fs::exists(scratch.path() / "t2"));
}

TEST_F(ProcessRun, OnlyThePlayerIsEverRun) {
    install_probe(scratch.path());
    // Programs called probe and sh really are there and executable, so a refusal below comes from
    // the name and not from a missing file.
    install_probe(scratch.path(), "probe");
    install_probe(scratch.path(), "sh");
    const ProgramSearch s = search_in(scratch.path(), scratch.path(), {scratch.path().string()});
    for (const char* cmd : {"probe a b", "PROBE.EXE a", "sh -c 'touch x'",
                            "COMMAND.COM /C TRILLO.EXE", "./trillo a", "", "   ", "> NUL"}) {
        // Any value other than -1 would do; it shows that a failed run overwrites the exit code.
        int code = 7;
        EXPECT_EQ(platform::run_command(m, cmd, s, &code), platform::run_error::not_found) << cmd;
        EXPECT_EQ(code, -1) << cmd;
        EXPECT_FALSE(fs::exists(out)) << cmd;
    }
}

TEST_F(ProcessRun, MissingPlayerGivesNotFound) {
    const ProgramSearch s =
        search_in(scratch.path() / "none", scratch.path() / "nothing", {"/nonexistent/folder"});
    int code = 7;
    // The plain number pins the value that callers see for not_found.
    EXPECT_EQ(platform::run_command(m, "TRILLO.EXE SONG.MUS 0 2 > NUL", s, &code), 2);
    EXPECT_EQ(code, -1);
}

TEST_F(ProcessRun, OutputGoesToTheNullDeviceOnlyWhenAsked) {
    install_probe(scratch.path());
    const ProgramSearch s = search_in(scratch.path(), "");
    {
        CaptureStdout capture(scratch.path() / "stdout.txt");
        EXPECT_EQ(platform::run_command(m, "TRILLO.EXE a 0 2 > NUL", s), 0);
        EXPECT_EQ(capture.text(), "");
    }
    // Silence alone could also mean that the child never ran; its report proves that it did.
    EXPECT_EQ(args(), (std::vector<std::string>{"a", "0", "2"}));
    {
        CaptureStdout capture(scratch.path() / "stdout.txt");
        EXPECT_EQ(platform::run_command(m, "TRILLO.EXE a 0 2", s), 0);
        EXPECT_EQ(capture.text(), "probe says hello\n");
    }
}

TEST_F(ProcessRun, ExitCodeIsReportedButTheRunSucceeds) {
    install_probe(scratch.path());
    EnvScope code("PROCESS_PROBE_EXIT", "3");
    int exitCode = -5;
    // The return value tells only whether the player could be run. Its own exit code, 3 here,
    // comes back separately through the pointer.
    EXPECT_EQ(platform::run_command(m, "TRILLO.EXE x 0 1 > NUL", search_in(scratch.path(), ""),
                                    &exitCode),
              0);
    EXPECT_EQ(exitCode, 3);
}

TEST_F(ProcessRun, SignalHandlingIsPutBackAfterTheRun) {
    install_probe(scratch.path());
    struct sigaction mine {};
    // A handler of the test's own, neither default nor ignore, so that a run which merely reset
    // SIGINT to one of those would be noticed.
    mine.sa_handler = [](int) {};
    sigemptyset(&mine.sa_mask);
    struct sigaction old {};
    sigaction(SIGINT, &mine, &old);
    EXPECT_EQ(platform::run_command(m, "TRILLO.EXE a > NUL", search_in(scratch.path(), "")), 0);
    struct sigaction now {};
    // One call both reads the handler left by the run and puts back the one from before the test.
    sigaction(SIGINT, &old, &now);
    EXPECT_EQ(now.sa_handler, mine.sa_handler);
}

// ---- the front end stands aside ---------------------------------------------

class RecordingFrontEnd : public platform::FrontEnd {
public:
    explicit RecordingFrontEnd(fs::path childOutput) : childOutput_(std::move(childOutput)) {}
    void idle(Machine&) override { events.push_back("idle"); }
    void present(Machine&) override { events.push_back("present"); }
    void suspend(Machine&) override {
        // The probe writes its report as it starts, so the file's presence tells whether the child
        // has already run. A suspend that came too late or a resume that came too early gets a
        // different text and fails the comparison.
        events.push_back(fs::exists(childOutput_) ? "suspend after child" : "suspend");
    }
    void resume(Machine&) override {
        events.push_back(fs::exists(childOutput_) ? "resume" : "resume before child");
    }
    std::vector<std::string> events;

private:
    fs::path childOutput_;
};

TEST_F(ProcessRun, FrontEndIsSuspendedWhileTheChildRuns) {
    install_probe(scratch.path());
    RecordingFrontEnd fe(out);
    m.attach(&fe);
    EXPECT_EQ(platform::run_command(m, "TRILLO.EXE a 0 2 > NUL", search_in(scratch.path(), "")), 0);
    // The front end is destroyed before the fixture's machine, so it is detached first to leave no
    // dangling pointer.
    m.attach(nullptr);
    EXPECT_EQ(fe.events, (std::vector<std::string>{"present", "suspend", "resume"}));
}

TEST_F(ProcessRun, FrontEndIsLeftAloneWhenNothingRuns) {
    RecordingFrontEnd fe(out);
    m.attach(&fe);
    EXPECT_EQ(platform::run_command(m, "TRILLO.EXE a 0 2 > NUL", search_in(scratch.path(), "")),
              platform::run_error::not_found);
    EXPECT_EQ(platform::run_command(m, "OTHER.EXE a", search_in(scratch.path(), "")),
              platform::run_error::not_found);
    m.attach(nullptr);
    // Not even present() was called: the front end is touched only once there is a player to run.
    EXPECT_TRUE(fe.events.empty());
}

// ---- stopping the player ------------------------------------------------------

// The probe runs (for a minute at most) and tells how it was started.
class PlayerStop : public ProcessRun {
protected:
    fs::path state = scratch.path() / "state.txt";
    EnvScope stateVar{"PROCESS_PROBE_STATE", state.c_str()};
    // The wait limits the harm if stopping fails: the child then ends by itself after a minute.
    EnvScope waitVar{"PROCESS_PROBE_WAIT", "60"};

    bool started() {
        // Up to 10000 pauses of 1 ms, so about ten seconds at least. The probe renames its
        // finished state file into place, so once the name exists the content is complete.
        for (int i = 0; i < 10000 && !fs::exists(state); ++i) usleep(1000);
        return fs::exists(state);
    }
    // The state lines after "pid N".
    std::vector<std::string> how_started() {
        auto lines = read_lines(state);
        // The pid differs from run to run, so it is left out of the comparison.
        if (!lines.empty()) lines.erase(lines.begin());
        return lines;
    }
};

// Asks for the child to be stopped (as Ctrl+C does) once it runs.
class StoppingFrontEnd : public platform::FrontEnd {
public:
    explicit StoppingFrontEnd(fs::path state) : state_(std::move(state)) {}
    void idle(Machine&) override {}
    void present(Machine&) override {}
    // Answers yes only once the probe has written its state. By then it has also set SIGINT to be
    // ignored, if asked to, so the request cannot overtake that.
    bool aside(Machine&) override { return fs::exists(state_); }

private:
    fs::path state_;
};

TEST_F(PlayerStop, AStopRequestEndsTheChildWithSigintOrElseSigkill) {
    install_probe(scratch.path());
    struct Case {
        const char* ignoreInt;
        int exitCode;
    };
    // A child ended by a signal reports 128 plus its number: 130 for SIGINT, and 137 for SIGKILL
    // when the probe ignores SIGINT.
    for (const Case& c : {Case{nullptr, 128 + SIGINT}, Case{"1", 128 + SIGKILL}}) {
        // A state file left from the first round would make aside() ask for the stop at once,
        // before the second probe has set up its handling.
        fs::remove(state);
        EnvScope ignore("PROCESS_PROBE_IGNORE_INT", c.ignoreInt);
        StoppingFrontEnd fe(state);
        m.attach(&fe);
        int code = -1;
        EXPECT_EQ(platform::run_command(m, "TRILLO.EXE a 0 2 > NUL", search_in(scratch.path(), ""),
                                        &code),
                  0);
        m.attach(nullptr);
        EXPECT_EQ(code, c.exitCode) << (c.ignoreInt ? "ignoring SIGINT" : "");
    }
}

// In the terminal: raw mode and the picture stay while the player runs, its
// input is the null device, keys typed meanwhile are lost, and Ctrl+C
// stops the player while the program goes on.
TEST_F(PlayerStop, CtrlCInTheTerminalStopsThePlayer) {
    install_probe(scratch.path());
    ptytest::Pty pty;
    ASSERT_TRUE(pty.ok());
    std::string error;
    auto t = platform::Terminal::open(m, ptytest::options(pty), error);
    ASSERT_TRUE(t) << error;
    m.attach(t.get());
    const std::string text = "PLAYING";
    // A text cell is two bytes, character then attribute, so character i goes to offset 2 * i: the
    // 'L' of PLAYING to offset 2.
    for (size_t i = 0; i < text.size(); ++i) m.poke(0xB800, uint16_t(2 * i), uint8_t(text[i]));
    t->present(m);
    // Discards the first drawing, so that the text looked for below can only come from output made
    // during the run.
    pty.drain();

    termios during{};
    int code = -1;
    const std::string out = pty.during([&] {
        // run_command keeps this thread busy until the child ends, so the typing needs a second
        // one. It waits for the probe's state file, so that the keys arrive while the child is
        // running.
        std::thread typist([&] {
            if (!started()) return;
            tcgetattr(pty.slave(), &during);
            pty.type("xyz\r\x1b[A");
            // With ISIG off the terminal raises no signal for this byte; the program itself has to
            // read it and stop the player.
            pty.type("\x03");
        });
        EXPECT_EQ(platform::run_command(m, "TRILLO.EXE a 0 2 > NUL", search_in(scratch.path(), ""),
                                        &code),
                  0);
        // The typist writes to the shared settings, so it must be finished before they are
        // checked.
        typist.join();
    });
    EXPECT_EQ(code, 128 + SIGINT);
    EXPECT_EQ(how_started(),
              (std::vector<std::string>{"stdin null", "sigint default", "group shared"}));
    EXPECT_EQ(during.c_lflag & (ICANON | ECHO | ISIG), 0u);
    // This sequence leaves the alternate screen, so finding it would mean the picture was given up
    // for the run.
    EXPECT_EQ(out.find("\x1b[?1049l"), std::string::npos);  // our screen all along
    EXPECT_NE(out.find(text), std::string::npos);           // drawn again afterwards
    // Gives the terminal a chance to pick up input still pending; the keys typed earlier must show
    // up neither in the key buffer nor in the pty.
    t->idle(m);
    EXPECT_EQ(m.keys_waiting(), 0u);
    EXPECT_EQ(pty.unread(), 0);
    m.attach(nullptr);
}

}  // namespace

namespace {

// True once process pid has ended (gone, or a zombie not yet reaped by
// whoever took it over), within `seconds`.
bool EndsWithin(pid_t pid, double seconds) {
    // Checks about once a millisecond, so 1.0 second means 1000 rounds.
    for (int i = 0; i < int(seconds * 1000); ++i) {
        std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
        std::string text((std::istreambuf_iterator<char>(stat)), {});
        const size_t paren = text.rfind(')');
        // The line has the form "123 (trillo) Z 1 ...". The name may itself contain brackets, so
        // the last one is sought, and the state letter stands two places after it. A file that
        // cannot be opened or has no bracket counts as ended.
        if (!stat || paren == std::string::npos || text.substr(paren + 2, 1) == "Z") return true;
        usleep(1000);
    }
    return false;
}

}  // namespace

// Not even SIGKILL of the program that runs it leaves the player going: it
// ends with its parent.
TEST_F(PlayerStop, ThePlayerEndsWhenTheProgramIsKilled) {
    install_probe(scratch.path());
    const pid_t program = fork();
    if (program == 0) {
        platform::run_command(m, "TRILLO.EXE a 0 2 > NUL", search_in(scratch.path(), ""));
        // Leaves the forked copy at once, so that it does not run the fixture's destructors or go
        // on with the remaining tests.
        _exit(0);
    }
    ASSERT_TRUE(started());
    // The first state line is "pid N", and the number starts at position 4.
    const pid_t player = pid_t(std::stoi(read_lines(state).front().substr(4)));
    // SIGKILL cannot be caught, so the program gets no chance to stop the player itself.
    kill(program, SIGKILL);
    waitpid(program, nullptr, 0);
    // The player is a grandchild, which waitpid cannot wait for here, so /proc is watched instead.
    // One second is far below the probe's 60, so an end within it is not the probe finishing by
    // itself.
    EXPECT_TRUE(EndsWithin(player, 1.0)) << "the player outlived the program";
}
