// libFuzzer target: XLSX and ODS workbooks through the problem data reader
// and through their codecs, whose cells must lie where they say they do. The
// first byte chooses what the rest is: a whole .xlsx or .ods file, or one XML
// part (a worksheet, the shared strings, an ODS content part) packed into an
// otherwise valid workbook, so that the fuzzer reaches the XML readers
// without having to find valid zip archives first.
#include <cstdlib>
#include <new>
#include <string>

#include "FuzzReading.h"
#include "datafiles/DataFileError.h"
#include "datafiles/OdsFile.h"
#include "datafiles/TextDataFile.h"
#include "datafiles/XlsxFile.h"
#include "datafiles/ZipArchive.h"

namespace {

const std::string Rel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";

std::string Relationships(const std::string& items) {
    return "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">" + items +
           "</Relationships>";
}

std::string Xlsx(const std::string& sheet, const std::string& strings) {
    opt::ZipWriter zip;
    zip.Add("_rels/.rels", Relationships("<Relationship Id=\"r\" Type=\"" + Rel + "/officeDocument\" Target=\"xl/workbook.xml\"/>"));
    zip.Add("xl/workbook.xml", "<workbook xmlns:r=\"" + Rel + "\"><sheets><sheet r:id=\"s\"/></sheets></workbook>");
    zip.Add("xl/_rels/workbook.xml.rels",
            Relationships("<Relationship Id=\"s\" Type=\"" + Rel + "/worksheet\" Target=\"worksheets/sheet1.xml\"/>"
                          "<Relationship Id=\"t\" Type=\"" + Rel + "/sharedStrings\" Target=\"sharedStrings.xml\"/>"));
    zip.Add("xl/worksheets/sheet1.xml", sheet);
    zip.Add("xl/sharedStrings.xml", strings);
    return zip.Finish();
}

std::string Ods(const std::string& content) {
    opt::ZipWriter zip;
    zip.Add("mimetype", "application/vnd.oasis.opendocument.spreadsheet", true);
    zip.Add("content.xml", content);
    return zip.Finish();
}

void CheckCells(const opt::CellTable& table) {
    for (const opt::TableCell& cell : table.Cells)
        if (cell.Text.empty() || cell.Row < 0 || cell.Column < 0 || cell.Row > table.LastRow ||
            cell.Column > table.LastColumn || cell.Row > opt::LargestCellIndex || cell.Column > opt::LargestCellIndex)
            std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::string rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    const int mode = data[0] % 5;
    std::string bytes;
    try {
        switch (mode) {
        case 0:
        case 1: bytes = rest; break;
        case 2: bytes = Xlsx(rest, "<sst><si><t>a</t></si><si><t>1</t></si></sst>"); break;
        case 3: bytes = Xlsx("<worksheet><sheetData><row><c t=\"s\"><v>0</v></c><c t=\"s\"><v>2</v></c></row></sheetData></worksheet>", rest); break;
        default: bytes = Ods(rest); break;
        }
    } catch (const std::bad_alloc&) {
        return 0;
    }
    const bool ods = mode == 1 || mode == 4;
    static const std::string xlsxPath = opt::fuzz::InputPath(".xlsx");
    static const std::string odsPath = opt::fuzz::InputPath(".ods");
    const std::string& path = ods ? odsPath : xlsxPath;
    opt::fuzz::WriteInput(path, reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    opt::fuzz::ReadAsProblem(path);
    try {
        CheckCells(ods ? opt::ParseOds(bytes, "f.ods") : opt::ParseXlsx(bytes, "f.xlsx"));
    } catch (const opt::DataFileError&) {
    }
    return 0;
}
