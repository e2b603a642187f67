/*
 * Pins down how numbers are read from text, rounded and written back in the manner of BASIC. The
 * str results carry a leading blank or a minus sign, and print_form gives the same text with one
 * more blank behind it.
 */
#include "platform/basic/basic_text.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>

using namespace platform::basic;

TEST(BasicText, ValueOfText) {
    // After leading blanks, val takes the longest start that is a number and ignores the rest, so
    // an exponent without digits adds nothing and 1e is 1. D works like E. Four hex digits are
    // read as a signed 16-bit value, so &HFFFF is -1, while &H10000 is 65536. A bare & means
    // octal, like &O.
    struct {
        const char* text;
        double value;
    } cases[] = {
        {"7", 7},          {"  -12.5E1xyz", -125},
        {"", 0},           {"abc", 0},
        {" +3", 3},        {".5", 0.5},
        {"-.25", -0.25},   {"1D2", 100},
        {"2e-1", 0.2},     {"1e", 1},
        {"3E+", 3},        {"-", 0},
        {".", 0},          {"12abc", 12},
        {"\t\n 4", 4},     {"1 2", 1},
        {"3.7.2", 3.7},    {" 10 , 1 ", 10},
        {"&HFF", 255},     {"&HFFFF", -1},
        {"&h7fff", 32767}, {"&H10000", 65536},
        {"&O17", 15},      {"&17", 15},
        {"&HG", 0},
    };
    for (auto c : cases) EXPECT_DOUBLE_EQ(val(c.text), c.value) << '"' << c.text << '"';
}

TEST(BasicText, RoundsHalvesToEven) {
    struct {
        double x;
        double r;
    } cases[] = {{2.5, 2},  {3.5, 4}, {-2.5, -2}, {-3.5, -4}, {11.5, 12}, {62.5, 62},
                 {0.49, 0}, {1.6, 2}, {-1.6, -2}, {0.5, 0},   {7, 7},     {-0.2, 0}};
    for (auto c : cases) {
        EXPECT_EQ(round_half_even(c.x), c.r) << c.x;
        EXPECT_EQ(cint(c.x), int(c.r)) << c.x;
    }
    // Converting a double outside int's range, or a NaN, is undefined in C++, so cint has to
    // settle these cases before it casts.
    EXPECT_EQ(cint(1e12), INT_MAX);
    EXPECT_EQ(cint(-1e12), INT_MIN);
    EXPECT_EQ(cint(std::nan("")), 0);
}

TEST(BasicText, NumbersAsText) {
    EXPECT_EQ(str(7), " 7");
    EXPECT_EQ(str(-2), "-2");
    EXPECT_EQ(str(0), " 0");
    EXPECT_EQ(str(123456789L), " 123456789");
    EXPECT_EQ(str(-9000000000LL), "-9000000000");
    // At most seven significant digits are kept, so 12345678 becomes 1.234568E+07, and 9999999.6
    // rounds up to 1E+07. Short fractions such as .0125 stay plain, but .001 takes an exponent.
    struct {
        double x;
        const char* text;
    } cases[] = {
        {3.5, " 3.5"},
        {0.5, " .5"},
        {-1.25, "-1.25"},
        {7.0, " 7"},
        {-2.0, "-2"},
        {0.1, " .1"},
        {1.0 / 3, " .3333333"},
        {2.0 / 3, " .6666667"},
        {1234567, " 1234567"},
        {1e7, " 1E+07"},
        {12345678, " 1.234568E+07"},
        {0.01, " .01"},
        {0.0125, " .0125"},
        {0.001, " 1E-03"},
        {-0.00123, "-1.23E-03"},
        {9999999.6, " 1E+07"},
        {0.0, " 0"},
        {100.25, " 100.25"},
    };
    for (auto c : cases) EXPECT_EQ(str(c.x), c.text) << c.x;
}

TEST(BasicText, NumbersPrintedToAFile) {
    EXPECT_EQ(print_form(7), " 7 ");
    EXPECT_EQ(print_form(-2), "-2 ");
    EXPECT_EQ(print_form(10) + "," + print_form(1), " 10 , 1 ");
    EXPECT_EQ(print_form(3.5), " 3.5 ");
    EXPECT_EQ(print_form(-0.5), "-.5 ");
}
