/*
 * Unpacks the picture to RGB bytes and has libchafa turn it into one sixel or kitty image over the
 * given cells, in true colour without dithering or preprocessing. The whole picture is sent on
 * each call, and nothing is remembered between calls.
 */
#include "platform/terminal/pixel_image.h"

#include <chafa.h>

#include <vector>

#include "platform/video/render.h"

namespace platform::term {

void pixel_image(std::span<const uint32_t> picture, PixelProtocol protocol, int cols, int rows, int cell_w,
                 int cell_h, std::string& out) {
    constexpr int W = kPictureWidth, H = kPictureHeight;
    // With too few pixels or an empty area, `out` is left as it was.
    if (picture.size() < size_t(W) * H || cols <= 0 || rows <= 0) return;
    std::vector<uint8_t> px(size_t(W) * H * 3);
    for (size_t i = 0; i < size_t(W) * H; ++i) {
        px[3 * i] = uint8_t(picture[i] >> 16);
        px[3 * i + 1] = uint8_t(picture[i] >> 8);
        px[3 * i + 2] = uint8_t(picture[i]);
    }
    ChafaCanvasConfig* cfg = chafa_canvas_config_new();
    chafa_canvas_config_set_geometry(cfg, cols, rows);
    // The cell size sets the image's size in pixels: with the fallback, 80 x 25 cells make 800 x
    // 500.
    chafa_canvas_config_set_cell_geometry(cfg, cell_w > 0 ? cell_w : 10, cell_h > 0 ? cell_h : 20);
    chafa_canvas_config_set_pixel_mode(
        cfg, protocol == PixelProtocol::sixel ? CHAFA_PIXEL_MODE_SIXELS : CHAFA_PIXEL_MODE_KITTY);
    chafa_canvas_config_set_canvas_mode(cfg, CHAFA_CANVAS_MODE_TRUECOLOR);
    chafa_canvas_config_set_dither_mode(cfg, CHAFA_DITHER_MODE_NONE);
    chafa_canvas_config_set_preprocessing_enabled(cfg, FALSE);
    ChafaCanvas* canvas = chafa_canvas_new(cfg);
    chafa_canvas_draw_all_pixels(canvas, CHAFA_PIXEL_RGB8, px.data(), W, H, W * 3);
    // The default database is shared and is not released here, unlike the info taken from it.
    ChafaTermDb* db = chafa_term_db_get_default();
    ChafaTermInfo* info = chafa_term_db_get_fallback_info(db);
    GString* s = chafa_canvas_print(canvas, info);
    if (protocol == PixelProtocol::kitty) out += "\x1b_Ga=d\x1b\\";  // the previous picture goes
    out.append(s->str, s->len);
    g_string_free(s, TRUE);
    chafa_term_info_unref(info);
    chafa_canvas_unref(canvas);
    chafa_canvas_config_unref(cfg);
}

}  // namespace platform::term
