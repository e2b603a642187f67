#include "tools/snap.h"

#include <charconv>
#include <filesystem>
#include <optional>
#include <vector>

#include "platform/disk/dos.h"
#include "platform/machine/machine.h"
#include "platform/video/png_file.h"
#include "platform/video/render.h"
#include "platform/video/font.h"
#include "tools/slide_file.h"
#include "tools/slide_image.h"

namespace lanterna::tools {

namespace {

constexpr const char* kProgram = "lanterna-snap";

struct Options {
    std::string verb, from, to;
    std::optional<int> threshold, colour;
    bool dither = false;
};

// A whole decimal number from `lo` to `hi`.
std::optional<int> Number(const std::string& text, int lo, int hi) {
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || value < lo || value > hi)
        return std::nullopt;
    return value;
}

// Fills `o` from the arguments; false with `why` set on a usage error.
bool Parse(const std::vector<std::string>& args, Options& o, std::string& why) {
    if (args.empty()) {
        why = "no command given";
        return false;
    }
    o.verb = args[0];
    if (o.verb != "import" && o.verb != "export") {
        why = "unknown command \"" + o.verb + "\"";
        return false;
    }
    std::vector<std::string> files;
    for (size_t i = 1; i < args.size(); ++i) {
        const std::string& a = args[i];
        bool takes_value = a == "--threshold" || a == "--colour" || a == "--color";
        if (takes_value && i + 1 >= args.size()) {
            why = a + " needs a number";
            return false;
        }
        if (a == "--threshold" && o.verb == "import") {
            o.threshold = Number(args[++i], 0, 100);
            if (!o.threshold) {
                why = "--threshold takes a percentage from 0 to 100";
                return false;
            }
        } else if (a == "--dither" && o.verb == "import") {
            o.dither = true;
        } else if ((a == "--colour" || a == "--color") && o.verb == "export") {
            o.colour = Number(args[++i], 0, 15);
            if (!o.colour) {
                why = a + " takes a colour number from 0 to 15";
                return false;
            }
        } else if (a.starts_with("-") && a.size() > 1) {
            why = "unknown option " + a + " for " + o.verb;
            return false;
        } else {
            files.push_back(a);
        }
    }
    if (o.threshold && o.dither) {
        why = "--threshold and --dither cannot be used together";
        return false;
    }
    if (files.size() != 2) {
        why = o.verb + " takes two file names";
        return false;
    }
    o.from = files[0];
    o.to = files[1];
    return true;
}

// Splits a host path into its folder and a slide file name that the
// programs can see; false when the name is not a plain 8.3 name.
bool SlidePath(const std::string& path, std::string& folder, std::string& name) {
    std::filesystem::path p(path);
    folder = p.parent_path().string();
    name = p.filename().string();
    return IsPlainDosName(name);
}

std::string Absolute(const std::string& path) {
    std::error_code ec;
    std::filesystem::path p = std::filesystem::absolute(path, ec);
    return ec ? path : p.string();
}

int Import(const Options& o, std::ostream& err) {
    std::string folder, name;
    if (!SlidePath(o.to, folder, name)) {
        err << kProgram << ": " << o.to << ": a slide file needs an 8.3 name such as SHOW.000\n";
        return kExitUsage;
    }
    std::vector<uint32_t> pixels;
    int width = 0, height = 0;
    std::string why;
    if (!platform::read_png(o.from, pixels, width, height, why)) {
        err << kProgram << ": cannot read " << o.from << ": " << why << "\n";
        return kExitFile;
    }
    std::vector<double> lum = ScaleToSlide(pixels, width, height);
    std::vector<uint8_t> bits = o.dither ? DitherBits(lum) : ThresholdBits(lum, o.threshold.value_or(50));
    FolderScope scope(folder);
    int result = scope.result();
    if (result == 0) result = WriteSlideFile(name, PackSlide(bits));
    if (result != 0) {
        err << kProgram << ": cannot write " << o.to << ": " << DosErrorText(result) << "\n";
        return kExitFile;
    }
    return kExitOk;
}

int Export(const Options& o, std::ostream& err) {
    std::string folder, name;
    if (!SlidePath(o.from, folder, name)) {
        err << kProgram << ": " << o.from << ": a slide file needs an 8.3 name such as SHOW.000\n";
        return kExitUsage;
    }
    const std::string picture = Absolute(o.to);
    SlideBytes slide{};
    int result = 0;
    {
        FolderScope scope(folder);
        result = scope.result();
        if (result == 0) result = ReadSlideFile(name, slide);
    }
    if (result != 0) {
        err << kProgram << ": cannot read " << o.from << ": " << DosErrorText(result) << "\n";
        return kExitFile;
    }
    // The slide drawn as the 640 x 200 screen shows it in that colour.
    platform::Machine screen;
    screen.set_mode(platform::VideoMode::cga640);
    screen.cga_memory() = slide;
    screen.set_colour_select(uint8_t(o.colour.value_or(15)));
    std::vector<uint32_t> pixels(size_t(platform::kPictureWidth) * platform::kPictureHeight);
    platform::Font no_text;
    platform::render_picture(screen, no_text, pixels, true);
    std::string why;
    if (!platform::write_png(picture, pixels, platform::kPictureWidth, platform::kPictureHeight, why)) {
        err << kProgram << ": cannot write " << o.to << ": " << why << "\n";
        return kExitFile;
    }
    return kExitOk;
}

}  // namespace

std::string SnapUsage() {
    return "usage: lanterna-snap import PICTURE.png SHOW.000 [--threshold N | --dither]\n"
           "       lanterna-snap export SHOW.000 PICTURE.png [--colour N]\n"
           "import: the picture scaled to 640 x 200 and made one bit a pixel, lit where it is\n"
           "        at least N % of white (default 50) or dithered, written as a slide file\n"
           "export: the slide as a 640 x 200 PNG in colour N (0-15, default 15) on black\n";
}

std::string DosErrorText(int error) {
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
    if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h" || args[0] == "help")) {
        out << SnapUsage();
        return kExitOk;
    }
    Options o;
    std::string why;
    if (!Parse(args, o, why)) {
        err << kProgram << ": " << why << "\n" << SnapUsage();
        return kExitUsage;
    }
    return o.verb == "import" ? Import(o, err) : Export(o, err);
}

}  // namespace lanterna::tools
