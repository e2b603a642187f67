// Drawing a screen object's text: the drawing command language with
// CIRCLE statements written among the commands.
//
//   CIRCLE [STEP] (x,y),r                 a: circle in colour 2, aspect 5/6
//   CIRCLE [STEP] (x,y),r,c               b: circle in colour c (0 gives 2)
//   CIRCLE [STEP] (x,y),r,c,s,e[,a]       c: arc from s to e in colour c
//   CIRCLE [STEP] (x,y),r,,s,e[,a]        d: arc in colour 3
//   CIRCLE [STEP] (x,y),r,,,,a            e: circle in colour 3 with aspect a
//
// An aspect is written "ypixels/xpixels" (a part read as 0 is 5 or 6
// respectively); it is 5/6 when left out. A statement's parameters end at
// the first blank after its ")", so they are written without blanks; a
// statement at the very end of the text keeps none after ")". STEP makes
// the centre an offset from the current point. After a circle the current
// point is its centre and the lines that follow are drawn in its colour.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "drawing/draw_language.h"
#include "platform/graphics/graphics.h"

namespace lanterna::drawing {

// A CIRCLE statement's parameters.
struct CircleCall {
    char form = 'a';  // 'a' to 'e', as in the table above
    bool step = false;
    int x = 0, y = 0, r = 0;
    int colour = 2;
    std::optional<double> start, end;  // radians, an arc when given
    double aspect = 5.0 / 6.0;
};

struct CircleRead {
    CircleCall call;
    DrawError error = DrawError::none;
};

// Reads a statement: "CIRCLE" and what follows it up to ")", then the
// parameters kept after it. Parts that cannot be found (no "," after x, no
// ")" after y, an arc without its end) are DrawError::bad_circle; a number
// beyond 16 bits is an overflow; a colour outside 0-255 is out of range.
CircleRead ReadCircle(std::string_view statement);

// Reads and draws a statement; the pen takes the circle's colour.
DrawOutcome DrawCircle(platform::Graphics& g, std::string_view statement, DrawPen& pen);

// A step of a drawing pass that failed.
struct DrawFault {
    DrawError error = DrawError::none;
    platform::GfxError gfx = platform::GfxError::ok;
    std::string piece;  // the text of the step: commands, or a CIRCLE statement
    size_t offset = 0;  // where in `piece` the error was found
    bool circle = false;
};

// What the drawing pass does when a step fails. The engine draws nothing
// of a report itself: the editor clears the screen, beeps, shows the
// message and waits (for any key, or for the space bar after a CIRCLE
// without ")").
struct DrawErrorTrap {
    // A step failed; drawing goes on with the next piece when this returns.
    std::function<void(const DrawFault&)> step_failed;
    // A CIRCLE without ")" after it; the pass ends when this returns.
    std::function<void(const DrawFault&)> malformed_circle;
};

struct DrawObjectResult {
    int faults = 0;          // steps that failed, the malformed CIRCLE included
    bool malformed = false;  // the pass ended at a CIRCLE without ")"
    bool clean() const { return faults == 0; }
};

// Draws the whole text on `g` from its current point with a fresh pen
// (scale 4, no turn, colour 3): the commands between CIRCLE statements
// piece by piece, each statement on its own. A failed step is reported to
// the trap and skipped.
DrawObjectResult DrawObject(platform::Graphics& g, std::string_view text,
                            const DrawErrorTrap& trap = {});

}  // namespace lanterna::drawing
