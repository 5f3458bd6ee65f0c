/*
 * Reads the cells of an XLSX workbook's first worksheet as a stream, and writes a cell table as a
 * new workbook. For reading, XlsxReader hands its bytes to Walk, which opens the ZIP archive,
 * follows the relationships from the package to the workbook to the sheet, loads the shared
 * strings, and then yields one cell per Next call. For writing, XlsxBytes builds the XML parts and
 * packs them. The sheet must be built before the shared strings part, because writing the cells is
 * what fills the string table.
 */
#include "datafiles/XlsxFile.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <unordered_map>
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

// Worded with its article because it is set into the middle of error sentences.
const char* const FormatName = "an XLSX workbook";

const char* const MainNamespace = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
const char* const RelationshipsNamespace = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
const char* const PackageRelationshipsNamespace = "http://schemas.openxmlformats.org/package/2006/relationships";

// The largest row and column an XLSX workbook addresses (1048576 and XFD).
constexpr int WorkbookRows = 1048576;
constexpr int WorkbookColumns = 16384;

bool EndsWith(std::string_view text, std::string_view ending) {
    return text.size() >= ending.size() && text.substr(text.size() - ending.size()) == ending;
}

std::string FolderOf(const std::string& part) {
    const auto slash = part.rfind('/');
    // Keeps the slash, so a name can be appended directly: "xl/workbook.xml" gives "xl/", and a
    // part at the root gives an empty folder.
    return slash == std::string::npos ? std::string() : part.substr(0, slash + 1);
}

// A relationship's target as a part name: relative to the folder of the part
// that names it, or from the package root when it starts with a slash.
std::string ResolvePart(const std::string& folder, const std::string& target) {
    // Archive names carry no leading slash, so a target from the root loses its own. From the
    // folder "xl/worksheets/", the target "../sharedStrings.xml" becomes "xl/sharedStrings.xml".
    const std::string joined = !target.empty() && target[0] == '/' ? target.substr(1) : folder + target;
    std::vector<std::string> segments;
    std::size_t start = 0;
    for (;;) {
        const auto slash = joined.find('/', start);
        const std::string segment = joined.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        if (segment == "..") {
            // A ".." at the root has nothing to drop and is ignored, so a target cannot climb out
            // of the package.
            if (!segments.empty()) segments.pop_back();
        } else if (!segment.empty() && segment != ".") {
            segments.push_back(segment);
        }
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    std::string part;
    for (const std::string& segment : segments) part += (part.empty() ? "" : "/") + segment;
    return part;
}

struct Relationship {
    std::string Id;
    std::string Type;
    std::string Target;  // resolved to a part name
};

// The relationships of `part` (from its .rels part beside it); none when
// there is no such part.
std::vector<Relationship> ReadRelationships(const ZipReader& zip, const std::string& part) {
    const std::string folder = FolderOf(part);
    // "xl/workbook.xml" gives "xl/_rels/workbook.xml.rels". The empty part name stands for the
    // package itself and gives "_rels/.rels".
    const std::string relsPart = folder + "_rels/" + part.substr(folder.size()) + ".rels";
    std::vector<Relationship> relationships;
    if (!zip.Has(relsPart)) return relationships;
    XmlPartReader xml(zip, relsPart);
    while (xml.Next()) {
        if (!xml.AtStart("Relationship")) continue;
        // An external target is an address outside the package, so resolving it to a part name
        // would be meaningless.
        if (xml.Attribute("TargetMode").value_or("") == "External") continue;
        relationships.push_back({xml.Attribute("Id").value_or(""), xml.Attribute("Type").value_or(""),
                                 ResolvePart(folder, xml.Attribute("Target").value_or(""))});
    }
    return relationships;
}

// The first relationship whose type ends in `typeEnding`.
const Relationship* FindByType(const std::vector<Relationship>& relationships, std::string_view typeEnding) {
    // Only the ending is compared because the transitional and strict forms of the format put
    // different namespaces before it. The result points into the caller's vector, which must
    // outlive it.
    for (const Relationship& relationship : relationships)
        if (EndsWith(relationship.Type, typeEnding)) return &relationship;
    return nullptr;
}

[[noreturn]] void Damaged(const std::string& what, const std::string& fileName) {
    throw DataFileError(ReadErrorText(what, fileName));
}

// The parts to read: the first worksheet, and the shared strings when the
// workbook has them.
struct WorkbookParts {
    std::string Sheet;
    std::string SharedStrings;
};

WorkbookParts FindParts(const ZipReader& zip) {
    const std::vector<Relationship> packageRelationships = ReadRelationships(zip, "");
    const Relationship* office = FindByType(packageRelationships, "/officeDocument");
    // Without an officeDocument relationship the customary place of the workbook part is tried
    // before giving up.
    const std::string workbook = office != nullptr ? office->Target : "xl/workbook.xml";
    if (!zip.Has(workbook))
        Damaged("The file holds no workbook part (" + workbook + "): it is damaged or not " + FormatName + ".",
                zip.FileName());

    std::string firstSheetId;
    bool anySheet = false;
    {
        XmlPartReader xml(zip, workbook);
        while (xml.Next()) {
            if (!anySheet && xml.AtStart("sheet")) {
                anySheet = true;
                // Sought by local name because the prefix, usually r, is the workbook's own
                // choice. Only the first <sheet> counts, even when it has no id; that case ends in
                // the error below about where the worksheet is.
                firstSheetId = xml.AttributeByLocalName("id").value_or("");
            }
        }
    }
    if (!anySheet) Damaged("The workbook holds no worksheet.", zip.FileName());

    const std::vector<Relationship> relationships = ReadRelationships(zip, workbook);
    WorkbookParts parts;
    for (const Relationship& relationship : relationships) {
        if (relationship.Id != firstSheetId) continue;
        // The type is checked only for the relationship the first sheet names, so chart sheets
        // further on do no harm.
        if (!EndsWith(relationship.Type, "/worksheet"))
            Damaged("The workbook's first sheet is not a worksheet (it is a chart or a macro sheet).", zip.FileName());
        parts.Sheet = relationship.Target;
    }
    // Reached when no relationship has the sheet's id, or when its target resolves to nothing.
    if (parts.Sheet.empty()) Damaged("The workbook does not say where its first worksheet is.", zip.FileName());
    // A workbook without text cells may lack this part; the name then stays empty and the string
    // table too.
    if (const Relationship* strings = FindByType(relationships, "/sharedStrings")) parts.SharedStrings = strings->Target;
    return parts;
}

// The first worksheet's part, which the file must hold.
const std::string& SheetPart(const ZipReader& zip, const WorkbookParts& parts) {
    // Called while Walk is being constructed, so a missing sheet is reported before the XML reader
    // is opened on it.
    if (!zip.Has(parts.Sheet))
        Damaged("The file holds no part " + parts.Sheet + ", the workbook's first worksheet: it is damaged.", zip.FileName());
    return parts.Sheet;
}

// The text of a string item (<si>, <is>): its <t> elements in order, leaving
// out the phonetic runs (<rPh>) that some workbooks add. The reader stands on
// the item's start and ends on its end.
std::string ReadStringItem(XmlPartReader& xml, std::string_view item) {
    std::string text;
    // An empty element is treated as having no end of its own. Without this return the loop would
    // look for that end and swallow the items that follow.
    if (xml.IsEmptyElement()) return text;
    int phonetic = 0;
    bool inText = false;
    while (xml.Next()) {
        if (xml.AtEnd(item)) break;
        // Counts open phonetic runs, so the <t> elements inside them add nothing; an empty <rPh/>
        // must not be counted, as no end would take it off again.
        if (xml.AtStart("rPh")) phonetic += xml.IsEmptyElement() ? 0 : 1;
        else if (xml.AtEnd("rPh")) --phonetic;
        else if (xml.AtStart("t")) inText = !xml.IsEmptyElement();
        else if (xml.AtEnd("t")) inText = false;
        else if (inText && phonetic == 0 && xml.AtText()) AppendCellText(text, xml.Text(), xml.FileName());
    }
    return text;
}

// The most shared strings a workbook may hold, and the most text in all of
// them: unused ones cost memory too, so a table past these is refused.
constexpr std::size_t MostSharedStrings = std::size_t{1} << 22;
// The 64 MB bound also keeps each end position well inside the 32 bits that SharedStringTable
// stores it in.
constexpr std::size_t MostSharedTextBytes = std::size_t{64} << 20;

// The shared strings of a workbook in one block of text: a string costs its
// bytes and four more. Cost: O(bytes of the part).
class SharedStringTable {
public:
    SharedStringTable(const ZipReader& zip, const std::string& part) {
        // With no such part the table stays empty, and a cell that names a shared string is then
        // refused in Keep.
        if (part.empty() || !zip.Has(part)) return;
        XmlPartReader xml(zip, part);
        while (xml.Next()) {
            if (!xml.AtStart("si")) continue;
            // Tested before the next item is read, so exactly 4194304 strings are taken and one
            // more is refused.
            if (ends_.size() == MostSharedStrings)
                Damaged("The workbook holds more than " + std::to_string(MostSharedStrings) +
                            " shared strings, more than a sheet can take.",
                        zip.FileName());
            const std::string text = ReadStringItem(xml, "si");
            // The sum is tested before the text is added, so the block never grows past the bound.
            if (texts_.size() + text.size() > MostSharedTextBytes)
                Damaged("The workbook's shared strings hold more than " + std::to_string(MostSharedTextBytes >> 20) +
                            " MB of text, more than a sheet can take.",
                        zip.FileName());
            texts_ += text;
            ends_.push_back(static_cast<std::uint32_t>(texts_.size()));
        }
        // The strings do not change after this, so the spare room left by growth can be given
        // back.
        texts_.shrink_to_fit();
        ends_.shrink_to_fit();
    }
    std::size_t Size() const { return ends_.size(); }
    // A string begins where the one before it ends. For "ab", "" and "cde" the ends are 2, 2 and
    // 5, so index 1 gives an empty view and index 2 starts at 2 with 3 characters. The index must
    // be below Size(), and the view is good only while the table lives.
    std::string_view At(std::size_t index) const {
        const std::size_t start = index == 0 ? 0 : ends_[index - 1];
        return std::string_view(texts_).substr(start, ends_[index] - start);
    }

private:
    std::string texts_;
    std::vector<std::uint32_t> ends_;  // where each string ends in texts_
};

// One <c> element as the sheet holds it.
struct RawCell {
    std::string Type;  // t: s, str, inlineStr, b, e, d, n or empty
    std::string Value;
    std::string Inline;
    std::string Formula;
    // Tells a <v> that is present but empty from one that is missing; only a missing one lets the
    // formula be shown.
    bool HasValue = false;
    bool HasInline = false;
};

}  // namespace

// The walk through the first worksheet: its XML part read as a stream, the
// cells handed on as they come.
class XlsxReader::Walk {
public:
    Walk(std::string_view bytes, const std::string& fileName);
    bool Next(TableCell& cell);
    double Walked() const { return xml_.Walked(); }
    void EndAfterRow(int row) { lastRow_ = row; }

private:
    void StartRow();
    bool ReadCell(TableCell& cell);
    bool Keep(const RawCell& raw, TableCell& cell);
    [[noreturn]] void Fail(const std::string& what, const TableCell& cell) const {
        throw DataFileError(CellErrorText(what, cell, xml_.FileName()));
    }

    // The order of these members matters: each of the next three is built from the ones above it,
    // and members are constructed in the order they are declared.
    ZipReader zip_;
    WorkbookParts parts_;
    SharedStringTable strings_;
    XmlPartReader xml_;
    HandedText handed_;
    bool inData_ = false;
    int row_ = -1;     // the current row, from 0
    int column_ = -1;  // the column of the last cell read in the row
    // Starts above the highest row index, 1048575, so no row ends the walk until EndAfterRow sets
    // a lower bound.
    int lastRow_ = WorkbookRows;  // the last row wanted
    bool ended_ = false;          // a row after it has begun
};

XlsxReader::Walk::Walk(std::string_view bytes, const std::string& fileName)
    : zip_(bytes, fileName, FormatName),
      parts_(FindParts(zip_)),
      strings_(zip_, parts_.SharedStrings),
      xml_(zip_, SheetPart(zip_, parts_)),
      handed_(zip_.FileName()) {}

bool XlsxReader::Walk::Next(TableCell& cell) {
    // Once ended_ is set, later calls return false without reading further XML.
    while (!ended_ && xml_.Next()) {
        if (xml_.AtStart("sheetData")) {
            // An empty <sheetData/> opens nothing, so the flag must stay false. Rows and cells
            // count only while it is true.
            inData_ = !xml_.IsEmptyElement();
        } else if (xml_.AtEnd("sheetData")) {
            inData_ = false;
        } else if (inData_ && xml_.AtStart("row")) {
            StartRow();
            // The bound is inclusive and is noticed at the start of the first row past it. With a
            // bound of 9, the tenth row is still handed on and the eleventh stops the walk.
            ended_ = row_ > lastRow_;
        } else if (inData_ && xml_.AtStart("c") && ReadCell(cell)) {
            return true;
        }
    }
    return false;
}

// A row without its number follows the row before.
void XlsxReader::Walk::StartRow() {
    // Makes the first cell of the row fall in column 0 when it has no reference.
    column_ = -1;
    const std::optional<std::string> number = xml_.Attribute("r");
    if (!number) {
        // Since row_ starts at -1, a first row without a number becomes row 0.
        ++row_;
        return;
    }
    double value = 0;
    bool ok = false;
    // A number too large to represent raises RunTimeError; catching it leaves ok false, so it gets
    // the same message as text that is no number.
    try {
        ok = ParseDecimal(*number, value);
    } catch (const RunTimeError&) {
    }
    // The range tests come first so that the cast only sees values an int can hold. "3" gives row
    // index 2, while "0" and "2.5" are refused.
    if (!ok || value < 1 || value > WorkbookRows || value != static_cast<int>(value))
        Damaged("The row number \"" + *number + "\" in " + xml_.Part() + " is not valid (line " +
                    std::to_string(xml_.Line()) + ").",
                xml_.FileName());
    row_ = static_cast<int>(value) - 1;
}

// A cell without its reference follows the cell before in the row. False
// when the cell holds nothing to hand on.
bool XlsxReader::Walk::ReadCell(TableCell& cell) {
    // The position assumed when the cell has no reference. One with a reference takes both row and
    // column from it, whatever number its <row> gave.
    int row = std::max(row_, 0), column = column_ + 1;
    if (const std::optional<std::string> reference = xml_.Attribute("r")) {
        if (!ParseCellReference(*reference, row, column))
            Damaged("The cell reference \"" + *reference + "\" in " + xml_.Part() + " is not valid (line " +
                        std::to_string(xml_.Line()) + ").",
                    xml_.FileName());
    }
    // Set before the cell is judged, so a cell dropped as empty still moves the next one along.
    column_ = column;
    RawCell raw;
    raw.Type = xml_.Attribute("t").value_or("");
    if (!xml_.IsEmptyElement()) {
        // Text comes as an event apart from its tags, so these flags record which element it
        // belongs to. Text outside <v> and <f> is ignored.
        bool inValue = false, inFormula = false;
        while (xml_.Next()) {
            if (xml_.AtEnd("c")) break;
            if (xml_.AtStart("v")) {
                raw.HasValue = true;
                inValue = !xml_.IsEmptyElement();
            } else if (xml_.AtEnd("v")) {
                inValue = false;
            } else if (xml_.AtStart("f")) {
                inFormula = !xml_.IsEmptyElement();
            } else if (xml_.AtEnd("f")) {
                inFormula = false;
            } else if (xml_.AtStart("is")) {
                raw.HasInline = true;
                // Reads through the closing </is>, so the loop does not meet the inline text a
                // second time.
                raw.Inline = ReadStringItem(xml_, "is");
            } else if (xml_.AtText()) {
                if (inValue) AppendCellText(raw.Value, xml_.Text(), xml_.FileName());
                if (inFormula) AppendCellText(raw.Formula, xml_.Text(), xml_.FileName());
            }
        }
    }
    // Clears the caller's cell so that no value or number flag from the last one remains. Row and
    // column are set before Keep because its error messages name the cell.
    cell = TableCell();
    cell.Row = row;
    cell.Column = column;
    return Keep(raw, cell);
}

// The cell's text and number by its type; false for a cell with nothing in
// it (only a style).
bool XlsxReader::Walk::Keep(const RawCell& raw, TableCell& cell) {
    if (raw.Type == "inlineStr") {
        // An inlineStr cell takes its text from <is> alone; a <v> beside it is not looked at.
        if (!raw.HasInline) return false;
        cell.Text = raw.Inline;
    } else if (!raw.HasValue) {
        // A formula whose result the workbook did not store shows as itself.
        if (raw.Formula.empty()) return false;
        cell.Text = "=" + raw.Formula;
    } else if (raw.Type == "s") {
        // Any failure to read the index leaves it at -1, which the range test below refuses.
        double index = -1;
        try {
            if (!ParseDecimal(raw.Value, index)) index = -1;
        } catch (const RunTimeError&) {
            index = -1;
        }
        // The range is tested before the cast, so the cast cannot overflow. With 3 strings, 0 to 2
        // pass, 3 is out of range, and 1.5 fails because its whole part is 1.
        if (index < 0 || index >= static_cast<double>(strings_.Size()) || index != static_cast<double>(static_cast<long long>(index)))
            Fail("The cell names shared string \"" + raw.Value + "\", which the workbook does not hold.", cell);
        cell.Text = strings_.At(static_cast<std::size_t>(index));
    } else if (raw.Type == "b") {
        const std::string flag = TrimBlanks(raw.Value);
        if (flag != "0" && flag != "1" && flag != "true" && flag != "false")
            Fail("The cell holds \"" + raw.Value + "\", which is not a truth value.", cell);
        // Truth values become "1" or "0", which the last step of this method then turns into
        // numbers.
        cell.Text = flag == "1" || flag == "true" ? "1" : "0";
    } else if (raw.Type == "n" || raw.Type.empty()) {
        // A numeric cell keeps its text as written in the file beside the parsed value.
        cell.Text = raw.Value;
        bool number = false;
        try {
            number = ParseDecimal(raw.Value, cell.Value);
        } catch (const RunTimeError&) {
        }
        if (!number) Fail("The cell holds \"" + raw.Value + "\", which is not a number.", cell);
        cell.IsNumber = true;
    } else {
        // str (a formula's text), e (an error such as #DIV/0!), d (a date).
        cell.Text = raw.Value;
    }
    // Drops a cell whose text is empty, such as one naming an empty shared string. It comes before
    // the bounds test, so an empty cell far out on the sheet raises no error.
    if (cell.Text.empty()) return false;
    // Indexes count from 0, so 32767 is the 32768th row or column. XLSX allows more rows than
    // that, so a valid reference can still fail here.
    if (cell.Row > LargestCellIndex || cell.Column > LargestCellIndex)
        Fail("The cell lies beyond row or column 32768, the largest a sheet can hold.", cell);
    // Only cells that passed every test above are counted towards the text handed on.
    handed_.Count(cell.Text.size());
    // Text that reads as a number becomes one too, so a shared string "12" arrives with IsNumber
    // set. The text itself is kept.
    if (!cell.IsNumber) {
        try {
            cell.IsNumber = ParseDecimal(cell.Text, cell.Value);
        } catch (const RunTimeError&) {
            // Too large for a number: kept as the text it is.
        }
    }
    return true;
}

// Walk is given a view of bytes_, not of the parameter, whose content has been moved away by then.
XlsxReader::XlsxReader(std::string bytes, const std::string& fileName)
    : bytes_(std::move(bytes)), walk_(std::make_unique<Walk>(bytes_, fileName)) {}

// Defined here because destroying the unique_ptr needs the complete Walk type.
XlsxReader::~XlsxReader() = default;

bool XlsxReader::Next(TableCell& cell) { return walk_->Next(cell); }

double XlsxReader::Walked() const { return walk_->Walked(); }

void XlsxReader::EndAfterRow(int row) { walk_->EndAfterRow(row); }

namespace {

// The shared-strings table of a workbook being written: each text once.
class SharedStrings {
public:
    std::size_t IndexOf(const std::string& text) {
        // The current count is the index a new text would get. A text seen before is not added,
        // and its first index comes back: "a", "b", "a" give 0, 1, 0.
        const auto [at, added] = indexes_.try_emplace(text, texts_.size());
        // Pointing at the map's key saves a second copy of the text; unordered_map does not move
        // its elements when it grows, so the pointer stays good.
        if (added) texts_.push_back(&at->first);
        return at->second;
    }
    std::string Part(std::size_t uses) const {
        XmlPartWriter xml;
        xml.Start("sst").Attribute("xmlns", MainNamespace);
        // count is the number of cells that use a string and uniqueCount the number of different
        // texts: three cells holding "a", "b", "a" give 3 and 2.
        xml.Attribute("count", std::to_string(uses)).Attribute("uniqueCount", std::to_string(texts_.size()));
        // Without xml:space="preserve" a reader may drop blanks at the ends of a text. The order
        // of the items must be the order in which IndexOf gave out the indexes.
        for (const std::string* text : texts_) xml.Start("si").Start("t").Attribute("xml:space", "preserve").Text(*text).End().End();
        return xml.Finish();
    }

private:
    std::unordered_map<std::string, std::size_t> indexes_;
    std::vector<const std::string*> texts_;
};

std::string WorksheetPart(const CellTable& table, SharedStrings& strings, std::size_t& uses) {
    XmlPartWriter xml;
    xml.Start("worksheet").Attribute("xmlns", MainNamespace);
    // A last row below 0 marks a table without cells, which has no range to state.
    if (table.LastRow >= 0)
        xml.Start("dimension").Attribute("ref", "A1:" + CellName(table.LastRow, table.LastColumn)).End();
    xml.Start("sheetData");
    int row = -1;
    for (const TableCell& cell : table.Cells) {
        // A new <row> opens whenever the row changes, so the cells must come grouped by row, in
        // rising order; otherwise a row would be written twice.
        if (cell.Row != row) {
            if (row >= 0) xml.End();
            row = cell.Row;
            xml.Start("row").Attribute("r", std::to_string(row + 1));
        }
        xml.Start("c").Attribute("r", CellName(cell.Row, cell.Column));
        if (cell.IsNumber) {
            // Written as DecimalText makes it and without a t attribute, which means a number to
            // the reader.
            xml.Start("v").Text(DecimalText(cell.Value)).End();
        } else {
            xml.Attribute("t", "s").Start("v").Text(std::to_string(strings.IndexOf(cell.Text))).End();
            ++uses;
        }
        xml.End();
    }
    // Closes the last row, which no later cell has closed; a table without cells has none open.
    if (row >= 0) xml.End();
    xml.End();
    return xml.Finish();
}

std::string ContentTypesPart() {
    XmlPartWriter xml;
    xml.Start("Types").Attribute("xmlns", "http://schemas.openxmlformats.org/package/2006/content-types");
    xml.Start("Default").Attribute("Extension", "rels")
        .Attribute("ContentType", "application/vnd.openxmlformats-package.relationships+xml").End();
    xml.Start("Default").Attribute("Extension", "xml").Attribute("ContentType", "application/xml").End();
    // Part names begin with a slash here but not in the archive. They must otherwise match the
    // names XlsxBytes adds, or a reader cannot tell what the parts are.
    const char* const overrides[][2] = {
        {"/xl/workbook.xml", "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml"},
        {"/xl/worksheets/sheet1.xml", "application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml"},
        {"/xl/sharedStrings.xml", "application/vnd.openxmlformats-officedocument.spreadsheetml.sharedStrings+xml"},
        {"/xl/styles.xml", "application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml"},
    };
    for (const auto& part : overrides) xml.Start("Override").Attribute("PartName", part[0]).Attribute("ContentType", part[1]).End();
    return xml.Finish();
}

// Relationships: {Id, type (after the officeDocument relationships folder), target}.
std::string RelationshipsPart(const std::vector<std::array<const char*, 3>>& relationships) {
    XmlPartWriter xml;
    // Two similar namespaces are in use: this one belongs to the file's own elements, the other is
    // put before each relationship type.
    xml.Start("Relationships").Attribute("xmlns", PackageRelationshipsNamespace);
    for (const auto& relationship : relationships)
        xml.Start("Relationship").Attribute("Id", relationship[0])
            .Attribute("Type", std::string(RelationshipsNamespace) + "/" + relationship[1])
            .Attribute("Target", relationship[2]).End();
    return xml.Finish();
}

std::string WorkbookPart() {
    XmlPartWriter xml;
    xml.Start("workbook").Attribute("xmlns", MainNamespace).Attribute("xmlns:r", RelationshipsNamespace);
    // rId1 must be the id that the workbook's relationships give to the worksheet. The elements
    // still open are left for Finish.
    xml.Start("sheets").Start("sheet").Attribute("name", "Sheet1").Attribute("sheetId", "1").Attribute("r:id", "rId1");
    return xml.Finish();
}

// The least style sheet that spreadsheet programs expect: one font, the two
// fills they reserve, one border and one cell format.
std::string StylesPart() {
    XmlPartWriter xml;
    xml.Start("styleSheet").Attribute("xmlns", MainNamespace);
    // Each count attribute in this part must equal the number of children written under it; change
    // both together.
    xml.Start("fonts").Attribute("count", "1").Start("font");
    xml.Start("sz").Attribute("val", "11").End().Start("name").Attribute("val", "Calibri").End().End().End();
    xml.Start("fills").Attribute("count", "2");
    xml.Start("fill").Start("patternFill").Attribute("patternType", "none").End().End();
    xml.Start("fill").Start("patternFill").Attribute("patternType", "gray125").End().End().End();
    xml.Start("borders").Attribute("count", "1").Start("border");
    for (const char* side : {"left", "right", "top", "bottom", "diagonal"}) xml.Start(side).End();
    xml.End().End();
    // The zeros are positions in the lists above: the only font, the first fill and the only
    // border.
    xml.Start("cellStyleXfs").Attribute("count", "1").Start("xf").Attribute("numFmtId", "0").Attribute("fontId", "0")
        .Attribute("fillId", "0").Attribute("borderId", "0").End().End();
    // Cells are written without a style number and so take format 0, this one; its xfId points at
    // the base format written just before.
    xml.Start("cellXfs").Attribute("count", "1").Start("xf").Attribute("numFmtId", "0").Attribute("fontId", "0")
        .Attribute("fillId", "0").Attribute("borderId", "0").Attribute("xfId", "0").End().End();
    xml.Start("cellStyles").Attribute("count", "1").Start("cellStyle").Attribute("name", "Normal").Attribute("xfId", "0")
        .Attribute("builtinId", "0").End().End();
    return xml.Finish();
}

}  // namespace

bool ParseCellReference(std::string_view reference, int& row, int& column) {
    std::size_t at = 0;
    long long letters = 0, digits = 0;
    // At most three letters and seven digits are taken, which bounds both sums. A longer run
    // leaves characters unread, and the test for the end of the text then refuses it.
    while (at < reference.size() && std::isalpha(static_cast<unsigned char>(reference[at])) && at < 3) {
        // Letters count in base 26 with A as 1, not 0. "AB12" gives 1 * 26 + 2 = 28, so column 27
        // and row 11; "XFD" gives 16384, the last column allowed.
        letters = letters * 26 + (std::toupper(static_cast<unsigned char>(reference[at])) - 'A' + 1);
        ++at;
    }
    const std::size_t firstDigit = at;
    while (at < reference.size() && std::isdigit(static_cast<unsigned char>(reference[at])) && at - firstDigit < 7) {
        digits = digits * 10 + (reference[at] - '0');
        ++at;
    }
    // Both parts must be present with nothing after them, so "A", "12", "A1:B2" and "$A$1" are
    // refused. Row and column are left unchanged on failure.
    if (firstDigit == 0 || at == firstDigit || at != reference.size()) return false;
    if (letters > WorkbookColumns || digits < 1 || digits > WorkbookRows) return false;
    row = static_cast<int>(digits - 1);
    column = static_cast<int>(letters - 1);
    return true;
}

CellTable ParseXlsx(std::string_view bytes, const std::string& fileName) {
    // The reader owns its bytes, so the caller's view is copied here.
    XlsxReader reader{std::string(bytes), fileName};
    return CellTableOf(reader);
}

std::string XlsxBytes(const CellTable& table) {
    SharedStrings strings;
    std::size_t uses = 0;
    // Fills strings and counts uses, both of which the shared strings part further down depends
    // on.
    std::string sheet = WorksheetPart(table, strings, uses);
    ZipWriter zip;
    zip.Add("[Content_Types].xml", ContentTypesPart());
    zip.Add("_rels/.rels", RelationshipsPart({{"rId1", "officeDocument", "xl/workbook.xml"}}));
    zip.Add("xl/workbook.xml", WorkbookPart());
    // Targets are relative to the folder of the workbook part, so "worksheets/sheet1.xml" means
    // "xl/worksheets/sheet1.xml".
    zip.Add("xl/_rels/workbook.xml.rels", RelationshipsPart({{"rId1", "worksheet", "worksheets/sheet1.xml"},
                                                             {"rId2", "sharedStrings", "sharedStrings.xml"},
                                                             {"rId3", "styles", "styles.xml"}}));
    zip.Add("xl/worksheets/sheet1.xml", std::move(sheet));
    zip.Add("xl/sharedStrings.xml", strings.Part(uses));
    zip.Add("xl/styles.xml", StylesPart());
    return zip.Finish();
}

}  // namespace opt
