// The XML parts of workbooks as the stream reader walks them: parts far
// larger than one block of the parser read cell for cell, messages on the
// line of the element at fault, and hostile XML (entities, outside files,
// XInclude, deep nesting, huge text) neither expanded nor fetched.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TempDir.h"
#include "datafiles/DataFileError.h"
#include "datafiles/OdsFile.h"
#include "datafiles/XlsxFile.h"
#include "datafiles/ZipArchive.h"

namespace opt {
namespace {

const std::string Main = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
const std::string Rel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";

// A workbook whose first worksheet is the part given, as it is.
std::string XlsxWithSheet(const std::string& sheet) {
    const std::string rels = "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">";
    ZipWriter zip;
    zip.Add("_rels/.rels", rels + "<Relationship Id=\"r\" Type=\"" + Rel + "/officeDocument\" Target=\"xl/workbook.xml\"/></Relationships>");
    zip.Add("xl/workbook.xml", "<workbook xmlns:r=\"" + Rel + "\"><sheets><sheet r:id=\"s\"/></sheets></workbook>");
    zip.Add("xl/_rels/workbook.xml.rels",
            rels + "<Relationship Id=\"s\" Type=\"" + Rel + "/worksheet\" Target=\"worksheets/sheet1.xml\"/></Relationships>");
    zip.Add("xl/worksheets/sheet1.xml", sheet);
    return zip.Finish();
}

std::string Sheet(const std::string& rows, const std::string& doctype = "") {
    return doctype + "<worksheet xmlns=\"" + Main + "\"><sheetData>" + rows + "</sheetData></worksheet>";
}

std::string Nested(int depth) {
    std::string xml;
    for (int i = 0; i < depth; ++i) xml += "<x>";
    for (int i = 0; i < depth; ++i) xml += "</x>";
    return xml;
}

std::vector<std::string> Texts(const CellTable& table) {
    std::vector<std::string> texts;
    for (const TableCell& cell : table.Cells) texts.push_back(CellName(cell.Row, cell.Column) + "=" + cell.Text);
    return texts;
}

// Tens of thousands of cells, a megabyte and more of XML: every node, text
// and attribute survives the blocks the part is parsed in.
TEST(XmlPartReader, PartsOfManyBlocksReadCellForCell) {
    CellTable table;
    for (int row = 0; row < 3000; ++row) {
        for (int column = 0; column < 8; ++column) {
            TableCell cell;
            cell.Row = row, cell.Column = column * 3 + row % 3;
            if (column % 2 == 0) {
                cell.Text = std::to_string(row * 1000 + column) + ".25";
                cell.IsNumber = true;
                cell.Value = row * 1000 + column + 0.25;
            } else {
                cell.Text = "text <&> " + std::string(static_cast<std::size_t>(row % 97), 'a' + column) + " " + std::to_string(row);
            }
            table.Add(cell);
        }
    }
    const std::vector<std::string> expected = Texts(table);
    const std::string xlsx = XlsxBytes(table);
    const std::string ods = OdsBytes(table);
    EXPECT_EQ(Texts(ParseXlsx(xlsx, "big.xlsx")), expected);
    EXPECT_EQ(Texts(ParseOds(ods, "big.ods")), expected);
}

// A fault is reported on the line of the element that holds it, however
// far the parser has read ahead.
TEST(XmlPartReader, FaultsNameTheLineOfTheirElement) {
    std::string rows = "\n<row r=\"1\"><c r=\"A1\"><v>1</v></c></row>\n<row r=\"2\"><c r=\"A0\"><v>2</v></c></row>\n";
    for (int row = 3; row < 2000; ++row) rows += "<row r=\"" + std::to_string(row) + "\"><c><v>1</v></c></row>\n";
    try {
        ParseXlsx(XlsxWithSheet(Sheet(rows)), "lines.xlsx");
        ADD_FAILURE() << "accepted";
    } catch (const DataFileError& error) {
        EXPECT_STREQ(error.what(), "The cell reference \"A0\" in xl/worksheets/sheet1.xml is not valid (line 3).\rFile: lines.xlsx");
    }
}

// Hostile XML in a sheet: what it would expand to, fetch or nest is
// refused or left out, and a secret file beside it is never read.
TEST(XmlPartReader, HostileXmlIsNeitherExpandedNorFetched) {
    test::TempDir dir;
    const std::string secret = "file://" + dir.Write("secret.txt", "SECRET");
    std::string laughs = "<!DOCTYPE worksheet [<!ENTITY l0 \"lol\">";
    for (int i = 1; i <= 9; ++i) {
        laughs += "<!ENTITY l" + std::to_string(i) + " \"";
        for (int k = 0; k < 10; ++k) laughs += "&l" + std::to_string(i - 1) + ";";
        laughs += "\">";
    }
    laughs += "]>";
    const std::string outside = "<!DOCTYPE worksheet [<!ENTITY x SYSTEM \"" + secret + "\">]>";
    const std::string inlineCell = "<c r=\"A1\" t=\"inlineStr\"><is><t>a";
    const std::string damaged = "The part xl/worksheets/sheet1.xml is damaged: ";
    const struct {
        const char* name;
        std::string sheet;
        std::string outcome;  // the cells read, or the message
    } cases[] = {
        {"entities that double up", Sheet("<row r=\"1\">" + inlineCell + "&l9;</t></is></c></row>", laughs),
         damaged + "Detected an entity reference loop (line 1).\rFile: x.xlsx"},
        {"the same in an attribute", Sheet("<row r=\"&l9;\"/>", laughs),
         damaged + "Detected an entity reference loop (line 1).\rFile: x.xlsx"},
        {"an outside file as an entity", Sheet("<row r=\"1\">" + inlineCell + "&x;b</t></is></c></row>", outside), "A1=ab"},
        {"an outside file as an entity in an attribute", Sheet("<row r=\"&x;\"/>", outside),
         damaged + "Attribute references external entity 'x' (line 1).\rFile: x.xlsx"},
        {"an outside DTD and parameter entity",
         Sheet("<row r=\"1\">" + inlineCell + "b</t></is></c></row>",
               "<!DOCTYPE worksheet SYSTEM \"" + secret + "\" [<!ENTITY % p SYSTEM \"" + secret + "\"> %p;]>"),
         "A1=ab"},
        {"an XInclude",
         Sheet("<row r=\"1\">" + inlineCell + "<xi:include xmlns:xi=\"http://www.w3.org/2001/XInclude\" href=\"" + secret +
               "\" parse=\"text\"/>b</t></is></c></row>"),
         "A1=ab"},
        {"elements nested past the parser's depth",
         Sheet("<row r=\"1\"><c r=\"A1\"><v>1</v></c></row><extLst>" + Nested(300) + "</extLst>"),
         damaged + "Excessive depth in document: 256 use XML_PARSE_HUGE option (line 1).\rFile: x.xlsx"},
        {"a text node past the parser's 10 MB",
         Sheet("<row r=\"1\"><c r=\"A1\"><v>1</v></c></row><extLst>" + std::string(11'000'000, 'z') + "</extLst>"),
         damaged + "xmlSAX2Characters: huge text node (line 1).\rFile: x.xlsx"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string outcome;
        try {
            for (const std::string& text : Texts(ParseXlsx(XlsxWithSheet(c.sheet), "x.xlsx"))) outcome += text;
        } catch (const DataFileError& error) {
            outcome = error.what();
        }
        EXPECT_EQ(outcome, c.outcome);
    }
}

}  // namespace
}  // namespace opt
