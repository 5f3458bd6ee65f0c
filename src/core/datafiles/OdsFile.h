// OpenDocument spreadsheets (.ods). Reading takes the cells of the first
// table: numbers (also percentages and currency amounts), booleans as 1 and
// 0, texts, dates and times as their text, formulas by the results the file
// stores for them; a text that is one decimal number counts as that number,
// as in the other formats. Repeated rows and cells are expanded, and empty
// ones cost nothing. Other tables, styles and annotations are not read.
// Writing makes a spreadsheet of one table, "Sheet1". Cost: O(bytes) for
// reading (plus the cells that repetitions stand for), O(cells) for writing.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "datafiles/CellTable.h"

namespace opt {

// Walks the cells of the spreadsheet's first table in file order without
// keeping them, repeated cells as often as they are repeated. A file that is
// not a spreadsheet (no zip archive, another kind of OpenDocument file, a
// password-protected one) raises RefusedFileError; a damaged one (no content
// part, bad XML, a cell beyond row or column 32768) or one past the limits of
// CellTable.h or of its repetitions (8388608 cells) DataFileError; all name
// `fileName`.
class OdsReader : public CellSource {
public:
    OdsReader(std::string bytes, const std::string& fileName);
    ~OdsReader() override;
    bool Next(TableCell& cell) override;
    // The part of the sheet's XML read so far.
    double Walked() const override;
    // Rows come in order: the walk ends at the first row element after `row`.
    void EndAfterRow(int row) override;

private:
    class Walk;
    std::string bytes_;  // the archive, which the walk reads in place
    std::unique_ptr<Walk> walk_;
};

// Every cell of the spreadsheet in `bytes`, as OdsReader hands them on.
CellTable ParseOds(std::string_view bytes, const std::string& fileName);

// A spreadsheet whose one table holds the cells: numbers as numbers, texts as
// texts. The cells come row by row, within a row left to right.
std::string OdsBytes(const CellTable& table);

}  // namespace opt
