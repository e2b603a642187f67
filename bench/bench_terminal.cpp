// The terminal front end's hot paths and its key-to-frame latency.
//
// - MenuFullFrame / MenuHighlightMove: the cost of turning a menu screen
//   into terminal bytes, and the bytes (counter "bytes": targets 16 KiB for
//   the whole menu, 300 for a highlight move).
// - GraphicsSymbols: a 640 x 200 picture as cells through libchafa.
// - DecodeKeys: the key decoder on a mix of sequences.
// - KeyToFrameLatency: the real presentation path on a pseudo-terminal: a
//   key's bytes written to the terminal, the program loop polling the
//   keyboard as the programs do, until the frame that shows the key's
//   effect comes out. Counters in milliseconds: median and max of 100 arrow
//   keys (target: median <= 20 ms) and the median of 20 lone Esc keys
//   (which wait for the escape timeout; target <= 50 ms).
#include <benchmark/benchmark.h>

#include <poll.h>
#include <pty.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "platform/video/font.h"
#include "platform/machine/machine.h"
#include "platform/video/render.h"
#include "platform/terminal/cell_writer.h"
#include "platform/terminal/graphics_cells.h"
#include "platform/terminal/key_decoder.h"
#include "platform/terminal/terminal.h"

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
    static const char* items[] = {"S)etup Slide Show", "O)ther Options", "R)un Slide Show", "Q)uit Slide Show"};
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

void BM_GraphicsSymbols(benchmark::State& state) {
    Machine m;
    m.set_mode(VideoMode::cga640);
    for (size_t i = 0; i < m.cga_memory().size(); ++i) m.cga_memory()[i] = uint8_t(i * 37 + (i >> 7));
    std::vector<uint32_t> picture(size_t(kPictureWidth) * kPictureHeight);
    render_picture(m, Font::system(), picture, true);
    GraphicsCells g;
    CellFrame f;
    for (auto _ : state) {
        g.build(m, picture, Font::system(), f);
        benchmark::DoNotOptimize(f.data());
    }
}
BENCHMARK(BM_GraphicsSymbols)->Unit(benchmark::kMillisecond);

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

void BM_KeyToFrameLatency(benchmark::State& state) {
    int master = -1, slave = -1;
    winsize ws{};
    ws.ws_col = 100;
    ws.ws_row = 30;
    if (openpty(&master, &slave, nullptr, nullptr, &ws) != 0) {
        state.SkipWithError("no pseudo-terminal");
        return;
    }
    std::atomic<bool> stop{false};
    std::atomic<uint64_t> outputs{0};
    std::atomic<int64_t> last_output{0};
    std::thread reader([&] {
        char buf[65536];
        while (!stop) {
            pollfd p{master, POLLIN, 0};
            if (poll(&p, 1, 20) <= 0) continue;
            if (read(master, buf, sizeof buf) <= 0) break;
            last_output = Clock::now().time_since_epoch().count();
            ++outputs;
        }
    });

    Machine m;
    Terminal::Options o;
    o.in_fd = o.out_fd = slave;
    o.handle_signals = false;
    o.query_terminal = false;
    o.graphics = Terminal::Graphics::symbols;
    o.term = "xterm-256color";
    std::string error;
    auto t = Terminal::open(m, o, error);
    if (!t) {
        state.SkipWithError(error.c_str());
        stop = true;
        reader.join();
        return;
    }
    m.attach(t.get());
    int highlight = 0;
    bool marker = false;
    draw_menu(m, highlight);
    // The program: poll the keyboard, act on a key, as the menus do.
    auto run_for = [&](double seconds, uint64_t until_outputs_above) {
        auto end = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
        while (Clock::now() < end && outputs <= until_outputs_above) {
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
            uint64_t before = outputs;
            auto sent = Clock::now();
            if (write(master, key, std::char_traits<char>::length(key)) < 0) break;
            run_for(1.0, before);
            if (outputs == before) continue;
            Clock::time_point got{Clock::duration(last_output.load())};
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
    m.attach(nullptr);
    t->shutdown();
    stop = true;
    reader.join();
    close(master);
    close(slave);
}
BENCHMARK(BM_KeyToFrameLatency)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
