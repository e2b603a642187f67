#include <cstring>

#include "platform/video/font.h"
#include "platform/machine/machine.h"
#include "platform/video/render.h"
#include "platform/terminal/pixel_image.h"
#include "platform/terminal/terminal_impl.h"

namespace platform {

using term::kCols;
using term::kRows;

namespace {

// Pixel pictures are large: send at most this many a second.
constexpr double kImageRate = 10.0;

bool is_graphics(VideoMode m) { return m == VideoMode::cga320 || m == VideoMode::cga640; }

}  // namespace

bool Terminal::Impl::changed(const Machine& m) const {
    if (!seen_valid || m.video_generation() != seen_generation) return true;
    if (m.mode() == VideoMode::mono80) return std::memcmp(seen_mono.data(), m.mono_memory().data(), 4000) != 0;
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
        int col = m.mode() == VideoMode::text40 ? c.col * 2 : c.col;
        writer.move(top + c.row, left + col, out);
        if (decscusr) {
            // A cursor of at least half the cell's lines is a block.
            int lines = m.mode() == VideoMode::mono80 ? 14 : 8;
            int height = int(c.stop) - int(c.start & 0x1F) + 1;
            int shape = height * 2 >= lines ? 2 : 4;
            if (shape != cursor_shape) {
                out += "\x1b[" + std::to_string(shape) + " q";
                cursor_shape = shape;
            }
        }
    }
    if (int(visible) != cursor_visible) {
        std::string s = caps.get(visible ? "cnorm" : "civis");
        out += s.empty() ? (visible ? "\x1b[?25h" : "\x1b[?25l") : s;
        cursor_visible = visible;
    }
}

void Terminal::Impl::present(Machine& m, bool forced) {
    if (!taken || output_dead) return;
    auto now = Clock::now();
    std::string out;
    if (size.cols < kCols || size.rows < kRows) {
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
        seen_valid = false;
    }
    if (!changed(m)) return;
    bool pixels = is_graphics(m.mode()) &&
                  (graphics_mode == Graphics::sixel || graphics_mode == Graphics::kitty);
    if (pixels && !forced && image_shown &&
        std::chrono::duration<double>(now - last_image).count() < 1.0 / kImageRate)
        return;  // the next idle sends it
    note_seen(m);

    int top = (size.rows - kRows) / 2, left = (size.cols - kCols) / 2;
    if (!shown && !image_shown) {
        writer.plain(out);
        out += "\x1b[H\x1b[2J";
        writer.forget();
    }
    if (is_graphics(m.mode())) {
        picture.resize(size_t(kPictureWidth) * kPictureHeight);
        render_picture(m, Font::system(), picture, true);
    }
    if (pixels) {
        if (shown) {  // cells under the picture go
            writer.plain(out);
            out += "\x1b[H\x1b[2J";
            writer.forget();
            shown.reset();
        }
        writer.move(top, left, out);
        term::pixel_image(picture,
                          graphics_mode == Graphics::sixel ? term::PixelProtocol::sixel
                                                            : term::PixelProtocol::kitty,
                          kCols, kRows, size.cell_w, size.cell_h, out);
        writer.forget();
        image_shown = true;
        last_image = now;
    } else {
        if (image_shown) {
            writer.plain(out);
            if (graphics_mode == Graphics::kitty) out += "\x1b_Ga=d\x1b\\";
            out += "\x1b[H\x1b[2J";
            writer.forget();
            image_shown = false;
        }
        term::CellFrame next;
        if (is_graphics(m.mode())) gfx.build(m, picture, Font::system(), next);
        else term::text_cells(m, next);
        writer.frame(shown ? &*shown : nullptr, next, top, left, out);
        shown = next;
    }
    draw_cursor(m, out);
    write(out);
    ++frames;
    last_present = now;
}

}  // namespace platform
