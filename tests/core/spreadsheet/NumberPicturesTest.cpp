/*
 * Table tests for the two directions of number text: LeadingNumber reads a value from the front of
 * a cell text, and FormatWithPicture writes a value by a picture. The last test covers the helpers
 * that build a picture and its short code from a width and a number of decimals.
 */
#include <gtest/gtest.h>

#include "spreadsheet/NumberPictures.h"

namespace opt::sheet {
namespace {

struct LeadingCase {
    const char* text;
    double value;
};

TEST(LeadingNumber, ReadsTheNumberAtTheStartOfTheText) {
    // Reading stops at the first character that cannot continue the number. An exponent counts
    // only with digits, so "2e" is 2, and text without a leading number, or too large for a double
    // like "1e999", gives 0.
    const LeadingCase cases[] = {
        {"12", 12},      {"  -3.5", -3.5}, {"+4", 4},         {".5", 0.5},    {"5.", 5},
        {"1.5abc", 1.5}, {"2e3", 2000},    {"2e", 2},         {"2E+x", 2},    {"1.2E-2kg", 0.012},
        {"Cost", 0},     {"", 0},          {"-", 0},          {".", 0},       {"x12", 0},
        {"1e999", 0},    {"nan", 0},       {"inf", 0},        {"\t7", 7},     {"0.00", 0},
    };
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(LeadingNumber(c.text), c.value) << '"' << c.text << '"';
}

struct PictureCase {
    double value;
    // An empty picture selects the general format of up to 15 significant digits.
    const char* picture;
    const char* text;
};

TEST(FormatWithPicture, WritesEachPicture) {
    // Halves round away from zero on the decimal digits: 1.005 gives 1.01 although its binary
    // value lies slightly below. The count of # signs does not limit the width, a zero whole part
    // is not written, and a value rounded to zero loses its minus.
    const PictureCase cases[] = {
        // Scientific.
        {123.5, "0.000000E+00", "1.235000E+02"},
        {-0.00012345, "0.000000E+00", "-1.234500E-04"},
        {1e100, "0.000000E+00", "1.000000E+100"},
        // General.
        {123.5, "", "123.5"},
        {1.50, "", "1.5"},
        {0.1 + 0.2, "", "0.3"},
        {1e20, "", "1E+20"},
        {0.00001, "", "1E-05"},
        {123456789012345678.0, "", "1.23456789012346E+17"},
        // Decimals.
        {2.6, "###", "3"},
        {0.3, "###", ""},
        {-0.3, "###", ""},
        {0.5, "#####.00", ".50"},
        {-0.5, "#####.00", "-.50"},
        {-0.001, "#####.00", ".00"},
        {1234567.891, "###.00", "1234567.89"},
        {2.5, "###", "3"},
        {-2.5, "###", "-3"},
        {9.995, "#.00", "10.00"},
        {99.96, "#.0", "100.0"},
        {1.005, "#.00", "1.01"},
        {42, "#.0000000000000000", "42.0000000000000000"},
        {1e20, "###", "100000000000000000000"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatWithPicture(c.value, c.picture), c.text) << c.value << " with \"" << c.picture << '"';
}

TEST(DecimalFormat, BuildsPictureAndCode) {
    // A width of 6 gives five # signs, one fewer than the width.
    EXPECT_EQ(DecimalPicture(6, 2), "#####.00");
    EXPECT_EQ(DecimalFormatCode(2), "F2");
    EXPECT_EQ(DecimalPicture(4, 0), "###");
    EXPECT_EQ(DecimalFormatCode(0), "F0");
    EXPECT_EQ(DecimalPicture(16, 16), std::string(15, '#') + "." + std::string(16, '0'));
    // The code stops at 9 decimals, while the picture above keeps all 16.
    EXPECT_EQ(DecimalFormatCode(16), "F9");
}

}  // namespace
}  // namespace opt::sheet
