// File contents for the loader's tests: text data files, DIF files and WK1
// worksheets built from rows of cell texts.
#pragma once

#include <string>
#include <vector>

#include "../datafiles/Wk1Bytes.h"
#include "datafiles/DecimalText.h"

namespace opt::sheet::test {

using Rows = std::vector<std::vector<std::string>>;

// A text data file: one label-form line per non-empty cell, row by row.
inline std::string TextFile(const Rows& rows) {
    std::string text;
    for (std::size_t r = 0; r < rows.size(); ++r)
        for (std::size_t c = 0; c < rows[r].size(); ++c)
            if (!rows[r][c].empty()) text += std::to_string(r) + "," + std::to_string(c) + "," + rows[r][c] + "\r\n";
    return text;
}

// A DIF file with the given counts; a cell that reads as a number becomes a
// numeric item, any other a string item.
inline std::string DifFile(int vectors, int tuples, const Rows& rows, const std::string& topic = "DATA") {
    std::string dif = "TABLE\r\n0,1\r\n\"\"\r\nVECTORS\r\n0," + std::to_string(vectors) + "\r\n\"\"\r\nTUPLES\r\n0," +
                      std::to_string(tuples) + "\r\n\"\"\r\n" + topic + "\r\n0,0\r\n\"\"\r\n";
    for (const auto& row : rows) {
        dif += "-1,0\r\nBOT\r\n";
        for (const auto& text : row) {
            double value = 0;
            if (ParseDecimal(text, value))
                dif += "0," + text + "\r\nV\r\n";
            else
                dif += "1,0\r\n\"" + text + "\"\r\n";
        }
    }
    return dif + "-1,0\r\nEOD\r\n";
}

}  // namespace opt::sheet::test
