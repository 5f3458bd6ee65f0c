/*
 * Reads and writes DIF data as a run of items of two lines each after a header of twelve lines. A
 * reader calls ReadHeader once and then Next until it returns false; both share the line count and
 * the first noted error. Next passes over a damaged item and goes on, and the noted error, also
 * one from the header, is raised at the EOD item. On the writing side the caller keeps the order:
 * header, a row start before each row's cells, then the end.
 */
#include "datafiles/DifFile.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "datafiles/DataFileError.h"
#include "datafiles/DecimalText.h"
#include "datafiles/TextDataFile.h"

namespace opt {

namespace {

std::string UpperTrimmed(const std::string& text) {
    std::string upper = TrimBlanks(text);
    // The lambda takes an unsigned char because toupper is undefined for the negative values a
    // plain char can have.
    std::transform(upper.begin(), upper.end(), upper.begin(),
                   [](unsigned char ch) { return static_cast<char>(std::toupper(ch)); });
    return upper;
}

// A string line: the text between its outer double quotes, or the line as it
// is when it does not begin with one (inner quotes are kept as they stand).
std::string StringLineText(const std::string& line) {
    const std::size_t open = line.find_first_not_of(' ');
    if (open == std::string::npos || line[open] != '"') return line;
    const std::size_t close = line.find_last_of('"');
    // A lone quote is both the first and the last, so the rest of the line is taken: "ab gives ab,
    // while "a"b" gives a"b.
    if (close == open) return line.substr(open + 1);
    return line.substr(open + 1, close - open - 1);
}

// The first line of an item: a whole-number type, a comma and a value.
bool CutItemLine(const std::string& line, int& type, double& value, std::string& problem) {
    problem = "The item does not begin with two numbers.";
    const std::size_t comma = line.find(',');
    if (comma == std::string::npos) return false;
    double typeValue = 0;
    try {
        const std::string_view text(line);
        if (!ParseDecimal(text.substr(0, comma), typeValue) || !ParseDecimal(text.substr(comma + 1), value))
            return false;
    } catch (const RunTimeError& error) {
        problem = error.what();
        return false;
    }
    // The range keeps the cast to int exact, and the comparison with trunc refuses a type such as
    // 1.5.
    if (typeValue < -32768 || typeValue > 32767 || typeValue != std::trunc(typeValue)) return false;
    type = static_cast<int>(typeValue);
    return true;
}

// The second number of a header item's number pair: a count of 0 to 32767.
bool HeaderCount(const std::string& line, int& count) {
    const std::size_t comma = line.find(',');
    double value = 0;
    try {
        if (comma == std::string::npos || !ParseDecimal(std::string_view(line).substr(comma + 1), value)) return false;
    } catch (const RunTimeError&) {
        return false;
    }
    if (value < 0 || value > LargestCellIndex || value != std::trunc(value)) return false;
    // Set on success alone, so a bad count leaves the caller's number as it was.
    count = static_cast<int>(value);
    return true;
}

}  // namespace

bool DifReader::ReadLine(std::string& line) {
    const InputFile::Line read = file_.ReadLine(line, LongestDataLine);
    if (read == InputFile::Line::End) return false;
    ++line_;
    // A line that is too long is noted but still counts as read, so the lines after it keep their
    // place in their items.
    if (read == InputFile::Line::TooLong) Note(DataLineTooLong, line_);
    return true;
}

void DifReader::Note(const std::string& what, std::int64_t line) {
    // The first error wins, since a damaged item can make sound lines after it look wrong.
    if (firstError_.empty()) firstError_ = ReadErrorText(what, fileName_, line);
}

void DifReader::ReadHeader(DifHeader& header) {
    std::string topic, numbers, text;
    const auto readItem = [&] {
        // A missing line reads as empty: a short file then fails the DATA test.
        if (!ReadLine(topic)) topic.clear();
        if (!ReadLine(numbers)) numbers.clear();
        if (!ReadLine(text)) text.clear();
    };
    readItem();  // TABLE
    readItem();
    // The item's third line was the last one read, so its number pair stands at line_ - 1.
    if (UpperTrimmed(topic) == "VECTORS" && !HeaderCount(numbers, header.Vectors))
        Note("The VECTORS count is not a whole number from 0 to 32767.", line_ - 1);
    readItem();
    if (UpperTrimmed(topic) == "TUPLES" && !HeaderCount(numbers, header.Tuples))
        Note("The TUPLES count is not a whole number from 0 to 32767.", line_ - 1);
    readItem();
    if (UpperTrimmed(topic) != "DATA")
        throw RefusedFileError("File: " + ShownFileName(fileName_) + " is not a valid DIF file.");
}

bool DifReader::Next(DifItem& item) {
    const auto endOfFile = [this] {
        return DataFileError(ReadErrorText("The file ends before its EOD item.", fileName_));
    };
    for (;;) {
        if (!ReadLine(text_)) throw endOfFile();
        int type = 0;
        double value = 0;
        std::string problem;
        if (!CutItemLine(text_, type, value, problem)) {
            Note(problem, line_);
            // One line alone is passed over here; the line after it is then tried as the start of
            // an item.
            continue;
        }
        if (type == -1) {
            if (!ReadLine(text_)) throw endOfFile();
            const std::string word = TrimBlanks(text_);
            if (word == "EOD") {
                if (!firstError_.empty()) throw DataFileError(firstError_);
                return false;
            }
            if (word != "BOT") continue;
            // The count stops one past the last row: once at 32768 it stays there, so the cells of
            // surplus rows are refused below instead of landing in a real row.
            if (row_ <= LargestCellIndex) ++row_;
            column_ = -1;
            if (row_ > LargestCellIndex) {
                Note("The file has more than 32768 rows.", line_);
                continue;
            }
            item.Kind = DifItemKind::BeginRow;
            item.Row = row_;
            item.Column = -1;
            return true;
        }
        if (type != 0 && type != 1) continue;  // an item of no meaning here: its next line begins an item
        if (column_ <= LargestCellIndex) ++column_;
        // Kept because the next ReadLine moves line_ on to the item's second line.
        const std::int64_t itemLine = line_;
        if (!ReadLine(text_)) throw endOfFile();
        if (row_ < 0 || row_ > LargestCellIndex || column_ > LargestCellIndex) {
            Note(row_ < 0 ? "A cell comes before the first BOT item." : "A cell lies beyond row or column 32767.",
                 itemLine);
            continue;
        }
        item.Row = row_;
        item.Column = column_;
        if (type == 1) {
            item.Kind = DifItemKind::String;
            item.Text = StringLineText(text_);
            item.Value = 0;
        } else {
            item.Kind = DifItemKind::Number;
            item.Text.clear();
            item.Value = value;
        }
        return true;
    }
}

// Four items of three lines each, in the order ReadHeader expects; the counts stand after the
// comma, where HeaderCount looks for them.
void WriteDifHeader(OutputFile& file, int vectors, int tuples) {
    file.WriteLine("TABLE");
    file.WriteLine("0,1");
    file.WriteLine("\"EXCEL\"");
    file.WriteLine("VECTORS");
    file.WriteLine("0," + std::to_string(vectors));
    file.WriteLine("\"\"");
    file.WriteLine("TUPLES");
    file.WriteLine("0," + std::to_string(tuples));
    file.WriteLine("\"\"");
    file.WriteLine("DATA");
    file.WriteLine("0,0");
    file.WriteLine("\"\"");
}

void WriteDifRowStart(OutputFile& file) {
    file.WriteLine("-1,0");
    file.WriteLine("BOT");
}

void WriteDifString(OutputFile& file, const std::string& text) {
    file.WriteLine("1,0");
    file.WriteLine("\"" + text + "\"");
}

// The value goes on the item's first line; Next reads the second line, V, but makes no use of it.
void WriteDifNumber(OutputFile& file, double value) {
    file.WriteLine("0," + DecimalText(value));
    file.WriteLine("V");
}

void WriteDifEnd(OutputFile& file) {
    file.WriteLine("-1,0");
    file.WriteLine("EOD");
}

}  // namespace opt
