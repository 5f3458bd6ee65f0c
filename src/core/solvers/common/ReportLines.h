// The line conventions shared by the three solution reports.
//
// Text reports are built line by line with ReportText: items follow each
// other directly, Tab(c) continues at a 1-based column, and every line ends
// with CR LF. Numbers appear in two forms: the plain number (counts, column
// numbers, elapsed time, tolerance: a sign blank or minus sign, the general
// numeric form, a trailing blank) and the masked value ("#0.0##", "#0"),
// which reports align on its period with PeriodPosition. Print files are
// comma-separated records (PrintRecord): strings in double quotes, numbers in
// the general numeric form without blanks.
//
// Every conversion is independent of the user's locale: the period is always
// the decimal point and no thousands separator is ever written.
//
// The date and time of the "Output file:" lines and the start and end times
// of a run come from ReportClock(), which tests replace with a fixed clock.
#pragma once

#include <array>
#include <functional>
#include <string>

#include "store/Store.h"
#include "store/UserInterface.h"

namespace opt {

// Significant digits of the general numeric form.
enum class Digits { Single = 7, Double = 15 };

// The general numeric form without blanks: integers as digits, at most 7
// (Single) or 15 (Double) significant digits, trailing zeros dropped, no
// leading zero below 1 (".5", "-.25"), exponent form for magnitudes below
// 1E-04 or from 1E+07 (Single) / 1E+15 (Double) on ("1E-06", "1.5E+20").
std::string GeneralNumber(double value, Digits digits = Digits::Double);

// The plain number of the text reports: a blank (non-negative) or the minus
// sign, the general numeric form, one trailing blank. 5 gives " 5 ", -.5
// gives "-.5 ".
std::string PlainNumber(double value, Digits digits = Digits::Double);

// A value formatted with a mask of the shape "#0", "#0.0", "#0.0#", ...,
// "#0.0##############": an optional minus sign, at least one integer digit,
// and as many decimals as the mask has characters after its period, rounded;
// trailing zeros are dropped down to as many decimals as the mask has zeros
// after its period. "#0" rounds to a whole number without a period. No more
// than 15 significant digits are shown: the value is rounded to them first
// (434.99999999999994 gives 435.0), and a half in the last place shown is
// then rounded away from zero, as for the number written in decimals (2.675
// with "#0.0#" gives 2.68, 2.5 with "#0" gives 3). The limit takes decimals
// only: every integer digit shows as the double holds it, and a value of 15
// or more integer digits shows the decimals the mask requires, from its
// exact value (1000123456789012.5 gives 1000123456789012.5). A value that
// rounds to zero carries no minus sign.
std::string FormatMasked(double value, const std::string& mask);

// The 1-based position of the period in a formatted value; for a text without
// a period, the position just after its end (where the period would stand).
int PeriodPosition(const std::string& formatted);

// Labels as reports show them: a character of code 0 (a label the reader
// never set) is written as a blank.
std::string ReportLabel(const std::string& label);

// Builder of a text report, one line at a time.
class ReportText {
public:
    // Appends text to the current line.
    ReportText& Put(const std::string& text);
    ReportText& PutPlain(double value, Digits digits = Digits::Double) { return Put(PlainNumber(value, digits)); }
    // Continues at 1-based column `column` of the current line, padding with
    // blanks; when the line is already past that column it is ended and the
    // next line is padded to the column. A column below 1 counts as 1.
    ReportText& Tab(int column);
    // Puts a formatted value so that its period stands in `periodColumn`
    // (Tab(periodColumn + 1 - p) followed by the value).
    ReportText& PutAligned(const std::string& formatted, int periodColumn);
    // Puts a text so that its last character stands in `lastColumn`
    // (Tab(lastColumn + 1 - length) followed by the text).
    ReportText& PutRightAligned(const std::string& text, int lastColumn);
    // Ends the current line with CR LF.
    ReportText& EndLine();
    // Puts a whole line and ends it.
    ReportText& Line(const std::string& text = std::string()) { return Put(text).EndLine(); }

    // The 1-based column at which the next character goes.
    int Column() const { return static_cast<int>(line_.size()) + 1; }
    // Every ended line, each followed by CR LF (the current line is not included).
    const std::string& Contents() const { return contents_; }

private:
    std::string contents_;
    std::string line_;
};

// One comma-separated record of a print file.
class PrintRecord {
public:
    // A string field in double quotes, blanks kept. A double quote inside the
    // text would end the field early for any reader, so it is written as an
    // apostrophe.
    PrintRecord& Text(const std::string& text);
    // A number field in the general numeric form (15 digits), no blanks.
    PrintRecord& Number(double value);
    // The fields joined by commas, without a line end; empty for no fields.
    const std::string& Line() const { return line_; }

private:
    void Separate();
    std::string line_;
    bool empty_ = true;
};

// A local date and time.
struct ClockTime {
    int Year = 0;
    int Month = 0;   // 1..12
    int Day = 0;     // 1..31
    int Hour = 0;    // 0..23
    int Minute = 0;
    int Second = 0;
};

class Clock {
public:
    virtual ~Clock() = default;
    // The local date and time now.
    virtual ClockTime Now() const = 0;
    // Seconds since local midnight, with fractions.
    virtual double SecondsSinceMidnight() const = 0;
};

// The clock reports read: the system clock unless a test installed another.
const Clock& ReportClock();
// Installs `clock` as the report clock (nullptr restores the system clock).
void UseReportClock(const Clock* clock);

// "mm-dd-yyyy" and "hh:mm:ss" (24-hour).
std::string DateText(const ClockTime& time);
std::string TimeText(const ClockTime& time);

// Seconds from `start` to `end` read from SecondsSinceMidnight, correct across
// one midnight, in single precision.
float ElapsedSeconds(double start, double end);

// The closing lines and the order of work that the solution reports share.

// Text report: "Input file(s):" with the first input file name at column 16
// of the same line and each further one on its own line at column 16 (the
// names as stored, slots 0 .. LastInput), then the line end.
void PutInputFileLines(ReportText& text, const RunSettings& run);
// Text report: "Output file: ", the path, two blanks, the date, two blanks,
// the time, then the line end.
void PutOutputFileLine(ReportText& text, const std::string& path, const ClockTime& now);
// Print file: one record per input file, 16 blanks and the name.
void PutInputFileRecords(ReportText& lines, const RunSettings& run);

// The contents of one report file, given the path it is written under and
// the time of writing.
using ReportContents = std::function<std::string(const std::string& path, const ClockTime& now)>;

// Where a solution went: the text of the closing message's last line, and
// the report a results window shows.
struct WrittenReports {
    std::string OutputList;
    std::string ShownPath;
};

// Writes the text report (when ToTextFile) and then the print file (when
// ToPrintFile), each under the output name with ".txt" or ".prn", through the
// writers' protocol: after a recovery both files are written again, under the
// output name as the recovery left it. OutputList becomes the text report's
// path followed by CR, replaced by the print file's path (followed by CR when
// `printListEndsWithCr`). ShownPath is the text report's path when one was
// written, else the print file's: RunSettings.ReportPath, unless a recovery
// renamed the files. Returns false when the user gave up (StatusCode -1).
bool WriteReportFiles(Store& store, UserInterface& ui, const ReportContents& textReport,
                      const ReportContents& printFile, bool printListEndsWithCr, WrittenReports& written);

// The closing message "OPT has arrived at a solution." naming the output
// list, under `title`; then, when ToScreen is set, a results window on the
// report shown, captioned `captionPrefix` followed by its path as the file system spells it;
// then StatusCode 0.
void AnnounceSolution(Store& store, UserInterface& ui, const WrittenReports& written, const std::string& title,
                      const std::string& captionPrefix);

}  // namespace opt
