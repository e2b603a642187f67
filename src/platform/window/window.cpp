/*
 * Shows the machine's screen through SDL, by a renderer with a streaming texture or, failing that,
 * by the window's own surface. Pixels travel from render_picture into picture_, the part that
 * differs is copied to shown_, and draw() sends shown_ to the display. Between the two steps
 * changed_ gathers the area still to be presented, while dirty_ asks for the whole window.
 * Suspend, aside and resume use the same update and event pump around the time another program
 * runs, with aside_ deciding what becomes of the keys.
 */
#include "platform/window/window.h"

#include <SDL2/SDL.h>
#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/machine/machine.h"
#include "platform/video/font.h"
#include "platform/video/render.h"
#include "platform/video/screen_state.h"
#include "platform/window/window_renderer.h"
#include "platform/window/window_surface.h"
#include "platform/window/window_wait.h"

namespace platform {

namespace {

using Clock = std::chrono::steady_clock;

}  // namespace

// Both pictures start out equal, so the first comparison may find no difference; dirty_ starts
// true and gets the first frame drawn anyway.
Window::Window(Machine& m, const Options& options)
    : machine_(&m),
      options_(options),
      font_(&Font::system()),
      picture_(size_t(kPictureWidth) * kPictureHeight, 0),
      shown_(size_t(kPictureWidth) * kPictureHeight, 0) {}

std::unique_ptr<Window> Window::open(Machine& m, std::string& error) {
    return open(m, Options{}, error);
}

std::unique_ptr<Window> Window::open(Machine& m, const Options& options, std::string& error) {
    // Plain new, because std::make_unique cannot reach the private constructor.
    std::unique_ptr<Window> w(new Window(m, options));
    // On failure the destructor runs close(), which releases whatever create() had got as far as
    // making.
    if (!w->create(error)) return nullptr;
    w->pacer_.open(m);
    m.set_live_modifiers(true);
    m.set_held_modifiers(0);
    return w;
}

bool Window::create(std::string& error) {
    // A desktop program: leave the compositor and the window alone when
    // focus moves; nearest-neighbour scaling keeps the pixels sharp.
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return false;
    }
    // Set before the window is made, so that close() gives the video subsystem back if a later
    // step fails.
    video_started_ = true;
    if (!create_window(error)) return false;
    renderer_ = SDL_CreateRenderer(window_, -1, 0);
    // A render driver chosen through SDL's hint is respected: the software OpenGL test is then
    // skipped.
    if (renderer_ && !SDL_GetHint(SDL_HINT_RENDER_DRIVER) && software_opengl(renderer_)) {
        // See window_renderer.h: no OpenGL in software, the window's own
        // framebuffer instead.
        SDL_DestroyRenderer(renderer_);
        SDL_DestroyWindow(window_);
        renderer_ = nullptr;
        window_ = nullptr;
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        if (!create_window(error)) return false;
    }
    SDL_RendererInfo info{};
    // SDL does not allow a window's surface to be used together with a renderer, so a software
    // renderer is destroyed before surface mode begins. Having no renderer at all is no error and
    // leads to the same mode.
    if (renderer_ && SDL_GetRendererInfo(renderer_, &info) == 0 &&
        (info.flags & SDL_RENDERER_SOFTWARE)) {
        SDL_DestroyRenderer(renderer_);
        renderer_ = nullptr;
    }
    if (renderer_) {
        // RGB888 takes 32 bits a pixel with the top byte unused, which matches the 0xRRGGBB words
        // of shown_.
        texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING,
                                     kPictureWidth, kPictureHeight);
        if (!texture_) {
            error = std::string("cannot draw in the window: ") + SDL_GetError();
            close();
            return false;
        }
        SDL_SetTextureScaleMode(texture_, SDL_ScaleModeNearest);
        SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);
    } else {
        surface_mode_ = true;
        if (!SDL_GetWindowSurface(window_)) {
            error = std::string("cannot draw in the window: ") + SDL_GetError();
            close();
            return false;
        }
    }
    // Printable characters arrive as text-input events, which SDL sends only while text input is
    // on.
    SDL_StartTextInput();
    event_fd_ = window_event_fd(window_);
    return true;
}

bool Window::create_window(std::string& error) {
    Uint32 flags = SDL_WINDOW_RESIZABLE | (options_.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN);
    window_ = SDL_CreateWindow(options_.title.c_str(), SDL_WINDOWPOS_CENTERED,
                               SDL_WINDOWPOS_CENTERED, options_.width, options_.height, flags);
    if (!window_) {
        // The SDL message is taken before close() makes further SDL calls.
        error = std::string("cannot open a window: ") + SDL_GetError();
        close();
        return false;
    }
    SDL_SetWindowMinimumSize(window_, 176, 132);
    return true;
}

Window::~Window() { close(); }

// The texture goes before its renderer, since destroying a renderer frees its textures too, and
// the window goes last. Cleared pointers and flags make a second call do nothing, and the machine
// is detached only if this window is still its front end.
void Window::close() {
    if (texture_) SDL_DestroyTexture(texture_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    texture_ = nullptr;
    renderer_ = nullptr;
    window_ = nullptr;
    if (video_started_) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        video_started_ = false;
    }
    if (machine_) {
        machine_->set_live_modifiers(false);
        if (machine_->frontend() == this) machine_->attach(nullptr);
        machine_ = nullptr;
    }
}

bool Window::blink_phase() const {
    if (options_.fixed_blink) return *options_.fixed_blink;
    // Ticks 0 to 4 give true, 5 to 9 false, and 10 starts again with true.
    return (pacer_.tick() / kBlinkTicks) % 2 == 0;
}

void Window::update(Machine& m, bool now) {
    if (!window_) return;
    const auto start = Clock::now();
    last_update_ = start;
    bool blink = blink_phase();
    if (watch_.changed(m, blink)) {
        render_picture(m, *font_, picture_, blink);
        ++renders_;
        uint32_t border = border_colour(m);
        // The border lies outside the picture, so no picture rectangle can cover its change; the
        // whole window is drawn.
        if (border != border_) {
            border_ = border;
            dirty_ = true;
        }
        Rect diff = picture_difference(picture_, shown_);
        if (diff.w > 0) {
            for (int y = diff.y; y < diff.y + diff.h; ++y)
                std::copy_n(picture_.begin() + long(y) * kPictureWidth, kPictureWidth,
                            shown_.begin() + long(y) * kPictureWidth);
            // Earlier changes may still wait for the frame interval, so the new part is joined to
            // them in one bounding box: x 0 width 8 with x 16 width 8 gives x 0 width 24.
            if (changed_.w == 0) {
                changed_ = diff;
            } else {
                int x0 = std::min(changed_.x, diff.x), y0 = std::min(changed_.y, diff.y);
                int x1 = std::max(changed_.x + changed_.w, diff.x + diff.w);
                int y1 = std::max(changed_.y + changed_.h, diff.y + diff.h);
                changed_ = Rect{x0, y0, x1 - x0, y1 - y0};
            }
        }
    }
    // Inside the frame interval dirty_ and changed_ are kept, so a later update shows the change.
    if ((dirty_ || changed_.w > 0) && (now || start - last_present_ >= kFrameInterval)) {
        // draw() reads changed_, so it is cleared only afterwards.
        draw(dirty_);
        dirty_ = false;
        changed_ = Rect{};
        last_present_ = Clock::now();
        // Counted from the start of the update, so making the picture is included; present()
        // weighs this cost.
        present_cost_ = last_present_ - start;
        ++frames_;
    }
}

void Window::draw(bool whole) {
    if (surface_mode_) {
        // Asked for at each draw, because resizing the window invalidates the old surface.
        SDL_Surface* s = SDL_GetWindowSurface(window_);
        if (!s) return;
        WindowLayout l = layout_window(s->w, s->h);
        if (whole) {
            draw_surface(s, l, shown_, border_);
            SDL_UpdateWindowSurface(window_);
        } else {
            Rect r = draw_surface_part(s, l, shown_, changed_);
            SDL_Rect rect{r.x, r.y, r.w, r.h};
            if (r.w > 0) SDL_UpdateWindowSurfaceRects(window_, &rect, 1);
        }
        return;
    }
    if (whole) {
        SDL_UpdateTexture(texture_, nullptr, shown_.data(), kPictureWidth * 4);
    } else if (changed_.w > 0) {
        SDL_Rect rect{changed_.x, changed_.y, changed_.w, changed_.h};
        // The pointer is the rectangle's first pixel, while the pitch stays a full picture row in
        // bytes.
        SDL_UpdateTexture(texture_, &rect,
                          shown_.data() + size_t(changed_.y) * kPictureWidth + size_t(changed_.x),
                          kPictureWidth * 4);
    }
    // Even after a partial upload the whole frame is composed again: SDL does not keep the back
    // buffer's contents across a present.
    draw_frame();
    SDL_RenderPresent(renderer_);
}

void Window::draw_frame() {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    WindowLayout l = layout_window(w, h);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    // Each cast keeps the low byte: 0xAA5500 gives AA, 55 and 00.
    SDL_SetRenderDrawColor(renderer_, uint8_t(border_ >> 16), uint8_t(border_ >> 8),
                           uint8_t(border_), 255);
    SDL_Rect screen{l.screen.x, l.screen.y, l.screen.w, l.screen.h};
    SDL_RenderFillRect(renderer_, &screen);
    SDL_Rect picture{l.picture.x, l.picture.y, l.picture.w, l.picture.h};
    SDL_RenderCopy(renderer_, texture_, nullptr, &picture);
}

bool Window::read_pixels(std::vector<uint32_t>& out, int& width, int& height, std::string& error) {
    if (!window_) {
        error = "the window is closed";
        return false;
    }
    if (machine_) update(*machine_, true);
    if (surface_mode_) {
        SDL_Surface* s = SDL_GetWindowSurface(window_);
        if (!s) {
            error = std::string("cannot read the window's pixels: ") + SDL_GetError();
            return false;
        }
        width = s->w;
        height = s->h;
        read_surface(s, out);
        return true;
    }
    SDL_GetRendererOutputSize(renderer_, &width, &height);
    out.assign(size_t(width) * size_t(height), 0);
    // Drawn again and read before presenting, as the back buffer is not valid after a present.
    draw_frame();
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGB888, out.data(), width * 4) !=
        0) {
        error = std::string("cannot read the window's pixels: ") + SDL_GetError();
        return false;
    }
    SDL_RenderPresent(renderer_);
    // The unused top byte may hold anything, so it is cleared to leave plain 0xRRGGBB.
    for (uint32_t& p : out) p &= 0xFFFFFF;
    return true;
}

// A frame that would take more than half of the time since the last one
// is dropped; the screen stays due to be shown at the next idle.
void Window::present(Machine& m) {
    // If the last frame cost 10 ms, calls within 20 ms of its presentation are dropped.
    if (frames_ > 0 && Clock::now() - last_present_ < 2 * present_cost_) return;
    update(m, true);
}

// Another program runs: the last picture stays up. Keys typed before go
// to the program first.
void Window::suspend(Machine& m) {
    update(m, true);
    // Must come before aside_ is set, or deliver_keys() would drop these keys.
    pump(m);
    aside_ = true;
}

bool Window::aside(Machine& m) {
    if (!aside_) return false;
    // Cleared at each call, so the answer covers only the events handled by this one.
    stop_asked_ = false;
    pump(m);
    if (dirty_) update(m, true);  // exposed or resized
    return stop_asked_;
}

// The keys typed while the other program ran are dropped, up to now.
void Window::resume(Machine& m) {
    if (!aside_) return;
    // Pumped while aside_ is still set, which is what drops the waiting keys; a close stays in
    // close_pending_ for a later pump.
    pump(m);
    aside_ = false;
    watch_.forget();
    dirty_ = true;
    update(m, true);
}

void Window::toggle_fullscreen() {
    if (!window_) return;
    bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    // Nothing is drawn here; the next update that presents fills the resized window.
    dirty_ = true;
}

}  // namespace platform
