/*
 * Turns cell text into doubles and doubles back into text, without regard to the locale since both
 * ways go through charconv. LeadingNumber marks out the longest number at the start of a text and
 * only then converts it. FormatWithPicture chooses the path by picture: the empty and scientific
 * ones are rounded by to_chars, while a fixed count of decimals goes through FixedDecimals, which
 * rounds the digits as text in RoundDecimal. No state is kept between calls.
 */
#include "spreadsheet/NumberPictures.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

namespace opt::sheet {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

void CapitalExponent(char* first, char* last) {
    std::replace(first, last, 'e', 'E');
}

// Rounds the plain decimal digits "123.456" (no sign) to `decimals`
// decimals, halves away from zero; returns whole part and decimals apart.
void RoundDecimal(std::string_view digits, int decimals, std::string& whole, std::string& fraction) {
    const auto point = digits.find('.');
    whole.assign(digits.substr(0, point));
    fraction.assign(point == std::string_view::npos ? std::string_view() : digits.substr(point + 1));
    const auto keep = static_cast<std::size_t>(decimals);
    // The first dropped digit alone decides, so it must be read before the resize cuts it off; the
    // resize also pads a short fraction with zeros.
    bool roundUp = fraction.size() > keep && fraction[keep] >= '5';
    fraction.resize(keep, '0');
    for (std::size_t i = fraction.size(); roundUp && i-- > 0;) {
        if (fraction[i] == '9') {
            fraction[i] = '0';
        } else {
            ++fraction[i];
            roundUp = false;
        }
    }
    for (std::size_t i = whole.size(); roundUp && i-- > 0;) {
        if (whole[i] == '9') {
            whole[i] = '0';
        } else {
            ++whole[i];
            roundUp = false;
        }
    }
    // A carry that outlives the whole part adds a digit: 9.99 to one decimal turns "9" and "9"
    // into "0" and "0", then "10" and "0".
    if (roundUp) whole.insert(whole.begin(), '1');
    // A whole part of zero becomes empty, which gives ".50" for 0.5 and lets the caller test for
    // zero with empty().
    const auto firstNonZero = whole.find_first_not_of('0');
    whole.erase(0, firstNonZero == std::string::npos ? whole.size() : firstNonZero);
}

std::string FixedDecimals(double value, int decimals) {
    // Without a precision, to_chars gives the shortest digits that read back as the same double,
    // so 1.005 arrives as "1.005" and rounds to "1.01" although its binary value lies slightly
    // below. The largest double has 309 whole digits, hence the roomy buffer.
    std::array<char, 400> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), std::fabs(value),
                                      std::chars_format::fixed);
    std::string whole;
    std::string fraction;
    RoundDecimal(std::string_view(buffer.data(), static_cast<std::size_t>(result.ptr - buffer.data())), decimals,
                 whole, fraction);
    // Tested after rounding, so that -0.001 to two decimals gives ".00" and not "-.00".
    const bool zero = whole.empty() && fraction.find_first_not_of('0') == std::string::npos;
    if (decimals == 0 && zero) return std::string();
    std::string text = (value < 0 && !zero) ? "-" : "";
    text += whole;
    if (decimals > 0) {
        text += '.';
        text += fraction;
    }
    return text;
}

std::string WithPrecision(double value, std::chars_format format, int precision) {
    std::array<char, 64> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, format, precision);
    CapitalExponent(buffer.data(), result.ptr);
    return std::string(buffer.data(), result.ptr);
}

}  // namespace

double LeadingNumber(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    bool negative = false;
    // The sign is taken here because from_chars accepts no plus; start lies behind it and the sign
    // is applied to the result.
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    const std::size_t start = i;
    // Counts digits on both sides of the point, so "5." and ".5" are numbers while "-" or "."
    // alone gives 0.
    std::size_t digits = 0;
    while (i < text.size() && IsDigit(text[i])) ++i, ++digits;
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && IsDigit(text[i])) ++i, ++digits;
    }
    if (digits == 0) return 0.0;
    // An exponent counts only when digits follow the E and its sign.
    if (i < text.size() && (text[i] == 'E' || text[i] == 'e')) {
        std::size_t j = i + 1;
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
        if (j < text.size() && IsDigit(text[j])) {
            // i moves past the E only here; "12E+" therefore reads as 12.
            i = j;
            while (i < text.size() && IsDigit(text[i])) ++i;
        }
    }
    double value = 0.0;
    const auto result = std::from_chars(text.data() + start, text.data() + i, value);
    if (result.ec != std::errc() || !std::isfinite(value)) return 0.0;
    return negative ? -value : value;
}

std::string FormatWithPicture(double value, const std::string& picture) {
    if (picture.empty()) return WithPrecision(value, std::chars_format::general, 15);
    if (picture == ScientificPicture) return WithPrecision(value, std::chars_format::scientific, 6);
    const auto point = picture.find('.');
    // Counts the characters behind the point: "#####.00" has 8 with the point at 5, so 2. The
    // number of "#" does not limit the whole part.
    const int decimals = point == std::string::npos ? 0 : static_cast<int>(picture.size() - point - 1);
    return FixedDecimals(value, decimals);
}

std::string DecimalPicture(int integers, int decimals) {
    std::string picture(static_cast<std::size_t>(std::max(integers - 1, 0)), '#');
    if (decimals > 0) picture += '.' + std::string(static_cast<std::size_t>(decimals), '0');
    return picture;
}

std::string DecimalFormatCode(int decimals) {
    return "F" + std::to_string(std::clamp(decimals, 0, 9));
}

}  // namespace opt::sheet
