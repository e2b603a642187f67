#include "platform/terminal/graphics_cells.h"

#include <chafa.h>

#include <array>
#include <vector>

#include "platform/video/cp437.h"
#include "platform/video/font.h"
#include "platform/machine/machine.h"
#include "platform/video/render.h"

namespace platform::term {

namespace {

constexpr int W = kPictureWidth;

// A glyph that may stand for a 4 x 8 cell pair of the 320 x 200 mode:
// text, not blocks, shades or lines (whose right half would be lost).
bool text_glyph(int code) {
    if (code <= 0 || code == 32 || code == 255) return false;
    return code < 176 || (code >= 224 && code <= 254);
}

ChafaCanvasConfig* symbol_config(ChafaCanvasMode mode) {
    ChafaCanvasConfig* cfg = chafa_canvas_config_new();
    chafa_canvas_config_set_geometry(cfg, kCols, kRows);
    chafa_canvas_config_set_cell_geometry(cfg, 8, 8);
    chafa_canvas_config_set_canvas_mode(cfg, mode);
    chafa_canvas_config_set_pixel_mode(cfg, CHAFA_PIXEL_MODE_SYMBOLS);
    chafa_canvas_config_set_dither_mode(cfg, CHAFA_DITHER_MODE_NONE);
    chafa_canvas_config_set_preprocessing_enabled(cfg, FALSE);
    chafa_canvas_config_set_work_factor(cfg, 1.0f);
    ChafaSymbolMap* map = chafa_symbol_map_new();
    chafa_symbol_map_add_by_tags(map, ChafaSymbolTags(CHAFA_SYMBOL_TAG_BLOCK | CHAFA_SYMBOL_TAG_BORDER |
                                                      CHAFA_SYMBOL_TAG_SPACE));
    chafa_canvas_config_set_symbol_map(cfg, map);
    chafa_symbol_map_unref(map);
    return cfg;
}

}  // namespace

struct GraphicsCells::Chafa {
    ChafaCanvasConfig* fgbg = nullptr;   // 640 x 200: we colour the cells
    ChafaCanvasConfig* colour = nullptr; // 320 x 200: chafa picks two colours a cell
    std::vector<uint8_t> rgba = std::vector<uint8_t>(size_t(W) * kPictureHeight * 4);

    Chafa() {
        fgbg = symbol_config(CHAFA_CANVAS_MODE_FGBG);
        colour = symbol_config(CHAFA_CANVAS_MODE_TRUECOLOR);
    }
    ~Chafa() {
        chafa_canvas_config_unref(fgbg);
        chafa_canvas_config_unref(colour);
    }
};

int cga_of_rgb(uint32_t rgb) {
    rgb &= 0xFFFFFF;
    int best = 0;
    long best_d = -1;
    for (int i = 0; i < 16; ++i) {
        uint32_t p = kCgaPalette[size_t(i)];
        long dr = long(rgb >> 16) - long(p >> 16), dg = long((rgb >> 8) & 0xFF) - long((p >> 8) & 0xFF),
             db = long(rgb & 0xFF) - long(p & 0xFF);
        long d = dr * dr + dg * dg + db * db;
        if (best_d < 0 || d < best_d) {
            best_d = d;
            best = i;
        }
    }
    return best;
}

GraphicsCells::GraphicsCells() : chafa_(std::make_unique<Chafa>()) {}
GraphicsCells::~GraphicsCells() = default;

void GraphicsCells::build(const Machine& m, std::span<const uint32_t> picture, const Font& font, CellFrame& out) {
    bool hires = m.mode() == VideoMode::cga640;
    uint8_t fg640 = m.colour_select() & 0x0F;
    ChafaCanvasConfig* cfg = hires ? chafa_->fgbg : chafa_->colour;
    if (hires) {
        chafa_canvas_config_set_fg_color(cfg, kCgaPalette[fg640]);
        chafa_canvas_config_set_bg_color(cfg, 0x000000);
    }
    std::vector<uint8_t>& px = chafa_->rgba;
    for (size_t i = 0; i < size_t(W) * kPictureHeight && i < picture.size(); ++i) {
        uint32_t v = picture[i];
        px[4 * i] = uint8_t(v >> 16);
        px[4 * i + 1] = uint8_t(v >> 8);
        px[4 * i + 2] = uint8_t(v);
        px[4 * i + 3] = 0xFF;
    }
    ChafaCanvas* canvas = chafa_canvas_new(cfg);
    chafa_canvas_draw_all_pixels(canvas, CHAFA_PIXEL_RGBA8_UNASSOCIATED, px.data(), W, kPictureHeight, W * 4);
    for (int r = 0; r < kRows; ++r) {
        for (int c = 0; c < kCols; ++c) {
            Cell cell;
            cell.ch = char32_t(chafa_canvas_get_char_at(canvas, c, r));
            if (hires) {
                cell.fg = fg640;
                cell.bg = 0;
            } else {
                gint f = 0, b = 0;
                chafa_canvas_get_colors_at(canvas, c, r, &f, &b);
                cell.bg = uint8_t(cga_of_rgb(uint32_t(b)));
                cell.fg = f < 0 ? cell.bg : uint8_t(cga_of_rgb(uint32_t(f)));
            }
            cell_at(out, r, c) = cell;
        }
    }
    chafa_canvas_unref(canvas);

    // Text on the graphics screen: blocks that are exactly a glyph.
    if (!font.loaded() || picture.size() < size_t(W) * kPictureHeight) return;
    auto pixel = [&](int x, int y) { return picture[size_t(y) * W + size_t(x)] & 0xFFFFFF; };
    if (hires) {
        for (int r = 0; r < kRows; ++r) {
            for (int c = 0; c < kCols; ++c) {
                std::array<uint8_t, 8> rows{};
                for (int y = 0; y < 8; ++y)
                    for (int x = 0; x < 8; ++x)
                        if (pixel(c * 8 + x, r * 8 + y) != 0) rows[size_t(y)] |= uint8_t(0x80 >> x);
                int code = font.find_glyph(rows);
                if (code >= 0) {
                    cell_at(out, r, c).ch = code == 0 || code == 255 ? U' ' : cp437_to_unicode(uint8_t(code));
                }
            }
        }
        return;
    }
    uint32_t background = kCgaPalette[cga320_colours(m.colour_select())[0]];
    for (int r = 0; r < kRows; ++r) {
        for (int c = 0; c < 40; ++c) {
            // The 8 x 8 block of the 320 x 200 screen: every second pixel.
            uint32_t ink = 0xFFFFFFFF, paper = pixel(c * 16, r * 8);
            bool two = true;
            for (int y = 0; y < 8 && two; ++y)
                for (int x = 0; x < 8 && two; ++x) {
                    uint32_t p = pixel(c * 16 + 2 * x, r * 8 + y);
                    if (p == paper || p == ink) continue;
                    if (ink == 0xFFFFFFFF) ink = p;
                    else two = false;
                }
            if (!two || ink == 0xFFFFFFFF) continue;
            if (ink == background) std::swap(ink, paper);
            std::array<uint8_t, 8> rows{};
            for (int y = 0; y < 8; ++y)
                for (int x = 0; x < 8; ++x)
                    if (pixel(c * 16 + 2 * x, r * 8 + y) == ink) rows[size_t(y)] |= uint8_t(0x80 >> x);
            int code = font.find_glyph(rows);
            if (!text_glyph(code)) continue;
            Cell left{cp437_to_unicode(uint8_t(code)), uint8_t(cga_of_rgb(ink)), uint8_t(cga_of_rgb(paper)), 0};
            cell_at(out, r, 2 * c) = left;
            left.ch = U' ';
            cell_at(out, r, 2 * c + 1) = left;
        }
    }
}

}  // namespace platform::term
