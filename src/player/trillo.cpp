#include "player/trillo.h"

#include <cerrno>
#include <cstdio>
#include <memory>
#include <new>
#include <sys/stat.h>
#include <unistd.h>

#include "manual/manual.h"
#include "platform/audio/one_bit_stream.h"
#include "platform/disk/host_files.h"
#include "platform/disk/leftovers.h"
#include "platform/process/host_io.h"
#include "player/banner.h"
#include "player/command_line.h"
#include "player/merge_voices.h"
#include "player/numbers.h"
#include "player/parse_music_line.h"
#include "player/play_voices.h"
#include "player/run_error.h"
#include "player/trillo_state.h"

namespace player {

namespace {

namespace host = platform::host;

constexpr size_t kNameLength = 15;
constexpr size_t kLineLength = 80;
constexpr int kUsageError = 1;

int fail(int number, const std::string& place) {
    host::write_line(RuntimeErrorLine(number, place));
    return number;
}

// Where the sound goes: the WAV file asked for, else the device, else
// nowhere in real time. A WAV file is written beside its place (`wav_file`)
// and takes it only once complete; it must be a regular file, or new.
std::unique_ptr<platform::audio::OneBitStream> open_speaker(double rate, const CommandLine& cl,
                                                            const std::string& music_file,
                                                            platform::WholeFile& wav_file,
                                                            std::string& error) {
    using platform::audio::OneBitStream;
    std::optional<std::string> wav = cl.wav;
    if (!wav) {
        if (auto folder = host::environment("TRILLO_WAV"); folder && !folder->empty())
            wav = WavPathInFolder(*folder, music_file);
    }
    if (wav) {
        // What a player stopped before left in that folder goes first.
        const size_t slash = wav->rfind('/');
        platform::remove_leftover_temporaries(slash == std::string::npos ? ""
                                                                         : wav->substr(0, slash));
        int err = platform::regular_or_missing(*wav) ? wav_file.begin(*wav) : EISDIR;
        if (err != 0) {
            error = "cannot write " + *wav + ": " + platform::write_failure(err, *wav);
            return nullptr;
        }
        return OneBitStream::to_wav(rate, wav_file.temp_path(), error);
    }
    if (auto dev = OneBitStream::to_device(rate)) return dev;
    return OneBitStream::silent(rate);
}

// Whether standard output goes to the null device, as when LANTERNA runs
// the player ("> NUL"): its standard error is then LANTERNA's screen.
bool OutputDiscarded() {
    struct stat out {
    }, null{};
    return fstat(STDOUT_FILENO, &out) == 0 && stat("/dev/null", &null) == 0 &&
           S_ISCHR(out.st_mode) && out.st_rdev == null.st_rdev;
}

// One line on standard error for a person who runs the player by hand
// (not when LANTERNA runs it: its standard error is LANTERNA's screen).
void Note(const std::string& line) {
    if (line.empty() || OutputDiscarded()) return;
    std::fflush(stdout);
    std::fprintf(stderr, "%s\n", line.c_str());
    std::fflush(stderr);
}

// Sets the tempo word and, run by hand, tells what a tempo without one does.
void SetTempo(TrilloState& s, int32_t t) {
    s.Score[1] = TempoWord(t);
    Note(TempoWarning(t));
}

// The music file could not be read: the run-time error line, then which
// file and why, with the name as it was cut.
int FailToRead(int number, const std::string& argument, const std::string& name, int error) {
    const int code = fail(number, "ReadSongFile");
    std::string why = host::read_failure(name, error);
    if (argument.size() > name.size()) {
        why = "the name is cut to " + std::to_string(kNameLength) + " characters";
        if (argument.find('/') != std::string::npos) why += "; run trillo in the music's folder";
    }
    Note("trillo: cannot open " + name + ": " + why);
    return code;
}

}  // namespace

int RunTrillo(const std::vector<std::string>& argv) {
    // A file size limit fails the WAV file's writes instead of ending the player.
    platform::ignore_file_size_signal();
    CommandLine cl = TakeOptions(argv);
    if (cl.version && !cl.help && cl.error.empty()) {
        host::write_line(manual::VersionLine("trillo"));
        return 0;
    }
    if (cl.help || !cl.error.empty()) {
        if (!cl.error.empty()) host::write_line("trillo: " + cl.error);
        std::string_view help = manual::HelpText("trillo");
        if (help.ends_with('\n')) help.remove_suffix(1);
        host::write_line(help);
        return cl.error.empty() ? 0 : kUsageError;
    }
    const auto& args = cl.args;
    const size_t count = args.size();

    TrilloState s;
    for (auto line : kBanner) host::write_line(line);

    s.PitchDivisor = 1.0;
    if (count == 3) {
        double d;
        if (ParseRealNumber(args[2], d)) s.PitchDivisor = d;
    }
    std::string answer;
    if (count < 2) {
        host::write_line(
            "Tempo value  -4 = 386 (guess),  0 = fast AT, 8 = slow AT, 15 = slow (4.7) PC");
        host::write_line("Experiment till you get it right");
        host::write_line("Tempo may also be entered as second command line argument");
        int32_t t;
        if (!host::read_line(answer) || !ParseWholeNumber(answer, t))
            return fail(kInvalidNumber, "ReadTempo");
        SetTempo(s, t);
    }
    if (count < 3) {
        host::write_line("Real Number to divide pitches by: 1 = PC, 1.7 = fast AT etc.");
        host::write_line("Experiment till you get it right");
        host::write_line("This may also be entered as third command line argument");
        double d;
        if (!host::read_line(answer) || !ParseRealNumber(answer, d))
            return fail(kInvalidNumber, "ReadPitch");
        s.PitchDivisor = d;
    }
    s.VoiceCount = 2;
    if (count == 0) {
        host::write_line(" I need at least a song file name.... bye.");
        return 0;
    }
    std::string name = args[0].substr(0, kNameLength);

    // Only a regular file is read: a pipe or device would never end.
    if (!platform::regular_or_missing(name))
        return FailToRead(host::kAccessDenied, args[0], name, host::kAccessDenied);
    std::vector<std::string> lines;
    if (int err = host::read_lines(name, kLineLength, lines))
        return FailToRead(err == host::kOutOfMemory ? kOutOfMemory : err, args[0], name, err);

    ClearScore(s);
    InitParser(s);
    for (const auto& line : lines) {
        if (int err = ParseMusicLine(s, line)) return fail(err, "ParseMusicLine");
    }
    if (count == 2 || count == 3) {
        int32_t t;
        if (!ParseWholeNumber(args[1], t)) t = 0;
        SetTempo(s, t);
    }
    size_t total = MergeVoices(s);
    if (total == 0) return fail(kOutOfMemory, "MergeVoices");
    host::write_line("total count = " + std::to_string(total));

    double rate = kStepsPerSecond * (s.VoiceCount == 3 ? 3 : 2);
    std::string error;
    platform::WholeFile wav_file;
    auto speaker = open_speaker(rate, cl, name, wav_file, error);
    if (!speaker) {
        host::write_line("trillo: " + error);
        return kUsageError;
    }
    if (s.VoiceCount == 3)
        PlayThreeVoices(s.Score, *speaker);
    else
        PlayTwoVoices(s.Score, *speaker);
    const bool finished = speaker->finish();
    const std::string wav_path = wav_file.target();
    int err = finished ? 0 : ENOSPC;
    if (wav_file.active()) {
        if (finished)
            err = wav_file.commit();
        else
            wav_file.abandon();
    }
    if (err != 0) {
        // The sound could not be written out (a full disk, for example);
        // an old WAV file of that name stays as it was.
        host::write_line(wav_path.empty() ? "trillo: the sound could not be written"
                                          : "trillo: cannot write " + wav_path + ": " +
                                                platform::write_failure(err, wav_path));
        return kUsageError;
    }
    return 0;
}

}  // namespace player
