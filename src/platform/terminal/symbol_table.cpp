#include "platform/terminal/symbol_table.h"

#include <bit>
#include <cmath>
#include <vector>

namespace platform::term {

namespace {

constexpr uint64_t kAll = ~uint64_t(0);

constexpr uint64_t bit(int x, int y) { return uint64_t(1) << (8 * y + 7 - x); }

// Every pixel moved one to the left or right, within its row.
constexpr uint64_t left(uint64_t v) { return (v << 1) & 0xFEFEFEFEFEFEFEFEull; }
constexpr uint64_t right(uint64_t v) { return (v >> 1) & 0x7F7F7F7F7F7F7F7Full; }
// The pixels at most one away from `v` (its 3 x 3 neighbourhoods).
constexpr uint64_t near(uint64_t v) {
    uint64_t h = v | left(v) | right(v);
    return h | (h << 8) | (h >> 8);
}

template <typename F>
uint64_t mask(F inside) {
    uint64_t m = 0;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            if (inside(x, y)) m |= bit(x, y);
    return m;
}

uint64_t rows(int first, int last) {
    return mask([=](int, int y) { return y >= first && y <= last; });
}
uint64_t cols(int first, int last) {
    return mask([=](int x, int) { return x >= first && x <= last; });
}

struct Candidate {
    uint64_t ink, near1, near2;
    SymbolChoice choice;
    enum Kind : uint8_t { block, line, inverse_line } kind;
    // A line's version with light horizontal arms, and its pixels across
    // (in horizontal arms) and down (the rest).
    char32_t faint = 0;
    uint8_t across = 0, down = 0;
};

// The symbols and the pixels each stands for. A light line is drawn at the
// middle of the cell, between pixel rows (or columns) 3 and 4: either
// counts as exact. Earlier candidates win ties.
std::vector<Candidate> make_candidates() {
    std::vector<Candidate> out;
    auto add = [&](char32_t ch, uint64_t ink, Candidate::Kind kind = Candidate::block) {
        uint64_t n1 = near(ink);
        out.push_back({ink, n1, near(n1), {ch, false, false}, kind});
    };
    // Lines: every combination of the two middle rows and columns.
    struct Arms {
        char32_t ch, faint;
        bool l, r, u, d;
    };
    // Horizontal arms are heavy, vertical ones light: a font's light line
    // is a pixel of its cell's height (1/20) or width (1/10), while a
    // pixel row of the slide is 1/8 of a cell's height (and looks 2.4
    // times as thick as a pixel column on the screen's tall pixels); so
    // each arm gives off about the light of the slide's line.
    for (Arms a :
         {Arms{U'━', U'─', 1, 1, 0, 0}, Arms{U'│', 0, 0, 0, 1, 1}, Arms{U'┍', U'┌', 0, 1, 0, 1},
          Arms{U'┑', U'┐', 1, 0, 0, 1}, Arms{U'┕', U'└', 0, 1, 1, 0}, Arms{U'┙', U'┘', 1, 0, 1, 0},
          Arms{U'┝', U'├', 0, 1, 1, 1}, Arms{U'┥', U'┤', 1, 0, 1, 1}, Arms{U'┯', U'┬', 1, 1, 0, 1},
          Arms{U'┷', U'┴', 1, 1, 1, 0}, Arms{U'┿', U'┼', 1, 1, 1, 1}, Arms{U'╸', U'╴', 1, 0, 0, 0},
          Arms{U'╺', U'╶', 0, 1, 0, 0}, Arms{U'╵', 0, 0, 0, 1, 0}, Arms{U'╷', 0, 0, 0, 0, 1}}) {
        for (int my = 3; my <= 4; ++my) {
            for (int mx = 3; mx <= 4; ++mx) {
                uint64_t m = mask([&](int x, int y) {
                    bool h = y == my && ((a.l && x <= mx) || (a.r && x >= mx));
                    bool v = x == mx && ((a.u && y <= my) || (a.d && y >= my));
                    return h || v;
                });
                bool vertical = a.u || a.d, horizontal = a.l || a.r;
                // A straight line needs one variant for its one middle.
                if ((!vertical && mx == 4) || (!horizontal && my == 4)) continue;
                add(a.ch, m, Candidate::line);
                const int across = std::popcount(m & rows(my, my)) - (vertical ? 1 : 0);
                out.back().faint = a.faint;
                out.back().across = uint8_t(across);
                out.back().down = uint8_t(std::popcount(m) - across);
            }
        }
    }
    add(U'╲', mask([](int x, int y) { return x == y; }), Candidate::line);
    add(U'╱', mask([](int x, int y) { return x == 7 - y; }), Candidate::line);
    add(U'╳', mask([](int x, int y) { return x == y || x == 7 - y; }), Candidate::line);
    // The same lines in paper on ink (a thin gap through a filled area).
    const size_t lines = out.size();
    for (size_t i = 0; i < lines; ++i) {
        Candidate c = out[i];
        uint64_t ink = ~c.ink, n1 = near(ink);
        out.push_back({ink, n1, near(n1), {c.choice.ch, true, false}, Candidate::inverse_line});
    }
    // Blocks: halves, eighths, quadrants, shades.
    add(U'▀', rows(0, 3));
    add(U'▄', rows(4, 7));
    add(U'▌', cols(0, 3));
    add(U'▐', cols(4, 7));
    add(U'▔', rows(0, 0));
    add(U'▁', rows(7, 7));
    add(U'▂', rows(6, 7));
    add(U'▃', rows(5, 7));
    add(U'▅', rows(3, 7));
    add(U'▆', rows(2, 7));
    add(U'▇', rows(1, 7));
    add(U'▏', cols(0, 0));
    add(U'▎', cols(0, 1));
    add(U'▍', cols(0, 2));
    add(U'▋', cols(0, 4));
    add(U'▊', cols(0, 5));
    add(U'▉', cols(0, 6));
    add(U'▕', cols(7, 7));
    const uint64_t ul = rows(0, 3) & cols(0, 3), ur = rows(0, 3) & cols(4, 7);
    const uint64_t ll = rows(4, 7) & cols(0, 3), lr = rows(4, 7) & cols(4, 7);
    add(U'▘', ul);
    add(U'▝', ur);
    add(U'▖', ll);
    add(U'▗', lr);
    add(U'▚', ul | lr);
    add(U'▞', ur | ll);
    add(U'▛', ul | ur | ll);
    add(U'▜', ul | ur | lr);
    add(U'▙', ul | ll | lr);
    add(U'▟', ur | ll | lr);
    add(U'▒', 0xAA55AA55AA55AA55ull);
    add(U'▒', 0x55AA55AA55AA55AAull);
    for (uint64_t light : {0x2288228822882288ull, 0x1144114411441144ull, 0x8822882288228822ull,
                           0x4411441144114411ull})
        add(U'░', light);
    for (uint64_t light : {0x2288228822882288ull, 0x1144114411441144ull, 0x8822882288228822ull,
                           0x4411441144114411ull})
        add(U'▓', ~light);
    return out;
}

const std::vector<Candidate>& candidates() {
    static const std::vector<Candidate> c = make_candidates();
    return c;
}

int count(uint64_t v) { return std::popcount(v); }

// The share of each 4 x 2 pixel patch of a cell (two across, four down)
// that is ink.
using Patches = std::array<float, 8>;
Patches patches(uint64_t ink) {
    Patches p{};
    for (int i = 0; i < 8; ++i) {
        const int across = i % 2, down = i / 2;
        const uint64_t patch = (uint64_t(0xF0) >> (4 * across)) * 0x0101ull << (16 * down);
        p[size_t(i)] = float(count(ink & patch)) / 8;
    }
    return p;
}

// How much of the pixels a near line or block stands for counts against a
// cell's light when it is weighed against the tone symbols: a sparse
// cell's line at 0.4, a block at three quarters, so that a cell whose
// pixels lie near a line or block keeps it unless a tone symbol is
// clearly nearer (bench/symbol_light.py measures the outcome).
constexpr float kLineCover = 0.4f, kToneCover = 0.75f;

double patch_error(const Patches& a, const Patches& b) {
    double e = 0;
    for (size_t i = 0; i < a.size(); ++i) e += double(a[i] - b[i]) * double(a[i] - b[i]);
    return e;
}

// Symbols for tone, with the light each patch gives off, drawn in white on
// black and inverted, as a common monospace font draws them at a common
// size (DejaVu Sans Mono in a cell of 10 x 20 pixels, its coverage blended
// in sRGB as terminals blend, in linear light: its blocks leave the cell's
// lowest pixels out, its shades' dots blend dark at their edges, so ░ gives
// off a tenth and ▒ three tenths of white; `symbol_light FONT --light`
// prints these figures).
struct Tone {
    char32_t ch;
    Patches light, inverse_light;
};
constexpr Tone kTones[] = {
    {U'░',
     {0.09f, 0.09f, 0.1f, 0.1f, 0.1f, 0.1f, 0.09f, 0.09f},
     {0.73f, 0.78f, 0.72f, 0.77f, 0.72f, 0.77f, 0.76f, 0.8f}},
    {U'▒',
     {0.36f, 0.31f, 0.3f, 0.27f, 0.29f, 0.34f, 0.26f, 0.26f},
     {0.33f, 0.48f, 0.28f, 0.35f, 0.35f, 0.34f, 0.5f, 0.54f}},
    {U'▓',
     {0.69f, 0.62f, 0.72f, 0.65f, 0.72f, 0.65f, 0.51f, 0.47f},
     {0.11f, 0.13f, 0.1f, 0.12f, 0.1f, 0.12f, 0.3f, 0.32f}},
    {U'▀',
     {1.f, 0.92f, 0.8f, 0.74f, 0.f, 0.f, 0.f, 0.f},
     {0.f, 0.01f, 0.2f, 0.21f, 1.f, 1.f, 1.f, 1.f}},
    {U'▌',
     {0.93f, 0.f, 0.93f, 0.f, 0.93f, 0.f, 0.74f, 0.f},
     {0.01f, 1.f, 0.01f, 1.f, 0.01f, 1.f, 0.2f, 1.f}},
    {U'▔', {0.4f, 0.37f, 0.f, 0.f, 0.f, 0.f, 0.f, 0.f}, {0.6f, 0.6f, 1.f, 1.f, 1.f, 1.f, 1.f, 1.f}},
    {U'▂',
     {0.f, 0.f, 0.f, 0.f, 0.13f, 0.12f, 0.8f, 0.74f},
     {1.f, 1.f, 1.f, 1.f, 0.8f, 0.81f, 0.2f, 0.21f}},
    {U'▆',
     {0.01f, 0.01f, 1.f, 0.92f, 1.f, 0.92f, 0.8f, 0.74f},
     {0.92f, 0.93f, 0.f, 0.01f, 0.f, 0.01f, 0.2f, 0.21f}},
    {U'▃',
     {0.f, 0.f, 0.f, 0.f, 0.61f, 0.56f, 0.8f, 0.74f},
     {1.f, 1.f, 1.f, 1.f, 0.33f, 0.34f, 0.2f, 0.21f}},
    {U'▘', {0.93f, 0.f, 0.75f, 0.f, 0.f, 0.f, 0.f, 0.f}, {0.f, 1.f, 0.2f, 1.f, 1.f, 1.f, 1.f, 1.f}},
    {U'▝',
     {0.01f, 0.93f, 0.f, 0.74f, 0.f, 0.f, 0.f, 0.f},
     {0.93f, 0.01f, 0.94f, 0.2f, 1.f, 1.f, 1.f, 1.f}},
    {U'▖',
     {0.f, 0.f, 0.04f, 0.f, 0.93f, 0.f, 0.75f, 0.f},
     {1.f, 1.f, 0.85f, 1.f, 0.f, 1.f, 0.2f, 1.f}},
    {U'▗',
     {0.f, 0.f, 0.f, 0.04f, 0.01f, 0.93f, 0.f, 0.74f},
     {1.f, 1.f, 0.99f, 0.85f, 0.93f, 0.01f, 0.94f, 0.2f}},
    {U'▚',
     {0.93f, 0.f, 0.75f, 0.04f, 0.01f, 0.93f, 0.f, 0.74f},
     {0.f, 1.f, 0.2f, 0.85f, 0.93f, 0.01f, 0.94f, 0.2f}},
    {U'▎',
     {0.42f, 0.f, 0.42f, 0.f, 0.42f, 0.f, 0.33f, 0.f},
     {0.48f, 1.f, 0.48f, 1.f, 0.48f, 1.f, 0.59f, 1.f}},
    {U'▊',
     {1.f, 0.41f, 1.f, 0.41f, 1.f, 0.41f, 0.8f, 0.33f},
     {0.f, 0.49f, 0.f, 0.49f, 0.f, 0.49f, 0.2f, 0.59f}},
    {U'▄',
     {0.f, 0.f, 0.04f, 0.04f, 1.f, 0.92f, 0.8f, 0.74f},
     {1.f, 1.f, 0.84f, 0.85f, 0.f, 0.01f, 0.2f, 0.21f}},
    {U'▐',
     {0.01f, 0.92f, 0.01f, 0.92f, 0.01f, 0.92f, 0.f, 0.74f},
     {0.93f, 0.01f, 0.93f, 0.01f, 0.93f, 0.01f, 0.94f, 0.21f}},
    {U'▁',
     {0.f, 0.f, 0.f, 0.f, 0.f, 0.f, 0.44f, 0.41f},
     {1.f, 1.f, 1.f, 1.f, 1.f, 1.f, 0.45f, 0.45f}},
    {U'▅',
     {0.f, 0.f, 0.54f, 0.49f, 1.f, 0.92f, 0.8f, 0.74f},
     {1.f, 1.f, 0.4f, 0.41f, 0.f, 0.01f, 0.2f, 0.21f}},
    {U'▇',
     {0.45f, 0.41f, 1.f, 0.92f, 1.f, 0.92f, 0.8f, 0.74f},
     {0.44f, 0.45f, 0.f, 0.01f, 0.f, 0.01f, 0.2f, 0.21f}},
    {U'▉',
     {1.f, 0.65f, 1.f, 0.65f, 1.f, 0.65f, 0.8f, 0.52f},
     {0.f, 0.23f, 0.f, 0.23f, 0.f, 0.23f, 0.2f, 0.39f}},
    {U'▋',
     {1.f, 0.2f, 1.f, 0.2f, 1.f, 0.2f, 0.8f, 0.16f},
     {0.f, 0.77f, 0.f, 0.77f, 0.f, 0.77f, 0.2f, 0.82f}},
    {U'▍',
     {0.66f, 0.f, 0.66f, 0.f, 0.66f, 0.f, 0.53f, 0.f},
     {0.23f, 1.f, 0.23f, 1.f, 0.23f, 1.f, 0.38f, 1.f}},
    {U'▏',
     {0.2f, 0.f, 0.2f, 0.f, 0.2f, 0.f, 0.16f, 0.f},
     {0.77f, 1.f, 0.77f, 1.f, 0.77f, 1.f, 0.81f, 1.f}},
    {U'▕',
     {0.f, 0.15f, 0.f, 0.15f, 0.f, 0.15f, 0.f, 0.12f},
     {1.f, 0.66f, 1.f, 0.66f, 1.f, 0.66f, 1.f, 0.73f}},
    {U'▞',
     {0.01f, 0.93f, 0.04f, 0.74f, 0.93f, 0.f, 0.75f, 0.f},
     {0.93f, 0.01f, 0.79f, 0.2f, 0.f, 1.f, 0.2f, 1.f}},
    {U'▛',
     {1.f, 0.92f, 0.99f, 0.78f, 0.93f, 0.f, 0.75f, 0.f},
     {0.f, 0.01f, 0.f, 0.05f, 0.f, 1.f, 0.2f, 1.f}},
    {U'▜',
     {1.f, 0.92f, 0.85f, 0.92f, 0.01f, 0.92f, 0.f, 0.74f},
     {0.f, 0.01f, 0.04f, 0.01f, 0.93f, 0.01f, 0.94f, 0.21f}},
    {U'▙',
     {0.93f, 0.f, 0.94f, 0.04f, 1.f, 0.92f, 0.8f, 0.74f},
     {0.f, 1.f, 0.f, 0.85f, 0.f, 0.01f, 0.2f, 0.21f}},
    {U'▟',
     {0.01f, 0.92f, 0.05f, 0.92f, 1.f, 0.92f, 0.8f, 0.74f},
     {0.93f, 0.01f, 0.78f, 0.01f, 0.f, 0.01f, 0.2f, 0.21f}},
};

// A double line across, for a cell of whole rows: two thin lines across
// its middle. Only there: over dithered tone a field of them would read as
// lines where there are none. (Two lines down weigh as a shade or block:
// a font's ║ is no nearer their light.)
constexpr Tone kDoubleLine = {U'═',
                              {0.f, 0.f, 0.18f, 0.16f, 0.18f, 0.16f, 0.f, 0.f},
                              {1.f, 1.f, 0.64f, 0.65f, 0.64f, 0.65f, 1.f, 1.f}};

// Each tone symbol, upright and inverted, with its light, listed once.
struct ToneCover {
    SymbolChoice choice;
    Patches cover;
};
const std::vector<ToneCover>& tone_covers() {
    static const std::vector<ToneCover> all = [] {
        std::vector<ToneCover> out;
        for (const Tone& t : kTones) {
            out.push_back({{t.ch, false, false}, t.light});
            out.push_back({{t.ch, true, false}, t.inverse_light});
        }
        return out;
    }();
    return all;
}

}  // namespace

uint64_t cell_bits(const std::array<uint8_t, 8>& r) {
    uint64_t v = 0;
    for (int y = 0; y < 8; ++y) v |= uint64_t(r[size_t(y)]) << (8 * y);
    return v;
}

namespace {

// The matching counts bits all the time: where the processor has an
// instruction for it, a version that uses it is chosen when the program
// starts.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
#define LANTERNA_COUNTING __attribute__((target_clones("popcnt", "default")))
#else
#define LANTERNA_COUNTING
#endif

// Each differing pixel costs by its distance to the other picture's
// nearest pixel: 1 next to one; two away, 3 for ink the symbol leaves out
// and 2 for ink it adds; further off, 6 and 4. The index of the best
// candidate comes back in `which` (-1: blank or solid).
LANTERNA_COUNTING SymbolChoice line_match(uint64_t ink, int& which) {
    which = -1;
    if (ink == 0) return {U' ', false, true};
    if (ink == kAll) return {U'█', false, true};
    const uint64_t n1 = near(ink), n2 = near(n1);
    const int area = count(ink);
    int best_cost = 1 << 30;
    SymbolChoice best;
    const std::vector<Candidate>& all = candidates();
    for (size_t i = 0; i < all.size(); ++i) {
        const Candidate& c = all[i];
        // Thin lines stand for sparse cells, their inverses for dense ones.
        if ((c.kind == Candidate::line && area > 40) ||
            (c.kind == Candidate::inverse_line && area < 24))
            continue;
        int missing = count(ink & ~c.ink) + 2 * count(ink & ~c.near1) + 3 * count(ink & ~c.near2);
        if (missing >= best_cost) continue;
        int c_cost = missing + count(c.ink & ~ink) + count(c.ink & ~n1) + 2 * count(c.ink & ~n2);
        if (c_cost < best_cost) {
            best_cost = c_cost;
            best = c.choice;
            which = int(i);
            if (c_cost == 0) break;
        }
    }
    best.exact = best_cost == 0;
    return best;
}

// The light of a pixel of a line as a font draws it, against the slide's
// pixel: an arm across drawn heavy, drawn light; an arm down (light).
constexpr float kHeavyAcross = 1.06f, kLightAcross = 0.53f, kLightDown = 0.95f;

// A line drawn heavy across gives off about the light of the pixels it
// stands for, drawn light about half: a broken or dotted line (fewer
// pixels of ink than the symbol's) takes the version nearer its light.
SymbolChoice weighed(const Candidate& c, SymbolChoice choice, uint64_t ink) {
    if (c.kind != Candidate::line || c.faint == 0) return choice;
    const float down = float(c.down) * kLightDown, have = float(count(ink));
    const float heavy = float(c.across) * kHeavyAcross + down,
                light = float(c.across) * kLightAcross + down;
    if (std::abs(light - have) < std::abs(heavy - have)) choice.ch = c.faint;
    return choice;
}

}  // namespace

// A cell that no line or block draws exactly is drawn by whichever keeps
// its light best, patch by patch: the light of each of its 2 x 4 patches
// (4 x 2 pixels each) against what the symbol covers of it, as squared
// differences. Tone symbols (shades, halves, quarters, eighths) are
// matched by the share of each patch they cover as fonts draw them; the
// best line or block by the pixels it stands for. So a dithered photograph
// keeps its light and shapes, while a line keeps its line symbol.
LANTERNA_COUNTING SymbolChoice SymbolTable::match(uint64_t ink) {
    int which = -1;
    SymbolChoice line = line_match(ink, which);
    // A line or block that lies within a pixel of the cell's ink (or, for
    // a line in paper, of its paper) stays: thin lines keep line symbols.
    if (line.exact || which < 0) return line;
    const Candidate& near_line = candidates()[size_t(which)];
    const bool shade = line.ch == U'░' || line.ch == U'▒' || line.ch == U'▓';
    if (!shade && count(ink) <= 16 && (ink & ~near_line.near1) == 0 &&
        (near_line.ink & ~near(ink)) == 0)
        return weighed(near_line, line, ink);
    // Past that, a line in paper over a dense cell would read as a line
    // where there is none (a grid of them over a photograph's light parts):
    // only a block, or a line over a sparse cell, goes on against the tone
    // symbols; a shade is weighed among them, as fonts draw it.
    const Patches want = patches(ink);
    double best = 1e9;
    const bool sparse_line = near_line.kind == Candidate::line && count(ink) <= 16;
    if ((near_line.kind == Candidate::block && !shade) || sparse_line) {
        Patches cover = patches(near_line.ink);
        for (float& c : cover) c *= sparse_line ? kLineCover : kToneCover;
        best = patch_error(want, cover);
    }
    SymbolChoice choice = weighed(near_line, line, ink);
    auto weigh = [&](SymbolChoice symbol, const Patches& light) {
        const double e = patch_error(want, light);
        if (e < best) {
            best = e;
            choice = symbol;
        }
    };
    for (const ToneCover& t : tone_covers()) weigh(t.choice, t.cover);
    bool whole_rows = true;
    for (int y = 0; y < 8; ++y) {
        const uint64_t row = (ink >> (8 * y)) & 0xFF;
        whole_rows = whole_rows && (row == 0 || row == 0xFF);
    }
    if (whole_rows) {
        weigh({kDoubleLine.ch, false, false}, kDoubleLine.light);
        weigh({kDoubleLine.ch, true, false}, kDoubleLine.inverse_light);
    }
    return choice;
}

SymbolTable::SymbolTable() {
    for (Slot& s : slots_) s = {0, match(0)};
}

SymbolChoice SymbolTable::best(uint64_t ink) {
    Slot& s = slots_[size_t((ink * 0x9E3779B97F4A7C15ull) >> 52) % kSlots];
    if (s.ink != ink) {
        s.ink = ink;
        s.choice = match(ink);
    }
    return s.choice;
}

}  // namespace platform::term
