#pragma once
// Numbers as text, the way the PC's BASIC wrote and read them: the print
// form puts a blank in the sign position of a non-negative number; the
// number value of a text is its leading number, 0 when there is none.
#include <string>
#include <string_view>

/// " 12" for 12, "-5" for -5.
std::string printForm(long number);
/// The digits of a number without sign position: "12" for 12.
std::string digitsOf(long number);
/// The leading number of a text: blanks, tabs and line feeds skipped, optional sign, digits and
/// one decimal point; 0 when the text does not start with a number.
double numberValue(std::string_view text);
/// The number value rounded to the nearest whole number (halves to even).
long wholeValue(std::string_view text);
