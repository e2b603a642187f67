// Numbers as the old programs print and read them.
//
//   val("  -12.5E1xyz") == -125      str(7) == " 7"      print_form(7) == " 7 "
//   cint(2.5) == 2, cint(3.5) == 4   str(-2) == "-2"     print_form(-2) == "-2 "
//   str(0.5) == " .5"                str(1e7) == " 1E+07"
#pragma once

#include <string>
#include <string_view>

namespace platform::basic {

// The value of a text: leading blanks (tabs and line feeds too), a sign,
// digits, a point, digits, an exponent (E or D, a sign, digits); whatever
// follows is ignored and a text without a number gives 0. "&H" (hex) and
// "&O" or "&" (octal) give whole numbers; up to four hex digits (six
// octal) are a 16-bit signed word, so "&HFFFF" is -1, up to eight (eleven)
// a 32-bit signed one.
double val(std::string_view text);

// x rounded to a whole number, halves to the even neighbour (2.5 -> 2,
// 3.5 -> 4, -2.5 -> -2).
double round_half_even(double x);
// The same as an int, held within the int range (NaN gives 0).
int cint(double x);

// A number as text: a blank before it, or its minus sign. Whole numbers
// given as integers are written in full; a double is written in single
// precision: up to 7 significant digits, without a leading zero (" .5"),
// and in the exponent form (" 1.234568E+07", " 1E-03") when it is 10^7 or
// more, or below 0.01.
std::string str(int n);
std::string str(long n);
std::string str(long long n);
std::string str(double x);

// A number as PRINT # writes it to a file: str() and one blank after it.
std::string print_form(int n);
std::string print_form(long n);
std::string print_form(long long n);
std::string print_form(double x);

}  // namespace platform::basic
