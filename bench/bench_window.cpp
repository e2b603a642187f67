// Window front end: from a key arriving in SDL's queue to the presented
// frame that shows its effect (a menu highlight moved), in-process with
// the real presentation path (SDL's offscreen driver unless
// SDL_VIDEODRIVER says otherwise). Target: median at most 20 ms.
// The cost of making and presenting one changed frame.
// WindowIdleRenders: pictures made a second while the program waits at a
// still menu for 2 s, with nothing blinking (target: 0) and with the
// cursor shown (a blink phase every five clock ticks: 3.6 a second).
// (Wake-ups and CPU of a waiting window: bench/window_idle_cpu.sh.)
#include <benchmark/benchmark.h>

#include <SDL2/SDL.h>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <thread>
#include <vector>

#include "platform/machine/machine.h"
#include "platform/window/window.h"

using namespace platform;
using Clock = std::chrono::steady_clock;

namespace {

std::unique_ptr<Window> open_window(Machine& m, bool real_blink = false) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_RENDER_DRIVER", "software", 0);
    setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 0);
    Window::Options o;
    o.hidden = true;
    if (!real_blink) o.fixed_blink = true;
    std::string error;
    auto w = Window::open(m, o, error);
    if (!w) std::fprintf(stderr, "bench_window: %s\n", error.c_str());
    return w;
}

// A four-line menu whose highlight (attribute 70h) follows Up and Down.
void draw_menu(Machine& m, int highlight) {
    for (int item = 0; item < 4; ++item) {
        for (int c = 0; c < 20; ++c) {
            uint16_t off = uint16_t(((10 + item) * 80 + 30 + c) * 2);
            m.poke(0xB800, off, uint8_t("Menu item         "[c % 18]));
            m.poke(0xB800, uint16_t(off + 1), item == highlight ? 0x70 : 0x1B);
        }
    }
}

void push_down_key() {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.type = SDL_KEYDOWN;
    e.key.state = SDL_PRESSED;
    e.key.keysym.sym = SDLK_DOWN;
    SDL_PushEvent(&e);
}

}  // namespace

static void BM_WindowKeyToFrame(benchmark::State& state) {
    Machine m;
    MachineScope scope(m);
    m.set_cursor_shape(0x20, 0);
    auto w = open_window(m);
    if (!w) {
        state.SkipWithError("no window");
        return;
    }
    m.attach(w.get());
    int highlight = 0;
    draw_menu(m, highlight);
    w->present(m);
    std::vector<double> ms;
    for (auto _ : state) {
        // A person's keys come far apart compared with a frame.
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        uint64_t frames = w->frames();
        auto t0 = Clock::now();
        push_down_key();
        while (w->frames() == frames) {  // the program's key loop, watching the clock
            KeyEvent k;
            if (m.key_take(k) && k.scan == 80) draw_menu(m, highlight = (highlight + 1) % 4);
            m.time_of_day();
        }
        // The frame came out within an idle call, which then went on waiting
        // (until the next tick here).
        double s = std::chrono::duration<double>(w->last_present() - t0).count();
        state.SetIterationTime(s);
        ms.push_back(s * 1000);
    }
    std::sort(ms.begin(), ms.end());
    state.counters["median_ms"] = ms[ms.size() / 2];
    state.counters["max_ms"] = ms.back();
    state.SetLabel("target: median_ms <= 20");
    m.attach(nullptr);
}
BENCHMARK(BM_WindowKeyToFrame)->UseManualTime()->Iterations(100)->Unit(benchmark::kMillisecond);

static void BM_WindowPresentChangedFrame(benchmark::State& state) {
    Machine m;
    MachineScope scope(m);
    auto w = open_window(m);
    if (!w) {
        state.SkipWithError("no window");
        return;
    }
    int highlight = 0;
    uint64_t frames = w->frames();
    for (auto _ : state) {
        // Frames far enough apart that none is dropped.
        state.PauseTiming();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        draw_menu(m, highlight = (highlight + 1) % 4);
        state.ResumeTiming();
        w->present(m);
    }
    state.counters["presented"] = double(w->frames() - frames) / double(state.iterations());
}
BENCHMARK(BM_WindowPresentChangedFrame)->Unit(benchmark::kMicrosecond);

static void BM_WindowIdleRenders(benchmark::State& state, bool cursor) {
    Machine m;
    MachineScope scope(m);
    m.set_cursor_shape(cursor ? 6 : 0x20, 7);
    auto w = open_window(m, true);
    if (!w) {
        state.SkipWithError("no window");
        return;
    }
    m.attach(w.get());
    draw_menu(m, 0);
    w->present(m);
    double per_second = 0;
    for (auto _ : state) {
        uint64_t renders = w->renders();
        auto t0 = Clock::now(), end = t0 + std::chrono::seconds(2);
        KeyEvent k;
        while (Clock::now() < end) m.key_take(k);
        per_second = double(w->renders() - renders) /
                     std::chrono::duration<double>(Clock::now() - t0).count();
    }
    state.counters["renders_per_s"] = per_second;
    state.SetLabel(cursor ? "target: one a blink phase, 3.6" : "target: 0");
    m.attach(nullptr);
}
BENCHMARK_CAPTURE(BM_WindowIdleRenders, nothing_blinks, false)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_WindowIdleRenders, cursor_shown, true)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
