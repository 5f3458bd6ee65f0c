/*
 * Loads report files into the text to be shown and checks what is kept, what is cut and what is
 * raised. LoadReportText returns the text together with a flag that tells whether ReportShowLimit
 * shortened it. Each test writes its own file to a temporary folder and compares the result with
 * the bytes written.
 */
#include <gtest/gtest.h>

#include "TempDir.h"
#include "io/FileIo.h"
#include "results/ReportText.h"
#include "store/RunErrors.h"

namespace opt {
namespace {

// A report of `lines` lines of `width` characters each, ended by CR LF.
std::string Report(int lines, int width) {
    std::string text;
    for (int i = 0; i < lines; ++i) {
        std::string line = std::to_string(i);
        // Fills up or cuts the number to the width, so a line takes exactly width + 2 bytes: 20
        // lines of 48 give 1000.
        line.resize(static_cast<std::size_t>(width), '.');
        text += line + "\r\n";
    }
    return text;
}

TEST(ReportText, ShortReportIsShownWholeWithoutNote) {
    test::TempDir dir;
    const std::string bytes = Report(20, 48);  // 1000 bytes
    ASSERT_EQ(bytes.size(), 1000u);
    const ReportText shown = LoadReportText(dir.Write("r.txt", bytes));
    EXPECT_EQ(shown.Text, bytes);
    EXPECT_FALSE(shown.Cut);
}

// 500 lines of 80 bytes make 40000, so the test needs a ReportShowLimit below that.
TEST(ReportText, LongReportIsCutAtTheLimit) {
    test::TempDir dir;
    const std::string bytes = Report(500, 78);  // 40000 bytes
    const ReportText shown = LoadReportText(dir.Write("r.txt", bytes));
    EXPECT_TRUE(shown.Cut);
    EXPECT_EQ(shown.Text.size(), static_cast<std::size_t>(ReportShowLimit));
    EXPECT_EQ(shown.Text, bytes.substr(0, ReportShowLimit));
}

TEST(ReportText, EdgesOfTheFile) {
    test::TempDir dir;
    struct Case {
        const char* name;
        std::string bytes;
        std::string shown;
    };
    // Line ends come out as CR LF whatever the file uses, but a last line without an end gets none
    // added.
    const Case cases[] = {
        {"empty file", "", ""},
        {"no final line end", "a\r\nlast", "a\r\nlast"},
        {"bare LF line ends keep every character", "one\ntwo\nthree\n", "one\r\ntwo\r\nthree\r\n"},
        {"blank lines stay", "\r\n\r\nx\r\n", "\r\n\r\nx\r\n"},
    };
    for (const Case& c : cases) {
        const ReportText shown = LoadReportText(dir.Write("r.txt", c.bytes));
        EXPECT_EQ(shown.Text, c.shown) << c.name;
        EXPECT_FALSE(shown.Cut) << c.name;
    }
}

// With no line end in the file, the cut has to fall inside a line: the limit counts characters.
TEST(ReportText, OneVeryLongLineIsCutAtTheLimit) {
    test::TempDir dir;
    const std::string bytes(50000, 'x');
    const ReportText shown = LoadReportText(dir.Write("r.txt", bytes));
    EXPECT_TRUE(shown.Cut);
    EXPECT_EQ(shown.Text, bytes.substr(0, ReportShowLimit));
}

TEST(ReportText, UnreadableReportRaisesItsRunTimeError) {
    test::TempDir dir;
    try {
        LoadReportText(dir.File("missing.txt"));
        FAIL() << "no error raised";
    } catch (const RunTimeError& error) {
        EXPECT_EQ(error.Number(), RunError::FileNotFound);
    }
    // Opening a folder must end in the same type of error, though its number is not checked.
    EXPECT_THROW(LoadReportText(dir.Path().string()), RunTimeError);  // a folder
}

}  // namespace
}  // namespace opt
