/*
 * Checks the two text-to-number parsers with tables of accepted and rejected input. Blanks around
 * a number are allowed, but the rest of the text must belong to it, and a value out of range is
 * refused instead of being cut to the limit.
 */
#include "player/numbers.h"

#include <gtest/gtest.h>

using namespace player;

TEST(ParseWholeNumber, AcceptsSignedDigitsOnly) {
    struct {
        const char* text;
        bool ok;
        int32_t value;
    } cases[] = {
        {"0", true, 0},
        {"  -4 ", true, -4},
        {"+15", true, 15},
        {"8\t", true, 8},
        {"", false, 0},
        {"   ", false, 0},
        {"-", false, 0},
        {"4.5", false, 0},
        {"12x", false, 0},
        {"x12", false, 0},
        {"1 2", false, 0},
        {"99999999999", false, 0},
        {"-2147483648", true, INT32_MIN},
    };
    for (const auto& c : cases) {
        // No row expects 12345, so a parser that reports success without storing a value fails the
        // check below.
        int32_t v = 12345;
        EXPECT_EQ(ParseWholeNumber(c.text, v), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(v, c.value) << c.text;
        }
    }
}

TEST(ParseRealNumber, AcceptsDecimalsAndExponents) {
    struct {
        const char* text;
        bool ok;
        double value;
    } cases[] = {
        {"1", true, 1},   {" 1.7 ", true, 1.7}, {"-2.5", true, -2.5},   {".5", true, 0.5},
        {"2.", true, 2},  {"1e1", true, 10},    {"1.5E-1", true, 0.15}, {"0", true, 0},
        {"", false, 0},   {".", false, 0},      {"1,7", false, 0},      {"abc", false, 0},
        {"1e", false, 0}, {"1e999", false, 0},  {"nan", false, 0},      {"inf", false, 0},
    };
    for (const auto& c : cases) {
        double v = 12345;
        EXPECT_EQ(ParseRealNumber(c.text, v), c.ok) << c.text;
        // The output is compared only after success; what it holds after a refusal is left open.
        if (c.ok) {
            EXPECT_DOUBLE_EQ(v, c.value) << c.text;
        }
    }
}
