// The bytes that bring a terminal from the cells it shows to the next
// frame: only changed cells are written, the cursor moved the short way,
// the graphic rendition changed only where it differs.
#pragma once

#include <string>

#include "platform/terminal/cells.h"
#include "platform/terminal/colours.h"

namespace platform::term {

class CellWriter {
public:
    explicit CellWriter(ColourDepth depth) : depth_(depth) {}

    ColourDepth depth() const { return depth_; }
    // The terminal's width: after its last column the cursor position is
    // not known (terminals differ there).
    void set_width(int cols) { width_ = cols; }
    // Forget the terminal's rendition and cursor position (after output
    // that did not come through this writer).
    void forget();
    // Appends to `out` what turns `shown` into `next` (everything when
    // `shown` is null), the frame's top-left cell at terminal row `top`,
    // column `left` (0-based).
    void frame(const CellFrame* shown, const CellFrame& next, int top, int left, std::string& out);
    // Cursor to row, column (0-based).
    void move(int row, int col, std::string& out);
    // Default rendition.
    void plain(std::string& out);
    // One cell at the cursor.
    void put(const Cell& c, std::string& out);

private:
    struct Pen {
        uint8_t fg = 0, bg = 0, flags = 0;  // flags: attr:: bits as sent
        bool operator==(const Pen&) const = default;
    };
    Pen pen_for(const Cell& c) const;
    void set_pen(const Pen& p, std::string& out);

    ColourDepth depth_;
    bool pen_known_ = false;
    Pen pen_;
    int row_ = -1, col_ = -1;  // cursor, -1 unknown
    int width_ = kCols;
};

}  // namespace platform::term
