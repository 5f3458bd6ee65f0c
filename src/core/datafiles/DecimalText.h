// Numbers as the data files write and read them, whatever the user's locale:
// decimal text of at most 15 significant digits with a period as decimal
// point, the leading decimal number of a cell's text, the signed-blank form
// of numbers inside messages, and the blank trimming of labels and cells.
#pragma once

#include <string>
#include <string_view>

namespace opt {

// Decimal text of a finite value with at most 15 significant digits, a period
// as decimal point, no thousands separators and, when the magnitude needs it,
// an exponent of the letter E, a sign and at least two digits ("1E+15",
// "2.5E-07"). Zero is "0", also for -0.
std::string DecimalText(double value);

// The leading decimal number of a text: blanks skipped, an optional sign,
// digits with an optional period, an optional exponent (E or D). A text with
// no leading number reads as 0; a number too large for a double raises
// RunTimeError 6 (Overflow); one too small for it reads as 0.
double LeadingNumber(std::string_view text);

// Whole text as a decimal number (blanks around it allowed). False when the
// text is not exactly one number; raises RunTimeError 6 when it is too large.
bool ParseDecimal(std::string_view text, double& value);

// A whole number as messages write it: one leading blank when not negative
// (" 3"), a minus sign otherwise ("-1").
std::string SignedNumberText(long long value);

// The text without leading and trailing blanks (spaces).
std::string TrimBlanks(const std::string& text);
// The text without trailing blanks (spaces).
std::string TrimTrailingBlanks(const std::string& text);

}  // namespace opt
