// TRILLO as a user runs it: the built program, its command line, its
// console and its exit code, with the sound rendered to WAV files.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "sound_measure.h"
#include "support/forbid_new_files.h"
#include "temp_folder.h"

namespace fs = std::filesystem;

namespace {

// Matched only as the start of the first output line, so what follows it on that line is not
// checked.
const char* const kBannerFirst = "TRILLO three-voice music player";
// This and the next two texts are compared with whole output lines, so the double blanks and the
// leading blank in kNoName count. A prompt is found only if the program ends it with a newline
// before it reads the answer.
const char* const kTempoPrompt =
    "Tempo value  -4 = 386 (guess),  0 = fast AT, 8 = slow AT, 15 = slow (4.7) PC";
const char* const kPitchPrompt = "Real Number to divide pitches by: 1 = PC, 1.7 = fast AT etc.";
const char* const kNoName = " I need at least a song file name.... bye.";

// What one run left behind. Standard output is kept as lines, blank ones included, because the
// tests look lines up by position; standard error is kept as one string so that its exact bytes
// can be compared.
struct Outcome {
    // Stays -1 when the shell that ran the command did not exit normally.
    int code = -1;
    std::vector<std::string> out;
    std::string err;  // standard error, whole
    double seconds = 0;
    bool has(const std::string& line) const {
        for (const auto& l : out)
            if (l == line) return true;
        return false;
    }
    // Gives the first match or -1, so a test must assert the result is not negative before using
    // it to reach the lines after a prompt.
    int index_of(const std::string& line) const {
        for (size_t i = 0; i < out.size(); ++i)
            if (out[i] == line) return int(i);
        return -1;
    }
};

// Each test writes its song files into tmp, calls run(), and then checks the Outcome and the WAV
// files. GoogleTest makes a new fixture object for each test, while the runs within one test share
// the folder and see what earlier runs left there.
class Trillo : public ::testing::Test {
protected:
    void write(const std::string& name, const std::string& text) {
        // Lets a name carry folders, as in "sub/T.MUS". The stream below is a temporary that
        // closes at the end of its statement, so the file is complete before a program starts;
        // binary mode keeps the CR LF line ends as given.
        fs::create_directories((tmp.path() / name).parent_path());
        std::ofstream(tmp.path() / name, std::ios::binary) << text;
    }
    // Runs trillo in the folder with `args`, `input` on its standard
    // input; `env` is put in front of the command ("NAME=value ...").
    Outcome run(const std::string& args, const std::string& input = "",
                const std::string& env = "TRILLO_WAV=wav") {
        fs::create_directories(tmp.path() / "wav");
        write("stdin.txt", input);
        // `env` comes straight after the env command, so it may hold several settings and even a
        // wrapping command, which then receives the program path and `args` as its own arguments.
        // The redirections come after the cd and so land in the test folder.
        std::string cmd = "cd '" + tmp.path().string() + "' && env " + env +
                          " '" TRILLO_PROGRAM "' " + args +
                          " < stdin.txt > stdout.txt 2> stderr.txt";
        auto t0 = std::chrono::steady_clock::now();
        // Returns only when the shell has ended, so the output files are complete when read below.
        // The time measured includes starting the shell and is therefore useful only as a lower
        // bound on the playing time.
        int status = std::system(cmd.c_str());
        Outcome r;
        r.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        std::ifstream in(tmp.path() / "stdout.txt");
        for (std::string l; std::getline(in, l);) r.out.push_back(l);
        std::ostringstream err;
        err << std::ifstream(tmp.path() / "stderr.txt").rdbuf();
        r.err = err.str();
        return r;
    }
    fs::path wav(const std::string& name) { return tmp.path() / "wav" / name; }
    // A file that cannot be opened reads as an empty string, so a missing file fails a comparison
    // with "old sound" instead of throwing.
    static std::string read(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    TempFolder tmp;
};

// A quarter note of A (1664).
const char* const kQuarter = "V1 A\r\n";

}  // namespace

TEST_F(Trillo, ThreeArgumentsAskNothing) {
    write("ONE.MUS", kQuarter);
    Outcome r = run("ONE.MUS 0 1");
    EXPECT_EQ(r.code, 0);
    ASSERT_EQ(r.out.size(), 10u);  // nine banner lines and the count
    // rfind with position 0 can match only at the very front, which makes this a test for a
    // prefix.
    EXPECT_EQ(r.out[0].rfind(kBannerFirst, 0), 0u);
    EXPECT_EQ(r.out[7], std::string(31, ' '));
    EXPECT_EQ(r.out[8], "");
    EXPECT_EQ(r.out[9], "total count = 5");
    EXPECT_TRUE(fs::exists(wav("ONE.wav")));
}

// The single answer "2" must go to the pitch question, since the tempo was given as an argument.
TEST_F(Trillo, TwoArgumentsAskOnlyForThePitch) {
    write("ONE.MUS", kQuarter);
    Outcome r = run("ONE.MUS 0", "2\n");
    EXPECT_EQ(r.code, 0);
    EXPECT_FALSE(r.has(kTempoPrompt));
    int p = r.index_of(kPitchPrompt);
    ASSERT_GE(p, 0);
    EXPECT_EQ(r.out[size_t(p) + 1], "Experiment till you get it right");
    EXPECT_EQ(r.out[size_t(p) + 2], "This may also be entered as third command line argument");
    EXPECT_EQ(r.out.back(), "total count = 5");
    // Divided by 2: A of 1664 sounds as 832 Hz.
    auto t = sound_measure::tones(sound_measure::load(wav("ONE.wav").string()));
    ASSERT_EQ(t.size(), 1u);
    EXPECT_NEAR(t[0].frequency, 832, 832 * 0.005);
}

// The file does not exist, yet both questions must come first: the run-time error is the last
// line, after both prompts.
TEST_F(Trillo, OneArgumentAsksForBothBeforeReadingTheFile) {
    Outcome r = run("NOPE.MUS", "0\n1\n");
    int t = r.index_of(kTempoPrompt), p = r.index_of(kPitchPrompt);
    ASSERT_GE(t, 0);
    EXPECT_EQ(r.out[size_t(t) + 1], "Experiment till you get it right");
    EXPECT_EQ(r.out[size_t(t) + 2], "Tempo may also be entered as second command line argument");
    EXPECT_GT(p, t);
    EXPECT_EQ(r.out.back().rfind("Runtime error 2 at ", 0), 0u);
    EXPECT_EQ(r.code, 2);
}

TEST_F(Trillo, NoArgumentsAskThenSayBye) {
    Outcome r = run("", "0\n1\n");
    EXPECT_EQ(r.code, 0);
    EXPECT_GE(r.index_of(kTempoPrompt), 0);
    EXPECT_GE(r.index_of(kPitchPrompt), 0);
    EXPECT_EQ(r.out.back(), kNoName);
}

// The count of 14 shows that the song is still read and counted; only the playing is cut short.
TEST_F(Trillo, FourArgumentsUseNeitherAndEndAtOnce) {
    write("ONE.MUS", "V1 L1 A A A A\r\n");
    Outcome r = run("ONE.MUS 0 1 extra");
    EXPECT_EQ(r.code, 0);
    EXPECT_FALSE(r.has(kTempoPrompt));
    EXPECT_FALSE(r.has(kPitchPrompt));
    EXPECT_EQ(r.out.back(), "total count = 14");
    // The tempo word is 0: the piece ends before its first note.
    auto s = sound_measure::load(wav("ONE.wav").string());
    EXPECT_LT(double(s.samples.size()) / s.rate, 0.2);
    EXPECT_LT(sound_measure::peak(s, 0, 1), 1e-3);
}

// "ABCDEFGHIJK.MUSIC" has 17 characters; its first 15 are "ABCDEFGHIJK.MUS", the file that was
// written, so the run succeeds.
TEST_F(Trillo, NameIsCutToFifteenCharacters) {
    write("ABCDEFGHIJK.MUS", kQuarter);
    Outcome r = run("ABCDEFGHIJK.MUSIC 0 1");
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.out.back(), "total count = 5");
}

TEST_F(Trillo, LineOfHundredCharactersUsesItsFirstEighty) {
    // "V1" and 76 blanks fill columns 1 to 78, so the two Cs are in columns 79 and 80 and the
    // first D is in column 81, just past the limit.
    write("LONG.MUS", "V1" + std::string(76, ' ') + "CC" + std::string(20, 'D') + "\r\n");
    Outcome r = run("LONG.MUS 0 1");
    EXPECT_EQ(r.out.back(), "total count = 8");
}

TEST_F(Trillo, ErrorsStopWithTheirNumbers) {
    write("ONE.MUS", kQuarter);
    struct {
        std::string args, input;
        int code;
    } cases[] = {
        {"MISSING.MUS 0 1", "", 2},  {"sub/NOPE.MUS 0 1", "", 3},
        {"ONE.MUS", "fast\n", 106},  {"ONE.MUS", "", 106},  // no answer at all
        {"ONE.MUS 0", "1,7\n", 106}, {"ONE.MUS 0 0", "", 11},
    };
    // The exit code and the number in the last output line must agree. Only the start of that line
    // is compared, as the place named after "at" differs between errors.
    for (const auto& c : cases) {
        Outcome r = run(c.args, c.input);
        EXPECT_EQ(r.code, c.code) << c.args;
        ASSERT_FALSE(r.out.empty());
        EXPECT_EQ(r.out.back().rfind("Runtime error " + std::to_string(c.code) + " at ", 0), 0u)
            << c.args << ": " << r.out.back();
    }
}

// The run-time error line stays as it is; standard error names the file
// and says why, and where the name was cut to 15 characters says so.
TEST_F(Trillo, FileErrorsNameTheFileOnStandardError) {
    // The file does exist, so the failure comes from the cut alone: 15 of the 23 characters leave
    // "songs/holiday/G".
    write("songs/holiday/GREEN.TST", kQuarter);
    fs::create_directories(tmp.path() / "FOLDER.MUS");
    struct {
        std::string args, line, note;
    } cases[] = {
        {"NOSUCH.MUS 0 1", "Runtime error 2 at ReadSongFile",
         "trillo: cannot open NOSUCH.MUS: no such file\n"},
        {"songs/holiday/GREEN.TST 0 1", "Runtime error 2 at ReadSongFile",
         "trillo: cannot open songs/holiday/G: the name is cut to 15 characters; run trillo in "
         "the music's folder\n"},
        {"LONGERTHANFIFTEEN.MUS 0 1", "Runtime error 2 at ReadSongFile",
         "trillo: cannot open LONGERTHANFIFTE: the name is cut to 15 characters\n"},
        {"sub/NOPE.MUS 0 1", "Runtime error 3 at ReadSongFile",
         "trillo: cannot open sub/NOPE.MUS: no such folder\n"},
        {"FOLDER.MUS 0 1", "Runtime error 5 at ReadSongFile",
         "trillo: cannot open FOLDER.MUS: it is a folder\n"},
    };
    for (const auto& c : cases) {
        Outcome r = run(c.args);
        ASSERT_FALSE(r.out.empty()) << c.args;
        EXPECT_EQ(r.out.back(), c.line) << c.args;
        EXPECT_EQ(r.err, c.note) << c.args;
    }
    // Run as LANTERNA runs it, the output to the null device: nothing on
    // standard error, which is LANTERNA's screen.
    const std::string cmd = "cd '" + tmp.path().string() +
                            "' && '" TRILLO_PROGRAM "' NOSUCH.MUS 0 1 > /dev/null 2> quiet.txt";
    // The exit code still carries the error number when neither stream shows anything. This
    // bypasses run(), which would send standard output to a file instead of the null device.
    EXPECT_EQ(WEXITSTATUS(std::system(cmd.c_str())), 2);
    EXPECT_EQ(fs::file_size(tmp.path() / "quiet.txt"), 0u);
}

// On the command line a word that is no number is accepted, whereas "fast" typed at the tempo
// prompt ends the run with error 106.
TEST_F(Trillo, ArgumentsThatAreNotNumbersTakeTheirDefaults) {
    write("ONE.MUS", kQuarter);
    Outcome r = run("ONE.MUS fast slow");
    EXPECT_EQ(r.code, 0);
    auto s = sound_measure::load(wav("ONE.wav").string());
    auto t = sound_measure::tones(s);
    ASSERT_EQ(t.size(), 1u);
    EXPECT_NEAR(t[0].frequency, 1664, 1664 * 0.005);                      // divisor 1
    // A quarter note is 8 units of 4616 steps less one step: 36927 / 65536, or about 0.563
    // seconds.
    EXPECT_NEAR(t[0].end - t[0].start, (8 * 4616 - 1) / 65536.0, 0.005);  // tempo 0
}

TEST_F(Trillo, HeldNoteMeasuresItsPitchAndLength) {
    write("A880.MUS", "V1 O3 A#1\r\n");
    Outcome r = run("--wav note.wav A880.MUS 0 1", "", "TRILLO_WAV=");
    EXPECT_EQ(r.code, 0);
    auto s = sound_measure::load((tmp.path() / "note.wav").string());
    ASSERT_EQ(s.rate, 48000);
    auto t = sound_measure::tones(s);
    ASSERT_EQ(t.size(), 1u);
    EXPECT_NEAR(t[0].frequency, 880, 880 * 0.005);
    // 147711 is 32 * 4616 - 1, four times the units of a quarter note, so the tone lasts about
    // 2.25 seconds.
    EXPECT_NEAR(t[0].end - t[0].start, 147711 / 65536.0, 0.005);
}

// The WAV name is taken from the song name without its folder and extension, and a second run adds
// "-2" instead of replacing the first file.
TEST_F(Trillo, WavFolderNamesEachRun) {
    write("tunes/GREEN.TST", "V1 C\r\n");
    EXPECT_EQ(run("tunes/GREEN.TST 0 1").code, 0);
    EXPECT_EQ(run("tunes/GREEN.TST 0 1").code, 0);
    EXPECT_TRUE(fs::exists(wav("GREEN.wav")));
    EXPECT_TRUE(fs::exists(wav("GREEN-2.wav")));
}

TEST_F(Trillo, OpensTheFileByItsHostName) {
    write("lower.mus", kQuarter);
    write("sub/T.MUS", kQuarter);
    EXPECT_EQ(run("lower.mus 0 1").out.back(), "total count = 5");
    EXPECT_EQ(run("sub/T.MUS 0 1").out.back(), "total count = 5");
    // A name that differs only in case finds the file too.
    EXPECT_EQ(run("LOWER.MUS 0 1").out.back(), "total count = 5");
}

TEST_F(Trillo, WithoutADeviceThePieceTakesItsTime) {
    write("ONE.MUS", kQuarter);
    Outcome r = run("ONE.MUS 0 1", "", "SDL_AUDIODRIVER=none TRILLO_WAV=");
    EXPECT_EQ(r.code, 0);
    // Only a lower bound, about 0.553 seconds, because the measured time also covers starting the
    // shell and the program.
    EXPECT_GE(r.seconds, (8 * 4616 - 1) / 65536.0 - 0.01);
}

TEST_F(Trillo, TestTunePlaysThreeVoices) {
    fs::copy_file(fs::path(LANTERNA_SOURCE_DIR) / "assets/dist/GREEN.TST",
                  tmp.path() / "GREEN.TST");
    Outcome r = run("GREEN.TST 0 1");
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.out.back(), "total count = 150");
    auto s = sound_measure::load(wav("GREEN.wav").string());
    // 392 units of 4,616 steps.
    double length = 392 * 4616 / 65536.0;
    // The notes last about 27.61 seconds; the file is expected to run 0.1 seconds longer, give or
    // take 0.05.
    EXPECT_NEAR(double(s.samples.size()) / s.rate, length + 0.1, 0.05);
    // Leaves out the first and last second, so that the level is measured well inside the piece.
    EXPECT_GT(sound_measure::rms(s, 1, length - 1), 0.05);
}

// A WAV file that cannot be written: a folder of its name in the way, a
// full disk (a file size limit of 8 KiB, with the limit's signal ignored so
// that the write fails instead), a read-only file, a folder that takes no
// new files. The message names the file and why; the old file stays.
TEST_F(Trillo, AWavThatCannotBeWrittenIsAnErrorThatSaysWhy) {
    fs::copy_file(fs::path(LANTERNA_SOURCE_DIR) / "assets/dist/GREEN.TST",
                  tmp.path() / "GREEN.TST");
    const fs::path file = wav("GREEN.wav");
    // `why` is both the expected end of the message and, by its first words, the mark of the
    // folder case below. `make` sets up the obstacle and `env` is appended to the TRILLO_WAV
    // setting, which is how the disk case wraps the program in a shell with a file size limit.
    const struct {
        const char* why;
        std::function<void()> make;
        const char* env;
    } cases[] = {
        {"a folder of that name is in the way", [&] { fs::create_directory(file); }, ""},
        {"the disk is full", [] {}, " sh -c 'trap \"\" XFSZ; ulimit -f 8; exec \"$0\" \"$@\"'"},
        {"the file is read-only", [&] { fs::permissions(file, fs::perms::owner_read); }, ""},
        {"no new files may be made in the folder wav/",
         [&] { ASSERT_TRUE(test_support::ForbidNewFiles(file.parent_path(), true)); }, ""},
    };
    for (const auto& c : cases) {
        fs::create_directories(file.parent_path());
        write("wav/GREEN.wav", "old sound");
        // The old file must go first, since a folder cannot be created under a name that a file
        // holds.
        if (std::string(c.why).starts_with("a folder")) fs::remove(file);
        c.make();
        Outcome r =
            run("GREEN.TST 0 1 --wav wav/GREEN.wav", "", std::string("TRILLO_WAV=") + c.env);
        // Lifted after every case, whether or not it was set, so that the next case can write its
        // files again.
        test_support::ForbidNewFiles(file.parent_path(), false);
        EXPECT_EQ(r.code, 1) << c.why;
        // The message is looked for on standard output, as a whole line.
        EXPECT_TRUE(r.has(std::string("trillo: cannot write wav/GREEN.wav: ") + c.why))
            << c.why << ": " << (r.out.empty() ? "" : r.out.back());
        // This case has no old file to compare, and the folder must be gone before the next case
        // writes a file of that name.
        if (fs::is_directory(file)) {
            fs::remove(file);
            continue;
        }
        EXPECT_EQ(read(file), "old sound") << c.why;
        // Makes the file writable again after the read-only case, or the next write() could not
        // replace its contents.
        fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
    }
}

TEST_F(Trillo, HelpPrintsTheUsage) {
    Outcome r = run("--help");
    EXPECT_EQ(r.code, 0);
    ASSERT_FALSE(r.out.empty());
    EXPECT_EQ(r.out[0].rfind("Usage: trillo", 0), 0u);
    // --wav without a file name after it is a usage error with exit code 1.
    Outcome bad = run("ONE.MUS --wav");
    EXPECT_EQ(bad.code, 1);
}

// trillo --wav stopped at moments spread over its run: by SIGKILL, the old
// WAV file or the new one is there whole, and the next run clears what was
// left; by SIGTERM, SIGINT, SIGHUP or SIGQUIT, nothing is left at all.
TEST_F(Trillo, AStoppedWavLeavesTheOldFileOrTheNewOneAndNoLeftover) {
    fs::copy_file(fs::path(LANTERNA_SOURCE_DIR) / "assets/dist/GREEN.TST",
                  tmp.path() / "GREEN.TST");
    write("ONE.MUS", kQuarter);
    ASSERT_EQ(run("GREEN.TST 0 1 --wav new.wav", "", "TRILLO_WAV=").code, 0);
    // The reference for a complete new file. The comparison below is byte for byte, so it relies
    // on two runs of the same song giving identical WAV files.
    const std::string fresh = read(tmp.path() / "new.wav");
    // Forks and executes the program directly instead of using run(), so that the returned pid is
    // trillo's own and the signal does not go to a shell in between.
    auto start = [&] {
        std::fflush(nullptr);
        const pid_t pid = fork();
        if (pid == 0) {
            // Changing folder in the child leaves the test's own current directory alone. The
            // child leaves by _exit if anything fails, so it never runs the test program's exit
            // handlers or removes anything on the parent's behalf.
            if (chdir(tmp.path().c_str()) != 0) _exit(127);
            const int null = open("/dev/null", O_RDWR);
            dup2(null, 0);
            dup2(null, 1);
            execl(TRILLO_PROGRAM, "trillo", "GREEN.TST", "0", "1", "--wav", "out.wav", nullptr);
            _exit(127);
        }
        return pid;
    };
    // Leftovers are recognised by a name starting with a dot, directly in the folder where out.wav
    // is written.
    auto others = [&] {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(tmp.path()))
            if (e.path().filename().string().starts_with(".")) names.push_back(e.path().string());
        return names;
    };
    // The kills come after 0, 6, 12 and so on up to 138 milliseconds; the four other signals each
    // come after 60.
    const int kKills = 24;
    int stopped = 0;
    for (int i = 0; i < kKills + 4; ++i) {
        write("out.wav", "old sound");
        const pid_t pid = start();
        const int sig =
            i < kKills ? SIGKILL : std::vector{SIGTERM, SIGINT, SIGHUP, SIGQUIT}[i - kKills];
        usleep(useconds_t(i < kKills ? i * 6000 : 60000));
        // The child has not been waited for yet, so its pid cannot have been reused even if it has
        // already ended.
        kill(pid, sig);
        int status = 0;
        // Waits for the end of the process before the folder is examined, so nothing can still be
        // writing there.
        waitpid(pid, &status, 0);
        // A run that finished before its signal arrived is not counted.
        if (WIFSIGNALED(status)) ++stopped;
        const std::string now = read(tmp.path() / "out.wav");
        EXPECT_TRUE(now == "old sound" || now == fresh) << "signal " << sig << " at step " << i;
        if (sig != SIGKILL) {
            EXPECT_EQ(others(), std::vector<std::string>{}) << "signal " << sig;
            continue;
        }
        // Writes to another name, next.wav, so the clearing must also cover what a run for out.wav
        // left.
        run("ONE.MUS 0 1 --wav next.wav", "", "TRILLO_WAV=");  // the next start
        EXPECT_EQ(others(), std::vector<std::string>{}) << "after a kill at step " << i;
    }
    // Guards against a test that passes because the runs were over before the signals came: at
    // least 13 of the 28 must have been stopped.
    EXPECT_GT(stopped, kKills / 2) << "most signals came while trillo ran";
    std::printf("%d of %d signals stopped trillo\n", stopped, kKills + 4);
}
