/*
 * Makes a complete show in one folder, with a command line around it. DemoMain checks the
 * arguments and calls MakeDemoShow, which draws the slides before it turns to the folder, then
 * writes slides, tray record, colours, index, screen objects and music in that order. The first
 * failure ends the run with its cause in `error`, and files written until then stay. The tray and
 * colour writers get their data through the shared current_show(), so its fields must be set
 * before they are called.
 */
#include "tools/demo_show.h"

#include <span>

#include "drawing/draw_object.h"
#include "drawing/save_object.h"
#include "manual/manual.h"
#include "platform/disk/dos.h"
#include "platform/graphics/graphics.h"
#include "platform/machine/machine.h"
#include "show_files/current_show.h"
#include "show_files/show_files.h"
#include "tools/demo_assets.h"
#include "tools/slide_file.h"
#include "tools/snap.h"

namespace lanterna::tools {

namespace {

// A page is 78 x 23 = 1794 characters, run together without line ends.
constexpr int kLineWidth = 78, kPageLines = 23;

// One page line: the text cut or padded with blanks to 78 characters.
std::string PageLine(const std::string& text) {
    // An empty text becomes 78 blanks; a longer one loses its end without notice.
    std::string line = text.substr(0, kLineWidth);
    line.resize(kLineWidth, ' ');
    return line;
}

// Reading comes before writing because only ReadTrayRecord is told the file's name. The three
// texts it gives back are dropped, since the record is filled anew.
int WriteTray(int lastSlide) {
    std::string title, producer, date;
    int result = ReadTrayRecord(std::string(kDemoShowName) + ".TIT", title, producer, date);
    if (result != 0) return result;
    // Clears all 248 bytes, so that nothing from a tray already in the folder survives in a field
    // not set below.
    current_show().TrayRecord.fill(0);
    SetTrayText(tray::kTitle, tray::kTitleWidth, kDemoTitle);
    SetTrayText(tray::kProducer, tray::kProducerWidth, kDemoProducer);
    SetTrayText(tray::kDate, tray::kDateWidth, kDemoDate);
    SetTrayLastSlide(lastSlide);
    // k runs on through both loops: the three objects take name fields 0-2 and the six tunes 3-8.
    // ODETOJOY, the first tune, thus lands at kAnimationNames + 3 * kNameWidth.
    int k = 0;
    for (const char* name : kDemoObjects)
        SetTrayText(tray::kAnimationNames + k++ * tray::kNameWidth, tray::kNameWidth, name);
    for (const char* name : kDemoMusic)
        SetTrayText(tray::kAnimationNames + k++ * tray::kNameWidth, tray::kNameWidth, name);
    return WriteTrayRecord();
}

// Gives 0 or a DOS error code. The span only views the caller's bytes, which must live until the
// call returns.
int WriteWholeFile(const std::string& name, std::string_view bytes) {
    return platform::pc().dos().write_file(
        name, std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
}

// The pages as records of the index file, written whole.
int WriteIndex(const std::vector<std::string>& pages) {
    std::string bytes;
    for (const std::string& page : pages) {
        // Every record gets the same length, with zero bytes after the text, so page n (from 0)
        // starts at byte n * kPageRecordSize.
        std::string record = page.substr(0, size_t(kPageRecordSize));
        record.resize(size_t(kPageRecordSize), '\0');
        bytes += record;
    }
    return WriteWholeFile(std::string(kDemoShowName) + ".INX", bytes);
}

// The match is exact, including upper and lower case. The pointer leads into the DemoAssets table
// and is not the caller's to free; null means no such name, which each caller must check.
const DemoAsset* FindAsset(std::string_view name) {
    for (const DemoAsset& asset : DemoAssets())
        if (asset.name == name) return &asset;
    return nullptr;
}

// The drawing text as the object editor's rows hold it, one row a line.
std::string DrawingText(std::string_view lines) {
    std::string text;
    for (char c : lines) {
        // Dropping the carriage return makes both kinds of line end give the same text: "A\r\nB\n"
        // becomes "A B" once the final blank is cut.
        if (c == '\r') continue;
        text += c == '\n' ? ' ' : c;
    }
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

// Each object drawn alone on the 320 x 200 screen and saved as the object
// editor saves it.
bool WriteDemoObjects(std::string& error) {
    platform::Machine& m = platform::pc();
    for (const char* name : kDemoObjects) {
        const DemoAsset* source = FindAsset(std::string(name) + ".txt");
        if (!source) {
            error = std::string("the drawing of ") + name + " is missing";
            return false;
        }
        // A new Graphics and a new mode setting for each object keep the state of one drawing out
        // of the next.
        platform::Graphics g(m);
        g.screen(platform::VideoMode::cga320);
        g.colour(0, 0);
        const std::string text = DrawingText(source->bytes);
        const drawing::DrawObjectResult drawn = drawing::DrawObject(g, text);
        // On the 320 x 200 screen the two limits are 319 and 199, the last column and row. The
        // text that was just drawn goes along with the picture.
        const drawing::SaveResult saved =
            drawing::SaveObject(g, m.dos(), 1, g.width() - 1, g.height() - 1, name, text);
        // An unclean drawing counts as a failure even when the save succeeded. Only a disk error
        // has a DOS code to explain it; otherwise the message ends at ".DRA".
        if (!drawn.clean() || saved.status != drawing::SaveStatus::saved) {
            error =
                std::string("cannot make ") + name + ".DRA" +
                (saved.status == drawing::SaveStatus::disk_error ? ": " + DosErrorText(saved.dos)
                                                                 : "");
            return false;
        }
    }
    return true;
}

// The music files always; the settings only where the folder has none, so
// that the user's own tempo and pitch are kept.
bool WriteDemoMusic(std::string& error) {
    for (const char* name : kDemoMusic) {
        const std::string file = std::string(name) + ".MUS";
        const DemoAsset* source = FindAsset(file);
        // A missing asset is turned into a DOS error code, so it shares the message of a failed
        // write.
        const int result =
            source ? WriteWholeFile(file, source->bytes) : platform::doserr::file_not_found;
        if (result != 0) {
            error = "cannot write " + file + ": " + DosErrorText(result);
            return false;
        }
    }
    const char* settings = "MUSICVAL.CFG";
    int handle = 0;
    // The open only tests whether the file is there, so the handle is closed at once. Any failure
    // to open, whatever its cause, leads on to writing the settings.
    if (platform::pc().dos().open(settings, 0, handle) == 0) {
        platform::pc().dos().close(handle);
        return true;
    }
    const DemoAsset* source = FindAsset(settings);
    const int result =
        source ? WriteWholeFile(settings, source->bytes) : platform::doserr::file_not_found;
    if (result != 0) {
        error = std::string("cannot write ") + settings + ": " + DosErrorText(result);
        return false;
    }
    return true;
}

}  // namespace

std::vector<std::string> DemoIndexPages() {
    std::vector<std::string> lines = {
        "",
        "                  LANTERNA MAGICA demonstration: the slides",
        "",
        "     Slide   Contents",
        "     -----   --------------------------------------------------",
    };
    for (size_t i = 0; i < DemoSlides().size(); ++i) {
        std::string number = std::to_string(i + 1);
        // Right-aligns the number in five columns, so slide 1 gets four blanks before it. The
        // blank count is unsigned, so a number may have at most five digits.
        lines.push_back("     " + std::string(5 - number.size(), ' ') + number + "   " +
                        DemoSlides()[i].caption);
    }
    lines.push_back("");
    lines.push_back("     Every slide is a picture of the 640 x 200 screen in its own file,");
    // These names are fixed text, unlike the list above: a change in the number of slides must be
    // made here too.
    lines.push_back("     DEMO.000 for slide 1 up to DEMO.005 for slide 6.");
    lines.push_back("");
    lines.push_back("     This show was drawn by lanterna-demo. Make a show of your own pictures");
    lines.push_back("     (PNG or JPEG, of any size) with lanterna-snap import PICTURE... --tray");
    lines.push_back("     MYSHOW; then, in the setup menu, choose MYSHOW (U), reorganise it (R)");
    lines.push_back("     and tag three screen objects and six tunes for its intermission (I).");
    std::string page;
    // 5 heading lines, 6 slides and 8 closing lines make 19, so the last 4 lines are blank. Lines
    // beyond the 23rd would be dropped.
    for (int k = 0; k < kPageLines; ++k)
        page += PageLine(size_t(k) < lines.size() ? lines[size_t(k)] : std::string());
    return {page};
}

int MakeDemoShow(const std::string& folder, std::string& error) {
    std::vector<SlideBytes> slides;
    if (!DrawDemoSlides(slides, error)) return kExitFile;
    FolderScope scope(folder);
    if (scope.result() != 0) {
        error = "cannot use the folder " + folder + ": " + DosErrorText(scope.result());
        return kExitFile;
    }
    CurrentShow& show = current_show();
    show.ShowName = kDemoShowName;
    // File numbers start at 0, so six slides give 5 here.
    const int lastSlide = int(slides.size()) - 1;
    show.LastSlide = lastSlide;
    for (size_t i = 0; i < slides.size(); ++i) {
        std::string name = NumberedFileName(kDemoShowName, int(i));
        int result = WriteSlideFile(name, slides[i]);
        if (result != 0) {
            error = "cannot write " + name + ": " + DosErrorText(result);
            return kExitFile;
        }
    }
    int result = WriteTray(lastSlide);
    if (result != 0) {
        error = "cannot write DEMO.TIT: " + DosErrorText(result);
        return kExitFile;
    }
    // The read inside WriteTray can replace LastSlide with the value of a tray found in the
    // folder, so it is set again before the colours are written.
    show.LastSlide = lastSlide;
    // Colours are indexed from 1, hence the extra entry: six slides need seven, and entry 0 keeps
    // the default.
    show.SlideColours.assign(slides.size() + 1, kDefaultColour);
    for (size_t i = 0; i < slides.size(); ++i) show.SlideColours[i + 1] = DemoSlides()[i].colour;
    result = WriteSlideColours(ColourForm::padded);
    if (result != 0) {
        error = "cannot write DEMO.CLR: " + DosErrorText(result);
        return kExitFile;
    }
    result = WriteIndex(DemoIndexPages());
    if (result != 0) {
        error = "cannot write DEMO.INX: " + DosErrorText(result);
        return kExitFile;
    }
    // The music is not tried after the objects fail, so `error` keeps the first cause.
    if (!WriteDemoObjects(error) || !WriteDemoMusic(error)) return kExitFile;
    return kExitOk;
}

int DemoMain(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    const std::string_view usage = manual::HelpText("lanterna-demo");
    if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
        out << usage;
        return kExitOk;
    }
    if (args.size() == 1 && args[0] == "--version") {
        out << manual::VersionLine("lanterna-demo") << "\n";
        return kExitOk;
    }
    // A lone "-" passes as a folder name; "-x", an empty text or a second argument does not.
    if (args.size() != 1 || args[0].empty() || (args[0].starts_with("-") && args[0].size() > 1)) {
        err << "lanterna-demo: " << (args.empty() ? "no folder given" : "give one folder") << "\n"
            << usage;
        return kExitUsage;
    }
    std::string error;
    int code = MakeDemoShow(args[0], error);
    if (code != kExitOk) err << "lanterna-demo: " << error << "\n";
    return code;
}

}  // namespace lanterna::tools
