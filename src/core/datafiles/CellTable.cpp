/*
 * Collects and replays the cells that the file readers hand on, holds their texts within the size
 * limits, and words cell names and error messages. CellTableOf drains a source into a table, and
 * TableCells walks such a table as a source again.
 */
#include "datafiles/CellTable.h"

#include <algorithm>

#include "datafiles/DataFileError.h"

namespace opt {

void CellTable::Add(TableCell cell) {
    LastRow = std::max(LastRow, cell.Row);
    LastColumn = std::max(LastColumn, cell.Column);
    Cells.push_back(std::move(cell));
}

void CheckCellText(const std::string& text, const std::string& fileName) {
    if (text.size() > MostCellTextBytes)
        throw DataFileError(ReadErrorText("A cell holds more than " + std::to_string(MostCellTextBytes >> 20) +
                                              " MB of text, more than a sheet can take.",
                                          fileName));
}

void AppendCellText(std::string& text, std::string_view more, const std::string& fileName) {
    // The check follows the append, so the text can pass the limit by one piece before the error
    // is raised.
    text += more;
    CheckCellText(text, fileName);
}

void HandedText::Count(std::size_t bytes) {
    bytes_ += static_cast<std::int64_t>(bytes);
    if (bytes_ > MostFileTextBytes)
        throw DataFileError(ReadErrorText("The cells hold more than " + std::to_string(MostFileTextBytes >> 20) +
                                              " MB of text in all, more than a sheet can take.",
                                          fileName_));
}

CellTable CellTableOf(CellSource& cells) {
    CellTable table;
    TableCell cell;
    while (cells.Next(cell)) table.Add(cell);
    return table;
}

bool TableCells::Next(TableCell& cell) {
    // The size is looked up at each call, so cells added to the table after a false are still
    // handed on.
    if (next_ == table_.Cells.size()) return false;
    cell = table_.Cells[next_++];
    return true;
}

std::string CellName(int row, int column) {
    std::string letters;
    // Letters have no zero digit, hence the c - 1: column 27 gives c = 28, 'B', then c = 1, 'A',
    // so "AB".
    for (int c = column + 1; c > 0; c = (c - 1) / 26) letters.insert(letters.begin(), static_cast<char>('A' + (c - 1) % 26));
    return letters + std::to_string(row + 1);
}

std::string SingleLine(const std::string& text) {
    std::string line;
    line.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The CR of a CR LF is dropped and its LF becomes the one blank.
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
        line += text[i] == '\r' || text[i] == '\n' ? ' ' : text[i];
    }
    return line;
}

std::string CellErrorText(const std::string& what, const TableCell& cell, const std::string& fileName) {
    if (cell.Line > 0) return ReadErrorText(what, fileName, cell.Line);
    return ReadErrorText(what, fileName) + ", cell " + CellName(cell.Row, cell.Column);
}

}  // namespace opt
