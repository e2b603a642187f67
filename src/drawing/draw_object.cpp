// DrawObject: a screen object's text drawn piece by piece, the commands
// between CIRCLE statements with the drawing command language and each
// statement on its own.
#include "drawing/draw_object.h"

#include "drawing/basic_text.h"

namespace lanterna::drawing {

DrawObjectResult DrawObject(platform::Graphics& g, std::string_view text,
                            const DrawErrorTrap& trap) {
    constexpr size_t npos = std::string_view::npos;
    DrawPen pen;
    DrawObjectResult result;
    auto report = [&](const DrawOutcome& o, std::string_view piece, bool circle) {
        if (o.ok()) return;
        ++result.faults;
        if (trap.step_failed)
            trap.step_failed(DrawFault{o.error, o.gfx, std::string(piece), o.offset, circle});
    };
    auto draw_commands = [&](std::string_view piece) {
        if (!piece.empty()) report(Draw(g, piece, pen), piece, false);
    };

    std::string statement;
    for (;;) {
        const size_t at = FindNoCase(text, "CIRCLE");
        if (at == npos) {
            draw_commands(text);
            return result;
        }
        draw_commands(text.substr(0, at));
        text = text.substr(at);

        const size_t close = text.find(')');
        if (close == npos) {
            ++result.faults;
            result.malformed = true;
            if (trap.malformed_circle)
                trap.malformed_circle(DrawFault{DrawError::bad_circle, platform::GfxError::ok,
                                                std::string(text), 0, true});
            return result;
        }
        // The statement runs to ")" and on to the first blank after what
        // follows it; without a blank the rest of the text is dropped.
        statement.assign(text.substr(0, close + 1));
        const std::string_view rest = TrimLeft(text.substr(close + 1));
        const size_t blank = rest.find(' ');
        if (blank != npos) {
            statement.append(rest.substr(0, blank));
            text = TrimLeft(rest.substr(blank));
        } else {
            text = {};
        }
        report(DrawCircle(g, statement, pen), statement, true);
    }
}

}  // namespace lanterna::drawing
