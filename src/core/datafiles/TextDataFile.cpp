/*
 * Cuts one line of a text data file into a row, a column and a text, walks a whole file that way,
 * and builds the two line forms that are written. CutTextDataLine moves one position through the
 * line: CutNumberField advances it past each number, and the comma between is checked by the
 * caller. TextDataReader::Next feeds it line after line and turns a bad cut into a DataFileError
 * with the file name and line number.
 */
#include "datafiles/TextDataFile.h"

#include "datafiles/DataFileError.h"
#include "datafiles/DecimalText.h"

namespace opt {

const char* const DataLineTooLong = "The line is longer than 65536 characters.";

namespace {

const char* const NotACellLine = "The line does not begin with a row and a column number.";

bool IsBlank(char ch) { return ch == ' ' || ch == '\t'; }

std::size_t SkipBlanks(std::string_view line, std::size_t pos) {
    while (pos < line.size() && IsBlank(line[pos])) ++pos;
    return pos;
}

// One number field: blanks, the digits up to the next blank or comma, blanks.
// Leaves `pos` on the character after the trailing blanks.
bool CutNumberField(std::string_view line, std::size_t& pos, const char* name, int& value, std::string& problem) {
    pos = SkipBlanks(line, pos);
    const std::size_t start = pos;
    while (pos < line.size() && !IsBlank(line[pos]) && line[pos] != ',') ++pos;
    const std::string_view token = line.substr(start, pos - start);
    std::size_t i = 0;
    // i++ runs only when the first character is a sign, so i ends at 1 for "-5" and "+5" and at 0
    // for "5". A sign alone is then refused like an empty field.
    const bool negative = !token.empty() && (token[0] == '-' || token[0] == '+') && token[i++] == '-';
    if (i == token.size()) {
        problem = NotACellLine;
        return false;
    }
    long long number = 0;
    for (; i < token.size(); ++i) {
        if (token[i] < '0' || token[i] > '9') {
            problem = NotACellLine;
            return false;
        }
        // Stops growing once past 32767, so a long run of digits cannot overflow: 99999999999
        // stays at 99999 and fails the range check, while its later characters are still checked
        // as digits.
        if (number <= LargestCellIndex) number = number * 10 + (token[i] - '0');
    }
    if (negative && number != 0) number = -number;
    if (number < 0 || number > LargestCellIndex) {
        problem = std::string(name) + " " + std::string(token) + " is outside the range 0 to " + std::to_string(LargestCellIndex) + ".";
        return false;
    }
    value = static_cast<int>(number);
    pos = SkipBlanks(line, pos);
    return true;
}

}  // namespace

TextLineCut CutTextDataLine(std::string_view line, TextCell& cell, std::string& problem) {
    std::size_t pos = SkipBlanks(line, 0);
    if (pos == line.size()) return TextLineCut::Blank;
    if (!CutNumberField(line, pos, "Row", cell.Row, problem)) return TextLineCut::Bad;
    if (pos == line.size() || line[pos] != ',') {
        problem = NotACellLine;
        return TextLineCut::Bad;
    }
    ++pos;
    if (!CutNumberField(line, pos, "Column", cell.Column, problem)) return TextLineCut::Bad;
    if (pos == line.size()) {
        // The caller may pass the same cell for each line, so the text of an earlier one must go.
        cell.Text.clear();
        return TextLineCut::Cell;
    }
    if (line[pos] != ',') {
        problem = NotACellLine;
        return TextLineCut::Bad;
    }
    cell.Text.assign(line.substr(pos + 1));
    return TextLineCut::Cell;
}

bool TextDataReader::Next(TextCell& cell) {
    for (;;) {
        const InputFile::Line read = file_.ReadLine(text_, LongestDataLine);
        if (read == InputFile::Line::End) return false;
        // Counted before the line is judged, so blank and refused lines keep the numbering in step
        // with the file.
        ++line_;
        if (read == InputFile::Line::TooLong) throw DataFileError(ReadErrorText(DataLineTooLong, fileName_, line_));
        std::string problem;
        switch (CutTextDataLine(text_, cell, problem)) {
        case TextLineCut::Cell: return true;
        case TextLineCut::Blank: continue;
        case TextLineCut::Bad: throw DataFileError(ReadErrorText(problem, fileName_, line_));
        }
    }
}

std::string LabelFormLine(int row, int column, const std::string& text) {
    // CutNumberField skips the blanks around the numbers, so " 3 , 4 ,abc" reads back as row 3,
    // column 4, text "abc".
    return " " + std::to_string(row) + " , " + std::to_string(column) + " ," + text;
}

std::string ValueFormLine(int row, int column, double value) {
    return std::to_string(row) + "," + std::to_string(column) + "," + DecimalText(value);
}

}  // namespace opt
