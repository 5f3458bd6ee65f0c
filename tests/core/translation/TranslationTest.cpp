/*
 * Checks how a problem held in a Store is written out as a text file and as a series of .wk1
 * worksheets. The fixture fills the store with values that tell their own row and column, then
 * runs the translation against a recording user interface that gives scripted answers. The results
 * are read back, the text as a whole and the worksheets record by record, and compared together
 * with the messages, the status code and the pointer. Failing writes are provoked by links to
 * /dev/full, and those tests are skipped where that device does not exist. The store must be
 * filled before a translation, because filling sets the counts, the labels and the output path.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "RecordingUi.h"
#include "TempDir.h"
#include "datafiles/Wk1File.h"
#include "io/FileIo.h"
#include "problemfiles/Translation.h"
#include "store/RunErrors.h"

namespace opt {
namespace {

namespace fs = std::filesystem;
using test::RecordingUi;
using test::TempDir;

TEST(WorksheetSeries, TheCountReplacesTheEighthCharacterOrIsAppended) {
    struct Case {
        std::string base;
        int count;
        std::string name;
    };
    // The first file keeps the base name. Later ones put the digit in the eighth place of the file
    // name, after the last slash or backslash: in PROBLEMSET the S gives way to 2, while RESULTS
    // has seven characters and gets the digit added.
    const Case cases[] = {
        {"/out/RESULTS", 1, "/out/RESULTS"},       {"/out/RESULTS", 2, "/out/RESULTS2"},
        {"/out/RESULTS", 3, "/out/RESULTS3"},      {"PROBLEMSET", 2, "PROBLEM2ET"},
        {"PROBLEMSET", 9, "PROBLEM9ET"},           {"/a.b\\PROBLEMS", 4, "/a.b\\PROBLEM4"},
        {"RESULTS2", 2, "RESULTS22"},  // the digit would give the first file's name again
        {"RESULTS2", 3, "RESULTS3"},
    };
    for (const auto& c : cases) EXPECT_EQ(WorksheetSeriesName(c.base, c.count), c.name) << c.base << " " << c.count;
}

// One cell or label of a worksheet as read back.
struct Sheet {
    // The keys are row and column as stored in the file, counted from 0. Row 0 holds the column
    // labels and column 0 the row labels.
    std::map<std::pair<int, int>, double> numbers;
    std::map<std::pair<int, int>, std::string> labels;
};

// Collects the number and label records of a worksheet and passes over the others. A cell without
// a record is missing from the maps, so at() throws for it and count() gives 0.
Sheet ReadSheet(const std::string& path) {
    Sheet sheet;
    InputFile file(path);
    Wk1Reader reader(file, path);
    Wk1Record record;
    while (reader.Next(record)) {
        const auto at = std::make_pair(static_cast<int>(record.Cell.Row), static_cast<int>(record.Cell.Column));
        if (record.Opcode == Wk1Opcode::Number) sheet.numbers[at] = record.Value;
        if (record.Opcode == Wk1Opcode::Label) sheet.labels[at] = record.Text;
    }
    return sheet;
}

class TranslationTest : public ::testing::Test {
protected:
    // A store of `rows` rows and `columns` columns: cell (r, c) holds r * 1000 + c
    // except in column 2, which is zero; labels "R<r>" and "C<c>", row 1 unset.
    void Fill(int rows, int columns) {
        // The counts come first, because the allocation below takes no sizes and can only draw
        // them from the store.
        RunSettings& run = store.Run;
        run.Kind = -Kind::LinearProgram;
        run.LessCount = static_cast<std::int16_t>(rows - 1);
        run.RowCount = static_cast<std::int16_t>(rows);
        run.VarCount = static_cast<std::int16_t>(columns - 1);
        run.ColCount = static_cast<std::int16_t>(columns);
        // A fatal assertion in a helper ends only the helper, not the test that called it.
        ASSERT_TRUE(store.AllocateProblem());
        for (int r = 1; r <= rows; ++r) {
            if (r > 1) store.RowLabels[static_cast<std::size_t>(r)] = MakeLabel("R" + std::to_string(r));
            // Cell (2, 3) gets 2003, for example. Column 2 is left alone, so that every row has a
            // zero cell.
            for (int c = 1; c <= columns; ++c)
                if (c != 2) store.Data(r, c) = r * 1000 + c;
        }
        for (int c = 1; c <= columns; ++c) store.ColumnLabels[static_cast<std::size_t>(c)] = MakeLabel("C" + std::to_string(c));
        // The translation replaces the extension .OUT by .txt or .wk1.
        run.OutputPath = dir.File("RESULTS.OUT");
    }

    TempDir dir;
    Store store;
    RecordingUi ui;
};

TEST_F(TranslationTest, TheTextFileHoldsLabelsAndTheNonZeroCells) {
    Fill(2, 3);
    store.Run.ToTextFile = true;
    TranslateProblemFiles(store, ui);
    EXPECT_EQ(store.StatusCode, 0);
    // Labels are padded to 16 characters, and the unset label of row 1 is written as 16 blanks.
    const std::string blank16(16, ' ');
    // The labels come first, with 0 in place of the missing index: rows as "r , 0", then columns
    // as "0 , c". The cells follow row by row, without column 2, which is zero.
    EXPECT_EQ(TempDir::Read(dir.File("RESULTS.txt")),
              " 1 , 0 ," + blank16 + "\r\n 2 , 0 ,R2              \r\n 0 , 1 ,C1              \r\n"
              " 0 , 2 ,C2              \r\n 0 , 3 ,C3              \r\n"
              "1,1,1001\r\n1,3,1003\r\n2,1,2001\r\n2,3,2003\r\n");
    EXPECT_EQ(ui.LastMessage().text, "OPT has finished file translation." + CR + "The new file(s) is (are) in:" + CR +
                                         dir.File("RESULTS.txt") + CR);
    EXPECT_EQ(ui.LastMessage().title, "OPT - File Translation");
    EXPECT_EQ(ui.LastMessage().icon, Icon::Information);
    EXPECT_EQ(ui.Captions("SetupForm").front(), "Saving " + dir.File("RESULTS.txt") + "... ");
    EXPECT_TRUE(ui.PointerRestored());
}

TEST_F(TranslationTest, WideProblemsMakeASeriesWithTheFullStubColumn) {
    // A worksheet takes 254 problem columns beside its label column, so the 255th starts a second
    // file.
    Fill(3, 255);
    store.Run.ToTextFile = true;
    store.Run.ToPrintFile = true;
    TranslateProblemFiles(store, ui);
    EXPECT_EQ(ui.LastMessage().text, "OPT has finished file translation." + CR + "The new file(s) is (are) in:" + CR +
                                         dir.File("RESULTS.txt") + CR + dir.File("RESULTS.wk1") + CR +
                                         dir.File("RESULTS2.wk1") + CR);
    EXPECT_EQ(store.FormatCode, "F2");
    const Sheet first = ReadSheet(dir.File("RESULTS.wk1"));
    const Sheet second = ReadSheet(dir.File("RESULTS2.wk1"));
    EXPECT_EQ(first.numbers.at({3, 254}), 3254);
    EXPECT_EQ(first.numbers.count({1, 2}), 0u) << "zeros get no record";
    EXPECT_EQ(first.labels.at({0, 254}), "C254            ");
    // Three rows of a single column.
    EXPECT_EQ(second.numbers.size(), 3u);
    // Problem column 255 is column 1 of the second file, hence 2 * 1000 + 255.
    EXPECT_EQ(second.numbers.at({2, 1}), 2255);
    EXPECT_EQ(second.labels.at({0, 1}), "C255            ");
    EXPECT_EQ(second.labels.at({3, 0}), "R3              ");
    EXPECT_EQ(second.labels.at({1, 0}), std::string(16, ' ')) << "a row label is written even when blank";
}

TEST_F(TranslationTest, NoMoreThanNineWorksheetsAreWritten) {
    // Nine files of 254 columns hold 2286, so the last 14 of the 2300 columns are left out.
    Fill(1, 2300);
    store.Run.ToTextFile = false;
    store.Run.ToPrintFile = true;
    TranslateProblemFiles(store, ui);
    const auto messages = ui.Messages();
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0].text, "Saved 2286 columns in 9 files.  Will save no more.");
    EXPECT_EQ(messages[0].title, "QUORIN - Worksheets");
    EXPECT_EQ(messages[0].icon, Icon::Warning);
    std::string list;
    for (int count = 1; count <= 9; ++count) list += WorksheetSeriesName(dir.File("RESULTS"), count) + ".wk1" + CR;
    EXPECT_EQ(messages[1].text, "OPT has finished file translation." + CR + "The new file(s) is (are) in:" + CR + list);
    EXPECT_FALSE(fs::exists(dir.File("RESULTS10.wk1")));
    // The last column of the ninth file is problem column 9 * 254 = 2286.
    EXPECT_EQ(ReadSheet(dir.File("RESULTS9.wk1")).numbers.at({1, 254}), 1000 + 2286);
}

TEST_F(TranslationTest, LaterFilesOfASeriesAreReplacedOnlyAfterOneQuestion) {
    struct Case {
        int answer;
        std::int16_t status;
    };
    Fill(1, 600);  // three worksheets
    store.Run.ToTextFile = false;
    store.Run.ToPrintFile = true;
    // Yes comes last, because it creates RESULTS.wk1, whose absence the other two cases check.
    for (const Case& c : {Case{Answer::No, -1}, Case{Answer::Cancel, -1}, Case{Answer::Yes, 0}}) {
        // A recorder for each case hides the fixture's, so that messages[0] is always the question
        // of this round.
        RecordingUi ui;
        // The store is shared by the three cases, so the -1 left by a refusal has to be cleared.
        store.StatusCode = 0;
        store.Run.OutputPath = dir.File("RESULTS");
        dir.Write("RESULTS2.wk1", "keep");
        dir.Write("RESULTS3.wk1", "keep");
        ui.answers = {c.answer};
        TranslateProblemFiles(store, ui);
        EXPECT_EQ(store.StatusCode, c.status);
        const auto messages = ui.Messages();
        ASSERT_FALSE(messages.empty());
        EXPECT_EQ(messages[0].text, "Files " + dir.File("RESULTS2.wk1") + ", " + dir.File("RESULTS3.wk1") + " exist." +
                                        CR + "Replace existing files?");
        EXPECT_EQ(messages[0].title, "File Confirm");
        EXPECT_EQ(messages[0].icon, Icon::Question);
        EXPECT_EQ(messages[0].buttons, Buttons::YesNoCancel);
        EXPECT_EQ(messages.size(), c.status == 0 ? 2u : 1u) << "only a finished translation says so";
        EXPECT_EQ(TempDir::Read(dir.File("RESULTS3.wk1")) == "keep", c.status != 0);
        EXPECT_EQ(fs::exists(dir.File("RESULTS.wk1")), c.status == 0) << "nothing written after No";
        EXPECT_TRUE(ui.PointerRestored());
    }
}

TEST_F(TranslationTest, AWorksheetOnAFullDiskIsWrittenAgainOnTheChosenVolume) {
    if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    fs::create_directories(dir.Path() / "spare");
    // The table has the layout of the system's mount list, with the mount point in the second
    // field. It makes the temporary folder and the folder inside it count as two volumes.
    store.MountTable = dir.Write("mounts", "a " + dir.Path().string() + " ext4 rw 0 0\nb " + dir.File("spare") +
                                               " ext4 rw 0 0\n");
    Fill(2, 300);
    store.Run.ToTextFile = true;
    store.Run.ToPrintFile = true;
    // Every write to /dev/full fails for lack of space, so the text file and the first worksheet
    // succeed and the second worksheet fails.
    fs::create_symlink("/dev/full", dir.File("RESULTS2.wk1"));
    ui.answers = {Answer::Yes};
    ui.drives = {dir.File("spare")};
    TranslateProblemFiles(store, ui);
    EXPECT_EQ(store.StatusCode, 0);
    const auto messages = ui.Messages();
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0].text, "Disk full in drive " + dir.Path().string() + CR + "Try Again?");
    // The series starts again on the spare volume under its own name; the
    // text file, written before, is listed once.
    EXPECT_EQ(messages[1].text, "OPT has finished file translation." + CR + "The new file(s) is (are) in:" + CR +
                                    dir.File("RESULTS.txt") + CR + dir.File("spare/RESULTS.wk1") + CR +
                                    dir.File("spare/RESULTS2.wk1") + CR);
    // The first file holds 254 columns, so column 300 is number 46 of the second.
    EXPECT_EQ(ReadSheet(dir.File("spare/RESULTS2.wk1")).numbers.at({2, 46}), 2300);
}

TEST_F(TranslationTest, GivingUpAfterAWriteErrorEndsWithoutTheCompletionMessage) {
    if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    Fill(2, 3);
    store.Run.ToTextFile = true;
    fs::create_symlink("/dev/full", dir.File("RESULTS.txt"));
    // No answer is scripted here, and the recorder's reply to the question leads to giving up.
    TranslateProblemFiles(store, ui);
    EXPECT_EQ(store.StatusCode, -1);
    EXPECT_TRUE(store.OutputAbandoned);
    ASSERT_EQ(ui.Messages().size(), 1u);
    EXPECT_EQ(ui.LastMessage().buttons, Buttons::YesNo);
    EXPECT_TRUE(ui.PointerRestored());
    // The last event recorded is of the Busy type, so no message comes after it.
    EXPECT_EQ(ui.events.back().type, test::Event::Type::Busy);
}

}  // namespace
}  // namespace opt
