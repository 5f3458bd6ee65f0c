#include "datafiles/OdsFile.h"

#include <algorithm>
#include <vector>

#include "datafiles/DataFileError.h"
#include "datafiles/DecimalText.h"
#include "datafiles/TextDataFile.h"
#include "datafiles/XmlPartReader.h"
#include "datafiles/XmlPartWriter.h"
#include "datafiles/ZipArchive.h"
#include "io/FileIo.h"
#include "store/RunErrors.h"

namespace opt {

namespace {

const char* const FormatName = "an ODS spreadsheet";
const std::string SpreadsheetMediaType = "application/vnd.oasis.opendocument.spreadsheet";

const char* const OfficeNamespace = "urn:oasis:names:tc:opendocument:xmlns:office:1.0";
const char* const TableNamespace = "urn:oasis:names:tc:opendocument:xmlns:table:1.0";
const char* const TextNamespace = "urn:oasis:names:tc:opendocument:xmlns:text:1.0";
const char* const ManifestNamespace = "urn:oasis:names:tc:opendocument:xmlns:manifest:1.0";

// Repeated cells with something in them may stand for at most this many
// cells in all: a few bytes must not grow into more than memory holds, and
// a sheet of this many numbers takes about 300 MB, well within its limit.
constexpr long long MostRepeatedCells = 1LL << 23;

// Counts of rows and columns are held below this, far beyond any sheet.
constexpr long long LargestRepeat = 1LL << 40;

// A repetition count: a whole number of at least 1 (a missing or bad one is 1).
long long RepeatCount(const std::optional<std::string>& text) {
    if (!text) return 1;
    long long count = 0;
    for (char ch : *text) {
        if (ch < '0' || ch > '9') return 1;
        count = std::min(count * 10 + (ch - '0'), LargestRepeat);
    }
    return std::max(count, 1LL);
}

// The manifest marks a part saved with a password by encryption data.
bool ContentIsEncrypted(const ZipReader& zip) {
    if (!zip.Has("META-INF/manifest.xml")) return false;
    XmlPartReader xml(zip, "META-INF/manifest.xml");
    while (xml.Next())
        if (xml.AtStart("encryption-data", ManifestNamespace)) return true;
    return false;
}

// One cell of a row as the file holds it, before its repetition.
struct OdsCell {
    TableCell Cell;  // text and number; no place yet
    long long Column = 0;
    long long Columns = 1;
};

// The zip archive of a spreadsheet, refused when it is another kind of
// OpenDocument file, protected by a password, or without its content part.
const ZipReader& CheckedSpreadsheet(const ZipReader& zip) {
    if (zip.Has("mimetype")) {
        const std::string mediaType = TrimBlanks(zip.ReadAll("mimetype"));
        if (mediaType.rfind(SpreadsheetMediaType, 0) != 0)
            throw RefusedFileError(ReadErrorText("The file is not " + std::string(FormatName) + ": it holds " +
                                                     (mediaType.empty() ? std::string("no media type") : mediaType) + ".",
                                                 zip.FileName()));
    }
    if (ContentIsEncrypted(zip))
        throw RefusedFileError(ReadErrorText("The file is protected by a password: save it without one and open it again.", zip.FileName()));
    if (!zip.Has("content.xml"))
        throw DataFileError(ReadErrorText("The file holds no part content.xml: it is damaged or not " + std::string(FormatName) + ".",
                                          zip.FileName()));
    return zip;
}

}  // namespace

// The walk through the first table: content.xml read as a stream, each row's
// cells handed on as often as the row and the cells are repeated.
class OdsReader::Walk {
public:
    Walk(std::string_view bytes, const std::string& fileName);
    bool Next(TableCell& cell);
    double Walked() const { return xml_.Walked(); }
    void EndAfterRow(int row) { lastWantedRow_ = row; }

private:
    void ReadRow();
    bool ReadCell(OdsCell& cell);
    std::string ReadParagraphs();
    void Repeat(long long rows);
    [[noreturn]] void Fail(const std::string& what, long long row, long long column) const {
        TableCell cell;
        cell.Row = static_cast<int>(std::min<long long>(row, LargestCellIndex + 1));
        cell.Column = static_cast<int>(std::min<long long>(column, LargestCellIndex + 1));
        throw DataFileError(CellErrorText(what, cell, xml_.FileName()));
    }

    ZipReader zip_;
    XmlPartReader xml_;
    HandedText handed_;
    int tables_ = 0;     // depth of table elements: 1 inside the first table
    bool done_ = false;  // the first table has ended, or a row after the last wanted has begun
    long long row_ = 0;  // the row the next row element starts at
    long long lastWantedRow_ = LargestRepeat;
    long long repeated_ = 0;
    // The row being handed on: its cells, the rows it stands for, and where
    // the hand-out stands (row, cell of the row, column of that cell).
    std::vector<OdsCell> cells_;
    long long lastRow_ = -1;
    long long atRow_ = 0, atColumn_ = 0;
    std::size_t atCell_ = 0;
};

OdsReader::Walk::Walk(std::string_view bytes, const std::string& fileName)
    : zip_(bytes, fileName, FormatName), xml_(CheckedSpreadsheet(zip_), "content.xml"), handed_(zip_.FileName()) {}

// Only the first table is read; its rows may sit in header-row, row-group
// and rows elements, which add nothing else. A table inside a cell is passed over.
bool OdsReader::Walk::Next(TableCell& cell) {
    for (;;) {
        if (atRow_ <= lastRow_) {
            const OdsCell& from = cells_[atCell_];
            cell = from.Cell;
            cell.Row = static_cast<int>(atRow_);
            cell.Column = static_cast<int>(atColumn_);
            handed_.Count(cell.Text.size());
            if (++atColumn_ == from.Column + from.Columns) {
                if (++atCell_ == cells_.size()) atCell_ = 0, ++atRow_;
                atColumn_ = cells_[atCell_].Column;
            }
            return true;
        }
        if (done_ || !xml_.Next()) return false;
        if (xml_.AtStart("table", TableNamespace) && !xml_.IsEmptyElement()) {
            ++tables_;
        } else if (xml_.AtEnd("table", TableNamespace)) {
            done_ = --tables_ <= 0;
        } else if (tables_ == 1 && xml_.AtStart("table-row", TableNamespace)) {
            done_ = row_ > lastWantedRow_;
            if (!done_) ReadRow();
        }
    }
}

// Reads the row the reader stands on; its cells wait to be handed on.
void OdsReader::Walk::ReadRow() {
    const long long rows = RepeatCount(xml_.Attribute("number-rows-repeated", TableNamespace));
    long long column = 0;
    cells_.clear();
    if (!xml_.IsEmptyElement()) {
        while (xml_.Next()) {
            if (xml_.AtEnd("table-row", TableNamespace)) break;
            if (xml_.AtStart("table-cell", TableNamespace) || xml_.AtStart("covered-table-cell", TableNamespace)) {
                OdsCell cell;
                cell.Column = column;
                if (ReadCell(cell)) cells_.push_back(std::move(cell));
                column = std::min(column + cell.Columns, LargestRepeat);
            }
        }
    }
    if (!cells_.empty()) Repeat(rows);
    row_ = std::min(row_ + rows, LargestRepeat);
}

// The cell the reader stands on, read to its end; false when it holds nothing.
bool OdsReader::Walk::ReadCell(OdsCell& cell) {
    cell.Columns = RepeatCount(xml_.Attribute("number-columns-repeated", TableNamespace));
    const std::string type = xml_.Attribute("value-type", OfficeNamespace).value_or("");
    std::optional<std::string> value;
    if (type == "float" || type == "percentage" || type == "currency") value = xml_.Attribute("value", OfficeNamespace);
    else if (type == "boolean") value = xml_.Attribute("boolean-value", OfficeNamespace);
    else if (type == "date") value = xml_.Attribute("date-value", OfficeNamespace);
    else if (type == "time") value = xml_.Attribute("time-value", OfficeNamespace);
    else if (type == "string") value = xml_.Attribute("string-value", OfficeNamespace);
    const std::string paragraphs = xml_.IsEmptyElement() ? std::string() : ReadParagraphs();

    TableCell& out = cell.Cell;
    if (type == "boolean") {
        const std::string flag = value.value_or(paragraphs);
        out.Text = flag == "true" || flag == "1" || flag == "TRUE" ? "1" : "0";
    } else {
        out.Text = value.value_or(paragraphs);
        CheckCellText(out.Text, xml_.FileName());
    }
    if (out.Text.empty()) return false;
    try {
        out.IsNumber = ParseDecimal(out.Text, out.Value);
    } catch (const RunTimeError&) {
        // Too large for a number: kept as the text it is.
    }
    return true;
}

// The text of the cell's paragraphs, one line each; <text:s> stands for
// blanks, <text:tab> for a tab, <text:line-break> for a line end. Annotations
// (comments on the cell) are not part of it.
std::string OdsReader::Walk::ReadParagraphs() {
    std::string text;
    int paragraphs = 0, annotations = 0;
    const std::string& fileName = xml_.FileName();
    while (xml_.Next()) {
        if (xml_.AtEnd("table-cell", TableNamespace) || xml_.AtEnd("covered-table-cell", TableNamespace)) break;
        if (xml_.AtStart("annotation", OfficeNamespace)) {
            annotations += xml_.IsEmptyElement() ? 0 : 1;
        } else if (xml_.AtEnd("annotation", OfficeNamespace)) {
            --annotations;
        } else if (annotations > 0) {
            continue;
        } else if (xml_.AtStart("p", TextNamespace) || xml_.AtStart("h", TextNamespace)) {
            if (paragraphs++ > 0) AppendCellText(text, "\n", fileName);
        } else if (xml_.AtStart("s", TextNamespace)) {
            const auto blanks = static_cast<std::size_t>(std::min(RepeatCount(xml_.Attribute("c", TextNamespace)), 1000LL));
            AppendCellText(text, std::string(blanks, ' '), fileName);
        } else if (xml_.AtStart("tab", TextNamespace)) {
            AppendCellText(text, "\t", fileName);
        } else if (xml_.AtStart("line-break", TextNamespace)) {
            AppendCellText(text, "\n", fileName);
        } else if (xml_.AtText()) {
            AppendCellText(text, xml_.Text(), fileName);
        }
    }
    return text;
}

// The row's cells stand for `rows` rows, each over its own columns: checked
// against the limits, then handed on row by row.
void OdsReader::Walk::Repeat(long long rows) {
    const long long lastRow = row_ + rows - 1;
    for (const OdsCell& cell : cells_) {
        const long long lastColumn = cell.Column + cell.Columns - 1;
        if (lastRow > LargestCellIndex || lastColumn > LargestCellIndex)
            Fail("The cell lies beyond row or column 32768, the largest a sheet can hold.",
                 std::min<long long>(lastRow, LargestCellIndex + 1), std::min<long long>(lastColumn, LargestCellIndex + 1));
        repeated_ += rows * cell.Columns - 1;
        if (repeated_ > MostRepeatedCells)
            Fail("Repeated cells stand for more than " + std::to_string(MostRepeatedCells) + " cells, more than a sheet can take.",
                 row_, cell.Column);
    }
    atRow_ = row_;
    lastRow_ = lastRow;
    atCell_ = 0;
    atColumn_ = cells_[0].Column;
}

OdsReader::OdsReader(std::string bytes, const std::string& fileName)
    : bytes_(std::move(bytes)), walk_(std::make_unique<Walk>(bytes_, fileName)) {}

OdsReader::~OdsReader() = default;

bool OdsReader::Next(TableCell& cell) { return walk_->Next(cell); }

double OdsReader::Walked() const { return walk_->Walked(); }

void OdsReader::EndAfterRow(int row) { walk_->EndAfterRow(row); }

namespace {

std::string ManifestPart() {
    XmlPartWriter xml;
    xml.Start("manifest:manifest").Attribute("xmlns:manifest", ManifestNamespace).Attribute("manifest:version", "1.2");
    xml.Start("manifest:file-entry").Attribute("manifest:full-path", "/").Attribute("manifest:version", "1.2")
        .Attribute("manifest:media-type", SpreadsheetMediaType).End();
    xml.Start("manifest:file-entry").Attribute("manifest:full-path", "content.xml").Attribute("manifest:media-type", "text/xml").End();
    return xml.Finish();
}

// A paragraph's text as the format wants it: a blank after a blank (or at
// the start) as <text:s>, tabs and line ends as their elements.
void WriteParagraph(XmlPartWriter& xml, const std::string& text) {
    xml.Start("text:p");
    std::string run;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char ch = text[i];
        const bool extraBlank = ch == ' ' && (i == 0 || text[i - 1] == ' ' || i + 1 == text.size());
        if (!extraBlank && ch != '\t' && ch != '\n') {
            run += ch;
            continue;
        }
        if (!run.empty()) xml.Text(run), run.clear();
        if (extraBlank) xml.Start("text:s").End();
        else if (ch == '\t') xml.Start("text:tab").End();
        else xml.Start("text:line-break").End();
    }
    if (!run.empty()) xml.Text(run);
    xml.End();
}

// Empty cells or rows before the next one: one element standing for them all.
void WriteGap(XmlPartWriter& xml, const char* element, const char* repeated, int count) {
    if (count <= 0) return;
    xml.Start(element);
    if (count > 1) xml.Attribute(repeated, std::to_string(count));
    if (std::string(element) == "table:table-row") xml.Start("table:table-cell").End();
    xml.End();
}

std::string ContentPart(const CellTable& table) {
    XmlPartWriter xml;
    xml.Start("office:document-content").Attribute("xmlns:office", OfficeNamespace)
        .Attribute("xmlns:table", TableNamespace).Attribute("xmlns:text", TextNamespace)
        .Attribute("office:version", "1.2");
    xml.Start("office:body").Start("office:spreadsheet").Start("table:table").Attribute("table:name", "Sheet1");
    xml.Start("table:table-column");
    if (table.LastColumn > 0) xml.Attribute("table:number-columns-repeated", std::to_string(table.LastColumn + 1));
    xml.End();
    int row = -1, column = 0;
    for (const TableCell& cell : table.Cells) {
        if (cell.Row != row) {
            if (row >= 0) xml.End();
            WriteGap(xml, "table:table-row", "table:number-rows-repeated", cell.Row - row - 1);
            row = cell.Row;
            column = 0;
            xml.Start("table:table-row");
        }
        WriteGap(xml, "table:table-cell", "table:number-columns-repeated", cell.Column - column);
        column = cell.Column + 1;
        xml.Start("table:table-cell");
        if (cell.IsNumber) xml.Attribute("office:value-type", "float").Attribute("office:value", DecimalText(cell.Value));
        else xml.Attribute("office:value-type", "string");
        WriteParagraph(xml, cell.IsNumber ? DecimalText(cell.Value) : cell.Text);
        xml.End();
    }
    if (row >= 0) xml.End();
    // A table holds at least one row.
    if (row < 0) WriteGap(xml, "table:table-row", "table:number-rows-repeated", 1);
    return xml.Finish();
}

}  // namespace

CellTable ParseOds(std::string_view bytes, const std::string& fileName) {
    OdsReader reader{std::string(bytes), fileName};
    return CellTableOf(reader);
}

std::string OdsBytes(const CellTable& table) {
    ZipWriter zip;
    // The media type comes first and uncompressed, so that it can be seen at a fixed place.
    zip.Add("mimetype", SpreadsheetMediaType, true);
    zip.Add("content.xml", ContentPart(table));
    zip.Add("META-INF/manifest.xml", ManifestPart());
    return zip.Finish();
}

}  // namespace opt
