#include <functional>
#include <string>
#include <vector>

#include "components/toolkit.h"
#include "platform/graphics/graphics.h"
#include "platform/machine/machine.h"
#include "show/run_show.h"

namespace lanterna {

namespace {

using platform::GfxError;

// The glides move one step (one pixel, two on the rise) a frame, about
// 150 steps a second.
constexpr double kGlideStepSeconds = 1.0 / 150;

struct AdText {
    int row;
    std::string text;  // its last character stands in column 34
    int column() const { return 35 - int(text.size()); }
};

const AdText kTexts[] = {
    {10, "Intermission"},
    {12, "Try our Cool Ice Cream..."},
    {13, "Thirst Quenching Sodas..."},
    {14, "And our Finest Candy Bars."},
};

// Light blue, palette 0 (green, red, brown).
void SelectScreen(platform::Graphics& g) {
    g.screen(platform::VideoMode::cga320);
    g.colour(9, 0);
}

// Draws the object with its top-left corner at (x, y) and captures the
// rectangle around it into `work`: one blank pixel to the left and above,
// its placement numbers' width and height and three more to the right and
// below. `label` prints over the picture before the capture.
GfxError Pick(platform::Graphics& g, const drawing::ObjectImage& o, int x, int y,
              std::vector<uint16_t>& work, const std::function<void()>& label = {}) {
    if (GfxError e = g.put(x, y, o.words); e != GfxError::ok) return e;
    if (label) label();
    const drawing::ObjectHeader& h = o.header;
    return g.get(x - 1 + h.offset_x, y - 1 + h.offset_y, x + 3 + h.offset_x + h.extent_x,
                 y + 3 + h.offset_y + h.extent_y, work);
}

// One step of a glide: the work image put at (x, y) over what was there,
// shown as a frame.
GfxError Step(platform::Graphics& g, int x, int y, const std::vector<uint16_t>& work) {
    const GfxError e = g.put(x, y, work, platform::PutAction::pset);
    if (e == GfxError::ok) platform::pc().frame(kGlideStepSeconds);
    return e;
}

// Object 1 slides from x = 130 to the left edge.
GfxError GlideLeft(platform::Graphics& g, const drawing::ObjectImage& o) {
    std::vector<uint16_t> work;
    if (GfxError e = Pick(g, o, 130, 40, work); e != GfxError::ok) return e;
    for (int x = 130; x >= 0; --x)
        if (GfxError e = Step(g, x, 40, work); e != GfxError::ok) return e;
    return GfxError::ok;
}

// Each text grows out of column 34 to the left, one character a step.
GfxError TypeTexts(platform::Graphics& g) {
    for (const AdText& t : kTexts) {
        for (size_t i = 1; i <= t.text.size() && !platform::pc().quit_requested(); ++i) {
            if (GfxError e = g.text(t.row, 35 - int(i), t.text.substr(0, i)); e != GfxError::ok)
                return e;
            PaceDelay(4, "/");
        }
        PaceDelay(0, "");
    }
    return GfxError::ok;
}

GfxError PrintTexts(platform::Graphics& g, bool blank) {
    for (const AdText& t : kTexts)
        if (GfxError e =
                g.text(t.row, t.column(), blank ? std::string(t.text.size(), ' ') : t.text);
            e != GfxError::ok)
            return e;
    return GfxError::ok;
}

// Object 2 falls until its captured rectangle ends on the bottom line; the
// candy box carries its label.
GfxError Fall(platform::Graphics& g, const drawing::ObjectImage& o, const std::string& objectTag) {
    std::vector<uint16_t> work;
    auto label = [&] {
        if (objectTag != "' candybox") return;
        g.text(7, 19, "Loose Teeth");
        g.text(8, 19, "   Brand   ");
        g.text(9, 19, " Candy Bar ");
    };
    if (GfxError e = Pick(g, o, 127, 28, work, label); e != GfxError::ok) return e;
    for (int y = 28; y <= 195 - o.header.extent_y; ++y)
        if (GfxError e = Step(g, 127, y, work); e != GfxError::ok) return e;
    return GfxError::ok;
}

// Object 3 rises to the top edge two pixels a step, then runs to the right
// edge.
GfxError RiseAndRun(platform::Graphics& g, const drawing::ObjectImage& o) {
    std::vector<uint16_t> work;
    if (GfxError e = Pick(g, o, 77, 48, work); e != GfxError::ok) return e;
    for (int y = 48; y >= 0; y -= 2)
        if (GfxError e = Step(g, 77, y, work); e != GfxError::ok) return e;
    for (int x = 77; x <= 315 - o.header.extent_x; ++x)
        if (GfxError e = Step(g, x, 0, work); e != GfxError::ok) return e;
    return GfxError::ok;
}

}  // namespace

// A step that fails (an image that does not fit, a rectangle off the
// screen) selects the screen again, which clears it, and the animation goes
// on with the next step.
void RunIntermission(const std::array<drawing::ObjectImage, 3>& objects,
                     const std::string& objectTag) {
    platform::Graphics g(platform::pc());
    SelectScreen(g);
    const std::function<GfxError()> steps[] = {
        [&] { return GlideLeft(g, objects[0]); },
        [&] { return TypeTexts(g); },
        [] {
            components::WAITSECS(2);
            return GfxError::ok;
        },
        [&] { return PrintTexts(g, true); },
        [&] { return Fall(g, objects[1], objectTag); },
        [&] { return RiseAndRun(g, objects[2]); },
    };
    for (const auto& step : steps) {
        if (platform::pc().quit_requested()) break;  // the host is ending the program
        if (step() != GfxError::ok) SelectScreen(g);
    }
    PrintTexts(g, false);
}

}  // namespace lanterna
