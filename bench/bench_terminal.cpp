// The terminal front end's hot paths and its key-to-frame latency.
//
// - MenuFullFrame / MenuHighlightMove: the cost of turning a menu screen
//   into terminal bytes, and the bytes (counter "bytes": targets 16 KiB for
//   the whole menu, 300 for a highlight move).
// - GraphicsSymbols/640 and /320 (slides) and GraphicsSymbolsNoise (every
//   cell different, so none is found in the symbol table): a graphics
//   screen as cells. Target: at most 3 ms of CPU a frame, on one core
//   (counter cpu_ms counts every thread of the process).
// - SixelDissolveFrame / KittyDissolveFrame: the bytes of one frame of the
//   show's dissolve (counter bytes; the whole picture was sent again
//   before: 161 KB to 2.6 MB for sixel, 5.5 MB for kitty); Sixel- and
//   KittyWholePicture the first picture.
// - TerminalIdle: a program polling the keyboard at a still screen on a
//   pseudo-terminal for 3 s: wake-ups a second and CPU of its thread.
//   Targets: at most 20 and 0.3% of a core.
// - DecodeKeys: the key decoder on a mix of sequences.
// - KeyToFrameLatency: the real presentation path on a pseudo-terminal: a
//   key's bytes written to the terminal, the program loop polling the
//   keyboard as the programs do (timing its pauses on the machine's
//   clock), until the frame that shows the key's
//   effect comes out. Counters in milliseconds: median and max of 100 arrow
//   keys (target: median <= 20 ms) and the median of 20 lone Esc keys
//   (which wait for the escape timeout; target <= 50 ms).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <poll.h>
#include <pty.h>
#include <string>
#include <sys/resource.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "platform/machine/machine.h"
#include "platform/terminal/cell_writer.h"
#include "platform/terminal/graphics_cells.h"
#include "platform/terminal/key_decoder.h"
#include "platform/terminal/pixel_screen.h"
#include "platform/terminal/terminal.h"
#include "platform/video/font.h"
#include "platform/video/render.h"
#include "slide_pictures.h"

using namespace platform;
using namespace platform::term;

namespace {

void print(Machine& m, int row, int col, const std::string& text, uint8_t attribute) {
    for (size_t i = 0; i < text.size(); ++i) {
        uint16_t off = uint16_t((row * 80 + col + int(i)) * 2);
        m.poke(0xB800, off, uint8_t(text[i]));
        m.poke(0xB800, uint16_t(off + 1), attribute);
    }
}

void draw_item(Machine& m, int i, bool on) {
    static const char* items[] = {"S)etup Slide Show", "O)ther Options", "R)un Slide Show",
                                  "Q)uit Slide Show"};
    std::string text = std::string("      ") + items[i];
    text += std::string(28 - text.size(), ' ');
    if (on) {
        print(m, 9 + i, 25, text, 0x70);
    } else {
        print(m, 9 + i, 25, text.substr(0, 8), 0x1E);
        print(m, 9 + i, 33, text.substr(8), 0x13);
    }
}

// A screen like the main menu: a shaded background, boxes with shadows.
void draw_menu(Machine& m, int highlight) {
    for (int r = 0; r < 25; ++r) print(m, r, 0, std::string(80, '\xB2'), 0x19);
    print(m, 5, 24, "\xD5" + std::string(28, '\xCD') + "\xB8", 0x1F);
    for (int r = 6; r < 16; ++r) print(m, r, 24, "\xB3" + std::string(28, ' ') + "\xB3", 0x1F);
    print(m, 16, 24, "\xD4" + std::string(28, '\xCD') + "\xBE", 0x1F);
    print(m, 6, 35, "Main Menu", 0x1E);
    for (int i = 0; i < 4; ++i) draw_item(m, i, i == highlight);
    print(m, 14, 31, "S  O  R  Q  \xCD>  S", 0x1F);
}

void BM_MenuFullFrame(benchmark::State& state) {
    Machine m;
    draw_menu(m, 0);
    CellFrame f;
    text_cells(m, f);
    size_t bytes = 0;
    for (auto _ : state) {
        CellWriter w(ColourDepth::indexed256);
        std::string out;
        w.frame(nullptr, f, 0, 0, out);
        bytes = out.size();
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["bytes"] = double(bytes);
}
BENCHMARK(BM_MenuFullFrame);

void BM_MenuHighlightMove(benchmark::State& state) {
    Machine m;
    draw_menu(m, 0);
    CellFrame a, b;
    text_cells(m, a);
    draw_item(m, 0, false);
    draw_item(m, 1, true);
    text_cells(m, b);
    CellWriter w(ColourDepth::indexed256);
    size_t bytes = 0;
    for (auto _ : state) {
        std::string out;
        w.forget();
        w.frame(&a, b, 0, 0, out);
        bytes = out.size();
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["bytes"] = double(bytes);
}
BENCHMARK(BM_MenuHighlightMove);

double process_cpu_seconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// Builds the cells of each screen in turn; counter cpu_ms: the process's
// CPU time a frame.
void symbols(benchmark::State& state, Machine& m,
             const std::vector<std::array<uint8_t, 16384>>& screens) {
    GraphicsCells g;
    CellFrame f;
    size_t i = 0;
    double cpu0 = process_cpu_seconds();
    for (auto _ : state) {
        m.cga_memory() = screens[i++ % screens.size()];
        g.build(m, Font::system(), f);
        benchmark::DoNotOptimize(f.data());
    }
    state.counters["cpu_ms"] = 1000 * (process_cpu_seconds() - cpu0) / double(state.iterations());
    state.SetLabel("target: cpu_ms <= 3");
}

// Two slides in turn.
void BM_GraphicsSymbols(benchmark::State& state, VideoMode mode) {
    Machine m;
    std::vector<std::array<uint8_t, 16384>> slides = {slide_memory(m, mode, 0),
                                                      slide_memory(m, mode, 1)};
    symbols(state, m, slides);
}
BENCHMARK_CAPTURE(BM_GraphicsSymbols, 640, VideoMode::cga640)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_GraphicsSymbols, 320, VideoMode::cga320)->Unit(benchmark::kMillisecond);

void BM_GraphicsSymbolsNoise(benchmark::State& state) {
    Machine m;
    m.set_mode(VideoMode::cga640);
    std::vector<std::array<uint8_t, 16384>> screens(8);
    uint32_t seed = 1;
    for (auto& s : screens)
        for (auto& b : s) b = uint8_t((seed = seed * 1103515245u + 12345u) >> 16);
    symbols(state, m, screens);
}
BENCHMARK(BM_GraphicsSymbolsNoise)->Unit(benchmark::kMillisecond);

// One frame of the dissolve: the first piece (5 scan lines of the even
// bank) of the next slide, after the whole of the slide before.
void dissolve_frame(benchmark::State& state, PixelProtocol protocol, bool whole) {
    Machine m;
    auto a = slide_memory(m, VideoMode::cga640, 0), b = slide_memory(m, VideoMode::cga640, 1);
    PixelArea area{2, 10, 10, 20, 30};
    size_t bytes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        PixelScreen p(protocol);
        m.cga_memory() = a;
        std::string first;
        p.update(m, area, first);
        std::copy(b.begin(), b.begin() + 400, m.cga_memory().begin());
        state.ResumeTiming();
        std::string out;
        if (whole) {
            p.forget();
            m.cga_memory() = b;
        }
        p.update(m, area, out);
        bytes = out.size();
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["bytes"] = double(bytes);
    if (!whole) state.SetLabel("before: the whole picture, 161 KB-2.6 MB sixel, 5.5 MB kitty");
}

void BM_SixelDissolveFrame(benchmark::State& state) {
    dissolve_frame(state, PixelProtocol::sixel, false);
}
BENCHMARK(BM_SixelDissolveFrame)->Unit(benchmark::kMicrosecond);
void BM_KittyDissolveFrame(benchmark::State& state) {
    dissolve_frame(state, PixelProtocol::kitty, false);
}
BENCHMARK(BM_KittyDissolveFrame)->Unit(benchmark::kMicrosecond);
void BM_SixelWholePicture(benchmark::State& state) {
    dissolve_frame(state, PixelProtocol::sixel, true);
}
BENCHMARK(BM_SixelWholePicture)->Unit(benchmark::kMicrosecond);
void BM_KittyWholePicture(benchmark::State& state) {
    dissolve_frame(state, PixelProtocol::kitty, true);
}
BENCHMARK(BM_KittyWholePicture)->Unit(benchmark::kMicrosecond);

void BM_DecodeKeys(benchmark::State& state) {
    std::string bytes;
    for (int i = 0; i < 100; ++i) bytes += "ab\x1b[A\x1b[1;5C\r\x1bh\xc3\xa9\x1b[3;2~";
    size_t keys = 0;
    for (auto _ : state) {
        Decoded d = decode_keys(bytes, false);
        keys = d.keys.size();
        benchmark::DoNotOptimize(d.keys.data());
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(keys));
}
BENCHMARK(BM_DecodeKeys);

using Clock = std::chrono::steady_clock;

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// The terminal front end on a pseudo-terminal of 100 x 30 whose output a
// thread reads, as a terminal would, noting when it came.
struct PtyTerminal {
    int master = -1, slave = -1;
    std::atomic<bool> stop{false};
    std::atomic<uint64_t> outputs{0};
    std::atomic<int64_t> last_output{0};
    std::thread reader;
    Machine m;
    std::unique_ptr<Terminal> t;
    std::string error;

    PtyTerminal() {
        winsize ws{};
        ws.ws_col = 100;
        ws.ws_row = 30;
        if (openpty(&master, &slave, nullptr, nullptr, &ws) != 0) {
            error = "no pseudo-terminal";
            return;
        }
        reader = std::thread([this] {
            char buf[65536];
            while (!stop) {
                pollfd p{master, POLLIN, 0};
                if (poll(&p, 1, 20) <= 0) continue;
                if (read(master, buf, sizeof buf) <= 0) break;
                last_output = Clock::now().time_since_epoch().count();
                ++outputs;
            }
        });
        Terminal::Options o;
        o.in_fd = o.out_fd = slave;
        o.handle_signals = false;
        o.query_terminal = false;
        o.graphics = Terminal::Graphics::symbols;
        o.term = "xterm-256color";
        t = Terminal::open(m, o, error);
        if (t) m.attach(t.get());
    }
    ~PtyTerminal() {
        m.attach(nullptr);
        if (t) t->shutdown();
        stop = true;
        if (reader.joinable()) reader.join();
        if (master >= 0) close(master);
        if (slave >= 0) close(slave);
    }
};

double thread_cpu_seconds(long& voluntary_switches) {
    rusage u{};
    getrusage(RUSAGE_THREAD, &u);
    voluntary_switches = u.ru_nvcsw;
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

void BM_KeyToFrameLatency(benchmark::State& state) {
    PtyTerminal pty;
    if (!pty.t) {
        state.SkipWithError(pty.error.c_str());
        return;
    }
    Machine& m = pty.m;
    int highlight = 0;
    bool marker = false;
    draw_menu(m, highlight);
    // The program: poll the keyboard, act on a key, as the menus do, for
    // a time it measures on the machine's clock.
    auto run_for = [&](double seconds, uint64_t until_outputs_above) {
        const double end = m.time_of_day() + seconds;
        while (m.time_of_day() < end && pty.outputs <= until_outputs_above) {
            KeyEvent k;
            if (!m.key_take(k)) continue;
            if (k.ch == 27) {
                marker = !marker;
                print(m, 24, 0, marker ? "*" : " ", 0x1F);
            } else if (k.scan == 80) {
                draw_item(m, highlight, false);
                highlight = (highlight + 1) % 4;
                draw_item(m, highlight, true);
            }
        }
    };
    auto measure = [&](const char* key, int count) {
        std::vector<double> ms;
        for (int i = 0; i < count; ++i) {
            run_for(0.03, UINT64_MAX);  // a typist's pause
            uint64_t before = pty.outputs;
            auto sent = Clock::now();
            if (write(pty.master, key, std::char_traits<char>::length(key)) < 0) break;
            run_for(1.0, before);
            if (pty.outputs == before) continue;
            Clock::time_point got{Clock::duration(pty.last_output.load())};
            ms.push_back(std::chrono::duration<double, std::milli>(got - sent).count());
        }
        return ms;
    };
    std::vector<double> arrows, escs;
    for (auto _ : state) {
        run_for(0.1, UINT64_MAX);
        arrows = measure("\x1b[B", 100);
        escs = measure("\x1b", 20);
    }
    state.counters["median_ms"] = median(arrows);
    state.counters["max_ms"] = arrows.empty() ? 0 : *std::max_element(arrows.begin(), arrows.end());
    state.counters["esc_median_ms"] = median(escs);
    state.SetLabel("targets: median_ms <= 20, esc_median_ms <= 50");
}
BENCHMARK(BM_KeyToFrameLatency)->Iterations(1)->Unit(benchmark::kMillisecond);

// The program waits at the menu, polling the keyboard, for 3 seconds.
void BM_TerminalIdle(benchmark::State& state) {
    PtyTerminal pty;
    if (!pty.t) {
        state.SkipWithError(pty.error.c_str());
        return;
    }
    draw_menu(pty.m, 0);
    double wakeups = 0, percent = 0;
    for (auto _ : state) {
        KeyEvent k;
        for (auto settle = Clock::now() + std::chrono::milliseconds(300); Clock::now() < settle;)
            pty.m.key_take(k);
        long s0 = 0, s1 = 0;
        double c0 = thread_cpu_seconds(s0);
        auto t0 = Clock::now(), end = t0 + std::chrono::seconds(3);
        while (Clock::now() < end) pty.m.key_take(k);
        double c1 = thread_cpu_seconds(s1);
        double span = std::chrono::duration<double>(Clock::now() - t0).count();
        wakeups = double(s1 - s0) / span;
        percent = 100 * (c1 - c0) / span;
    }
    state.counters["wakeups_per_s"] = wakeups;
    state.counters["cpu_percent"] = percent;
    state.SetLabel("targets: wakeups_per_s <= 20, cpu_percent <= 0.3");
}
BENCHMARK(BM_TerminalIdle)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
