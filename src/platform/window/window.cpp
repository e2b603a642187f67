#include "platform/window/window.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstring>

#include "platform/video/font.h"
#include "platform/machine/machine.h"
#include "platform/video/render.h"
#include "platform/window/window_renderer.h"
#include "platform/window/window_wait.h"

namespace platform {

namespace {

using Clock = std::chrono::steady_clock;

// The colour card changes the blink phase every 16 frames of 59.92 Hz.
constexpr double kBlinkHalfPeriod = 16 / 59.92;

bool text_mode(VideoMode m) {
    return m == VideoMode::text80 || m == VideoMode::text40 || m == VideoMode::mono80;
}

// The colour around the picture: the colour select's border colour in the
// colour text modes and the 320 x 200 mode (where it is the background);
// black in the 640 x 200 mode, where those bits are the foreground, and
// on the monochrome card.
uint32_t border_colour(const Machine& m) {
    if (m.adapter() != Adapter::cga) return 0;
    switch (m.mode()) {
    case VideoMode::text40:
    case VideoMode::text80:
    case VideoMode::cga320: return kCgaPalette[m.border()];
    default: return 0;
    }
}

}  // namespace

Window::Window(Machine& m, const Options& options)
    : machine_(&m),
      options_(options),
      font_(&Font::system()),
      picture_(size_t(kPictureWidth) * kPictureHeight, 0),
      shown_(size_t(kPictureWidth) * kPictureHeight, 0),
      blink_start_(Clock::now()) {}

std::unique_ptr<Window> Window::open(Machine& m, std::string& error) {
    return open(m, Options{}, error);
}

std::unique_ptr<Window> Window::open(Machine& m, const Options& options, std::string& error) {
    std::unique_ptr<Window> w(new Window(m, options));
    if (!w->create(error)) return nullptr;
    Window* self = w.get();
    w->last_activity_ = Clock::now();
    w->speaker_listener_ = m.add_speaker_listener([self](const SpeakerChange&) { self->last_activity_ = Clock::now(); });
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
    video_started_ = true;
    if (!create_window(error)) return false;
    renderer_ = SDL_CreateRenderer(window_, -1, 0);
    if (renderer_ && !SDL_GetHint(SDL_HINT_RENDER_DRIVER) && software_opengl(renderer_)) {
        // See window_renderer.h: SDL's software renderer, straight into
        // the window's own framebuffer.
        SDL_DestroyRenderer(renderer_);
        SDL_DestroyWindow(window_);
        renderer_ = nullptr;
        window_ = nullptr;
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        if (!create_window(error)) return false;
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (renderer_) {
        texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING,
                                     kPictureWidth, kPictureHeight);
    }
    if (!texture_) {
        error = std::string("cannot draw in the window: ") + SDL_GetError();
        close();
        return false;
    }
    SDL_SetTextureScaleMode(texture_, SDL_ScaleModeNearest);
    SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);
    SDL_StartTextInput();
    event_fd_ = window_event_fd(window_);
    return true;
}

bool Window::create_window(std::string& error) {
    Uint32 flags = SDL_WINDOW_RESIZABLE | (options_.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN);
    window_ = SDL_CreateWindow(options_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               options_.width, options_.height, flags);
    if (!window_) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        close();
        return false;
    }
    SDL_SetWindowMinimumSize(window_, 176, 132);
    return true;
}

Window::~Window() { close(); }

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
        if (speaker_listener_) machine_->remove_speaker_listener(speaker_listener_);
        speaker_listener_ = 0;
        machine_->set_live_modifiers(false);
        if (machine_->frontend() == this) machine_->attach(nullptr);
        machine_ = nullptr;
    }
}

bool Window::blink_phase() const {
    if (options_.fixed_blink) return *options_.fixed_blink;
    double t = std::chrono::duration<double>(Clock::now() - blink_start_).count();
    return long(t / kBlinkHalfPeriod) % 2 == 0;
}

void Window::update(Machine& m, bool now) {
    if (!window_) return;
    last_update_ = Clock::now();
    bool blink = blink_phase();
    bool screen_changed = !have_picture_ || m.video_generation() != seen_generation_ ||
                          std::memcmp(seen_cga_.data(), m.cga_memory().data(), seen_cga_.size()) != 0 ||
                          std::memcmp(seen_mono_.data(), m.mono_memory().data(), seen_mono_.size()) != 0;
    if (screen_changed || (text_mode(m.mode()) && blink != seen_blink_)) {
        seen_cga_ = m.cga_memory();
        seen_mono_ = m.mono_memory();
        seen_generation_ = m.video_generation();
        seen_blink_ = blink;
        have_picture_ = true;
        render_picture(m, *font_, picture_, blink);
        uint32_t border = border_colour(m);
        if (picture_ != shown_ || border != border_ || frames_ == 0) {
            // The program changed the screen (the blink alone is no sign
            // of life: it keeps the quick idle waits off).
            if (screen_changed) last_activity_ = last_update_;
            shown_ = picture_;
            border_ = border;
            SDL_UpdateTexture(texture_, nullptr, shown_.data(), kPictureWidth * 4);
            dirty_ = true;
        }
    }
    if (dirty_ && (now || last_update_ - last_present_ >= kFrameInterval)) {
        draw_frame();
        SDL_RenderPresent(renderer_);
        dirty_ = false;
        last_present_ = last_update_;
        ++frames_;
    }
}

void Window::draw_frame() {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    WindowLayout l = layout_window(w, h);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_SetRenderDrawColor(renderer_, uint8_t(border_ >> 16), uint8_t(border_ >> 8), uint8_t(border_), 255);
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
    SDL_GetRendererOutputSize(renderer_, &width, &height);
    out.assign(size_t(width) * size_t(height), 0);
    draw_frame();
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGB888, out.data(), width * 4) != 0) {
        error = std::string("cannot read the window's pixels: ") + SDL_GetError();
        return false;
    }
    SDL_RenderPresent(renderer_);
    for (uint32_t& p : out) p &= 0xFFFFFF;
    return true;
}

void Window::present(Machine& m) { update(m, true); }

// Another program runs: the last picture stays up. Keys typed before go
// to the program first.
void Window::suspend(Machine& m) {
    update(m, true);
    pump(m);
    aside_ = true;
}

bool Window::aside(Machine& m) {
    if (!aside_) return false;
    stop_asked_ = false;
    pump(m);
    if (dirty_) update(m, true);  // exposed or resized
    return stop_asked_;
}

// The keys typed while the other program ran are dropped, up to now.
void Window::resume(Machine& m) {
    if (!aside_) return;
    pump(m);
    aside_ = false;
    have_picture_ = false;
    dirty_ = true;
    update(m, true);
}

void Window::toggle_fullscreen() {
    if (!window_) return;
    bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    dirty_ = true;
}

}  // namespace platform
