// lanterna-record's command line, the checks before a recording and the
// choice between a tray and a script.
#include "tools/record.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string_view>
#include <unistd.h>

#include "manual/manual.h"
#include "platform/disk/dos.h"
#include "platform/headless/script.h"
#include "platform/machine/machine.h"
#include "platform/record/encoder.h"
#include "show_files/current_show.h"
#include "show_files/show_files.h"
#include "tools/slide_file.h"
#include "tools/snap.h"

namespace lanterna::tools {

namespace {

namespace fs = std::filesystem;
// Serves both as the prefix of messages and as the key to the manual's help text.
constexpr const char* kProgram = "lanterna-record";

// Digits only, so a sign, a blank or a decimal point gives no value, while "007" counts as 7. The
// limit of six digits keeps stoi from overflowing. Both bounds are included.
std::optional<int> WholeNumber(const std::string& text, int low, int high) {
    if (text.empty() || text.size() > 6 ||
        text.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    const int n = std::stoi(text);
    if (n < low || n > high) return std::nullopt;
    return n;
}

// Hands the code back so that a caller can report and leave in one statement.
int Fail(int code, const std::string& why) {
    std::fprintf(stderr, "%s: %s\n", kProgram, why.c_str());
    return code;
}

// An object name of the tray record as the run menu checks it: cut before
// its first zero byte, without blanks.
bool ObjectNamed(const std::string& field) {
    // Without a zero byte the whole field is taken. A field that is empty, all blanks or starts
    // with a zero byte counts as unnamed.
    const std::string name = field.substr(0, field.find('\0'));
    return name.find_first_not_of(' ') != std::string::npos;
}

// The usage lines of the help text, on standard error.
void PrintUsage() {
    const std::string_view help = manual::HelpText(kProgram);
    // Takes the help text up to its first blank line; the + 1 keeps the line end of the last usage
    // line. The text must contain such a blank line, as otherwise npos + 1 is 0 and nothing is
    // taken.
    const std::string_view usage = help.substr(0, help.find("\n\n") + 1);
    // The view need not end in a zero byte, so its length is passed along.
    std::fprintf(stderr, "%.*s(%s --help tells more)\n", int(usage.size()), usage.data(), kProgram);
}

}  // namespace

// Options and file names may be mixed in any order, and a repeated option replaces the earlier
// value. On false, `why` holds the reason and `o` may already be partly filled.
bool ParseRecordOptions(const std::vector<std::string>& args, RecordOptions& o, std::string& why) {
    std::vector<std::string> files;
    bool script = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Moves the loop's own index on, so the value is not read again as an argument. It takes
        // whatever comes next, even a text that begins with "-".
        auto value = [&](const char* what) -> std::optional<std::string> {
            if (i + 1 >= args.size()) {
                why = a + " needs " + what;
                return std::nullopt;
            }
            return args[++i];
        };
        // `into` changes only when the number is valid; otherwise `why` is set, either here or in
        // value().
        auto number = [&](const char* what, int low, int high, int& into) {
            std::optional<std::string> v = value(what);
            if (!v) return false;
            std::optional<int> n = WholeNumber(*v, low, high);
            if (!n) {
                why = a + " takes " + what + " from " + std::to_string(low) + " to " +
                      std::to_string(high) + ", not " + *v;
                return false;
            }
            into = *n;
            return true;
        };
        if (a == "--advance") {
            if (!number("whole seconds", 1, 60, o.advance)) return false;
        } else if (a == "--music") {
            if (!number("a number of cycles", 0, 20, o.music)) return false;
        } else if (a == "--intermission") {
            if (!number("a slide number", 1, 1000, o.intermission)) return false;
        } else if (a == "--fps") {
            if (!number("frames a second", 1, 120, o.fps)) return false;
        } else if (a == "--size") {
            std::optional<std::string> v = value("WxH");
            if (!v) return false;
            // Splits at the first "x": "640x480" gives 640 and 480, while "640x480x2" fails
            // because its second part is not all digits.
            const size_t x = v->find('x');
            std::optional<int> w, h;
            if (x != std::string::npos) {
                w = WholeNumber(v->substr(0, x), 16, 3840);
                h = WholeNumber(v->substr(x + 1), 16, 2160);
            }
            // The presence tests must come first, since the remainders read both values. "641x480"
            // is refused as odd.
            if (!w || !h || *w % 2 || *h % 2)
                return why =
                           "--size takes WxH, even numbers such as 640x480 (16 to 3840 x 2160), "
                           "not " +
                           *v,
                       false;
            o.width = *w;
            o.height = *h;
        } else if (a == "--dissolve") {
            o.dissolve = true;
        } else if (a == "--force") {
            o.force = true;
        } else if (a == "--script") {
            std::optional<std::string> v = value("a script file");
            if (!v) return false;
            o.script = *v;
            script = true;
        } else if (a.size() > 1 && a[0] == '-') {
            // The comma stores the message first and then gives false as the result. A lone "-"
            // does not come here but counts as a file name.
            return why = "unknown option " + a, false;
        } else {
            files.push_back(a);
        }
    }
    if (script) {
        if (files.size() != 1) return why = "--script FILE takes one OUT", false;
        o.out = files[0];
    } else {
        if (files.size() != 2) return why = "give a TRAY and an OUT", false;
        o.tray = files[0];
        o.out = files[1];
    }
    if (!platform::record::format_from_path(o.out))
        return why = o.out + ": unknown format; OUT ends in .webm, .mp4, .gif or .png", false;
    return true;
}

int RecordMain(const std::vector<std::string>& args) {
    RecordOptions o;
    std::string why;
    // Help and version are looked for before parsing, so they work anywhere on the line, even
    // beside wrong options.
    for (const std::string& a : args) {
        std::string version;
        std::string_view text = manual::HelpOrVersion(kProgram, a == "-h" ? "--help" : a, version);
        if (!text.empty()) {
            std::fwrite(text.data(), 1, text.size(), stdout);
            return kExitOk;
        }
    }
    // With no arguments the parser is skipped and there is no reason to report, so only the usage
    // appears.
    if (args.empty() || !ParseRecordOptions(args, o, why)) {
        if (!args.empty()) Fail(kExitUsage, why);
        PrintUsage();
        return kExitUsage;
    }
    std::error_code ec;
    // The form with an error code does not throw; a file that is not there simply counts as not
    // existing.
    const fs::file_status out_status = fs::status(o.out, ec);
    if (fs::exists(out_status) && !o.force)
        return Fail(kExitExists,
                    o.out + " exists already; nothing was written (--force replaces it)");
    // Reached with an existing OUT only under --force, which replaces regular files but not, for
    // example, a folder.
    if (fs::exists(out_status) && !fs::is_regular_file(out_status))
        return Fail(kExitFile, o.out + " is not a file that can be replaced");
    // Must happen before the chdir below, or a relative OUT would end up in the tray's folder.
    o.out = fs::absolute(o.out, ec).string();

    if (!o.script.empty()) {
        std::ifstream in(o.script, std::ios::binary);
        std::ostringstream text;
        if (in) text << in.rdbuf();
        // An empty script also ends here: copying no characters puts `text` into its failed state.
        if (!in || !text) return Fail(kExitFile, "cannot read the script " + o.script);
        std::vector<platform::ScriptCommand> commands;
        // Parsed here to find mistakes before the recording begins; RecordScript is given the
        // text, not these commands.
        if (!platform::parse_script(text.str(), commands, why))
            return Fail(kExitFile, o.script + ": " + why);
        RecordScript(o, text.str());
    }

    std::string folder, base;
    if (!TrayPath(o.tray, folder, base, why)) return Fail(kExitUsage, why);
    // Changes the folder of the whole process, so the tray's files can be named without a path
    // from here on. An empty folder means the tray is in the current one.
    if (!folder.empty() && chdir(folder.c_str()) != 0)
        return Fail(kExitFile, "cannot open the folder " + folder);
    // The run menu's checks: the tray record, a reorganised tray, three objects.
    platform::Machine probe;
    // Makes the probe the current machine, so that ReadTrayRecord, which takes no machine, works
    // on its disk.
    platform::MachineScope scope(probe);
    CurrentShow& show = current_show();
    show.ShowName = base;
    std::string title, producer, date;
    // Reading a record that is not there would make it.
    if (!probe.dos().host_name(base + ".TIT"))
        return Fail(kExitFile, "cannot read the tray record " + base + ".TIT: " + DosErrorText(2));
    const int read = ReadTrayRecord(base + ".TIT", title, producer, date);
    // Closed before the result is judged, so that no way out below leaves the record open.
    CloseTrayRecord();
    if (read != 0)
        return Fail(kExitFile,
                    "cannot read the tray record " + base + ".TIT: " + DosErrorText(read));
    // LastSlide counts from 0, so a tray with a single slide is turned away here as well.
    if (show.LastSlide == 0)
        return Fail(kExitFile,
                    "the tray " + base + " must be reorganised before it can run (setup menu)");
    // Names 1-3 are the screen objects; the tunes in 4-9 are not checked.
    for (int k = 1; k <= 3; ++k)
        if (!ObjectNamed(show.IntermissionNames[size_t(k)]))
            return Fail(kExitFile,
                        "the tray " + base +
                            " needs its three intermission objects before it can run (setup menu)");
    // The option counts slides from 1: with LastSlide 5 there are six slides, so 6 is accepted and
    // 7 refused. The check has to wait until the record is read, because the parser knows only the
    // general limit of 1000.
    if (o.intermission > show.LastSlide + 1)
        return Fail(kExitUsage, "--intermission " + std::to_string(o.intermission) + ": the tray " +
                                    base + " has " + std::to_string(show.LastSlide + 1) +
                                    " slides");
    RecordTray(o, base, show.LastSlide);
}

}  // namespace lanterna::tools
