// lanterna-record: a show, or anything a headless script does, as a video.
//
//   lanterna-record TRAY OUT [--advance SECONDS] [--dissolve] [--music CYCLES]
//                   [--intermission SLIDE] [--size WxH] [--fps N] [--force]
//   lanterna-record --script FILE OUT [--size WxH] [--fps N] [--force]
//
// TRAY ([FOLDER/]NAME) is played as the run menu plays it with those
// options, as an automatic show, from its R on the simulated clock: the
// opening and title page, every slide, the intermission during the wait of
// slide SLIDE (as the viewer's B, the slide then standing again), " finis "
// for one more advance period. With --script the keys of a headless script
// drive LANTERNA from its start, as LANTERNA_SCRIPT does. OUT's ending
// chooses the format (see platform/record/encoder.h); an existing OUT is
// kept unless --force. Its manual page, man/lanterna-record.1.scd, is also
// its --help.
#pragma once

#include <string>
#include <vector>

namespace lanterna::tools {

// The options of one recording.
struct RecordOptions {
    std::string tray;    // [FOLDER/]NAME, or empty with a script
    std::string script;  // the headless script, or empty with a tray
    std::string out;
    int advance = 5;
    bool dissolve = false;
    int music = 1;
    int intermission = 0;  // the slide (1 ...) whose wait the intermission interrupts; 0 none
    int width = 640, height = 480;
    int fps = 30;
    bool force = false;
};

// Reads the command line (without the program name); false, with `why`,
// when it is wrong.
bool ParseRecordOptions(const std::vector<std::string>& args, RecordOptions& o, std::string& why);
// Runs lanterna-record; its exit code (see snap.h's kExit...).
int RecordMain(const std::vector<std::string>& args);

// Plays the tray of `o` (the current folder holds it) into the recording,
// then ends the process with the exit code.
[[noreturn]] void RecordTray(const RecordOptions& o, const std::string& base, int lastSlide);
// Runs LANTERNA with the script of `o` into the recording, then ends the
// process with the exit code.
[[noreturn]] void RecordScript(const RecordOptions& o, const std::string& scriptText);

}  // namespace lanterna::tools
