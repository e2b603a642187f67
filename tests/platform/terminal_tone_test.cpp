// Dithered tone in symbol mode: a cell that no line or block draws exactly
// takes a shade or block that gives off about its light and follows where
// in the cell its light lies, instead of a line symbol.
#include <gtest/gtest.h>

#include <map>

#include "platform/terminal/symbol_table.h"

using namespace platform::term;

namespace {

// The light of each half of the cell (left, right, top, bottom) a tone
// symbol gives off: blocks drawn ideally, the shades as a monospace font
// draws them (in linear light its shades' dots give off about 0.1, 0.3
// and 0.63); nullopt for anything else (lines).
struct Halves {
    double left, right, top, bottom;
};
std::optional<Halves> tone_halves(SymbolChoice s) {
    static const std::map<char32_t, Halves> shapes = {
        {U' ', {0, 0, 0, 0}},      {U'█', {1, 1, 1, 1}},         {U'░', {.1, .1, .1, .1}},
        {U'▒', {.3, .3, .3, .3}},  {U'▓', {.63, .63, .63, .63}}, {U'▀', {.5, .5, 1, 0}},
        {U'▄', {.5, .5, 0, 1}},    {U'▌', {1, 0, .5, .5}},       {U'▐', {0, 1, .5, .5}},
        {U'▘', {.5, 0, .5, 0}},    {U'▝', {0, .5, .5, 0}},       {U'▖', {.5, 0, 0, .5}},
        {U'▗', {0, .5, 0, .5}},    {U'▚', {.5, .5, .5, .5}},     {U'▞', {.5, .5, .5, .5}},
        {U'▛', {1, .5, 1, .5}},    {U'▜', {.5, 1, 1, .5}},       {U'▙', {1, .5, .5, 1}},
        {U'▟', {.5, 1, .5, 1}},    {U'▔', {.125, .125, .25, 0}}, {U'▁', {.125, .125, 0, .25}},
        {U'▂', {.25, .25, 0, .5}}, {U'▃', {.375, .375, 0, .75}}, {U'▅', {.625, .625, .25, 1}},
        {U'▆', {.75, .75, .5, 1}}, {U'▇', {.875, .875, .75, 1}}, {U'▏', {.25, 0, .125, .125}},
        {U'▎', {.5, 0, .25, .25}}, {U'▍', {.75, 0, .375, .375}}, {U'▋', {1, .25, .625, .625}},
        {U'▊', {1, .5, .75, .75}}, {U'▉', {1, .75, .875, .875}}, {U'▕', {0, .25, .125, .125}},
    };
    auto it = shapes.find(s.ch);
    if (it == shapes.end()) return std::nullopt;
    Halves h = it->second;
    if (s.inverse) {
        // A shade inverted: its gaps' light (the dots' edges blend dark).
        static const std::map<char32_t, double> gaps = {{U'░', .76}, {U'▒', .4}, {U'▓', .16}};
        if (auto g = gaps.find(s.ch); g != gaps.end())
            return Halves{g->second, g->second, g->second, g->second};
        h = {1 - h.left, 1 - h.right, 1 - h.top, 1 - h.bottom};
    }
    return h;
}

// An 8 x 8 ordered dither of `level` (0-1) on the left half and `right` on
// the right half of the cell.
uint64_t dither(double left, double right) {
    static const int bayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
    uint64_t v = 0;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            if ((bayer[y % 4][x % 4] + 0.5) / 16 < (x < 4 ? left : right))
                v |= uint64_t(1) << (8 * y + 7 - x);
    return v;
}

TEST(TerminalTone, DitheredCellsKeepTheirLightAsShadesAndBlocks) {
    for (int k = 2; k <= 14; ++k) {
        const double level = k / 16.0;
        const SymbolChoice s = SymbolTable::match(dither(level, level));
        const std::optional<Halves> h = tone_halves(s);
        ASSERT_TRUE(h) << "level " << level << ": U+" << std::hex << uint32_t(s.ch);
        EXPECT_NEAR((h->left + h->right) / 2, level, 0.2)
            << "level " << level << ": U+" << std::hex << uint32_t(s.ch) << " " << s.inverse;
    }
}

TEST(TerminalTone, ACellLighterOnOneSideIsDrawnLighterThere) {
    for (auto [left, right] : {std::pair{0.75, 0.25}, std::pair{0.25, 0.75}, std::pair{0.9, 0.4}}) {
        const SymbolChoice s = SymbolTable::match(dither(left, right));
        const std::optional<Halves> h = tone_halves(s);
        ASSERT_TRUE(h) << left << " " << right << ": U+" << std::hex << uint32_t(s.ch);
        EXPECT_EQ(h->left > h->right, left > right) << left << " " << right;
    }
}

}  // namespace
