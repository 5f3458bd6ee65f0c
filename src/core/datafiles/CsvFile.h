// Comma-separated values (.csv) as other programs write them: fields
// separated by commas, or by semicolons where a file uses them throughout
// (then a decimal comma is accepted in numbers); a field may be quoted, with
// doubled quotes inside and line ends allowed; lines end in CR LF, LF or CR;
// a leading byte-order mark is ignored. Numbers are read and written with a
// period whatever the user's locale. Cost: O(bytes) for reading and writing.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "datafiles/CellTable.h"

namespace opt {

// The cells of a CSV text; line k of the text (record k) is row k, field j is
// column j. A field that is one decimal number is a number; empty fields are
// left out. A damaged file (a quote not closed, text after a closing quote,
// a row or column beyond 32767) raises DataFileError naming `fileName` and
// the line.
CellTable ParseCsv(std::string_view bytes, const std::string& fileName);

// Reads the file at `path` (messages name `fileName`) with ParseCsv. A file
// that cannot be read raises RunTimeError.
CellTable ReadCsvFile(const std::string& path, const std::string& fileName);

// One field as written: in double quotes, quotes doubled, when it holds a
// comma, a quote, a line end or outer blanks; otherwise unchanged.
std::string CsvField(const std::string& text);

// A number as written: up to 15 significant digits, a period as decimal point.
std::string CsvNumber(double value);

// A cell's text as written: CsvNumber when it is one decimal number, else CsvField.
std::string CsvCell(const std::string& text);

// One record: the fields (already passed through CsvField or CsvNumber)
// joined by commas and ended by CR LF.
std::string CsvRecord(const std::vector<std::string>& fields);

}  // namespace opt
