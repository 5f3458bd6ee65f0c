#include "datafiles/DecimalText.h"

#include <charconv>
#include <cstdint>
#include <cmath>
#include <system_error>

#include "io/FileIo.h"
#include "store/RunErrors.h"

namespace opt {

std::string DecimalText(double value) {
    if (value == 0) return "0";
    char buffer[40];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15);
    std::string text(buffer, result.ptr);
    for (char& ch : text)
        if (ch == 'e') ch = 'E';
    return text;
}

namespace {

bool IsDigit(char ch) { return ch >= '0' && ch <= '9'; }

// Numbers of at most this many digits, with no exponent, are read without
// from_chars: their digits make a whole number below 2^53 and the power of
// ten that scales them is exact, so one division gives the correctly
// rounded value from_chars gives.
constexpr std::size_t ShortNumberDigits = 15;
constexpr double PowersOfTen[ShortNumberDigits + 1] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                       1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};

// A decimal number starting at `pos`: optional sign, digits with an optional
// period, optional exponent (E or D, optional sign, digits). On success the
// value is stored and the position after the number returned; npos when no
// digit follows. A number beyond the range of a double raises Overflow; one
// below it reads as 0.
std::size_t ScanNumber(std::string_view text, std::size_t pos, double& value) {
    bool negative = false;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) negative = text[pos++] == '-';
    const std::size_t first = pos;  // the first digit or the period
    std::size_t digits = 0;
    std::uint64_t whole = 0;  // the digits as a whole number, while there are few
    std::size_t fractionDigits = 0;
    long long magnitude = 0;  // decimal exponent of the first non-zero digit, less the written exponent
    bool nonZeroSeen = false;
    long long place = 0;  // digits before the period passed so far, minus those after it
    for (; pos < text.size() && IsDigit(text[pos]); ++pos, ++digits) {
        if (!nonZeroSeen && text[pos] != '0') nonZeroSeen = true;
        if (nonZeroSeen) ++place;
        whole = whole * 10 + static_cast<std::uint64_t>(text[pos] - '0');
    }
    if (nonZeroSeen) magnitude = place - 1;
    if (pos < text.size() && text[pos] == '.') {
        ++pos;
        long long fraction = 0;
        for (; pos < text.size() && IsDigit(text[pos]); ++pos, ++digits, ++fractionDigits) {
            --fraction;
            whole = whole * 10 + static_cast<std::uint64_t>(text[pos] - '0');
            if (!nonZeroSeen && text[pos] != '0') {
                nonZeroSeen = true;
                magnitude = fraction;
            }
        }
    }
    if (digits == 0) return std::string_view::npos;
    const std::size_t mantissaEnd = pos;
    long long exponent = 0;
    bool exponentLetterD = false;
    if (pos < text.size() && (text[pos] == 'e' || text[pos] == 'E' || text[pos] == 'd' || text[pos] == 'D')) {
        std::size_t p = pos + 1;
        bool expNegative = false;
        if (p < text.size() && (text[p] == '+' || text[p] == '-')) expNegative = text[p++] == '-';
        if (p < text.size() && IsDigit(text[p])) {
            for (; p < text.size() && IsDigit(text[p]); ++p)
                if (exponent < 100000) exponent = exponent * 10 + (text[p] - '0');
            if (expNegative) exponent = -exponent;
            exponentLetterD = text[pos] == 'd' || text[pos] == 'D';
            pos = p;
        }
    }
    if (!nonZeroSeen) {
        value = 0;
        return pos;
    }
    if (digits <= ShortNumberDigits && pos == mantissaEnd) {
        const double parsed = static_cast<double>(whole) / PowersOfTen[fractionDigits];
        value = negative ? -parsed : parsed;
        return pos;
    }
    // from_chars reads the text in place unless the exponent is written with
    // D, which it does not know; the exponent is then written out with e.
    double parsed = 0;
    std::from_chars_result result{};
    if (!exponentLetterD) {
        result = std::from_chars(text.data() + first, text.data() + pos, parsed);
    } else {
        std::string number(text.substr(first, mantissaEnd - first));
        number += 'e' + std::to_string(exponent);
        result = std::from_chars(number.data(), number.data() + number.size(), parsed);
    }
    if (result.ec == std::errc::result_out_of_range) {
        if (magnitude + exponent > 0) throw RunTimeError(RunError::Overflow);
        parsed = 0;
    }
    value = negative ? -parsed : parsed;
    return pos;
}

std::size_t SkipBlanks(std::string_view text, std::size_t pos) {
    while (pos < text.size() && (text[pos] == ' ' || text[pos] == '\t')) ++pos;
    return pos;
}

}  // namespace

double LeadingNumber(std::string_view text) {
    double value = 0;
    if (ScanNumber(text, SkipBlanks(text, 0), value) == std::string_view::npos) return 0;
    return value == 0 ? 0 : value;
}

bool ParseDecimal(std::string_view text, double& value) {
    double parsed = 0;
    const std::size_t end = ScanNumber(text, SkipBlanks(text, 0), parsed);
    if (end == std::string_view::npos || SkipBlanks(text, end) != text.size()) return false;
    value = parsed == 0 ? 0 : parsed;
    return true;
}

std::string SignedNumberText(long long value) {
    return value < 0 ? std::to_string(value) : " " + std::to_string(value);
}

std::string TrimBlanks(const std::string& text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::string TrimTrailingBlanks(const std::string& text) {
    const auto last = text.find_last_not_of(' ');
    return last == std::string::npos ? "" : text.substr(0, last + 1);
}

}  // namespace opt
