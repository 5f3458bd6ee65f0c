/*
 * Tells a file's kind by comparing the end of its name, once any compression suffix is off, with a
 * table of upper-case extensions.
 */
#include "datafiles/DataFileKind.h"

#include "io/FileNames.h"

namespace opt {

namespace {

struct Extension {
    std::string Text;  // in upper case
    DataFileKind Kind;
};

const Extension Extensions[] = {
    {".TXT", DataFileKind::Text}, {".DIF", DataFileKind::Dif},   {".PRN", DataFileKind::Print},
    {".WK1", DataFileKind::Wk1},  {".CSV", DataFileKind::Csv},   {".XLSX", DataFileKind::Xlsx},
    {".ODS", DataFileKind::Ods},  {".MPS", DataFileKind::Mps},   {".LP", DataFileKind::Lp},
};

}  // namespace

DataFileKind DataFileKindOf(const std::string& compressedName) {
    const std::string name = WithoutCompression(compressedName);
    for (const Extension& extension : Extensions) {
        const std::size_t length = extension.Text.size();
        // The length test must come first, or the start given to substr would wrap around for a
        // short name. No extension is the ending of another, so the table's order is free.
        if (name.size() >= length && UpperCase(name.substr(name.size() - length)) == extension.Text)
            return extension.Kind;
    }
    return DataFileKind::None;
}

bool IsModelFile(DataFileKind kind) { return kind == DataFileKind::Mps || kind == DataFileKind::Lp; }

}  // namespace opt
