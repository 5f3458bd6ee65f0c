// The kinds of data file, told by the file name's extension in any case:
// the one place that knows the extensions. The problem reader and the
// spreadsheet's loader each choose their codec by the kind.
#pragma once

#include <string>

namespace opt {

enum class DataFileKind { None, Text, Dif, Print, Wk1, Csv, Xlsx, Ods, Mps, Lp };

// .txt, .dif, .prn, .wk1, .csv, .xlsx, .ods, .mps or .lp, also with .gz
// after it (the file is then read through gzip as if uncompressed); None
// for any other name.
DataFileKind DataFileKindOf(const std::string& name);

// True for an MPS or LP file: a whole linear program that states its own counts.
bool IsModelFile(DataFileKind kind);

}  // namespace opt
