/*
 * Builds the 256-glyph table from console font files and looks glyphs up by their picture. load()
 * hands its folders to load_from(), which takes a base font by position and replaces a few codes
 * with glyphs that other fonts list under the wanted Unicode character. The work is done in a
 * local table and stored at the end, so a failed load leaves the font blank and not half patched.
 * system() and system_error() share one instance that is loaded on first use, and a failure there
 * is kept, not retried.
 */
#include "platform/video/font.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <system_error>

#include "platform/video/psf.h"

namespace platform {

namespace {

namespace fs = std::filesystem;

constexpr const char* kBaseFont = "cp865-8x8";
// 8 x 8 fonts of the same family, tried first for the three patched glyphs.
constexpr const char* kPreferredPatchFonts[] = {"cp850-8x8", "cp857-8x8"};
// The order is the order of preference within one folder; is_font_name() uses the same list to
// pick files.
constexpr const char* kExtensions[] = {".psf.gz", ".psfu.gz", ".psf", ".psfu"};

// `code` is the table position to replace, `unicode` the character looked up in other fonts, and
// `shown` its UTF-8 form for the error message.
struct Patch {
    uint8_t code;
    char32_t unicode;
    const char* shown;
};
// Where code page 865 differs from code page 437.
constexpr Patch kPatches[] = {
    {0x9B, 0xA2, "\xC2\xA2"}, {0x9D, 0xA5, "\xC2\xA5"}, {0xAF, 0xBB, "\xC2\xBB"}};

std::string join(const std::vector<std::string>& v) {
    std::string s;
    for (const auto& x : v) s += (s.empty() ? "" : ", ") + x;
    return s;
}

// The path of font `name` (any known extension) in one of the folders.
std::string find_named(const std::vector<std::string>& folders, const std::string& name) {
    for (const auto& dir : folders) {
        // Folder order comes before extension order: a .psfu file in the first folder beats a
        // .psf.gz file in the second.
        for (const char* ext : kExtensions) {
            fs::path p = fs::path(dir) / (name + ext);
            // With an error code a missing or unreadable folder counts as "not found" instead of
            // throwing.
            std::error_code ec;
            if (fs::is_regular_file(p, ec)) return p.string();
        }
    }
    return {};
}

bool is_font_name(const std::string& n) {
    return std::any_of(std::begin(kExtensions), std::end(kExtensions), [&](const char* e) {
        std::string ext(e);
        // The strict size test refuses a file whose whole name is just an extension.
        return n.size() > ext.size() && n.compare(n.size() - ext.size(), ext.size(), ext) == 0;
    });
}

// Candidate fonts for the patched glyphs: the preferred ones, then every
// other font file of the folders in name order.
std::vector<std::string> patch_candidates(const std::vector<std::string>& folders) {
    std::vector<std::string> out;
    for (const char* name : kPreferredPatchFonts) {
        std::string p = find_named(folders, name);
        if (!p.empty()) out.push_back(p);
    }
    for (const auto& dir : folders) {
        std::error_code ec;
        std::vector<std::string> names;
        // A folder that cannot be opened sets `ec`, so the loop is skipped and the next folder is
        // tried.
        for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
            std::string n = it->path().filename().string();
            if (is_font_name(n)) names.push_back(it->path().string());
        }
        // Directory order is unspecified; sorting makes the choice of patch font repeatable. Only
        // names within a folder are sorted, so earlier folders still come first.
        std::sort(names.begin(), names.end());
        for (auto& n : names) {
            // The preferred fonts turn up again in the listing; this keeps them once, at their
            // early place.
            if (std::find(out.begin(), out.end(), n) == out.end()) out.push_back(n);
        }
    }
    return out;
}

// The rank of a code among codes that draw the same picture (lower wins).
int ordinariness(int c) {
    if (c >= 0x20 && c < 0x7F) return 0;
    if (c >= 0x80 && c < 0xFF) return 1;
    if (c >= 0x01 && c < 0x20) return 2;
    return 3;  // 00h, 7Fh, FFh
}

}  // namespace

std::vector<std::string> Font::search_folders() {
    // An empty variable counts as unset. A set one replaces the standard folders and is not added
    // to them.
    if (const char* dir = std::getenv("LANTERNA_FONT_DIR"); dir && *dir) return {dir};
    return {"/usr/share/consolefonts", "/usr/share/kbd/consolefonts", "/usr/lib/kbd/consolefonts"};
}

bool Font::load(std::string& error) { return load_from(search_folders(), error); }

bool Font::load_from(const std::vector<std::string>& folders, std::string& error) {
    glyphs_ = {};
    loaded_ = false;
    std::string base_path = find_named(folders, kBaseFont);
    if (base_path.empty()) {
        error = std::string("font: ") + kBaseFont + ".psf.gz not found in " + join(folders) +
                " (install console-data or set LANTERNA_FONT_DIR)";
        return false;
    }
    PsfFont base;
    if (!read_psf(base_path, base, error)) {
        error = "font: " + error;
        return false;
    }
    // A font of 512 glyphs passes too, but only its first 256 are used.
    if (base.width != 8 || base.height != 8 || base.count < 256) {
        error = "font: " + base_path + " is not an 8 x 8 font of 256 glyphs";
        return false;
    }
    std::array<std::array<uint8_t, 8>, 256> g{};
    for (int c = 0; c < 256; ++c) std::copy_n(base.glyph(c), 8, g[c].begin());

    // Each candidate is read at most once for all the patches. A file that fails to parse is
    // stored as an empty PsfFont, whose zero width fails the size test below.
    std::map<std::string, PsfFont> cache;
    std::vector<std::string> candidates = patch_candidates(folders);
    for (const Patch& patch : kPatches) {
        bool found = false;
        for (const auto& path : candidates) {
            if (path == base_path) continue;
            auto it = cache.find(path);
            if (it == cache.end()) {
                PsfFont f;
                std::string ignored;
                if (!read_psf(path, f, ignored)) f = PsfFont{};
                it = cache.emplace(path, std::move(f)).first;
            }
            const PsfFont& f = it->second;
            if (f.width != 8 || f.height != 8) continue;
            // The search goes by character because a candidate may hold it at a different position
            // from `patch.code`.
            int i = f.find_unicode(patch.unicode);
            if (i < 0) continue;
            std::copy_n(f.glyph(i), 8, g[patch.code].begin());
            found = true;
            break;
        }
        if (!found) {
            error = std::string("font: no 8 x 8 font with ") + patch.shown +
                    " in its Unicode table in " + join(folders) + " (for the code page 437 glyphs)";
            return false;
        }
    }
    glyphs_ = g;
    loaded_ = true;
    error.clear();
    return true;
}

namespace {
struct SystemFont {
    Font font;
    std::string error;
    SystemFont() { font.load(error); }
};
SystemFont& system_font() {
    // A function-local static is built on the first call, so either accessor may come first and
    // both see the same load.
    static SystemFont s;
    return s;
}
}  // namespace

const Font& Font::system() { return system_font().font; }
const std::string& Font::system_error() { return system_font().error; }

int Font::find_glyph(const std::array<uint8_t, 8>& rows) const {
    int best = -1;
    for (int c = 0; c < 256; ++c) {
        if (glyphs_[c] != rows) continue;
        // The strict comparison lets the lowest code win within a rank. If 00h, 20h and FFh are
        // all blank, 00h is taken first with rank 3, then 20h replaces it with rank 0 and ends the
        // search.
        if (best < 0 || ordinariness(c) < ordinariness(best)) best = c;
        if (ordinariness(c) == 0) break;
    }
    return best;
}

}  // namespace platform
