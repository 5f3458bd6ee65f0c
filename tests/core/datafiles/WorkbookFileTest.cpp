// XLSX and ODS workbooks: the cells of the first sheet as other programs
// write them, damaged and foreign files refused with the file named, what is
// written here read back cell for cell, workbooks as problem data (read no
// further than the program), and archives that unpack far past their size.
#include <gtest/gtest.h>
#include <zip.h>

#include <random>
#include <vector>

#include "RecordingUi.h"
#include "TempDir.h"
#include "datafiles/DataFileError.h"
#include "datafiles/OdsFile.h"
#include "datafiles/XlsxFile.h"
#include "datafiles/ZipArchive.h"
#include "problemfiles/ProblemReader.h"
#include "store/Store.h"

namespace opt {
namespace {

// A table cell cut down to the fields the tests compare, so that whole sheets can be checked as
// one vector. Rows and columns count from 0: cell A1 is {0, 0} and AB40 is {39, 27}.
struct Expected {
    int Row;
    int Column;
    std::string Text;
    bool IsNumber;
    // Holds 0 for a text cell, to match what Cells puts there.
    double Value;
};

// The doubles are compared exactly, without a tolerance. That works because the expected literals
// and the numbers in the sheets are meant to give the same double, as -0.008 and "-8E-3" do.
bool operator==(const Expected& a, const Expected& b) {
    return a.Row == b.Row && a.Column == b.Column && a.Text == b.Text && a.IsNumber == b.IsNumber && a.Value == b.Value;
}

// gtest finds this operator through the namespace of Expected and prints failed comparisons with
// it; without it a mismatch would show as raw bytes.
std::ostream& operator<<(std::ostream& out, const Expected& e) {
    return out << "(" << e.Row << "," << e.Column << " '" << e.Text << "' " << (e.IsNumber ? "number " : "text ")
               << e.Value << ")";
}

// Keeps the cells in the order the table holds them, so a comparison with an expected vector
// checks the reading order as well as the contents.
std::vector<Expected> Cells(const CellTable& table) {
    std::vector<Expected> cells;
    // The Value of a text cell is replaced by 0, so whatever a reader leaves in that field has no
    // effect on the comparison.
    for (const TableCell& cell : table.Cells)
        cells.push_back({cell.Row, cell.Column, cell.Text, cell.IsNumber, cell.IsNumber ? cell.Value : 0});
    return cells;
}

// A file the reader must reject, and how.
struct DamagedFile {
    const char* name;
    std::string bytes;
    // The whole text of what(), with the line that names the file set off by a carriage return.
    std::string message;
    bool refused;  // a foreign file rather than a damaged one
};

// Each file is rejected by `parse` with its message, as a foreign file when
// it is refused and as a damaged one otherwise.
template <std::size_t N, typename Parse>
void ExpectRejected(const DamagedFile (&cases)[N], Parse parse) {
    // The cases share the same assertion lines, so the trace with the case's name is what tells
    // them apart in a failure.
    for (const DamagedFile& c : cases) {
        SCOPED_TRACE(c.name);
        // Handlers are tried in order, so RefusedFileError comes first and the type caught tells a
        // foreign file from a damaged one. An exception of any other type passes both handlers and
        // fails the whole test, leaving the later cases unrun.
        try {
            parse(c.bytes);
            // Adds a failure without leaving the loop, so the remaining cases still run.
            ADD_FAILURE() << "accepted";
        } catch (const RefusedFileError& error) {
            EXPECT_TRUE(c.refused);
            // One side is a std::string, so the characters are compared and not the pointers.
            EXPECT_EQ(error.what(), c.message);
        } catch (const DataFileError& error) {
            EXPECT_FALSE(c.refused);
            EXPECT_EQ(error.what(), c.message);
        }
    }
}

// Kept as std::string rather than as literals, so that the builders below can join them to
// literals with +.
const std::string Main = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
const std::string Rel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
const std::string PackageRel = "http://schemas.openxmlformats.org/package/2006/relationships";

// The items go in as raw XML without escaping, here as in the other builders, so callers must pass
// text that is already well formed.
std::string Relationships(const std::string& items) {
    return "<?xml version=\"1.0\"?><Relationships xmlns=\"" + PackageRel + "\">" + items + "</Relationships>";
}
// The type is given by its last word: "worksheet" becomes the relationships namespace followed by
// "/worksheet".
std::string Relationship(const std::string& id, const std::string& type, const std::string& target) {
    return "<Relationship Id=\"" + id + "\" Type=\"" + Rel + "/" + type + "\" Target=\"" + target + "\"/>";
}
std::string Worksheet(const std::string& rows) {
    return "<?xml version=\"1.0\"?><worksheet xmlns=\"" + Main + "\"><sheetData>" + rows + "</sheetData></worksheet>";
}

// A workbook as spreadsheet programs lay it out: the sheet's rows and, when
// given, the shared strings' items.
std::string Xlsx(const std::string& rows, const std::string& strings = "") {
    // The parts form a chain that the reader has to follow: _rels/.rels names the workbook, the
    // sheet element there carries r:id rId1, and the workbook's own relationships turn rId1 into
    // the worksheet.
    ZipWriter zip;
    zip.Add("[Content_Types].xml", "<Types/>");
    zip.Add("_rels/.rels", Relationships(Relationship("rId1", "officeDocument", "xl/workbook.xml")));
    zip.Add("xl/workbook.xml", "<workbook xmlns=\"" + Main + "\" xmlns:r=\"" + Rel +
                                   "\"><sheets><sheet name=\"S\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>");
    // Targets are relative to the folder of the workbook part, so "worksheets/sheet1.xml" stands
    // for xl/worksheets/sheet1.xml. The shared strings are named here even when no such part is
    // added below, so the cases without strings also show that the reader accepts a relationship
    // whose part is absent.
    zip.Add("xl/_rels/workbook.xml.rels", Relationships(Relationship("rId1", "worksheet", "worksheets/sheet1.xml") +
                                                        Relationship("rId2", "sharedStrings", "sharedStrings.xml")));
    zip.Add("xl/worksheets/sheet1.xml", Worksheet(rows));
    // The items are numbered from 0 in the order given, and a cell with t="s" holds that number as
    // its value.
    if (!strings.empty()) zip.Add("xl/sharedStrings.xml", "<sst xmlns=\"" + Main + "\">" + strings + "</sst>");
    return zip.Finish();
}

const std::string OfficeNs = "urn:oasis:names:tc:opendocument:xmlns:office:1.0";
const std::string TableNs = "urn:oasis:names:tc:opendocument:xmlns:table:1.0";
const std::string TextNs = "urn:oasis:names:tc:opendocument:xmlns:text:1.0";

// A spreadsheet whose body holds the given tables.
std::string Ods(const std::string& tables, const std::string& mediaType = "application/vnd.oasis.opendocument.spreadsheet",
                const std::string& manifest = "") {
    ZipWriter zip;
    // The mimetype entry goes in first, as OpenDocument packages have it. Passing another media
    // type here makes a file that is a proper archive but no spreadsheet.
    zip.Add("mimetype", mediaType, true);
    zip.Add("content.xml", "<?xml version=\"1.0\"?><office:document-content xmlns:office=\"" + OfficeNs +
                               "\" xmlns:table=\"" + TableNs + "\" xmlns:text=\"" + TextNs +
                               "\"><office:body><office:spreadsheet>" + tables +
                               "</office:spreadsheet></office:body></office:document-content>");
    // Added when given, so the ordinary cases also show that a spreadsheet without a manifest is
    // read.
    if (!manifest.empty()) zip.Add("META-INF/manifest.xml", manifest);
    return zip.Finish();
}

// Calls can be joined with + to give a document with several tables, of which the reader takes the
// first.
std::string Table(const std::string& rows) { return "<table:table table:name=\"T\">" + rows + "</table:table>"; }

TEST(XlsxFile, ReadsTheFirstWorksheetsCells) {
    // In the first case C1 names shared string 1, which is "12", and so comes out as the number
    // 12. In the sparse case the styled D3 has no value and yields no cell. The last row there
    // gives no number and follows row 40, so it has index 40, and its two cells take columns 0 and
    // 1.
    const struct {
        const char* name;
        std::string bytes;
        std::vector<Expected> cells;
    } cases[] = {
        {"numbers and shared strings, a number-like string counting as a number",
         Xlsx("<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c><c r=\"B1\"><v>1.5</v></c><c r=\"C1\" t=\"s\"><v>1</v></c></row>",
              "<si><t>Name</t></si><si><t>12</t></si>"),
         {{0, 0, "Name", false, 0}, {0, 1, "1.5", true, 1.5}, {0, 2, "12", true, 12}}},
        {"rich and inline strings without their phonetic runs",
         Xlsx("<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c><c r=\"B1\" t=\"inlineStr\"><is><t xml:space=\"preserve\"> in &amp; line</t></is></c></row>",
              "<si><r><t>Ri</t></r><r><t>ch</t></r><rPh sb=\"0\" eb=\"1\"><t>x</t></rPh></si>"),
         {{0, 0, "Rich", false, 0}, {0, 1, " in & line", false, 0}}},
        {"booleans as 1 and 0",
         Xlsx("<row r=\"2\"><c r=\"A2\" t=\"b\"><v>1</v></c><c r=\"B2\" t=\"b\"><v>0</v></c></row>"),
         {{1, 0, "1", true, 1}, {1, 1, "0", true, 0}}},
        {"formulas by their stored results; one without a result shows itself",
         Xlsx("<row r=\"1\"><c r=\"A1\"><f>1+2</f><v>3</v></c><c r=\"B1\" t=\"str\"><f>\"a\"&amp;\"b\"</f><v>ab</v></c>"
              "<c r=\"C1\" t=\"e\"><f>1/0</f><v>#DIV/0!</v></c><c r=\"D1\"><f>SUM(A1:C1)</f></c></row>"),
         {{0, 0, "3", true, 3}, {0, 1, "ab", false, 0}, {0, 2, "#DIV/0!", false, 0}, {0, 3, "=SUM(A1:C1)", false, 0}}},
        {"sparse cells, styled empty cells, rows and cells without their places",
         Xlsx("<row r=\"3\"><c r=\"C3\"><v>7</v></c><c r=\"D3\" s=\"1\"/></row><row r=\"40\"><c r=\"AB40\"><v>-8E-3</v></c></row>"
              "<row><c><v>1</v></c><c><v>2</v></c></row>"),
         {{2, 2, "7", true, 7}, {39, 27, "-8E-3", true, -0.008}, {40, 0, "1", true, 1}, {40, 1, "2", true, 2}}},
        {"an empty sheet", Xlsx(""), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Cells(ParseXlsx(c.bytes, "t.xlsx")), c.cells);
    }
}

TEST(XlsxFile, FollowsTheWorkbookToItsFirstSheetAndIgnoresTheOthers) {
    // The wanted sheet is first in the workbook's list but has the higher sheetId, the later
    // relationship and the later part. A reader that went by any of those would return 1 in A1
    // instead of 2 in B1.
    ZipWriter zip;
    // The leading slash makes the target count from the root of the archive, and the workbook lies
    // in a folder other than xl, so a fixed path would not find it.
    zip.Add("_rels/.rels", Relationships(Relationship("R", "officeDocument", "/book/main.xml")));
    // Prefixed elements, as some writers use them; the first sheet is the second part.
    zip.Add("book/main.xml", "<x:workbook xmlns:x=\"" + Main + "\" xmlns:r=\"" + Rel +
                                 "\"><x:sheets><x:sheet name=\"First\" sheetId=\"2\" r:id=\"b\"/>"
                                 "<x:sheet name=\"Second\" sheetId=\"1\" r:id=\"a\"/></x:sheets></x:workbook>");
    // Id b must be looked up by name, since a is listed first. Its target resolves against book/,
    // and "./sheets/../sheets/two.xml" comes down to book/sheets/two.xml.
    zip.Add("book/_rels/main.xml.rels", Relationships(Relationship("a", "worksheet", "sheets/one.xml") +
                                                      Relationship("b", "worksheet", "./sheets/../sheets/two.xml")));
    zip.Add("book/sheets/one.xml", Worksheet("<row r=\"1\"><c r=\"A1\"><v>1</v></c></row>"));
    zip.Add("book/sheets/two.xml", "<x:worksheet xmlns:x=\"" + Main +
                                       "\"><x:sheetData><x:row r=\"1\"><x:c r=\"B1\"><x:v>2</x:v></x:c></x:row>"
                                       "</x:sheetData></x:worksheet>");
    EXPECT_EQ(Cells(ParseXlsx(zip.Finish(), "t.xlsx")), (std::vector<Expected>{{0, 1, "2", true, 2}}));
}

// A zip archive whose one entry is encrypted; empty when libzip here cannot encrypt.
std::string EncryptedZip(const std::string& entry) {
    // AES is tried first and the traditional zip encryption second. The 1 asks whether libzip can
    // encrypt with the method, not merely decrypt.
    zip_uint16_t method = ZIP_EM_AES_256;
    if (!zip_encryption_method_supported(method, 1)) method = ZIP_EM_TRAD_PKWARE;
    if (!zip_encryption_method_supported(method, 1)) return "";
    // libzip writes this archive to a path, so it is built in a temporary folder and its bytes are
    // read back.
    test::TempDir dir;
    const std::string path = dir.File("e.zip");
    int error = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    // libzip reads the buffer when the archive is closed and not when the source is made, so the
    // bytes must live until then. The last argument of zip_source_buffer is 0, which keeps libzip
    // from freeing them.
    static const char content[] = "<worksheet/>";
    // The - 1 leaves the string's terminating zero out of the entry.
    zip_source_t* source = zip_source_buffer(archive, content, sizeof content - 1, 0);
    const zip_int64_t index = zip_file_add(archive, entry.c_str(), source, 0);
    zip_file_set_encryption(archive, static_cast<zip_uint64_t>(index), method, "secret");
    // Closing is what encrypts and writes the file, so it has to come before the bytes are read.
    zip_close(archive);
    return test::TempDir::Read(path);
}

TEST(XlsxFile, ForeignAndDamagedFilesAreRefusedNamingTheFile) {
    // Eight leading bytes and 504 zeros make 512 bytes, given to the reader as the older binary
    // workbook.
    std::string compound = std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + std::string(504, '\0');
    std::string encryptedCompound = compound;
    // Each letter is followed by a zero byte, as in UTF-16, which turns the 16 letters into 32
    // bytes. This name is the sole difference between the two compound files, and it changes the
    // expected message from "older binary workbook" to "protected by a password".
    for (char ch : std::string("EncryptedPackage")) encryptedCompound += {ch, '\0'};
    ZipWriter other;
    other.Add("word/document.xml", "<document/>");
    // The cell cases each break one rule: rows count from 1, so A0 is no place; row 40000 is past
    // 32768; shared string 3 is asked of a workbook that holds one; and "1,5" has a decimal comma.
    // Once the reader knows the place of the cell, the message adds it after the file name.
    const DamagedFile cases[] = {
        {"not a zip", "Name,1\n", "The file is not an XLSX workbook: it is no zip archive.\rFile: bad.xlsx", true},
        {"password-protected",
         encryptedCompound, "The file is protected by a password: save it without one and open it again.\rFile: bad.xlsx", true},
        {"older binary workbook", compound,
         "The file is an older binary workbook, not an XLSX workbook: save it in the newer format and open it again.\r"
         "File: bad.xlsx",
         true},
        {"a zip without a workbook", other.Finish(),
         "The file holds no workbook part (xl/workbook.xml): it is damaged or not an XLSX workbook.\rFile: bad.xlsx", false},
        {"a bad cell reference", Xlsx("<row r=\"1\"><c r=\"A0\"><v>1</v></c></row>"),
         "The cell reference \"A0\" in xl/worksheets/sheet1.xml is not valid (line 1).\rFile: bad.xlsx", false},
        {"a cell beyond the sheet", Xlsx("<row r=\"40000\"><c r=\"A40000\"><v>1</v></c></row>"),
         "The cell lies beyond row or column 32768, the largest a sheet can hold.\rFile: bad.xlsx, cell A40000", false},
        {"a shared string it does not hold", Xlsx("<row r=\"1\"><c r=\"B1\" t=\"s\"><v>3</v></c></row>", "<si><t>a</t></si>"),
         "The cell names shared string \"3\", which the workbook does not hold.\rFile: bad.xlsx, cell B1", false},
        {"a number that is none", Xlsx("<row r=\"2\"><c r=\"C2\"><v>1,5</v></c></row>"),
         "The cell holds \"1,5\", which is not a number.\rFile: bad.xlsx, cell C2", false},
    };
    // The name passed to the reader is the one that the expected messages end with.
    ExpectRejected(cases, [](const std::string& bytes) { ParseXlsx(bytes, "bad.xlsx"); });
}

TEST(XlsxFile, TruncatedXmlAndEncryptedPartsAreReported) {
    std::string truncated = Xlsx("<row r=\"1\"><c r=\"A1\"><v>1</v></c></row>");
    {
        ZipWriter zip;
        zip.Add("_rels/.rels", Relationships(Relationship("rId1", "officeDocument", "xl/workbook.xml")));
        zip.Add("xl/workbook.xml", "<workbook xmlns:r=\"" + Rel + "\"><sheets><sheet r:id=\"rId1\"/></sheets></workbook>");
        zip.Add("xl/_rels/workbook.xml.rels", Relationships(Relationship("rId1", "worksheet", "worksheets/sheet1.xml")));
        zip.Add("xl/worksheets/sheet1.xml", "<worksheet><sheetData>\n<row r=\"1\"><c r=\"A1\"><v>1</v>");
        truncated = zip.Finish();
    }
    try {
        ParseXlsx(truncated, "cut.xlsx");
        ADD_FAILURE() << "accepted";
    } catch (const DataFileError& error) {
        const std::string text = error.what();
        // A search for the last match that may begin no later than position 0 succeeds just when
        // the text starts with the prefix. The beginning and the end of the message are compared
        // and the words between them are left open, so the test does not depend on how the XML
        // fault is described.
        EXPECT_EQ(text.rfind("The part xl/worksheets/sheet1.xml is damaged: ", 0), 0u) << text;
        EXPECT_NE(text.find("(line 2).\rFile: cut.xlsx"), std::string::npos) << text;
    }
    // Cutting the archive itself leaves no zip directory to read.
    const std::string whole = Xlsx("<row r=\"1\"><c r=\"A1\"><v>1</v></c></row>");
    // The first half still begins like a zip, so the file counts as damaged. Plain text such as
    // "Name,1" is refused as no zip archive instead.
    try {
        ParseXlsx(whole.substr(0, whole.size() / 2), "cut.xlsx");
        ADD_FAILURE() << "accepted";
    } catch (const DataFileError& error) {
        EXPECT_STREQ(error.what(), "The file is damaged: its zip archive is incomplete or broken.\rFile: cut.xlsx");
    }

    // The entry is named content.xml because that is the part an ODS reader opens.
    const std::string encrypted = EncryptedZip("content.xml");
    // Skipping leaves the test at once, so this step stands last, after the checks that need no
    // encryption.
    if (encrypted.empty()) GTEST_SKIP() << "libzip here cannot encrypt";
    try {
        ParseOds(encrypted, "locked.ods");
        ADD_FAILURE() << "accepted";
    } catch (const RefusedFileError& error) {
        EXPECT_STREQ(error.what(), "The file is protected by a password: save it without one and open it again.\rFile: locked.ods");
    }
}

TEST(OdsFile, ReadsTheFirstTablesCells) {
    // Numbers come from the office:value attribute and not from the text shown, so 25% reads as
    // 0.25, while a date stays text. In the texts case one plain blank and text:s with a count of
    // 2 give three blanks. In the repeats case column 0 is empty, 5 fills columns 1 and 2, the
    // covered cell takes column 3 and 6 lands in column 4, for both rows.
    const struct {
        const char* name;
        std::string bytes;
        std::vector<Expected> cells;
    } cases[] = {
        {"value types",
         Ods(Table("<table:table-row><table:table-cell office:value-type=\"string\"><text:p>Name</text:p></table:table-cell>"
                   "<table:table-cell office:value-type=\"float\" office:value=\"1.5\"><text:p>1.50</text:p></table:table-cell>"
                   "<table:table-cell office:value-type=\"percentage\" office:value=\"0.25\"><text:p>25%</text:p></table:table-cell>"
                   "<table:table-cell office:value-type=\"boolean\" office:boolean-value=\"true\"><text:p>TRUE</text:p></table:table-cell>"
                   "<table:table-cell office:value-type=\"boolean\" office:boolean-value=\"false\"/>"
                   "<table:table-cell table:formula=\"of:=2*[.B1]\" office:value-type=\"float\" office:value=\"3\"><text:p>3</text:p></table:table-cell>"
                   "<table:table-cell office:value-type=\"date\" office:date-value=\"2024-03-01\"><text:p>01/03/24</text:p></table:table-cell>"
                   "</table:table-row>")),
         {{0, 0, "Name", false, 0}, {0, 1, "1.5", true, 1.5}, {0, 2, "0.25", true, 0.25}, {0, 3, "1", true, 1},
          {0, 4, "0", true, 0}, {0, 5, "3", true, 3}, {0, 6, "2024-03-01", false, 0}}},
        {"texts: blanks, tabs, paragraphs and line breaks; no annotations",
         Ods(Table("<table:table-row><table:table-cell office:value-type=\"string\">"
                   "<office:annotation><text:p>a comment</text:p></office:annotation>"
                   "<text:p>a <text:s text:c=\"2\"/>b<text:tab/>c</text:p><text:p>d<text:line-break/>e <text:span>&lt;f&gt;</text:span></text:p>"
                   "</table:table-cell></table:table-row>")),
         {{0, 0, "a   b\tc\nd\ne <f>", false, 0}}},
        {"repeated rows and cells, covered cells, empty repeats that cost nothing",
         Ods(Table("<table:table-row table:number-rows-repeated=\"2\"><table:table-cell table:number-columns-repeated=\"1\"/>"
                   "<table:table-cell office:value-type=\"float\" office:value=\"5\" table:number-columns-repeated=\"2\"/>"
                   "<table:covered-table-cell/><table:table-cell office:value-type=\"float\" office:value=\"6\"/></table:table-row>"
                   "<table:table-row table:number-rows-repeated=\"1048570\"><table:table-cell table:number-columns-repeated=\"16384\"/>"
                   "</table:table-row>")),
         {{0, 1, "5", true, 5}, {0, 2, "5", true, 5}, {0, 4, "6", true, 6}, {1, 1, "5", true, 5}, {1, 2, "5", true, 5},
          {1, 4, "6", true, 6}}},
        {"rows in header and group elements; the second table ignored",
         Ods(Table("<table:table-header-rows><table:table-row><table:table-cell office:value-type=\"string\"><text:p>H</text:p>"
                   "</table:table-cell></table:table-row></table:table-header-rows><table:table-row-group><table:table-row>"
                   "<table:table-cell office:value-type=\"float\" office:value=\"1\"/></table:table-row></table:table-row-group>") +
             Table("<table:table-row><table:table-cell office:value-type=\"float\" office:value=\"9\"/></table:table-row>")),
         {{0, 0, "H", false, 0}, {1, 0, "1", true, 1}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Cells(ParseOds(c.bytes, "t.ods")), c.cells);
    }
}

TEST(OdsFile, ForeignAndDamagedFilesAreRefusedNamingTheFile) {
    // Left without its closing "/>" so that a case can add further attributes before ending the
    // element.
    const std::string cell = "<table:table-cell office:value-type=\"float\" office:value=\"1\"";
    ZipWriter noContent;
    noContent.Add("mimetype", "application/vnd.oasis.opendocument.spreadsheet", true);
    // The manifest marks content.xml as encrypted while the part itself is plain XML, so the
    // refusal must come from the manifest.
    const std::string manifest =
        "<manifest:manifest xmlns:manifest=\"urn:oasis:names:tc:opendocument:xmlns:manifest:1.0\">"
        "<manifest:file-entry manifest:full-path=\"content.xml\"><manifest:encryption-data/></manifest:file-entry>"
        "</manifest:manifest>";
    // With 40000 repeated rows the first 32768 fit, and the error names the next one, A32769.
    // Repeating 30000 rows of 30000 cells stays within both sheet limits, but the product, 900
    // million, is far above 8388608. That error names A1, where the repeat starts.
    const DamagedFile cases[] = {
        {"not a zip", "<office:document/>", "The file is not an ODS spreadsheet: it is no zip archive.\rFile: bad.ods", true},
        {"a text document", Ods("", "application/vnd.oasis.opendocument.text"),
         "The file is not an ODS spreadsheet: it holds application/vnd.oasis.opendocument.text.\rFile: bad.ods", true},
        {"password-protected", Ods(Table(""), "application/vnd.oasis.opendocument.spreadsheet", manifest),
         "The file is protected by a password: save it without one and open it again.\rFile: bad.ods", true},
        {"no content part", noContent.Finish(),
         "The file holds no part content.xml: it is damaged or not an ODS spreadsheet.\rFile: bad.ods", false},
        {"cells repeated beyond the sheet",
         Ods(Table("<table:table-row table:number-rows-repeated=\"40000\">" + cell + "/></table:table-row>")),
         "The cell lies beyond row or column 32768, the largest a sheet can hold.\rFile: bad.ods, cell A32769", false},
        {"repeats standing for too many cells",
         Ods(Table("<table:table-row table:number-rows-repeated=\"30000\">" + cell +
                   " table:number-columns-repeated=\"30000\"/></table:table-row>")),
         "Repeated cells stand for more than 8388608 cells, more than a sheet can take.\rFile: bad.ods, cell A1", false},
    };
    ExpectRejected(cases, [](const std::string& bytes) { ParseOds(bytes, "bad.ods"); });
    // Bad XML names the part and its line.
    ZipWriter cut;
    // This archive has no mimetype entry and still gets as far as its XML, so the absence of that
    // entry is not by itself a reason to refuse a file.
    cut.Add("content.xml", "<office:document-content xmlns:office=\"" + OfficeNs + "\">\n<office:body>");
    try {
        ParseOds(cut.Finish(), "cut.ods");
        ADD_FAILURE() << "accepted";
    } catch (const DataFileError& error) {
        EXPECT_EQ(std::string(error.what()).rfind("The part content.xml is damaged: ", 0), 0u) << error.what();
    }
}

TEST(WorkbookFiles, WhatIsWrittenReadsBackCellForCell) {
    CellTable table;
    // The cells run row by row, in the order the readers return them. Gaps at column 2, at row 2
    // and before column 30 make the writers keep places rather than count cells.
    const std::vector<Expected> cells = {
        {0, 0, "", false, 0},           {0, 1, "Größe <&> \"q\"", false, 0}, {0, 3, "a  b\tc", false, 0},
        {1, 0, "Row 1", false, 0},      {1, 1, "1.5", true, 1.5},           {1, 2, "-2", true, -2},
        {1, 3, "1E+20", true, 1e20},    {3, 2, "1E-300", true, 1e-300},     {3, 30, " lead", false, 0},
        {4, 0, "caf\xE9", false, 0},    {4, 1, "bell\x07", false, 0},
    };
    for (const Expected& e : cells) {
        // The first entry is an empty text. It is not added to the table and is left out of the
        // expected cells too.
        if (e.Text.empty()) continue;
        TableCell cell;
        cell.Row = e.Row, cell.Column = e.Column, cell.Text = e.Text, cell.IsNumber = e.IsNumber, cell.Value = e.Value;
        table.Add(cell);
    }
    // A Latin-1 byte becomes its character; a control character XML cannot hold is left out.
    std::vector<Expected> expected(cells.begin() + 1, cells.end());
    // The two changed texts are found by their place from the end, so new cells must go in before
    // them.
    expected[expected.size() - 2].Text = "café";
    expected.back().Text = "bell";
    // One table goes through both writers and readers against the same expected cells, so the two
    // formats must agree on texts, numbers and places.
    EXPECT_EQ(Cells(ParseXlsx(XlsxBytes(table), "w.xlsx")), expected);
    EXPECT_EQ(Cells(ParseOds(OdsBytes(table), "w.ods")), expected);
    // An empty sheet is a valid workbook too.
    EXPECT_TRUE(ParseXlsx(XlsxBytes(CellTable()), "e.xlsx").Cells.empty());
    EXPECT_TRUE(ParseOds(OdsBytes(CellTable()), "e.ods").Cells.empty());
}

// A linear program of 2 constraints and 2 variables read from workbooks.
class WorkbookProblemTest : public ::testing::Test {
protected:
    // Writes the files, sets up the store for them and runs the reader. It does not clear the
    // status or the messages, so a test that calls it in a loop has to do that before each call.
    void Read(const std::vector<std::pair<std::string, std::string>>& files) {
        store.Run.Kind = Kind::LinearProgram;
        store.Run.LessCount = 2;
        store.Run.VarCount = 2;
        // Two constraints and the objective make 3 rows; two variables and the right-hand side
        // make 3 columns. The labels are not counted.
        store.Run.RowCount = 3;
        store.Run.ColCount = 3;
        for (std::size_t i = 0; i < files.size(); ++i) store.Run.InputFiles[i] = dir.Write(files[i].first, files[i].second);
        // The index of the last file, counted from 0: two files give 1.
        store.Run.LastInput = static_cast<std::int16_t>(files.size()) - 1;
        // A failed ASSERT returns from this method but not from the test that called it. The sizes
        // above must be set before the allocation, and the allocation must precede the read that
        // fills it.
        ASSERT_TRUE(store.AllocateProblem());
        ReadProblemData(store, ui, found);
    }
    test::TempDir dir;
    // gtest makes a new fixture for each test, so the store and the recorded messages start fresh
    // there, but they are shared by the cases of a loop within one test.
    Store store;
    test::RecordingUi ui;
    FoundSize found;
};

// The row number counts from 1, as in the cell references, and must agree with them.
std::string Row(int row, const std::vector<std::string>& cells) {
    std::string xml = "<row r=\"" + std::to_string(row) + "\">";
    for (const std::string& cell : cells) xml += cell;
    return xml + "</row>";
}
// A cell without a type attribute holds a number.
std::string N(const std::string& ref, const std::string& value) { return "<c r=\"" + ref + "\"><v>" + value + "</v></c>"; }
// The text sits in the cell itself, so these sheets need no shared strings.
std::string S(const std::string& ref, const std::string& text) {
    return "<c r=\"" + ref + "\" t=\"inlineStr\"><is><t>" + text + "</t></is></c>";
}

TEST_F(WorkbookProblemTest, WorkbooksLieSideBySideWithLabelsInRowAndColumnZero) {
    // Both workbooks carry the same row labels in column A. The second adds x2 and limit to the
    // right of x1, while its own label column adds none, which gives 3 columns in all.
    const std::string first = Xlsx(Row(1, {S("A1", "LP"), S("B1", "x1")}) + Row(2, {S("A2", "c1"), N("B2", "1.5")}) +
                                   Row(3, {S("A3", "c2"), N("B3", "2")}) + Row(4, {S("A4", "obj"), N("B4", "3")}));
    const std::string second = Xlsx(Row(1, {S("A1", "LP"), S("B1", "x2"), S("C1", "limit")}) +
                                    Row(2, {S("A2", "c1"), N("B2", "4"), N("C2", "10")}) +
                                    Row(3, {S("A3", "c2"), N("B3", "5"), N("C3", "20")}) + Row(4, {S("A4", "obj"), N("B4", "6")}));
    // The capital letters in the second name show that the extension is matched without regard to
    // case.
    Read({{"a.xlsx", first}, {"b.XLSX", second}});
    // Stops the test here on failure, so the values below are not looked at after a read that went
    // wrong, and shows the message the user would have seen.
    ASSERT_EQ(store.StatusCode, 0) << ui.LastMessage().text;
    EXPECT_EQ(found.Rows, 3);
    EXPECT_EQ(found.Columns, 3);
    // Data counts from 1 without the labels: (1, 1) is B2 of the first workbook, while (1, 2) and
    // (2, 3) are B2 and C3 of the second. In the label arrays index 0 is the corner, so x2 is at 2
    // and obj at 3.
    EXPECT_EQ(store.Data(1, 1), 1.5);
    EXPECT_EQ(store.Data(1, 2), 4);
    EXPECT_EQ(store.Data(2, 3), 20);
    EXPECT_EQ(store.Data(3, 2), 6);
    EXPECT_EQ(store.ColumnLabels[0], MakeLabel("LP"));
    EXPECT_EQ(store.ColumnLabels[2], MakeLabel("x2"));
    EXPECT_EQ(store.RowLabels[3], MakeLabel("obj"));
}

TEST_F(WorkbookProblemTest, TextAmongTheDataAndDamagedFilesAreReportedNamingTheFile) {
    const struct {
        const char* name;
        std::string bytes;
        // The @ stands for the file's path, which is not known until Read has written the file.
        std::string message;
        std::string title;
        Icon icon;
    } cases[] = {
        {"t.ods",
         Ods(Table("<table:table-row><table:table-cell/><table:table-cell office:value-type=\"string\"><text:p>x1</text:p>"
                   "</table:table-cell></table:table-row><table:table-row><table:table-cell/><table:table-cell "
                   "office:value-type=\"string\"><text:p>two</text:p></table:table-cell></table:table-row>")),
         "The cell holds \"two\", which is not a number.\rFile: @, cell B2", "OPT - Error", Icon::Critical},
        {"d.xlsx", "PK\x03\x04 cut short", "The file is damaged: its zip archive is incomplete or broken.\rFile: @",
         "OPT - Error", Icon::Critical},
        {"e.ods", "%PDF-1.4", "The file is not an ODS spreadsheet: it is no zip archive.\rFile: @", "OPT - File Error",
         Icon::Warning},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ui.events.clear();
        // The store still holds -1 from the case before, so without this reset a read that
        // reported nothing could pass for a failed one.
        store.StatusCode = 0;
        Read({{c.name, c.bytes}});
        EXPECT_EQ(store.StatusCode, -1);
        // An ASSERT, because the lines below look at the last message and need there to be one.
        ASSERT_EQ(ui.Messages().size(), 1u);
        std::string message = c.message;
        message.replace(message.find('@'), 1, store.Run.InputFiles[0]);
        EXPECT_EQ(ui.LastMessage().text, message);
        EXPECT_EQ(ui.LastMessage().title, c.title);
        // Damaged files and bad cells are shown as a critical error, a foreign file as a warning
        // under its own title.
        EXPECT_EQ(ui.LastMessage().icon, c.icon);
        // The pointer has to be put back on the failing paths as well.
        EXPECT_TRUE(ui.PointerRestored());
    }
}

// What a small workbook may stand for is bounded, so that reading it as
// problem data (which keeps only the cells within the declared sizes) takes
// bounded memory and time too: each file is refused naming itself and the limit.
TEST_F(WorkbookProblemTest, WorkbooksPastTheTextLimitsAreRefusedNamingTheLimit) {
    // Exactly as long as a cell may be, so it is accepted by itself and one more character is too
    // much.
    const std::string longest(MostCellTextBytes, 'x');
    std::string uses;  // one cell for each copy of the longest string a file may hand on
    // The <= gives one cell more than fit. With the limits named in the messages, 512 MB / 1 MB =
    // 512, so 513 cells are made.
    for (std::int64_t i = 0; i <= MostFileTextBytes / static_cast<std::int64_t>(longest.size()); ++i)
        uses += "<c t=\"s\"><v>0</v></c>";
    std::string items;  // more text in shared strings than a workbook may hold
    // Here too the <= adds one: 65 strings of 1 MB against a limit of 64 MB. The part unpacks to
    // about 65 MB, below the 128 MB an archive may reach, so it is the limit on text that is met.
    for (int i = 0; i <= 64; ++i) items += "<si><t>" + longest + "</t></si>";
    // The first case splits its text over two elements, so the limit must count the cell as a
    // whole. The strings case is refused although its one cell is a number and uses no string. In
    // the last, 550 repeated rows of 1 MB pass 512 MB from a single cell in the file.
    const struct {
        const char* name;
        std::string bytes;
        std::string message;
    } cases[] = {
        {"long.xlsx", Xlsx(Row(2, {"<c r=\"B2\" t=\"inlineStr\"><is><t>" + longest + "</t><t>y</t></is></c>"})),
         "A cell holds more than 1 MB of text, more than a sheet can take."},
        {"uses.xlsx", Xlsx(Row(5, {uses}), "<si><t>" + longest + "</t></si>"),
         "The cells hold more than 512 MB of text in all, more than a sheet can take."},
        {"strings.xlsx", Xlsx(Row(2, {N("B2", "1")}), items),
         "The workbook's shared strings hold more than 64 MB of text, more than a sheet can take."},
        {"repeats.ods",
         Ods(Table("<table:table-row table:number-rows-repeated=\"550\"><table:table-cell office:value-type=\"string\" "
                   "office:string-value=\"" + longest + "\"/></table:table-row>")),
         "The cells hold more than 512 MB of text in all, more than a sheet can take."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ui.events.clear();
        store.StatusCode = 0;
        Read({{c.name, c.bytes}});
        EXPECT_EQ(store.StatusCode, -1);
        ASSERT_EQ(ui.Messages().size(), 1u);
        EXPECT_EQ(ui.LastMessage().text, c.message + "\rFile: " + store.Run.InputFiles[0]);
    }
}

// A linear program of 2 constraints over columns A to D, a row past it, and
// then rows that would take long to read before damage that would be
// reported if it were read: a cell reference that is none.
std::string XlsxProgram(const std::string& c3) {
    // Row 1 holds labels, rows 2 to 4 the two constraints and the objective, and row 5 lies past
    // the declared size. The caller supplies C3, so it can make that cell a number or a text. D4
    // is left out, since the objective has no right-hand side.
    std::string rows = Row(1, {S("B1", "x"), S("C1", "y"), S("D1", "rhs")}) +
                       Row(2, {S("A2", "c1"), N("B2", "1"), N("C2", "1"), N("D2", "4")}) +
                       Row(3, {S("A3", "c2"), N("B3", "1"), c3, N("D3", "3")}) +
                       Row(4, {S("A4", "obj"), N("B4", "3"), N("C4", "2")}) + Row(5, {S("A5", "past"), N("D5", "9")});
    // These 1994 rows give no cell references, so their cells are placed by counting.
    for (int r = 6; r < 2000; ++r) rows += Row(r, {"<c><v>1</v></c><c><v>2</v></c><c><v>3</v></c><c><v>4</v></c>"});
    // A0 is no valid reference, so its error message shows that the reader came this far.
    return Xlsx(rows + Row(2000, {N("A0", "1")}));
}

// The same program; after it rows repeated past the sheet's last.
std::string OdsProgram() {
    // The first character picks the kind of cell: nothing gives an empty cell, a letter a string,
    // anything else a number. The cast is needed because isalpha is undefined for negative char
    // values.
    const auto cell = [](const std::string& value) {
        return value.empty() ? std::string("<table:table-cell/>")
               : std::isalpha(static_cast<unsigned char>(value[0]))
                   ? "<table:table-cell office:value-type=\"string\" office:string-value=\"" + value + "\"/>"
                   : "<table:table-cell office:value-type=\"float\" office:value=\"" + value + "\"/>";
    };
    std::string rows;
    for (const std::vector<std::string>& row : std::vector<std::vector<std::string>>{
             {"", "x", "y", "rhs"}, {"c1", "1", "1", "4"}, {"c2", "1", "0", "3"}, {"obj", "3", "2"}, {"past", "", "", "9"}}) {
        rows += "<table:table-row>";
        for (const std::string& value : row) rows += cell(value);
        rows += "</table:table-row>";
    }
    for (int r = 6; r < 2000; ++r) rows += "<table:table-row>" + cell("1") + cell("2") + cell("3") + "</table:table-row>";
    // The rows before this one number 5 + 1994 = 1999, so 40000 more run past row 32768 and would
    // be refused if they were read.
    return Ods(Table(rows + "<table:table-row table:number-rows-repeated=\"40000\">" + cell("1") + "</table:table-row>"));
}

// Once the data fill the declared sizes, the last workbook's rows past the
// program are not read: what follows them costs nothing.
TEST_F(WorkbookProblemTest, TheReadEndsAfterTheProgramsRows) {
    for (const auto& [name, bytes] : {std::pair<std::string, std::string>{"lp.xlsx", XlsxProgram(N("C3", "0"))},
                                      std::pair<std::string, std::string>{"lp.ods", OdsProgram()}}) {
        SCOPED_TRACE(name);
        ui.events.clear();
        store.StatusCode = 0;
        Read({{name, bytes}});
        ASSERT_EQ(store.StatusCode, 0) << ui.LastMessage().text;
        // No message means that neither the bad reference nor the excess rows were reached.
        EXPECT_TRUE(ui.Messages().empty());
        EXPECT_TRUE(found.Checked);
        EXPECT_EQ(store.Data(1, 1), 1);
        EXPECT_EQ(store.Data(1, 3), 4);
        // This is C3, the last variable of the second constraint, stored as a true 0 and not as a
        // gap.
        EXPECT_EQ(store.Data(2, 2), 0);
        EXPECT_EQ(store.Data(3, 1), 3);
        EXPECT_EQ(store.RowLabels[3], MakeLabel("obj"));
    }
}

// Where a cell of the program is refused, or the workbook lies before
// another, the whole file is read: its damage is reported as before.
TEST_F(WorkbookProblemTest, DamageIsStillFoundInWorkbooksReadWhole) {
    // Both cases use the program that the test above reads without a message, changed in one
    // respect each: a text in C3, or a second workbook after it. Either is enough to keep the
    // reader going as far as row 2000.
    const struct {
        const char* name;
        std::vector<std::pair<std::string, std::string>> files;
    } cases[] = {
        {"a text among the data", {{"text.xlsx", XlsxProgram(S("C3", "zero"))}}},
        {"the first of two files", {{"first.xlsx", XlsxProgram(N("C3", "0"))}, {"second.xlsx", Xlsx(Row(1, {N("A1", "1")}))}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ui.events.clear();
        store.StatusCode = 0;
        Read(c.files);
        EXPECT_EQ(store.StatusCode, -1);
        // One message is expected even where C3 holds "zero": the damage further down is reported
        // in place of the text among the numbers.
        ASSERT_EQ(ui.Messages().size(), 1u);
        EXPECT_EQ(ui.LastMessage().text, "The cell reference \"A0\" in xl/worksheets/sheet1.xml is not valid (line 1).\rFile: " +
                                             store.Run.InputFiles[0]);
    }
}

// Reads every entry of an archive as the workbook readers do; the message
// when it is refused, else empty.
std::string Unpack(const std::string& archive) {
    // Opened outside the try block, so an archive refused at this point would fail the test
    // instead of giving a message.
    ZipReader zip(archive, "big.xlsx", "an XLSX workbook");
    std::vector<char> buffer(std::size_t{1} << 16);
    try {
        // The small archive has no "noise" entry and skips it. One reader serves the entries in
        // turn, so what they unpack to can be added up across them.
        for (const char* name : {"noise", "a", "b"}) {
            if (!zip.Has(name)) continue;
            ZipEntry entry(zip, name);
            // Read gives 0 at the end of an entry. The contents are thrown away, as what matters
            // is whether unpacking is refused on the way.
            while (entry.Read(buffer.data(), buffer.size()) > 0) {
            }
        }
    } catch (const DataFileError& error) {
        return error.what();
    }
    return "";
}

// Two parts of 65 MB of zeros each, packed into some 130 kB: together they
// pass the 128 MB any archive may unpack to. Beside 1.4 MB that does not
// compress, the archive may unpack to 100 times its size, and they read whole.
TEST(WorkbookFiles, AnArchiveUnpackingFarPastItsSizeIsRefusedNamingTheLimit) {
    // Either part alone stays below 128 MB; the two come to 130 MB, so the limit is passed in the
    // middle of "b".
    const std::string zeros(std::size_t{65} << 20, '0');
    // At 100 times its size, an archive with 1,400,000 bytes of noise may unpack to at least
    // 140,000,000 bytes. The three parts come to 136,314,880 + 1,400,000 = 137,714,880, which is
    // under that but above 128 MB (134,217,728), so the larger allowance is really used.
    std::string noise(1400 * 1000, ' ');
    // A fixed seed gives the same bytes on each run, and the standard fixes the output of mt19937,
    // so the archive's size does not vary by chance.
    std::mt19937 random(7);
    for (char& ch : noise) ch = static_cast<char>(random());
    std::string small, large;
    {
        ZipWriter zip;
        zip.Add("a", zeros);
        zip.Add("b", zeros);
        small = zip.Finish();
    }
    {
        ZipWriter zip;
        zip.Add("noise", noise, true);
        zip.Add("a", zeros);
        zip.Add("b", zeros);
        large = zip.Finish();
    }
    // Below 1 MB, 100 times the size is less than 100 MB, so the 128 MB floor is the limit that
    // applies to the small archive.
    ASSERT_LT(small.size(), std::size_t{1} << 20);
    EXPECT_EQ(Unpack(small),
              "The file unpacks to more than 128 MB, more than 100 times its size, more than a sheet can take.\rFile: big.xlsx");
    EXPECT_EQ(Unpack(large), "");
}

}  // namespace
}  // namespace opt
