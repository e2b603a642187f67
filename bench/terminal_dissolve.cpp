// A program for bench/terminal_dissolve_tmux.py: in the terminal front end
// (graphics as LANTERNA_TERMINAL_GRAPHICS says), it shows slides on the
// 640 x 200 screen with the show's dissolve: each bank of scan lines in
// 20 pieces of 5 lines, one frame a piece, 0.7 seconds a slide. Then it
// writes what it measured to the file named by its first argument:
//
//   graphics sixel
//   dissolves 8
//   seconds 5.61        (wall time of the dissolves; 0.7 s each at best)
//   frames 318          (frames the front end sent)
//   bytes 812345        (bytes the front end wrote meanwhile)
//   cpu_seconds 0.12    (the process's CPU time meanwhile)
//
// Usage: terminal_dissolve REPORT [DISSOLVES [MODE]]   MODE 640 (default) or 320
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/resource.h>

#include "platform/machine/machine.h"
#include "platform/terminal/terminal.h"
#include "slide_pictures.h"

using namespace platform;

namespace {

constexpr int kBankBytes = 8192, kPieces = 20, kPieceBytes = 5 * 80;
constexpr double kDissolveSeconds = 0.7;

double cpu_seconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

const char* graphics_name(Terminal::Graphics g) {
    switch (g) {
    case Terminal::Graphics::sixel: return "sixel";
    case Terminal::Graphics::kitty: return "kitty";
    default: return "symbols";
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: terminal_dissolve REPORT [DISSOLVES [MODE]]\n");
        return 2;
    }
    const int dissolves = argc > 2 ? std::atoi(argv[2]) : 8;
    const VideoMode mode =
        argc > 3 && std::strcmp(argv[3], "320") == 0 ? VideoMode::cga320 : VideoMode::cga640;
    Machine m;
    set_pc(&m);
    std::array<uint8_t, 16384> slides[2] = {slide_memory(m, mode, 0), slide_memory(m, mode, 1)};
    m.set_mode(mode);
    std::string error;
    auto t = Terminal::open(m, error);
    if (!t) {
        std::fprintf(stderr, "terminal_dissolve: %s\n", error.c_str());
        return 1;
    }
    m.attach(t.get());
    m.frame(0.5);  // the blank screen first, then the picture settles

    const uint64_t frames0 = t->frames(), bytes0 = t->bytes_written();
    const double cpu0 = cpu_seconds();
    const auto start = std::chrono::steady_clock::now();
    for (int d = 0; d < dissolves && !m.quit_requested(); ++d) {
        const auto& slide = slides[d % 2];
        for (int bank = 0; bank < 2; ++bank) {
            for (int piece = 0; piece < kPieces; ++piece) {
                const int n = piece == kPieces - 1 ? kBankBytes - piece * kPieceBytes : kPieceBytes;
                const size_t at = size_t(bank * kBankBytes + piece * kPieceBytes);
                std::memcpy(m.cga_memory().data() + at, slide.data() + at, size_t(n));
                m.frame(kDissolveSeconds / (2 * kPieces));
            }
        }
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const uint64_t frames = t->frames() - frames0, bytes = t->bytes_written() - bytes0;
    const double cpu = cpu_seconds() - cpu0;
    const Terminal::Graphics graphics = t->graphics();
    m.attach(nullptr);
    t->shutdown();

    FILE* f = std::fopen(argv[1], "w");
    if (!f) return 1;
    std::fprintf(
        f, "graphics %s\ndissolves %d\nseconds %.3f\nframes %llu\nbytes %llu\ncpu_seconds %.3f\n",
        graphics_name(graphics), dissolves, seconds, (unsigned long long)frames,
        (unsigned long long)bytes, cpu);
    std::fclose(f);
    return 0;
}
