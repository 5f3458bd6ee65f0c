// The kinds of data file, told by the file name's extension in any case:
// the one place that knows the extensions. The problem reader and the
// spreadsheet's loader each choose their codec by the kind.
#pragma once

#include <string>

namespace opt {

enum class DataFileKind { None, Text, Dif, Print, Wk1, Csv, Xlsx, Ods, Mps };

// .txt, .dif, .prn, .wk1, .csv, .xlsx, .ods or .mps; None for any other name.
DataFileKind DataFileKindOf(const std::string& name);

}  // namespace opt
