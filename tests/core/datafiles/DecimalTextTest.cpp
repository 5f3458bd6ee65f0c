/*
 * Checks the conversion between doubles and decimal text in both directions. Writing is compared
 * with literal strings, chiefly where the form of the number changes. Reading comes in two degrees
 * of strictness: LeadingNumber takes the number it finds at the front, ParseDecimal wants the
 * whole text to be one. A large set of generated texts then holds both readers to the result of
 * std::from_chars.
 */
#include <gtest/gtest.h>

#include <charconv>
#include <clocale>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "datafiles/DecimalText.h"
#include "io/FileIo.h"

namespace opt {
namespace {

// 1e14 still fits in 15 digits and is written out, while 1e15 gets an exponent; on the small side
// the change comes between 0.0001 and 0.00001.
TEST(DecimalText, FifteenSignificantDigitsWithPeriodAndExponent) {
    struct Case { double value; const char* text; };
    const Case cases[] = {
        {0.0, "0"},          {-0.0, "0"},           {1.5, "1.5"},
        {-2.25, "-2.25"},    {1e14, "100000000000000"}, {1e15, "1E+15"},
        {0.0001, "0.0001"},  {0.00001, "1E-05"},    {1.0 / 3, "0.333333333333333"},
        {0.1 + 0.2, "0.3"},  {123456789012345678.0, "1.23456789012346E+17"}, {-2.5e-7, "-2.5E-07"},
    };
    for (const auto& c : cases) EXPECT_EQ(DecimalText(c.value), c.text) << c.value;
}

TEST(DecimalText, IgnoresTheUsersLocale) {
    const char* old = std::setlocale(LC_ALL, nullptr);
    // A copy is kept because a later setlocale call may overwrite the string that old points to.
    const std::string saved = old ? old : "C";
    if (!std::setlocale(LC_ALL, "de_DE.UTF-8") && !std::setlocale(LC_ALL, "fr_FR.UTF-8"))
        GTEST_SKIP() << "no locale with a decimal comma installed";
    EXPECT_EQ(DecimalText(1.5), "1.5");
    EXPECT_EQ(LeadingNumber("2.75"), 2.75);
    std::setlocale(LC_ALL, saved.c_str());
}

// An exponent letter without digits is dropped, so 1E gives 1, and D serves as E does: 2D2 is 200.
// A number too small for a double becomes 0.
TEST(LeadingNumber, TakesTheLeadingDecimalNumberOrZero) {
    struct Case { const char* text; double value; };
    const Case cases[] = {
        {"  12.5abc", 12.5}, {"abc", 0},   {"", 0},      {"-3", -3},     {"+7", 7},
        {"1e3", 1000},       {"1E", 1},    {"2D2", 200}, {".5", 0.5},    {"5.", 5},
        {"1e-400", 0},       {"-", 0},     {".", 0},     {"0.00", 0},    {"\t4 5", 4},
        {"1,234", 1},        {"3.5E+2x", 350},
    };
    for (const auto& c : cases) EXPECT_EQ(LeadingNumber(c.text), c.value) << c.text;
}

TEST(LeadingNumber, ANumberTooLargeIsAnOverflow) {
    // The last text overflows only as a whole: about 1e10 times 1e305 is 1e315, past the largest
    // double of about 1.8e308.
    for (const char* text : {"1e400", "-1E999999999999", "9999999999e305"}) {
        try {
            LeadingNumber(text);
            ADD_FAILURE() << text;
        } catch (const RunTimeError& error) {
            EXPECT_EQ(error.Number(), 6);
            EXPECT_STREQ(error.what(), "Overflow");
        }
    }
}

TEST(ParseDecimal, AcceptsExactlyOneNumber) {
    double value = -1;
    EXPECT_TRUE(ParseDecimal(" 3.5 ", value));
    EXPECT_EQ(value, 3.5);
    EXPECT_TRUE(ParseDecimal("-1", value));
    EXPECT_EQ(value, -1);
    EXPECT_FALSE(ParseDecimal("", value));
    EXPECT_FALSE(ParseDecimal("3x", value));
    EXPECT_FALSE(ParseDecimal("1 2", value));
    // std::from_chars would accept nan and inf as values; ParseDecimal must not.
    EXPECT_FALSE(ParseDecimal("nan", value));
    EXPECT_FALSE(ParseDecimal("inf", value));
}

// Every decimal text of up to 15 digits, with the period anywhere, reads
// bit for bit as from_chars reads it; so do longer ones and exponents.
TEST(ParseDecimal, ReadsEveryNumberAsFromCharsDoes) {
    std::vector<std::string> texts = {"0.1", "0.3", "2.675", "999999999999999", "0.000000000000001",
                                      "1.23456789012345", "-0.07", "9007199254740993", "0.1234567890123456",
                                      "123456789012345.6", "1e22", "4.35", "000000000000000012.5"};
    std::mt19937_64 random(20261216);
    for (int i = 0; i < 200000; ++i) {
        const int digits = 1 + static_cast<int>(random() % 17);
        std::string text;
        for (int d = 0; d < digits; ++d) text += static_cast<char>('0' + random() % 10);
        // The period may land at either end, so forms such as .5 and 5. are covered too.
        text.insert(random() % (text.size() + 1), ".");
        if (random() % 2) text.insert(0, "-");
        texts.push_back(text);
    }
    for (const std::string& text : texts) {
        double expected = 0;
        const char* first = text.data() + (text[0] == '-' ? 1 : 0);
        std::from_chars(first, text.data() + text.size(), expected);
        if (text[0] == '-') expected = -expected;
        if (expected == 0) expected = 0;  // a negative zero reads as zero
        double value = -1;
        ASSERT_TRUE(ParseDecimal(text, value)) << text;
        // Compares the bits, because == would let a negative zero pass for zero.
        ASSERT_EQ(std::memcmp(&value, &expected, sizeof value), 0) << text << " " << value << " " << expected;
        // The x makes LeadingNumber find the end of the number itself.
        ASSERT_EQ(LeadingNumber(text + "x"), expected) << text;
    }
}

TEST(SignedNumberText, BlankBeforeNonNegativeNumbers) {
    EXPECT_EQ(SignedNumberText(3), " 3");
    EXPECT_EQ(SignedNumberText(0), " 0");
    EXPECT_EQ(SignedNumberText(-1), "-1");
}

}  // namespace
}  // namespace opt
