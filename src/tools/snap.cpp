/*
 * Turns a command line into slide files made from pictures, or into pictures drawn from slide
 * files, and reports the outcome as an exit code. SnapMain has the arguments parsed into one
 * Options value and passes it to the import, the export of one slide or the export of a tray. Each
 * of these reads all its input before it writes its first result, and refuses existing targets
 * beforehand unless forced. Slide files are reached by bare name while a FolderScope for their
 * folder is alive; pictures are reached by host path. A write that fails part way leaves the files
 * written before it in place.
 */
#include "tools/snap.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <filesystem>
#include <optional>
#include <vector>

#include "manual/manual.h"
#include "platform/disk/dos.h"
#include "platform/disk/leftovers.h"
#include "platform/machine/machine.h"
#include "platform/video/font.h"
#include "platform/video/render.h"
#include "show_files/current_show.h"
#include "show_files/show_files.h"
#include "tools/slide_file.h"

namespace lanterna::tools {

namespace {

namespace fs = std::filesystem;
constexpr const char* kProgram = "lanterna-snap";
constexpr int kMostSlides = 1000;
constexpr int kWhite = 15;

// What Parse found. An empty optional means the option was not given, which differs from a given
// 0: colour 0 and threshold 0 are both valid. The threshold is held as a percentage.
struct Options {
    std::string verb;
    std::vector<std::string> files;
    std::optional<std::string> tray, sheet;
    std::optional<int> threshold, colour;
    bool fill = false, dither = false, invert = false, force = false, native = false;
};

// A whole decimal number from `lo` to `hi`.
std::optional<int> Number(const std::string& text, int lo, int hi) {
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be used up, so "12a" and an empty text fail, as does a number too large
    // for an int.
    if (ec != std::errc() || end != text.data() + text.size() || value < lo || value > hi)
        return std::nullopt;
    return value;
}

// Fills `o` from the arguments; false with `why` set on a usage error.
bool Parse(const std::vector<std::string>& args, Options& o, std::string& why) {
    // The comma sets the message and then yields false as the result; the other usage errors do
    // the same.
    if (args.empty()) return why = "no command given", false;
    o.verb = args[0];
    if (o.verb != "import" && o.verb != "export")
        return why = "unknown command \"" + o.verb + "\"", false;
    const bool import = o.verb == "import";
    for (size_t i = 1; i < args.size(); ++i) {
        std::string a = args[i];
        if (!a.starts_with("--")) {
            o.files.push_back(a);
            continue;
        }
        std::optional<std::string> value;
        // Splits "--colour=4" into the option "--colour" and the value "4"; without an equals sign
        // the value stays unset.
        if (size_t eq = a.find('='); eq != std::string::npos) {
            value = a.substr(eq + 1);
            a.resize(eq);
        }
        // The value of an option that needs one.
        auto take = [&](const std::string& what) -> std::optional<std::string> {
            // Taking the next argument moves the loop's index on, so it is not read again as a
            // file. "--tray=" counts as an empty value and is refused instead of taking the
            // argument after it.
            if (!value && i + 1 < args.size()) value = args[++i];
            if (!value || value->empty()) why = a + " needs " + what;
            return value && !value->empty() ? value : std::nullopt;
        };
        auto flag = [&](bool& f) {
            // Catches "--force=no", which would otherwise switch the option on.
            if (value) return why = a + " takes no value", false;
            return f = true;
        };
        if (a == "--tray") {
            if (!(o.tray = take("a tray name"))) return false;
        } else if (a == "--force") {
            if (!flag(o.force)) return false;
        } else if (import && a == "--threshold") {
            // The percentage may be left out: a number that follows is it.
            if (!value && i + 1 < args.size() && !args[i + 1].empty() &&
                args[i + 1].find_first_not_of("0123456789") == std::string::npos)
                value = args[++i];
            // Only an argument made of digits alone is taken, so in "--threshold a.png" the
            // picture stays a file and 50 is used, while "--threshold 40 a.png" gives 40. A
            // following 150 is taken too, and then refused as out of range.
            o.threshold = value ? Number(*value, 0, 100) : std::optional<int>(50);
            if (!o.threshold) return why = "--threshold takes a percentage from 0 to 100", false;
        } else if (import && (a == "--fill" || a == "--dither" || a == "--invert")) {
            if (!flag(a == "--fill" ? o.fill : a == "--dither" ? o.dither : o.invert)) return false;
        } else if (!import && a == "--sheet") {
            if (!(o.sheet = take("a file name"))) return false;
        } else if (!import && a == "--native") {
            if (!flag(o.native)) return false;
        } else if (!import && (a == "--colour" || a == "--color")) {
            std::optional<std::string> v = take("a colour number");
            if (!v) return false;
            if (!(o.colour = Number(*v, 0, 15)))
                return why = a + " takes a colour number from 0 to 15", false;
        } else {
            return why = "unknown option " + a + " for " + o.verb, false;
        }
    }
    // The combinations are checked after the loop, so the order of the options on the command line
    // makes no difference.
    if (o.threshold && o.dither)
        return why = "--threshold and --dither cannot be used together", false;
    if (import && o.tray && o.files.empty())
        return why = "import --tray needs at least one picture", false;
    if (import && !o.tray && o.files.size() != 2)
        return why = "import takes pictures and --tray NAME, or one picture and a slide file",
               false;
    if (!import && o.sheet && !o.tray) return why = "--sheet needs --tray NAME", false;
    if (!import && o.sheet && !o.files.empty())
        return why = "export --tray NAME --sheet FILE takes no other file", false;
    if (!import && o.sheet && o.native)
        return why = "--native and --sheet cannot be used together", false;
    if (!import && o.tray && o.files.size() > 1)
        return why = "export --tray NAME takes at most one folder", false;
    if (!import && !o.tray && o.files.size() != 2)
        return why = "export takes a slide file and a picture, or --tray NAME", false;
    return true;
}

std::string Join(const std::string& folder, const std::string& name) {
    return folder.empty() ? name : (fs::path(folder) / name).string();
}

std::string Absolute(const std::string& path) {
    std::error_code ec;
    fs::path p = fs::absolute(path, ec);
    return ec ? path : p.string();
}

// The file number of a slide name such as SHOW.012, or -1.
int FileNumber(const std::string& name) {
    size_t dot = name.find('.');
    // The first dot must be followed by exactly three characters: SHOW.012 gives 12, SHOW.12 gives
    // -1.
    if (dot == std::string::npos || name.size() - dot != 4) return -1;
    std::optional<int> n = Number(name.substr(dot + 1), 0, kHighestFileNumber);
    // The search for other characters turns away "-00", which Number alone would read as 0.
    return n && name.find_first_not_of("0123456789", dot + 1) == std::string::npos ? *n : -1;
}

// Looks a name up through the DOS layer, so a bare name depends on the folder current there;
// HostExists below asks the host's file system directly.
bool Exists(const std::string& name) { return platform::pc().dos().host_name(name).has_value(); }

bool HostExists(const std::string& path) {
    std::error_code ec;
    // The status of the link itself is asked for, so a link whose target is gone still counts as
    // existing and is not replaced without --force.
    return fs::exists(fs::symlink_status(path, ec));
}

int RefuseToReplace(std::ostream& err, const std::string& what) {
    err << kProgram << ": " << what
        << " exists already; nothing was written (--force replaces it)\n";
    return kExitExists;
}

// The colours of the slides 0 ... last of the tray `base` in the current
// folder, from its colour file as the show reads it; empty without one.
std::vector<int> TrayColours(const std::string& base, int last) {
    if (!Exists(base + ".CLR")) return {};
    CurrentShow& show = current_show();
    // ReadSlideColours works on the one shared show, so that is copied, lent the tray's name and
    // last slide for the reading, and put back whether or not the reading succeeded.
    const CurrentShow kept = show;
    show.ShowName = base;
    show.LastSlide = last;
    std::vector<int> colours;
    // The colour of slide k is in slot k + 1. The mask keeps each value within 0 to 15, so that it
    // can index the palette. A failed reading leaves the list empty, and the slides are then drawn
    // in white.
    if (ReadSlideColours() == 0)
        for (int k = 0; k <= last; ++k) colours.push_back(show.SlideColours[size_t(k) + 1] & 15);
    show = kept;
    return colours;
}

// An explicit --colour goes first, then the tray's colour for this file number, then white. A
// number of -1, or one past the end of the list, falls through to white.
uint32_t Rgb(const Options& o, const std::vector<int>& colours, int number) {
    int colour = kWhite;
    if (o.colour)
        colour = *o.colour;
    else if (number >= 0 && size_t(number) < colours.size())
        colour = colours[size_t(number)];
    return platform::kCgaPalette[size_t(colour)];
}

// Makes the slides in memory first, then enters the target folder, checks the names and writes.
// The lists of pictures, names and slides run parallel, so index i means the same slide in all
// three.
int Import(const Options& o, std::ostream& out, std::ostream& err) {
    std::string folder, base, why;
    std::vector<std::string> names, pictures = o.files;
    if (o.tray) {
        if (!TrayPath(*o.tray, folder, base, why)) {
            err << kProgram << ": " << why << "\n";
            return kExitUsage;
        }
        if (pictures.size() > size_t(kMostSlides)) {
            err << kProgram << ": a tray holds at most " << kMostSlides << " slides\n";
            return kExitUsage;
        }
        // The files are numbered from 0 by the order of the arguments, so the third picture
        // becomes number 2.
        for (size_t i = 0; i < pictures.size(); ++i)
            names.push_back(NumberedFileName(base, int(i)));
    } else {
        std::string name;
        if (!SlidePath(o.files[1], folder, name)) {
            err << kProgram << ": " << o.files[1]
                << ": a slide file needs an 8.3 name such as SHOW.000\n";
            return kExitUsage;
        }
        // The second argument was the slide file's name; dropping it leaves one picture to match
        // the one name.
        pictures.resize(1);
        names.push_back(name);
    }
    SlideMaking how;
    how.fill = o.fill;
    how.dither = o.dither;
    how.invert = o.invert;
    // Turns the percentage into a share of full light: 40 becomes 0.4.
    if (o.threshold) how.threshold = *o.threshold / 100.0;
    // Every picture is read before anything is written.
    std::vector<SlideBytes> slides;
    for (const std::string& path : pictures) {
        SlideBytes slide{};
        // An unreadable picture ends the import here, before the target folder has been touched.
        if (!ReadSlide(path, how, slide, why)) {
            err << kProgram << ": cannot read " << path << ": " << why << "; nothing was written\n";
            return kExitFile;
        }
        slides.push_back(slide);
    }
    // Must live until the function returns, since the checks and writes below use bare names in
    // this folder. It is opened after the pictures are read, so their relative paths are resolved
    // before it.
    FolderScope scope(folder);
    if (scope.result() != 0) {
        err << kProgram << ": cannot write into " << folder << ": " << DosErrorText(scope.result())
            << "\n";
        return kExitFile;
    }
    // What an import or export stopped before left there goes first.
    platform::remove_leftover_temporaries("");
    // All names are checked before the first write: if only the third slide exists, the first two
    // are not written either.
    if (!o.force)
        for (const std::string& name : names)
            if (Exists(name)) return RefuseToReplace(err, Join(folder, name));
    for (size_t i = 0; i < slides.size(); ++i) {
        if (int result = WriteSlideFile(names[i], slides[i]); result != 0) {
            err << kProgram << ": cannot write " << Join(folder, names[i]) << ": "
                << DosErrorText(result) << "\n";
            return kExitFile;
        }
        out << pictures[i] << " -> " << Join(folder, names[i]) << "\n";
    }
    if (!o.tray) return kExitOk;
    // A show needs two slides or more: the run menu refuses a tray of one.
    if (slides.size() == 1 && !Exists(NumberedFileName(base, 1))) {
        out << "1 slide in the tray " << base
            << ". A show needs two slides or more: name two pictures or more.\n";
        return kExitOk;
    }
    out << slides.size() << " slides in the tray " << base
        << ". In lanterna: S, U to choose it, then R to reorganise it once before its first "
           "show.\n";
    return kExitOk;
}

int ExportSlide(const Options& o, std::ostream& out, std::ostream& err) {
    std::string folder, name;
    if (!SlidePath(o.files[0], folder, name)) {
        err << kProgram << ": " << o.files[0]
            << ": a slide file needs an 8.3 name such as SHOW.000\n";
        return kExitUsage;
    }
    // Made absolute before the FolderScope below is opened, so the path keeps its meaning whatever
    // the current folder becomes.
    const std::string picture = Absolute(o.files[1]);
    if (!o.force && HostExists(picture)) return RefuseToReplace(err, o.files[1]);
    SlideBytes slide{};
    uint32_t rgb = 0;
    {
        // The scope covers just the reading of the slide and its colour, and closes before the
        // picture is written.
        FolderScope scope(folder);
        int result = scope.result();
        if (result == 0) result = ReadSlideFile(name, slide);
        if (result != 0) {
            err << kProgram << ": cannot read " << o.files[0] << ": " << DosErrorText(result)
                << "\n";
            return kExitFile;
        }
        const int number = FileNumber(name);
        // The colour file shares the slide's name up to the dot: SHOW.012 looks for SHOW.CLR and
        // reads the colours of slides 0 to 12. It has to be read inside the scope, as it is found
        // by bare name. A slide without a file number has no tray to ask.
        rgb = Rgb(
            o,
            number >= 0 ? TrayColours(name.substr(0, name.find('.')), number) : std::vector<int>{},
            number);
    }
    std::string why;
    platform::remove_leftover_temporaries(fs::path(picture).parent_path().string());
    if (!WritePicture(picture, SlidePicture(slide, rgb, o.native), why)) {
        err << kProgram << ": cannot write " << o.files[1] << ": " << why << "\n";
        return kExitFile;
    }
    out << o.files[0] << " -> " << o.files[1] << "\n";
    return kExitOk;
}

// Collects the tray's slides and colours inside the folder's scope, then writes either one contact
// sheet or a picture for each slide. The absolute paths are used for writing, and the names as the
// user typed them for the messages.
int ExportTray(const Options& o, std::ostream& out, std::ostream& err) {
    std::string folder, base, why;
    if (!TrayPath(*o.tray, folder, base, why)) {
        err << kProgram << ": " << why << "\n";
        return kExitUsage;
    }
    const std::string into = o.files.empty() ? std::string() : o.files[0];
    const std::string intoAbsolute = Absolute(into.empty() ? "." : into),
                      sheetAbsolute = o.sheet ? Absolute(*o.sheet) : "";
    struct Found {
        int number;
        std::string name;
        SlideBytes slide{};
    };
    std::vector<Found> found;
    std::vector<int> colours;
    {
        FolderScope scope(folder);
        int result = scope.result();
        platform::Dos& dos = platform::pc().dos();
        platform::FindRecord rec;
        // If the folder could not be entered, r starts as that error and the search is never
        // begun.
        for (int r = result == 0 ? dos.find_first(base + ".???", 0, rec) : result; r == 0;
             r = dos.find_next(rec)) {
            const std::string ext = rec.name().substr(rec.name().find('.') + 1);
            // The pattern also matches files such as SHOW.CLR; the file number sorts these out.
            // The name is rebuilt from base, so every slide has the same spelling of it.
            if (int n = FileNumber(base + "." + ext); n >= 0)
                found.push_back({n, base + "." + ext});
        }
        // The search need not return files in number order. Sorting puts the pictures in show
        // order and makes the last entry the highest number, which the colours are read up to.
        std::sort(found.begin(), found.end(),
                  [](const Found& a, const Found& b) { return a.number < b.number; });
        for (Found& f : found)
            if (result == 0) result = ReadSlideFile(f.name, f.slide);
        if (result != 0) {
            err << kProgram << ": cannot read the tray " << *o.tray << ": " << DosErrorText(result)
                << "\n";
            return kExitFile;
        }
        if (found.empty()) {
            err << kProgram << ": no slides " << Join(folder, base + ".000") << " ... found\n";
            return kExitFile;
        }
        // Indexed by file number and not by position, so gaps in the tray's numbering do not shift
        // the colours.
        colours = TrayColours(base, found.back().number);
    }
    platform::remove_leftover_temporaries(o.sheet ? fs::path(sheetAbsolute).parent_path().string()
                                                  : intoAbsolute);
    if (o.sheet) {
        if (!o.force && HostExists(sheetAbsolute)) return RefuseToReplace(err, *o.sheet);
        std::vector<SheetSlide> sheet;
        // The label counts positions from 1 and adds the file name: a tray of SHOW.000 and
        // SHOW.005 is labelled "1  SHOW.000" and "2  SHOW.005".
        for (size_t i = 0; i < found.size(); ++i)
            sheet.push_back({found[i].slide, Rgb(o, colours, found[i].number),
                             std::to_string(i + 1) + "  " + found[i].name});
        const platform::Font& font = platform::Font::system();
        // A missing font is only a warning; the sheet is still drawn and the export can succeed.
        if (!font.loaded())
            err << kProgram << ": the sheet has no texts: " << platform::Font::system_error()
                << "\n";
        const std::string heading =
            base + ": " + std::to_string(found.size()) + (found.size() == 1 ? " slide" : " slides");
        if (!WritePicture(sheetAbsolute, ContactSheet(heading, sheet, font), why)) {
            err << kProgram << ": cannot write " << *o.sheet << ": " << why << "\n";
            return kExitFile;
        }
        out << *o.tray << " -> " << *o.sheet << "\n";
        return kExitOk;
    }
    std::vector<std::string> pictures;
    for (const Found& f : found) pictures.push_back(Join(intoAbsolute, f.name + ".png"));
    // Every target is checked before any is written, so a refusal leaves the folder's pictures as
    // they were.
    if (!o.force)
        for (size_t i = 0; i < found.size(); ++i)
            if (HostExists(pictures[i]))
                return RefuseToReplace(err, Join(into, found[i].name + ".png"));
    for (size_t i = 0; i < found.size(); ++i) {
        if (!WritePicture(pictures[i],
                          SlidePicture(found[i].slide, Rgb(o, colours, found[i].number), o.native),
                          why)) {
            err << kProgram << ": cannot write " << Join(into, found[i].name + ".png") << ": "
                << why << "\n";
            return kExitFile;
        }
        out << Join(folder, found[i].name) << " -> " << Join(into, found[i].name + ".png") << "\n";
    }
    return kExitOk;
}

}  // namespace

std::string SnapUsage() { return std::string(manual::HelpText(kProgram)); }

std::string DosErrorText(int error) {
    // The disk's own account of the failure, as a clause.
    std::string why = platform::pc().dos().reason(error);
    if (!why.empty()) {
        // Fits the account into the middle of a message line: line breaks become spaces, one final
        // full stop goes and the first letter is lowered, so "Drive not ready." becomes "drive not
        // ready". The cast is needed because tolower takes no negative char values.
        for (char& c : why)
            if (c == '\n') c = ' ';
        if (why.back() == '.') why.pop_back();
        why[0] = char(std::tolower(static_cast<unsigned char>(why[0])));
        return why;
    }
    switch (error) {
    case platform::doserr::file_not_found: return "file not found";
    case platform::doserr::path_not_found: return "folder not found";
    case platform::doserr::too_many_open_files: return "too many open files";
    case platform::doserr::access_denied: return "access denied";
    case platform::doserr::disk_full: return "disk full";
    case platform::doserr::device: return "device error";
    default: return "error " + std::to_string(error);
    }
}

int SnapMain(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    // Help and version are looked for among all the arguments before parsing, so they win even in
    // a command that is otherwise wrong, and the disk is not touched. The plain word "help" counts
    // only when it stands alone, since it could be a file name.
    for (const std::string& a : args) {
        if (a == "--help" || a == "-h" || (args.size() == 1 && a == "help")) {
            out << SnapUsage();
            return kExitOk;
        }
        if (a == "--version") {
            out << manual::VersionLine(kProgram) << "\n";
            return kExitOk;
        }
    }
    Options o;
    std::string why;
    if (!Parse(args, o, why)) {
        err << kProgram << ": " << why << "\n"
            << "(lanterna-snap --help tells more)\n";
        return kExitUsage;
    }
    // Parse lets only the two verbs through, so anything that is not an import is an export.
    if (o.verb == "import") return Import(o, out, err);
    return o.tray ? ExportTray(o, out, err) : ExportSlide(o, out, err);
}

}  // namespace lanterna::tools
