// Workbooks of a few kilobytes that stand for far more: reading a linear
// program's data ends after the program's rows, so whatever follows them
// (here damage, which would be reported if it were read) costs nothing; and
// an archive that unpacks far past its size is refused naming the limit.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "RecordingUi.h"
#include "TempDir.h"
#include "datafiles/DataFileError.h"
#include "datafiles/ZipArchive.h"
#include "problemfiles/ProblemReader.h"
#include "store/Store.h"

namespace opt {
namespace {

const std::string Main = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
const std::string Rel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";

std::string Xlsx(const std::string& sheetData) {
    const std::string rels = "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">";
    ZipWriter zip;
    zip.Add("_rels/.rels", rels + "<Relationship Id=\"r\" Type=\"" + Rel + "/officeDocument\" Target=\"xl/workbook.xml\"/></Relationships>");
    zip.Add("xl/workbook.xml", "<workbook xmlns:r=\"" + Rel + "\"><sheets><sheet r:id=\"s\"/></sheets></workbook>");
    zip.Add("xl/_rels/workbook.xml.rels",
            rels + "<Relationship Id=\"s\" Type=\"" + Rel + "/worksheet\" Target=\"worksheets/sheet1.xml\"/></Relationships>");
    zip.Add("xl/worksheets/sheet1.xml", "<worksheet xmlns=\"" + Main + "\"><sheetData>" + sheetData);
    return zip.Finish();
}

std::string Ods(const std::string& tableRows) {
    ZipWriter zip;
    zip.Add("mimetype", "application/vnd.oasis.opendocument.spreadsheet", true);
    zip.Add("content.xml",
            "<office:document-content xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
            "xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\"><office:body><office:spreadsheet>"
            "<table:table>" + tableRows);
    return zip.Finish();
}

// A row of the sheet: texts as inline strings, the others as numbers.
std::string XlsxRow(int row, const std::vector<std::string>& cells) {
    std::string xml = "<row r=\"" + std::to_string(row) + "\">";
    for (const std::string& cell : cells) {
        if (cell.empty()) xml += "<c/>";
        else if (std::isalpha(static_cast<unsigned char>(cell[0]))) xml += "<c t=\"inlineStr\"><is><t>" + cell + "</t></is></c>";
        else xml += "<c><v>" + cell + "</v></c>";
    }
    return xml + "</row>";
}

std::string OdsRow(const std::vector<std::string>& cells) {
    std::string xml = "<table:table-row>";
    for (const std::string& cell : cells) {
        if (cell.empty()) xml += "<table:table-cell/>";
        else if (std::isalpha(static_cast<unsigned char>(cell[0])))
            xml += "<table:table-cell office:value-type=\"string\" office:string-value=\"" + cell + "\"/>";
        else xml += "<table:table-cell office:value-type=\"float\" office:value=\"" + cell + "\"/>";
    }
    return xml + "</table:table-row>";
}

// Max 3x + 2y subject to x + y <= 4 and x <= 3, then a row past the program.
const std::vector<std::vector<std::string>> Program = {
    {"", "x", "y", "rhs"}, {"c1", "1", "1", "4"}, {"c2", "1", "0", "3"}, {"obj", "3", "2", ""}, {"past", "9", "9", "9"}};

std::string XlsxProgram(const std::string& after, bool textInData = false) {
    std::string rows;
    for (std::size_t r = 0; r < Program.size(); ++r) {
        std::vector<std::string> cells = Program[r];
        if (textInData && r == 2) cells[2] = "zero";
        rows += XlsxRow(static_cast<int>(r) + 1, cells);
    }
    return Xlsx(rows + after);
}

std::string OdsProgram(const std::string& after) {
    std::string rows;
    for (const auto& cells : Program) rows += OdsRow(cells);
    return Ods(rows + after);
}

// Rows that would take long to read, then damage: a cell reference that is
// none, and XML cut off inside a cell.
const std::string XlsxTail = [] {
    std::string rows;
    for (int r = 6; r < 2000; ++r) rows += XlsxRow(r, {"", "1", "2", "3", "4", "5"});
    return rows + "<row r=\"2000\"><c r=\"A0\"><v>1</v></c></row><row><c><v>1";
}();
const std::string OdsTail = [] {
    std::string rows;
    for (int r = 6; r < 2000; ++r) rows += OdsRow({"", "1", "2", "3", "4", "5"});
    return rows + "<table:table-row><table:table-cell office:value-type=\"float\"";
}();

// One read of a linear program of 2 constraints and 2 variables.
struct ProblemRead {
    ProblemRead(const test::TempDir& dir, const std::vector<std::pair<std::string, std::string>>& files) {
        store.Run.Kind = Kind::LinearProgram;
        store.Run.LessCount = 2;
        store.Run.VarCount = 2;
        store.Run.RowCount = 3;
        store.Run.ColCount = 3;
        for (std::size_t i = 0; i < files.size(); ++i) store.Run.InputFiles[i] = dir.Write(files[i].first, files[i].second);
        store.Run.LastInput = static_cast<std::int16_t>(files.size()) - 1;
        if (store.AllocateProblem()) ReadProblemData(store, ui, found);
    }
    Store store;
    test::RecordingUi ui;
    FoundSize found;
};

TEST(HostileWorkbook, TheProblemDataEndAfterTheProgramsRows) {
    test::TempDir dir;
    for (const auto& [name, bytes] : {std::pair<std::string, std::string>{"lp.xlsx", XlsxProgram(XlsxTail)},
                                      std::pair<std::string, std::string>{"lp.ods", OdsProgram(OdsTail)}}) {
        SCOPED_TRACE(name);
        const ProblemRead read(dir, {{name, bytes}});
        ASSERT_EQ(read.store.StatusCode, 0) << read.ui.LastMessage().text;
        EXPECT_TRUE(read.ui.Messages().empty());
        EXPECT_TRUE(read.found.Checked);
        EXPECT_EQ(read.store.Data(1, 1), 1);
        EXPECT_EQ(read.store.Data(1, 3), 4);
        EXPECT_EQ(read.store.Data(2, 2), 0);
        EXPECT_EQ(read.store.Data(3, 1), 3);
        EXPECT_EQ(read.store.RowLabels[3], MakeLabel("obj"));
    }
}

// Where a cell of the program is refused, or the workbook lies before
// another, the whole file is read: its damage is reported as before.
TEST(HostileWorkbook, DamageIsStillFoundInFilesReadWhole) {
    test::TempDir dir;
    const std::string damage = "The cell reference \"A0\" in xl/worksheets/sheet1.xml is not valid (line 1).\rFile: ";
    const struct {
        const char* name;
        std::vector<std::pair<std::string, std::string>> files;
    } cases[] = {
        {"a text among the data", {{"text.xlsx", XlsxProgram(XlsxTail, true)}}},
        {"the first of two files", {{"first.xlsx", XlsxProgram(XlsxTail)}, {"second.xlsx", XlsxProgram("</sheetData></worksheet>")}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ProblemRead read(dir, c.files);
        EXPECT_EQ(read.store.StatusCode, -1);
        ASSERT_EQ(read.ui.Messages().size(), 1u);
        EXPECT_EQ(read.ui.LastMessage().text, damage + read.store.Run.InputFiles[0]);
    }
}

// Reads every entry of an archive as the workbook readers do; the message
// when it is refused, else empty.
std::string Unpack(const std::string& archive) {
    const std::vector<std::string> entries = {"noise", "a", "b"};
    ZipReader zip(archive, "big.xlsx", "an XLSX workbook");
    std::vector<char> buffer(std::size_t{1} << 16);
    try {
        for (const std::string& name : entries) {
            if (!zip.Has(name)) continue;
            ZipEntry entry(zip, name);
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
TEST(HostileWorkbook, AnArchiveUnpackingFarPastItsSizeIsRefusedNamingTheLimit) {
    const std::string zeros(std::size_t{65} << 20, '0');
    std::string noise(1400 * 1000, ' ');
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
    ASSERT_LT(small.size(), std::size_t{1} << 20);
    EXPECT_EQ(Unpack(small),
              "The file unpacks to more than 128 MB, more than 100 times its size, more than a sheet can take.\rFile: big.xlsx");
    EXPECT_EQ(Unpack(large), "");
}

}  // namespace
}  // namespace opt
