// The window front end (SDL2): the machine's screen in a desktop window,
// pixel-exact at 640 x 200 in every mode and scaled (nearest neighbour) to
// a 4:3 picture with the border colour around it, letterboxed in a
// resizable window (Alt+Enter switches to full screen and back); real key
// events with the real Shift, Ctrl, Alt and lock states.
//
// The picture is made again only when video memory or the video state
// changed, or when the blink phase did while a blinking cell or the
// cursor is on the screen; it is presented at most 60 times a second, and
// only the part that differs from the one shown is drawn again. Where SDL
// would draw in software, the window draws straight into its own
// framebuffer (window_surface.h), so a blink phase costs one cell.
//
// Between polls the window sleeps until a host event comes, a change is
// due to be shown, a blink phase begins while something blinks, or, while
// the program reads the clock, the clock ticks (IdlePacer). The blink
// phase changes every five ticks of the machine's clock (275 ms, the
// colour card's 267 ms to within 3%): while the program reads the clock
// it falls on a wake-up that comes anyway. present() drops a frame (the next one shows the screen
// as it is then) when drawing would take more than half of the time since the last one, so a slow
// display costs frames, not the program's time.
//
// Closing the window (or SIGINT and SIGTERM, which SDL turns into the same
// quit event) asks the machine to quit (Machine::request_quit) and then
// calls the close action, through which the launcher ends the program
// cleanly; without a close action the program goes on and may look at
// quit_requested() itself.
//
// While another program runs (suspend to resume) the window stays up and
// answers the desktop; keys typed meanwhile are dropped, and Ctrl+C or a
// close ask for that program to be stopped. The close itself reaches the
// program at the first host events after resume().
#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/machine/frontend.h"
#include "platform/machine/idle_pacer.h"
#include "platform/window/window_keys.h"
#include "platform/video/screen_state.h"
#include "platform/window/window_layout.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
union SDL_Event;

namespace platform {

class Font;
class Machine;

class Window : public FrontEnd {
public:
    struct Options {
        std::string title = "LANTERNA";
        int width = kDefaultWindowWidth;  // size of the drawing area
        int height = kDefaultWindowHeight;
        bool hidden = false;              // not shown on the desktop (tests)
        std::optional<bool> fixed_blink;  // a fixed blink phase (tests)
    };

    // Opens the window for `m` (SDL video, a renderer, the picture
    // texture) and turns on the machine's live modifiers. Null and `error`
    // set when SDL cannot open a window.
    static std::unique_ptr<Window> open(Machine& m, const Options& options, std::string& error);
    static std::unique_ptr<Window> open(Machine& m, std::string& error);
    ~Window() override;
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    void idle(Machine& m) override;
    void present(Machine& m) override;
    void suspend(Machine& m) override;
    void resume(Machine& m) override;
    bool aside(Machine& m) override;
    int aside_fd() const override { return event_fd_; }

    // What closing the window does once the machine has been asked to quit.
    void set_on_close(std::function<void()> action) { on_close_ = std::move(action); }
    // Handles the host events waiting now, without waiting.
    void pump(Machine& m);
    // The window's drawing area as it is shown now (0xRRGGBB, row by row).
    bool read_pixels(std::vector<uint32_t>& out, int& width, int& height, std::string& error);
    // Frames presented so far, and pictures made (a frame is presented
    // only when its picture differs from the one shown).
    uint64_t frames() const { return frames_; }
    uint64_t renders() const { return renders_; }
    // When the last frame was presented.
    std::chrono::steady_clock::time_point last_present() const { return last_present_; }
    // Closes the window and gives SDL video back; safe to call twice.
    void close();
    bool is_open() const { return window_ != nullptr; }

private:
    explicit Window(Machine& m, const Options& options);
    bool create(std::string& error);
    bool create_window(std::string& error);
    // Renders the machine's picture if the screen or the blink phase has
    // changed, and presents it when the picture or window differs.
    // `now`: present at once, without waiting for the frame interval.
    void update(Machine& m, bool now = false);
    bool blink_phase() const;
    // Draws the window: all of it when `whole`, else the picture's part
    // that changed; and presents it.
    void draw(bool whole);
    void draw_frame();
    void handle(Machine& m, const SDL_Event& e);
    void deliver_keys(Machine& m);
    void follow_modifiers(Machine& m, uint16_t mod);
    void set_held_key(Machine& m, int sym, bool down);
    void close_requested(Machine& m);
    void toggle_fullscreen();

    Machine* machine_;
    Options options_;
    const Font* font_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    // No renderer: the window's own framebuffer, drawn here (where SDL
    // would draw in software; see window_surface.h).
    bool surface_mode_ = false;
    bool video_started_ = false;

    // What the picture was made from, to see when it must be made again.
    ScreenWatch watch_;
    std::vector<uint32_t> picture_;  // rendered
    std::vector<uint32_t> shown_;    // in the texture or window
    uint32_t border_ = 0;
    bool dirty_ = true;  // the window must be drawn again in full
    Rect changed_;       // the part of shown_ not yet presented
    // Presentation at most 60 times a second.
    static constexpr std::chrono::microseconds kFrameInterval{16667};
    // The blink phase lasts five clock ticks (the colour card's: 16 frames
    // of 59.92 Hz).
    static constexpr int kBlinkTicks = 5;
    std::chrono::steady_clock::time_point last_update_{};
    std::chrono::steady_clock::time_point last_present_{};
    std::chrono::steady_clock::duration present_cost_{};  // of the last frame presented
    bool pump_due_ = true;
    int event_fd_ = -1;  // the display connection's socket, or -1
    IdlePacer pacer_;
    uint64_t frames_ = 0;
    uint64_t renders_ = 0;

    KeyInput keys_;
    int host_locks_ = -1;  // kb1 lock bits the host last reported
    bool closing_ = false;
    bool aside_ = false;          // another program runs: keys are dropped
    bool stop_asked_ = false;     // Ctrl+C or a close came meanwhile
    bool close_pending_ = false;  // a close came meanwhile
    std::function<void()> on_close_;
};

}  // namespace platform
