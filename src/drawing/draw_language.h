// The drawing command language of screen objects: a text of one-letter
// commands with numbers, turned into a list of commands and drawn with
// the graphics statements of the colour card.
//
//   U n, D n, L n, R n   a line n units up, down, left, right
//   E n, F n, G n, H n   a diagonal line up-right, down-right, down-left,
//                        up-left (n units along each axis)
//   M x,y                a line to (x, y); with a sign before x, x and y
//                        are offsets from the current point
//   B, N                 prefixes: the next move only moves / draws and
//                        then returns to where it started
//   A n (0-3)            moves turn n x 90 degrees counter-clockwise
//   TA n (-360..360)     moves turn n degrees counter-clockwise
//   S n (1-255)          one unit is n / 4 pixels (4 at the start)
//   C n (0-3)            colour of the lines from now on
//   P c,b (0-3 each)     flood fill from the current point with c up to b
//
// Blanks are ignored everywhere, also inside numbers; letters may be of
// either case; an n left out is 1 (a sign must be followed by digits).
// Moves are scaled, cut towards zero to whole pixels, then turned; turns
// other than whole quarters round to the nearest pixel. M to an absolute
// point is neither scaled nor turned. Lines leaving the screen are
// clipped; a point beyond the 16-bit coordinate range is an overflow.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "platform/graphics/graphics.h"

namespace lanterna::drawing {

// Why a drawing step stopped.
enum class DrawError : uint8_t {
    none = 0,
    not_a_command,   // a character where a command letter belongs
    missing_number,  // a required number left out, or a sign without digits
    missing_comma,   // M x,y or P c,b without its comma
    out_of_range,    // a value outside its command's range
    overflow,        // a point beyond the 16-bit coordinate range
    graphics,        // the graphics step itself failed (e.g. a fill from off the screen)
    bad_circle,      // a CIRCLE statement whose parameters cannot be read
};

enum class DrawOp : uint8_t {
    up,
    down,
    left,
    right,
    up_right,
    down_right,
    down_left,
    up_left,  // a = n
    move_by,  // M with a sign: a, b = offsets
    move_to,  // M: a, b = the point
    blank,    // B
    back,     // N
    angle,    // A: a = 0-3
    turn,     // TA: a = degrees
    scale,    // S: a = 1-255
    colour,   // C: a = 0-3
    paint,    // P: a = colour, b = border
};

struct DrawCommand {
    DrawOp op = DrawOp::up;
    int a = 0;
    int b = 0;
    size_t offset = 0;  // where the command's letter stands in the text
    bool operator==(const DrawCommand&) const = default;
};

// A text read as far as it is correct.
struct ParsedDrawing {
    std::vector<DrawCommand> commands;  // every command before the error
    DrawError error = DrawError::none;
    size_t error_offset = 0;  // where the error was found
};

// State that lasts from one piece of a drawing to the next.
struct DrawPen {
    int scale = 4;
    int angle = 0;  // degrees counter-clockwise
    int colour = 3;
};

struct DrawOutcome {
    DrawError error = DrawError::none;
    size_t offset = 0;  // in the text: where the failing command or error stands
    platform::GfxError gfx = platform::GfxError::ok;  // with DrawError::graphics
    bool ok() const { return error == DrawError::none; }
};

// Reads a text of commands; stops at the first error.
ParsedDrawing ParseDraw(std::string_view text);

// Draws commands on `g` from its current point, which each move carries
// on; stops at the first command that fails.
DrawOutcome ExecuteDraw(platform::Graphics& g, std::span<const DrawCommand> commands, DrawPen& pen);

// Parses and draws: the commands before an error in the text are drawn,
// then the error is reported.
DrawOutcome Draw(platform::Graphics& g, std::string_view text, DrawPen& pen);

}  // namespace lanterna::drawing
