// The comma-separated print file (.PRN): one table row per line, fields
// separated by commas, text fields in double quotes. Only the spreadsheet's
// loader reads it; this file offers the cutting of one line into fields.
#pragma once

#include <string>
#include <vector>

namespace opt {

struct PrintField {
    int Column = 0;    // field number k, counted from 0
    std::string Text;  // the cleaned field; never empty
};

// Cuts a line into its non-empty fields (an empty field leaves its cell as it
// was, so it is not returned). Fields numbered beyond `lastColumn` are not
// cut: the loader passes 1022 minus the column offset of the current file.
std::vector<PrintField> CutPrintFileLine(const std::string& line, int lastColumn);

}  // namespace opt
