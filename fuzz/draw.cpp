// The drawing command language of screen objects and their CIRCLE
// statements, drawn on the colour card.
//
// Byte 0: bit 0 picks the screen (0: 320 x 200, 1: 640 x 200); bits 1-2
// what is run on the text: 0 ParseDraw and ExecuteDraw, 1 Draw, 2
// DrawObject, 3 ReadCircle and DrawCircle on "CIRCLE" and the text. The
// rest is the text.
#include <cctype>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "drawing/draw_language.h"
#include "drawing/draw_object.h"
#include "platform/graphics/graphics.h"
#include "platform/machine/machine.h"
#include "support/check.h"

using namespace lanterna::drawing;
using platform::GfxError;

namespace {

// Whether v fits a signed 16-bit integer.
bool Word(int v) { return v >= -32768 && v <= 32767; }

// Holds after a failed drawing too: commands run before the error may already have changed the
// pen.
void CheckPen(const DrawPen& pen) {
    FUZZ_CHECK(pen.scale >= 1 && pen.scale <= 255);
    FUZZ_CHECK(pen.angle >= -360 && pen.angle <= 360);
    FUZZ_CHECK(pen.colour >= 0 && pen.colour <= 3);
}

// The current point may lie off the screen, so it is held to the 16-bit range and not to the
// screen's width and height.
void CheckPoint(const platform::Graphics& g) {
    FUZZ_CHECK(Word(g.current().x) && Word(g.current().y));
}

// An offset equal to the text's size is allowed, meaning the very end of the text. The graphics
// error code must be set exactly when the outcome blames graphics, so neither can appear without
// the other.
void CheckOutcome(const DrawOutcome& o, size_t text_size) {
    FUZZ_CHECK(o.offset <= text_size);
    FUZZ_CHECK((o.error == DrawError::graphics) == (o.gfx != GfxError::ok));
}

// Every command before the error, in text order, with its values in range.
void CheckParsed(const ParsedDrawing& p, std::string_view text) {
    FUZZ_CHECK(p.error_offset <= text.size());
    size_t previous = 0;
    for (size_t i = 0; i < p.commands.size(); ++i) {
        const DrawCommand& c = p.commands[i];
        FUZZ_CHECK(c.offset < text.size());
        // Offsets rise strictly, so two commands can't start at the same letter. The first is
        // exempt because previous starts at 0, a valid offset for it.
        FUZZ_CHECK(i == 0 || c.offset > previous);
        FUZZ_CHECK(p.error == DrawError::none || c.offset < p.error_offset);
        previous = c.offset;
        // Folding to upper case lets the checks below take either case. The cast is needed because
        // toupper is undefined for negative values, which bytes above 7Fh give where char is
        // signed.
        const char letter = char(std::toupper(static_cast<unsigned char>(text[c.offset])));
        switch (c.op) {
        case DrawOp::up:
        case DrawOp::down:
        case DrawOp::left:
        case DrawOp::right:
        case DrawOp::up_right:
        case DrawOp::down_right:
        case DrawOp::down_left:
        case DrawOp::up_left:
            FUZZ_CHECK(std::string_view("UDLREFGH").find(letter) != std::string_view::npos);
            FUZZ_CHECK(Word(c.a));
            break;
        case DrawOp::move_by:
        case DrawOp::move_to: FUZZ_CHECK(letter == 'M' && Word(c.a) && Word(c.b)); break;
        case DrawOp::blank: FUZZ_CHECK(letter == 'B'); break;
        case DrawOp::back: FUZZ_CHECK(letter == 'N'); break;
        case DrawOp::angle: FUZZ_CHECK(letter == 'A' && c.a >= 0 && c.a <= 3); break;
        case DrawOp::turn: FUZZ_CHECK(letter == 'T' && c.a >= -360 && c.a <= 360); break;
        case DrawOp::scale: FUZZ_CHECK(letter == 'S' && c.a >= 1 && c.a <= 255); break;
        case DrawOp::colour: FUZZ_CHECK(letter == 'C' && c.a >= 0 && c.a <= 3); break;
        case DrawOp::paint:
            FUZZ_CHECK(letter == 'P' && c.a >= 0 && c.a <= 3 && c.b >= 0 && c.b <= 3);
            break;
        }
    }
}

// A failed read may report only these three errors, and its call is then left unexamined. A
// successful one must give finite numbers and a radius from 0 to 32767.
void CheckCircle(const CircleRead& read) {
    if (read.error != DrawError::none) {
        FUZZ_CHECK(read.error == DrawError::bad_circle || read.error == DrawError::overflow ||
                   read.error == DrawError::out_of_range);
        return;
    }
    const CircleCall& c = read.call;
    FUZZ_CHECK(c.form >= 'a' && c.form <= 'e');
    FUZZ_CHECK(Word(c.x) && Word(c.y) && Word(c.r) && c.r >= 0);
    FUZZ_CHECK(c.colour >= 0 && c.colour <= 255);
    FUZZ_CHECK(std::isfinite(c.aspect));
    FUZZ_CHECK(!c.start || std::isfinite(*c.start));
    FUZZ_CHECK(!c.end || std::isfinite(*c.end));
    // The start and end angles come as a pair: both present or both absent.
    FUZZ_CHECK(c.start.has_value() == c.end.has_value());
}

}  // namespace

// The machine and its graphics are made on the first input and kept for the later ones; the screen
// mode is set again and the pen is new for each input.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // An empty input has no byte 0 to choose from; a single byte is enough and runs with an empty
    // text.
    if (size < 1) return 0;
    static platform::Machine* machine = [] {
        auto* m = new platform::Machine(platform::Adapter::cga);
        m->set_simulated(true);
        return m;
    }();
    static platform::Graphics* graphics = new platform::Graphics(*machine);
    platform::Graphics& g = *graphics;
    platform::MachineScope scope(*machine);
    FUZZ_CHECK(g.screen((data[0] & 1) ? platform::VideoMode::cga640
                                      : platform::VideoMode::cga320) == GfxError::ok);
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);

    DrawPen pen;
    // Byte 05h, for example, has bit 0 set, giving 640 x 200, and (5 >> 1) & 3 = 2, giving
    // DrawObject.
    switch ((data[0] >> 1) & 3) {
    case 0: {
        const ParsedDrawing parsed = ParseDraw(text);
        CheckParsed(parsed, text);
        // The commands are run even when parsing stopped at an error, so those before it are still
        // drawn. Syntax errors belong to the parser, which leaves only overflow and graphics
        // errors for this step.
        const DrawOutcome o = ExecuteDraw(g, parsed.commands, pen);
        CheckOutcome(o, text.size());
        FUZZ_CHECK(o.error == DrawError::none || o.error == DrawError::overflow ||
                   o.error == DrawError::graphics);
        break;
    }
    case 1: {
        const DrawOutcome o = Draw(g, text, pen);
        CheckOutcome(o, text.size());
        // This goes one way only: a clean parse doesn't promise success, since drawing can still
        // overflow or meet a graphics error.
        if (o.ok()) FUZZ_CHECK(ParseDraw(text).error == DrawError::none);
        break;
    }
    case 2: {
        int failed = 0, malformed = 0;
        DrawErrorTrap trap;
        trap.step_failed = [&](const DrawFault& f) {
            ++failed;
            FUZZ_CHECK(f.error != DrawError::none);
            FUZZ_CHECK(!f.piece.empty() && f.offset <= f.piece.size());
            // A failed piece must occur word for word in the text, unless the fault comes from a
            // circle.
            FUZZ_CHECK(text.find(f.piece) != std::string_view::npos || f.circle);
            FUZZ_CHECK((f.error == DrawError::graphics) == (f.gfx != GfxError::ok));
        };
        trap.malformed_circle = [&](const DrawFault& f) {
            ++malformed;
            FUZZ_CHECK(f.circle && f.error == DrawError::bad_circle);
            // A circle is reported as malformed only when its piece has no closing bracket.
            FUZZ_CHECK(f.piece.find(')') == std::string::npos);
        };
        const DrawObjectResult r = DrawObject(g, text, trap);
        // Each fault must reach exactly one of the two handlers, and at most one malformed circle
        // is reported per object, in step with r.malformed.
        FUZZ_CHECK(r.faults == failed + malformed);
        FUZZ_CHECK(malformed == (r.malformed ? 1 : 0));
        CheckPoint(g);
        // Returns early because DrawObject isn't given this pen, which leaves nothing for CheckPen
        // to test.
        return 0;
    }
    default: {
        // With the keyword supplied, the input starts at the arguments, as in "(160,100),20". The
        // statement is read once for its values, then handed over whole to be drawn.
        const std::string statement = "CIRCLE" + std::string(text);
        CheckCircle(ReadCircle(statement));
        const DrawOutcome o = DrawCircle(g, statement, pen);
        // A circle's outcome keeps offset 0 even on failure, which is stricter than CheckOutcome.
        FUZZ_CHECK(o.offset == 0);
        FUZZ_CHECK((o.error == DrawError::graphics) == (o.gfx != GfxError::ok));
        break;
    }
    }
    CheckPen(pen);
    CheckPoint(g);
    return 0;
}
