// The two kinds of recording: a tray played by a driver that types the
// viewer's keys, and LANTERNA run by a headless script.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <unistd.h>

#include "app/run_options.h"
#include "app/startup_facts.h"
#include "platform/machine/machine.h"
#include "platform/record/recorder.h"
#include "platform/video/font.h"
#include "shell/startup.h"
#include "show/run_menu.h"
#include "show_files/current_show.h"
#include "tools/record.h"
#include "tools/record_driver.h"
#include "tools/snap.h"

namespace lanterna::tools {

namespace {

using platform::record::Recorder;
using Clock = std::chrono::steady_clock;

// The progress line on standard error: recording time done (of the show's
// whole, when known), frames, and speed against real time.
class Progress {
public:
    explicit Progress(double whole) : whole_(whole), start_(Clock::now()), last_(start_) {}
    void show(const Recorder& r, bool last = false) {
        const auto now = Clock::now();
        if (!last && now - last_ < std::chrono::milliseconds(500)) return;
        last_ = now;
        const double wall = std::chrono::duration<double>(now - start_).count();
        const double done = r.recorded_seconds();
        char whole[48] = "";
        if (whole_ > 0 && !last)
            std::snprintf(whole, sizeof whole, " of about %.0f s", whole_ + r.music_seconds());
        std::fprintf(stderr, "%s%s%.*f s%s, %lld frames, %.1fx real time%s", tty_ ? "\r" : "",
                     last ? "recorded " : "", last ? 3 : 1, done, whole,
                     static_cast<long long>(r.frames()), wall > 0 ? done / wall : 0.0,
                     last || !tty_ ? "\n" : "   ");
        std::fflush(stderr);
    }

private:
    double whole_;
    Clock::time_point start_, last_;
    bool tty_ = isatty(STDERR_FILENO) == 1;
};

platform::record::RecorderOptions Output(const RecordOptions& o) {
    platform::record::RecorderOptions r;
    r.output.path = o.out;
    r.output.format = *platform::record::format_from_path(o.out);
    r.output.width = o.width;
    r.output.height = o.height;
    r.output.fps = o.fps;
    // A GIF's delays are whole hundredths; browsers slow down delays under
    // two of them, so a GIF's pictures change at most 50 times a second.
    if (r.output.format == platform::record::Format::gif) {
        r.min_interval = 0.02;
        r.limit_presents = true;
    }
    return r;
}

[[noreturn]] void Exit(int code) {
    std::fflush(nullptr);
    std::_Exit(code);
}

// Completes the file and ends the process: 0, or 2 when it cannot be written.
[[noreturn]] void Complete(Recorder& r, Progress& p) {
    std::string error;
    if (!r.finish(error)) {
        std::fprintf(stderr, "\nlanterna-record: %s\n", error.c_str());
        Exit(kExitFile);
    }
    p.show(r, true);
    Exit(kExitOk);
}

[[noreturn]] void CannotStart(const std::string& error) {
    std::fprintf(stderr, "lanterna-record: %s\n", error.c_str());
    Exit(kExitFile);
}

}  // namespace

void RecordTray(const RecordOptions& o, const std::string& base, int lastSlide) {
    platform::Machine machine(platform::Adapter::cga);
    platform::MachineScope scope(machine);
    const int slides = lastSlide + 1;
    // The opening and title page, the slides, " finis ", the intermission.
    const double whole = 8.0 + (slides + 1) * o.advance + (o.intermission ? o.advance + 16.0 : 0.0);
    Progress progress(whole);
    ShowDriver driver(
        {.advance = o.advance, .intermission = o.intermission, .last_slide = lastSlide});
    Recorder* recorder = nullptr;
    platform::record::RecorderOptions options = Output(o);
    options.headless.on_end = [](platform::Headless&, const platform::HeadlessEnd&) {};
    options.cue = [&](platform::Machine& m) {
        if (!recorder->recording()) return;
        progress.show(*recorder);
        if (driver.step(m, *recorder)) Complete(*recorder, progress);
    };
    Recorder r(machine, std::move(options));
    recorder = &r;

    CurrentShow& show = current_show();
    show.ShowName = base;
    RunOptions& run = run_options();
    run.AutoAdvance = o.advance;
    run.MusicCycles = o.music;
    run.DissolveOn = o.dissolve ? TRUE : FALSE;
    std::string error;
    if (!r.start(error)) {
        r.abandon();
        CannotStart(error);
    }
    StartShow();
    // The show ended before its " finis " was held (a key it took as Q).
    Complete(r, progress);
}

void RecordScript(const RecordOptions& o, const std::string& scriptText) {
    platform::Machine machine(platform::Adapter::cga);
    platform::MachineScope scope(machine);
    Progress progress(0);
    Recorder* recorder = nullptr;
    platform::record::RecorderOptions options = Output(o);
    options.headless.on_end = [&](platform::Headless&, const platform::HeadlessEnd& end) {
        if (end.exit_code != 0) {
            recorder->abandon();
            std::fprintf(stderr, "\nlanterna-record: %s: %s\n", o.script.c_str(),
                         end.message.c_str());
            Exit(kExitFile);
        }
        Complete(*recorder, progress);
    };
    options.cue = [&](platform::Machine&) { progress.show(*recorder); };
    Recorder r(machine, std::move(options));
    recorder = &r;
    std::string error;
    if (!r.headless().run(scriptText, error)) {
        r.abandon();
        CannotStart(o.script + ": " + error);
    }
    // LANTERNA looks for its own program file as the program does.
    StartupFacts& start = startup();
    start.ProgramFileName = "lanterna";
    if (!r.start(error)) {
        r.abandon();
        CannotStart(error);
    }
    Lanterna();
    Complete(r, progress);
}

}  // namespace lanterna::tools
