// The files whose cells come as a CellSource (CSV files and XLSX and ODS
// workbooks), opened by their kind for the problem reader and the
// spreadsheet's loader alike.
#pragma once

#include <memory>
#include <string>

#include "datafiles/CellTable.h"
#include "datafiles/DataFileKind.h"

namespace opt {

// True for the kinds OpenCellFile opens.
bool IsCellFileKind(DataFileKind kind);

// The cells of the file at `path` (messages name `fileName`), walked in file
// order without being kept: a CSV file is read through a buffer, a workbook
// is held in memory as the compressed archive it is. A file that cannot be
// read raises RunTimeError; the readers' own errors are those of CsvReader,
// XlsxReader and OdsReader.
std::unique_ptr<CellSource> OpenCellFile(DataFileKind kind, const std::string& path, const std::string& fileName);

}  // namespace opt
