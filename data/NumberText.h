#pragma once
#include <string>

// The number at the start of a text: blanks are skipped, then an optional sign, digits and one
// decimal point; reading stops at the first other character. No number gives 0.
double TextToNumber(const std::string& text);

// A number as the program writes it: up to `digits` significant digits, no exponent, no
// trailing zeros, no point for whole numbers and no "0" before the point below 1 (".5").
std::string NumberToText(double value, int digits = 15);

// As NumberToText with a blank in front of a non-negative number (" 136", "-45").
std::string SignedNumberText(double value, int digits = 15);

// Rounds to the nearest whole number, a half to the even neighbour.
double RoundHalfEven(double value);
