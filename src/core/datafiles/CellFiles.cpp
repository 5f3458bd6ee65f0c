/*
 * Picks the reader for a file's kind and hands it back as a CellSource, so callers walk CSV and
 * workbook cells alike. A workbook's bytes are read whole first, a CSV file's in blocks.
 */
#include "datafiles/CellFiles.h"

#include "datafiles/CsvFile.h"
#include "datafiles/OdsFile.h"
#include "datafiles/XlsxFile.h"
#include "io/FileIo.h"

namespace opt {

namespace {

// A CSV file with the reader that walks it.
class CsvFileCells : public CellSource {
public:
    CsvFileCells(const std::string& path, const std::string& fileName)
        : fileName_(fileName), file_(path), reader_(file_, fileName_) {}
    bool Next(TableCell& cell) override { return reader_.Next(cell); }
    double Walked() const override { return reader_.Walked(); }

private:
    // The reader keeps a reference to the name and a pointer to the file, so both must be declared
    // before it: built first, destroyed last.
    std::string fileName_;
    InputFile file_;
    CsvReader reader_;
};

}  // namespace

bool IsCellFileKind(DataFileKind kind) {
    return kind == DataFileKind::Csv || kind == DataFileKind::Xlsx || kind == DataFileKind::Ods;
}

std::unique_ptr<CellSource> OpenCellFile(DataFileKind kind, const std::string& path, const std::string& fileName) {
    switch (kind) {
    case DataFileKind::Csv: return std::make_unique<CsvFileCells>(path, fileName);
    case DataFileKind::Xlsx: return std::make_unique<XlsxReader>(ReadWholeFile(path), fileName);
    case DataFileKind::Ods: return std::make_unique<OdsReader>(ReadWholeFile(path), fileName);
    default: return nullptr;
    }
}

}  // namespace opt
