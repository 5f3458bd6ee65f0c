// Cell texts as numbers, and numbers written with the spreadsheet's number
// pictures (FormatPicture): empty for the general form, "0.000000E+00" for
// scientific, or "#" characters optionally followed by "." and "0" characters
// for a fixed number of decimals.
#pragma once

#include <string>
#include <string_view>

namespace opt::sheet {

inline const std::string ScientificPicture = "0.000000E+00";

// The value of the number at the start of a text, leading blanks skipped:
// an optional sign, digits with an optional point, and an optional exponent.
// A text that does not begin with a number, or whose number is out of range,
// has the value 0.
double LeadingNumber(std::string_view text);

// `value` written with `picture`:
// - empty: at most 15 significant digits, no trailing zeros, exponent form
//   only for very large or very small magnitudes (1.5, 123.5, 1E+20);
// - "0.000000E+00": one digit, six decimals and a signed exponent of at least
//   two digits (1.235000E+02);
// - "#..#[.00..0]": rounded to as many decimals as the picture has zeros
//   (halves away from zero), every digit of the whole part, no leading zero
//   before the point (.50), no point without decimals; a value that rounds
//   to 0 without decimals gives the empty text.
std::string FormatWithPicture(double value, const std::string& picture);

// The Decimal format's picture and code for `integers` whole digits (one "#"
// fewer) and `decimals` decimals: 6 and 2 give "#####.00" and "F2"; the code
// counts at most 9 decimals.
std::string DecimalPicture(int integers, int decimals);
std::string DecimalFormatCode(int decimals);

}  // namespace opt::sheet
