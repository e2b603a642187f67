/*
 * Draws the machine's screen on the terminal. present() first pushes out what is left of earlier
 * output, then compares video memory with the copies kept by note_seen() and, on a change, gathers
 * picture and cursor into one string for write(). `shown` and `image_shown` tell whether cells or
 * a pixel picture are up, and drawing one kind clears away the other. With neither set the
 * terminal's contents are unknown, so it is erased first.
 */
#include <cstring>

#include "platform/machine/machine.h"
#include "platform/terminal/terminal_impl.h"
#include "platform/video/font.h"

namespace platform {

using term::kCols;
using term::kRows;

namespace {

bool is_graphics(VideoMode m) { return m == VideoMode::cga320 || m == VideoMode::cga640; }

}  // namespace

bool Terminal::Impl::too_small() const { return size.cols < kCols || size.rows < kRows; }

// Once the too-small message is up nothing more is due while the terminal stays that size; after
// it has grown, a frame is due even if video memory is the same.
bool Terminal::Impl::frame_due(const Machine& m) const {
    if (!taken || output_dead) return false;
    if (too_small()) return !too_small_shown;
    return too_small_shown || changed(m);
}

bool Terminal::Impl::changed(const Machine& m) const {
    if (!seen_valid || m.video_generation() != seen_generation) return true;
    if (m.mode() == VideoMode::mono80)
        return std::memcmp(seen_mono.data(), m.mono_memory().data(), 4000) != 0;
    // A text screen is 80 x 25 x 2 = 4000 bytes; the graphics modes compare all 16384.
    size_t n = is_graphics(m.mode()) ? seen_cga.size() : 4000;
    return std::memcmp(seen_cga.data(), m.cga_memory().data(), n) != 0;
}

void Terminal::Impl::note_seen(const Machine& m) {
    seen_cga = m.cga_memory();
    seen_mono = m.mono_memory();
    seen_generation = m.video_generation();
    seen_valid = true;
}

void Terminal::Impl::draw_too_small(std::string& out) {
    writer.plain(out);
    out += "\x1b[H\x1b[2J";
    writer.forget();
    std::string lines[2] = {
        "Please make the terminal at least 80 x 25.",
        "It is " + std::to_string(size.cols) + " x " + std::to_string(size.rows) + " now.",
    };
    // 24 rows give 11; a single row would give -1, which is held at 0.
    int top = size.rows / 2 - 1 < 0 ? 0 : size.rows / 2 - 1;
    for (int i = 0; i < 2; ++i) {
        std::string& s = lines[i];
        if (int(s.size()) > size.cols) s.resize(size_t(size.cols));
        int left = (size.cols - int(s.size())) / 2;
        writer.move(top + i, left, out);
        out += s;
        writer.forget();
    }
}

void Terminal::Impl::draw_cursor(const Machine& m, std::string& out) {
    const Cursor& c = m.cursor();
    bool visible = c.visible && !is_graphics(m.mode());
    int top = (size.rows - kRows) / 2, left = (size.cols - kCols) / 2;
    if (visible) {
        // text_cells() spreads each 40-column character over two cells, so column 10 is at cell
        // 20.
        int col = m.mode() == VideoMode::text40 ? c.col * 2 : c.col;
        writer.move(top + c.row, left + col, out);
        if (decscusr) {
            // A cursor of at least half the cell's lines is a block.
            int lines = m.mode() == VideoMode::mono80 ? 14 : 8;
            // Start 6 and stop 7 of 8 lines give height 2, and 4 < 8 picks shape 4, a steady
            // underline; 0 to 7 give 8 and pick 2, a steady block.
            int height = int(c.stop) - int(c.start & 0x1F) + 1;
            int shape = height * 2 >= lines ? 2 : 4;
            if (shape != cursor_shape) {
                out += "\x1b[" + std::to_string(shape) + " q";
                cursor_shape = shape;
            }
        }
    }
    // Comes after the move, so a cursor being switched on appears in its new place. The unknown
    // state -1 matches neither value and forces the sequence out.
    if (int(visible) != cursor_visible) {
        std::string s = caps.get(visible ? "cnorm" : "civis");
        out += s.empty() ? (visible ? "\x1b[?25h" : "\x1b[?25l") : s;
        cursor_visible = visible;
    }
}

void Terminal::Impl::draw_pixels(const Machine& m, std::string& out) {
    if (shown) {  // cells under the picture go
        writer.plain(out);
        out += "\x1b[H\x1b[2J";
        shown.reset();
    }
    if (!image_shown) pixels.forget();
    term::PixelArea area{(size.rows - kRows) / 2, (size.cols - kCols) / 2, size.cell_w, size.cell_h,
                         size.rows};
    pixels.update(m, area, out);
    writer.forget();
    image_shown = true;
}

void Terminal::Impl::present(Machine& m) {
    if (!taken || output_dead) return;
    // Returning before note_seen() keeps the change due, so a later call still draws it.
    if (!flush_output(false)) return;  // the terminal is behind: this frame is dropped
    std::string out;
    if (too_small()) {
        if (!too_small_shown) {
            draw_too_small(out);
            std::string civis = caps.get("civis");
            out += civis.empty() ? "\x1b[?25l" : civis;
            cursor_visible = 0;
            too_small_shown = true;
            shown.reset();
            image_shown = false;
            write(out);
        }
        return;
    }
    if (too_small_shown) {
        too_small_shown = false;
        // The message has replaced the picture, so changed() must answer true even if memory is as
        // it was.
        seen_valid = false;
    }
    if (!changed(m)) return;
    note_seen(m);

    int top = (size.rows - kRows) / 2, left = (size.cols - kCols) / 2;
    if (!shown && !image_shown) {
        writer.plain(out);
        out += "\x1b[H\x1b[2J";
        writer.forget();
    }
    if (is_graphics(m.mode()) &&
        (graphics_mode == Graphics::sixel || graphics_mode == Graphics::kitty)) {
        draw_pixels(m, out);
    } else {
        // draw_pixels() emptied `shown`, so writer.frame() below gets no old frame to compare
        // with.
        if (image_shown) {
            writer.plain(out);
            out += pixels.remove();
            out += "\x1b[H\x1b[2J";
            writer.forget();
            image_shown = false;
        }
        term::CellFrame next;
        if (is_graphics(m.mode()))
            gfx.build(m, Font::system(), next);
        else
            term::text_cells(m, next);
        writer.frame(shown ? &*shown : nullptr, next, top, left, out);
        shown = next;
    }
    draw_cursor(m, out);
    write(out);
    ++frames;
    last_present = Clock::now();
}

}  // namespace platform
