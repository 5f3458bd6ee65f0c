/*
 * Pins down, character by character, the text that the report helpers produce for numbers,
 * columns, print-file records and times. Most tests compare a table or a short chain of calls with
 * literal strings, so a changed blank or digit fails. ReportText and PrintRecord are built up by
 * chained calls, and where text lands depends on what the chain has already put on the line. The
 * locale and the report clock are shared state outside the test objects, so the tests that change
 * them put them back before they end.
 */
#include <gtest/gtest.h>

#include <clocale>

#include "solvers/common/ReportLines.h"

namespace opt {
namespace {

struct NumberCase {
    double value;
    Digits digits;
    // The blanks count: a number that isn't negative has one in place of the minus sign, and each
    // number has one after it.
    const char* plain;
};

TEST(ReportLines, PlainNumberForms) {
    // Single keeps 7 significant digits and Double 15. A number whose whole part needs more goes
    // over to an exponent, so 1234567 stays plain in Single while 12345678 becomes 1.234568E+07.
    // At the small end .0001 is still plain and 0.00001 is not. The zero before the period is
    // dropped, and negative zero prints like zero.
    const NumberCase cases[] = {
        {0, Digits::Double, " 0 "},
        {-0.0, Digits::Double, " 0 "},
        {5, Digits::Double, " 5 "},
        {-5, Digits::Double, "-5 "},
        {12, Digits::Double, " 12 "},
        {0.5, Digits::Single, " .5 "},
        {-0.25, Digits::Double, "-.25 "},
        {1.5, Digits::Double, " 1.5 "},
        {0.0001, Digits::Double, " .0001 "},
        {0.000001, Digits::Double, " 1E-06 "},
        {0.00001, Digits::Double, " 1E-05 "},
        {0.001, Digits::Double, " .001 "},
        {0.1, Digits::Double, " .1 "},
        {1.0 / 3.0, Digits::Single, " .3333333 "},
        {1.0 / 3.0, Digits::Double, " .333333333333333 "},
        {2.0 / 3.0, Digits::Single, " .6666667 "},
        {1234567, Digits::Single, " 1234567 "},
        {12345678, Digits::Single, " 1.234568E+07 "},
        {123456789012345.0, Digits::Double, " 123456789012345 "},
        {1e15, Digits::Double, " 1E+15 "},
        {-1.5e20, Digits::Double, "-1.5E+20 "},
        {32767, Digits::Double, " 32767 "},
    };
    for (const auto& c : cases) EXPECT_EQ(PlainNumber(c.value, c.digits), c.plain) << c.value;
}

struct MaskCase {
    double value;
    const char* mask;
    std::string text;
    // The column of the period, counted from 1. Text without a period gives the column just after
    // its end, so 13 gives 3, and whole and decimal numbers line up alike.
    int period;
};

TEST(ReportLines, MaskedValuesAndTheirPeriod) {
    // In a mask, 0 is a digit that is always shown and # one shown only when needed: under #0.0#
    // the value 7 gives 7.0 and 2.3449 gives 2.34. A value that rounds to zero loses its minus
    // sign, so -0.004 gives 0.0, while -0.5 under #0 rounds to -1 and keeps it.
    const MaskCase cases[] = {
        {0, "#0.0##############", "0.0", 2},
        {5, "#0.0##############", "5.0", 2},
        {-5, "#0.0##############", "-5.0", 3},
        {0.5, "#0.0##############", "0.5", 2},
        {1234.125, "#0.0##############", "1234.125", 5},
        {1.0 / 3.0, "#0.0##############", "0.333333333333333", 2},
        {2.0 / 3.0, "#0.0##############", "0.666666666666667", 2},
        {-1e-17, "#0.0##############", "0.0", 2},
        {1e-15, "#0.0##############", "0.000000000000001", 2},
        {123456789.5, "#0.0##", "123456789.5", 10},
        {2.345, "#0.0#", "2.35", 2},     // 2.345 is stored a little above
        {2.3449, "#0.0#", "2.34", 2},
        {7, "#0.0#", "7.0", 2},
        {-0.004, "#0.0#", "0.0", 2},
        {12.6, "#0", "13", 3},
        {-12.4, "#0", "-12", 4},
        {0.2, "#0", "0", 2},
        {-0.2, "#0", "0", 2},
        {1.25, "#0.0###########", "1.25", 2},
        {0.1, "#0.0###############", "0.1", 2},
        // At most 15 significant digits: the binary noise beyond them is rounded away.
        {434.99999999999994, "#0.0##############", "435.0", 4},
        {1234.5678901234567, "#0.0##############", "1234.56789012346", 5},
        {-11.999999999999998, "#0.0##############", "-12.0", 4},
        // Integer digits are never cut: past 15 of them they come from the
        // double's exact value, and only the decimals the mask requires follow.
        {123456789012345678.0, "#0.0##", "123456789012345680.0", 19},
        {1000123456789012.5, "#0.0##############", "1000123456789012.5", 17},
        {-1000123456789012.5, "#0.0##############", "-1000123456789012.5", 18},
        {1e15, "#0.0##############", "1000000000000000.0", 17},
        {999999999999999.9, "#0.0##############", "999999999999999.9", 16},
        {123456789012345.67, "#0.0##############", "123456789012345.7", 16},
        {99999999999999.98, "#0.0##############", "100000000000000.0", 16},
        {12345678901234.56, "#0.0##############", "12345678901234.6", 15},
        {1e23, "#0", "99999999999999991611392", 24},
        {1000123456789012.5, "#0", "1000123456789013", 17},
        {1.5e20, "#0", "150000000000000000000", 22},
        {1.5e20, "#0.##", "150000000000000000000", 22},
        {0.1 + 0.2, "#0.0###############", "0.3", 2},
        // A half in the last place shown rounds away from zero, as the number
        // reads in decimals, whichever side of it the binary value lies.
        {2.675, "#0.0#", "2.68", 2},
        {1.005, "#0.0#", "1.01", 2},
        {0.125, "#0.0#", "0.13", 2},
        {0.045, "#0.0#", "0.05", 2},
        {-2.675, "#0.0#", "-2.68", 3},
        {9.995, "#0.0#", "10.0", 3},
        {99.96, "#0.0", "100.0", 4},
        {0.05, "#0.0", "0.1", 2},
        {0.04999, "#0.0", "0.0", 2},
        {2.5, "#0", "3", 2},
        {0.5, "#0", "1", 2},
        {-0.5, "#0", "-1", 3},
        {0.49, "#0", "0", 2},
        {1e-300, "#0.0###############", "0.0", 2},
        {5e-17, "#0.0###############", "0.0000000000000001", 2},
        {-1e308, "#0.0#",
         "-100000000000000001097906362944045541740492309677311846336810682903157585404911491537163328978494688899061249669"
         "721172515611590283743140088328307009198146046031271664502933027185697489699588559043338384466165001178426897626"
         "212945177628091195786707458122783970171784415105291802893207873272974885715430223118336.0",
         311},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FormatMasked(c.value, c.mask), c.text) << c.value << " " << c.mask;
        EXPECT_EQ(PeriodPosition(FormatMasked(c.value, c.mask)), c.period) << c.value << " " << c.mask;
    }
}

TEST(ReportLines, NumbersIgnoreTheUserLocale) {
    // Copied into a string because later setlocale calls may overwrite the text the returned
    // pointer refers to.
    const std::string saved = std::setlocale(LC_NUMERIC, nullptr);
    // The second locale is tried only if the first is not installed. A failed setlocale changes
    // nothing, so the skip has nothing to restore.
    if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8") && !std::setlocale(LC_NUMERIC, "fr_FR.UTF-8"))
        GTEST_SKIP() << "no locale with a decimal comma installed";
    EXPECT_EQ(PlainNumber(1.5), " 1.5 ");
    EXPECT_EQ(FormatMasked(1234.5, "#0.0#"), "1234.5");
    EXPECT_EQ(PrintRecord().Number(0.25).Line(), ".25");
    // The locale belongs to the whole process, so leaving it changed would affect tests that run
    // later.
    std::setlocale(LC_NUMERIC, saved.c_str());
}

TEST(ReportLines, TabPadsOrWrapsToTheNextLine) {
    ReportText text;
    text.Put("abc").Tab(6).Put("x");       // pads to column 6
    text.Tab(7).Put("y");                  // already at column 7: no blank
    text.Tab(3).Put("z").EndLine();        // past column 3: wraps, then pads
    text.Tab(0).Put("q").Tab(-4).Put("r").EndLine();  // below 1 counts as 1
    // A wrap ends the line just as EndLine does, with a carriage return and line feed. After y the
    // next column is 8, so Tab(3) has to start a new line and pad it with two blanks; after q the
    // next column is 2, already past column 1.
    EXPECT_EQ(text.Contents(), "abc  xy\r\n  z\r\nq\r\nr\r\n");
}

TEST(ReportLines, AlignedValuesPutThePeriodInTheColumn) {
    ReportText text;
    // 12.5 has two digits before its period, so it must start in column 33 to put the period in
    // column 35. 0.25 starts in column 58 and ends in 61, which is the length checked below.
    text.Put(" 1 ").Put("x").PutAligned("12.5", 35).PutAligned("0.25", 59).EndLine();
    text.PutRightAligned("123", 51).EndLine();
    text.Line().Line("end");
    const std::string first = text.Contents().substr(0, text.Contents().find("\r\n"));
    EXPECT_EQ(first.size(), 61u);
    EXPECT_EQ(first[34], '.');
    EXPECT_EQ(first[58], '.');
    EXPECT_EQ(first.substr(32, 4), "12.5");
    // Skips the first line and its two end characters. Right alignment names the column of the
    // last character: 48 blanks and three digits end in column 51.
    EXPECT_EQ(text.Contents().substr(first.size() + 2), std::string(48, ' ') + "123\r\n\r\nend\r\n");
}

TEST(ReportLines, PrintRecordsQuoteTextAndWriteBareNumbers) {
    // A record with no fields gives an empty line, not a pair of quotes.
    EXPECT_EQ(PrintRecord().Line(), "");
    EXPECT_EQ(PrintRecord().Text("Your Variables").Number(1).Text("through").Number(12).Line(),
              "\"Your Variables\",1,\"through\",12");
    EXPECT_EQ(PrintRecord().Text("x1              ").Number(-0.5).Number(1e-06).Number(0).Line(),
              "\"x1              \",-.5,1E-06,0");
    // A quote inside the text would end the field early for a reader, so it becomes an apostrophe;
    // null characters become blanks. They are appended by count because a string literal would
    // stop at the first one.
    EXPECT_EQ(PrintRecord().Text(std::string("a\"b") + std::string(2, '\0')).Line(), "\"a'b  \"");
}

TEST(ReportLines, LabelsShowUnsetCharactersAsBlanks) {
    EXPECT_EQ(ReportLabel(std::string(3, '\0') + "ab"), "   ab");
}

TEST(ReportLines, DateTimeAndElapsedTime) {
    // The fields run year, month, day, hour, minute, second, while the date is written month
    // first. Single digits are padded with a zero.
    const ClockTime t{2024, 3, 7, 9, 5, 2};
    EXPECT_EQ(DateText(t), "03-07-2024");
    EXPECT_EQ(TimeText(t), "09:05:02");
    EXPECT_FLOAT_EQ(ElapsedSeconds(100.25, 101.0), 0.75f);
    // An end before the start means that midnight has passed, and a day is added: 0.5 - 86399.5 +
    // 86400 = 1.
    EXPECT_FLOAT_EQ(ElapsedSeconds(86399.5, 0.5), 1.0f);
}

TEST(ReportLines, ReportClockCanBeReplaced) {
    struct Fixed final : Clock {
        ClockTime Now() const override { return {2001, 12, 31, 23, 59, 58}; }
        double SecondsSinceMidnight() const override { return 42; }
    } fixed;
    // The clock is handed over by pointer and is a local object here, so it has to be replaced
    // again before this test returns.
    UseReportClock(&fixed);
    EXPECT_EQ(DateText(ReportClock().Now()), "12-31-2001");
    EXPECT_EQ(ReportClock().SecondsSinceMidnight(), 42);
    // Null brings back the real clock. Its reading can't be known in advance, so only its range is
    // tested.
    UseReportClock(nullptr);
    const double now = ReportClock().SecondsSinceMidnight();
    EXPECT_GE(now, 0);
    EXPECT_LT(now, 86401);
}

}  // namespace
}  // namespace opt
