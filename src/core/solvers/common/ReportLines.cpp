#include "solvers/common/ReportLines.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "io/FileIo.h"
#include "io/OutputFiles.h"

namespace opt {

namespace {

// Room for the longest fixed-point double (309 integer digits, sign, period
// and the decimals of any mask).
constexpr int NumberBuffer = 400;
// Significant decimal digits of a double in masked values (more where the
// integer part is longer).
constexpr int SignificantDigits = 15;
// Decimals that hold the exact value of any double from 1E+14 on.
constexpr int ExactDecimals = 6;

std::string ToChars(double value, std::chars_format format, int precision) {
    char buffer[NumberBuffer];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, format, precision);
    return std::string(buffer, result.ptr);
}

// |value| in fixed point, rounded the way a reader rounds the number as
// written. Below 1E+14 the value is first taken to 15 significant decimal
// digits (so binary noise such as 434.99999999999994 never shows) and shows
// `decimals` decimals of them. From 1E+14 on every integer digit is shown as
// the double really holds it, and the decimals shrink to `minDecimals`, the
// least the mask asks for, taken from the double's exact value (a double of
// that size has at most six decimals, so six give its exact digits). The
// last decimal shown is rounded with a half away from zero (2.675 gives 2.68
// with two decimals, although its binary value lies a little below). A
// leading minus sign marks a negative value.
std::string RoundedFixed(double value, int decimals, int minDecimals) {
    if (!std::isfinite(value)) return ToChars(value, std::chars_format::fixed, decimals);
    std::string digits = "0";
    int exponent = 0;  // digit k of `digits` stands for 10^(exponent - k)
    const bool negative = std::signbit(value);
    if (value != 0) {
        const std::string scientific = ToChars(std::fabs(value), std::chars_format::scientific, SignificantDigits - 1);
        const std::size_t e = scientific.find('e');
        digits = scientific.substr(0, 1) + scientific.substr(2, e - 2);
        exponent = std::atoi(scientific.c_str() + e + 1);
    }
    if (exponent >= SignificantDigits - 1) {
        const std::string exact = ToChars(std::fabs(value), std::chars_format::fixed, ExactDecimals);
        const std::size_t period = exact.find('.');
        digits = exact.substr(0, period) + exact.substr(period + 1);
        exponent = static_cast<int>(period) - 1;
        decimals = std::min(decimals, std::max(minDecimals, SignificantDigits - 1 - exponent));
    }
    // The digits down to 10^-decimals, then the next one decides the rounding.
    const int keep = exponent + 1 + decimals;
    std::string units;  // round(|value| x 10^decimals) in decimal digits
    if (keep > 0) {
        units = digits.substr(0, static_cast<std::size_t>(keep));
        units.resize(static_cast<std::size_t>(keep), '0');
    }
    if (keep >= 0 && static_cast<std::size_t>(keep) < digits.size() && digits[static_cast<std::size_t>(keep)] >= '5') {
        std::size_t k = units.size();
        while (k > 0 && units[k - 1] == '9') units[--k] = '0';
        if (k == 0)
            units.insert(units.begin(), '1');
        else
            ++units[k - 1];
    }
    const auto fraction = static_cast<std::size_t>(decimals);
    if (units.size() < fraction + 1) units.insert(0, fraction + 1 - units.size(), '0');
    std::string text = negative ? "-" : "";
    text += units.substr(0, units.size() - fraction);
    if (decimals > 0) text += "." + units.substr(units.size() - fraction);
    return text;
}

bool AllZeroDigits(const std::string& text) {
    for (char c : text)
        if (c >= '1' && c <= '9') return false;
    return true;
}

}  // namespace

std::string GeneralNumber(double value, Digits digits) {
    if (value == 0.0) return "0";  // also -0
    if (digits == Digits::Single) value = static_cast<double>(static_cast<float>(value));
    std::string text = ToChars(value, std::chars_format::general, static_cast<int>(digits));
    // Exponent form in capitals: 1E-06.
    const auto e = text.find('e');
    if (e != std::string::npos) text[e] = 'E';
    // No leading zero below 1: .5 and -.5.
    if (text.compare(0, 2, "0.") == 0)
        text.erase(0, 1);
    else if (text.compare(0, 3, "-0.") == 0)
        text.erase(1, 1);
    return text;
}

std::string PlainNumber(double value, Digits digits) {
    const std::string text = GeneralNumber(value, digits);
    return (text[0] == '-' ? text : " " + text) + " ";
}

std::string FormatMasked(double value, const std::string& mask) {
    int maxDecimals = 0;
    int minDecimals = 0;
    const auto period = mask.find('.');
    if (period != std::string::npos) {
        maxDecimals = static_cast<int>(mask.size() - period - 1);
        for (std::size_t i = period + 1; i < mask.size() && mask[i] == '0'; ++i) ++minDecimals;
    }
    std::string text = RoundedFixed(value, maxDecimals, minDecimals);
    const auto dot = text.find('.');
    if (maxDecimals > minDecimals && dot != std::string::npos) {
        const std::size_t keep = dot + 1 + static_cast<std::size_t>(minDecimals);
        std::size_t end = text.size();
        while (end > keep && text[end - 1] == '0') --end;
        if (minDecimals == 0 && end == keep) --end;  // no decimals left: no period either
        text.erase(end);
    }
    if (text[0] == '-' && AllZeroDigits(text)) text.erase(0, 1);
    return text;
}

int PeriodPosition(const std::string& formatted) {
    const auto period = formatted.find('.');
    return static_cast<int>(period == std::string::npos ? formatted.size() : period) + 1;
}

std::string ReportLabel(const std::string& label) {
    std::string shown = label;
    for (char& c : shown)
        if (c == '\0') c = ' ';
    return shown;
}

ReportText& ReportText::Put(const std::string& text) {
    line_ += text;
    return *this;
}

ReportText& ReportText::Tab(int column) {
    if (column < 1) column = 1;
    if (Column() > column) EndLine();
    line_.append(static_cast<std::size_t>(column - Column()), ' ');
    return *this;
}

ReportText& ReportText::PutAligned(const std::string& formatted, int periodColumn) {
    return Tab(periodColumn + 1 - PeriodPosition(formatted)).Put(formatted);
}

ReportText& ReportText::PutRightAligned(const std::string& text, int lastColumn) {
    return Tab(lastColumn + 1 - static_cast<int>(text.size())).Put(text);
}

ReportText& ReportText::EndLine() {
    contents_ += line_;
    contents_ += "\r\n";
    line_.clear();
    return *this;
}

void PrintRecord::Separate() {
    if (!empty_) line_ += ',';
    empty_ = false;
}

PrintRecord& PrintRecord::Text(const std::string& text) {
    Separate();
    line_ += '"';
    for (char c : ReportLabel(text)) line_ += c == '"' ? '\'' : c;
    line_ += '"';
    return *this;
}

PrintRecord& PrintRecord::Number(double value) {
    Separate();
    line_ += GeneralNumber(value, Digits::Double);
    return *this;
}

namespace {

class SystemClock final : public Clock {
public:
    ClockTime Now() const override {
        const std::tm local = LocalNow(nullptr);
        return ClockTime{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                         local.tm_hour, local.tm_min, local.tm_sec};
    }
    double SecondsSinceMidnight() const override {
        double fraction = 0;
        const std::tm local = LocalNow(&fraction);
        return local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec + fraction;
    }

private:
    static std::tm LocalNow(double* fraction) {
        const auto now = std::chrono::system_clock::now();
        const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
        if (fraction) {
            const auto whole = std::chrono::system_clock::from_time_t(seconds);
            *fraction = std::chrono::duration<double>(now - whole).count();
            if (*fraction < 0) *fraction = 0;
        }
        std::tm local{};
        localtime_r(&seconds, &local);
        return local;
    }
};

const SystemClock systemClock;
const Clock* reportClock = &systemClock;

std::string TwoDigits(int value) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%02d", value);
    return buffer;
}

}  // namespace

const Clock& ReportClock() { return *reportClock; }

void UseReportClock(const Clock* clock) { reportClock = clock ? clock : &systemClock; }

std::string DateText(const ClockTime& time) {
    char year[16];
    std::snprintf(year, sizeof year, "%04d", time.Year);
    return TwoDigits(time.Month) + "-" + TwoDigits(time.Day) + "-" + year;
}

std::string TimeText(const ClockTime& time) {
    return TwoDigits(time.Hour) + ":" + TwoDigits(time.Minute) + ":" + TwoDigits(time.Second);
}

float ElapsedSeconds(double start, double end) {
    double elapsed = end - start;
    if (elapsed < 0) elapsed += 86400.0;  // the run passed midnight
    return static_cast<float>(elapsed);
}

void PutInputFileLines(ReportText& text, const RunSettings& run) {
    text.Put("Input file(s):");
    for (int f = 0; f <= run.LastInput; ++f) {
        if (f > 0) text.EndLine();
        text.Tab(16).Put(run.InputFiles[static_cast<std::size_t>(f)]);
    }
    text.EndLine();
}

void PutOutputFileLine(ReportText& text, const std::string& path, const ClockTime& now) {
    text.Put("Output file: ").Put(path).Put("  ").Put(DateText(now)).Put("  ").Put(TimeText(now)).EndLine();
}

void PutInputFileRecords(ReportText& lines, const RunSettings& run) {
    for (int f = 0; f <= run.LastInput; ++f)
        lines.Line(PrintRecord().Text(std::string(16, ' ')).Text(run.InputFiles[static_cast<std::size_t>(f)]).Line());
}

namespace {

// Names the file after the output name with `extension`, leaves the name in
// OutputPath, and writes the contents; a failure raises RunTimeError.
std::string WriteReportFile(Store& store, const std::string& extension, const ReportContents& contents,
                            const ClockTime& now) {
    StripExtension(store);
    store.Run.OutputPath += extension;
    const std::string path = store.Run.OutputPath;
    OutputFile file(path);
    file.Write(contents(path, now));
    file.Close();
    return path;
}

}  // namespace

bool WriteReportFiles(Store& store, UserInterface& ui, const ReportContents& textReport,
                      const ReportContents& printFile, bool printListEndsWithCr, WrittenReports& written) {
    return WriteWithRecovery(store, ui, [&] {
        written = WrittenReports();
        const ClockTime now = ReportClock().Now();
        if (store.Run.ToTextFile) {
            written.ShownPath = WriteReportFile(store, ".txt", textReport, now);
            written.OutputList = written.ShownPath + CR;
        }
        if (store.Run.ToPrintFile) {
            const std::string path = WriteReportFile(store, ".prn", printFile, now);
            written.OutputList = printListEndsWithCr ? path + CR : path;
            if (!store.Run.ToTextFile) written.ShownPath = path;
        }
    });
}

void AnnounceSolution(Store& store, UserInterface& ui, const WrittenReports& written, const std::string& title,
                      const std::string& captionPrefix) {
    ui.Message("OPT has arrived at a solution." + CR + "The solution is filed in:" + CR + written.OutputList, title,
               Icon::Information);
    // The report actually written: a recovery may have renamed it.
    if (!written.ShownPath.empty()) store.Run.ReportPath = written.ShownPath;
    if (store.Run.ToScreen) {
        const int slot = AcquireResultsWindow(store);
        ui.ShowResults(slot, store.Run.ReportPath, captionPrefix + store.Run.ReportPath);
    }
    store.StatusCode = 0;
}

}  // namespace opt
