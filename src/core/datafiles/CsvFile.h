// Comma-separated values (.csv) as other programs write them: fields
// separated by commas, or by semicolons where a file uses them throughout
// (then a decimal comma is accepted in numbers); a field may be quoted, with
// doubled quotes inside and line ends allowed; lines end in CR LF, LF or CR;
// a leading byte-order mark is ignored. Numbers are read and written with a
// period whatever the user's locale. Cost: O(bytes) for reading and writing.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "datafiles/CellTable.h"
#include "io/FileIo.h"

namespace opt {

// The bytes of a file the reader reads at once: large enough that reading
// costs a system call per megabyte and a record rarely straddles two reads.
constexpr std::size_t CsvBlockSize = std::size_t{1} << 20;

// Walks the cells of a CSV text (line k is row k, field j column j) in file
// order without keeping them: a field that is one decimal number is a
// number; empty fields are left out. Fields are cut from the text in place.
// A damaged text (a quote not closed, text after a closing quote, a row or
// column beyond 32767, a number too large) raises DataFileError naming
// `fileName` and the line when the reader comes to it.
class CsvReader : public CellSource {
public:
    // Over a text in memory, which must outlive the reader.
    CsvReader(std::string_view bytes, const std::string& fileName);
    // Over an open file, read from its start through a buffer of 1 MB (and
    // once before, to find the separator): memory stays that of the buffer
    // and the longest record, however large the file.
    CsvReader(InputFile& file, const std::string& fileName);

    bool Next(TableCell& cell) override;
    double Walked() const override;

private:
    void SkipByteOrderMark();
    bool Refill(std::size_t keepFrom);
    bool Beyond(std::size_t pos);
    std::string_view QuotedField();
    std::string_view PlainField();
    void PassTerminator();
    bool FieldNumber(std::string_view field, double& value);
    [[noreturn]] void Fail(const std::string& what, std::int64_t line) const;

    InputFile* file_ = nullptr;  // null for a text in memory
    std::string buffer_;         // of a file: the part read, from the field being cut on
    std::string_view text_;      // the text, or of a file the buffer
    bool more_ = false;          // the file holds bytes beyond text_
    bool cutShort_ = false;      // the field being cut reached the end of text_ with more to come
    const std::string& fileName_;
    char separator_ = ',';
    std::size_t pos_ = 0;
    std::int64_t line_ = 1;  // the line at pos_
    int row_ = 0;
    int column_ = 0;
    std::string unquoted_;  // a quoted field whose doubled quotes are made single
    std::string periods_;   // a field whose decimal comma is made a period
};

// The cells of a CSV text, as CsvReader hands them on.
CellTable ParseCsv(std::string_view bytes, const std::string& fileName);

// The cells of the file at `path` (messages name `fileName`), as CsvReader
// hands them on. A file that cannot be read raises RunTimeError.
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
