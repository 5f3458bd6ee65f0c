// A sheet laid out as a linear program saved as free MPS or as an LP file
// from File Out, with the counts and sense the user gives: counts that do not
// fit the sheet are refused in the dialog, and the files solve like the same
// data typed by hand.
#include <cstdlib>
#include <filesystem>
#include <regex>

#include "SheetFilesFixture.h"

namespace opt::sheet::test {
namespace {

using opt::test::TempDir;

class SheetMpsTest : public SheetFilesFixture {
protected:
    // The workshop: 2 less-than, 1 equal-to, 1 greater-than constraints, 3 variables, maximised.
    void FillWorkshop() {
        // Five rows below the headings are the four constraints and the objective; four columns
        // are the three variables and the limit. Constraint rows must stand in the order
        // less-than, equal-to, greater-than, because only their counts are given. Empty cells are
        // variables that do not occur in the row.
        MakeSheet(5, 4,
                  {{"Workshop", "Chairs", "Tables", "Desks", "Limit"},
                   {"Labour hours", "2", "3", "1", "39"},
                   {"Wood units", "1", "2", "2", "32"},
                   {"Items made", "1", "1", "1", "15"},
                   {"Desks ordered", "", "", "1", "2"},
                   {"Profit", "20", "30", "25", ""}});
        sheet.Record().Changed = true;
    }
    // File Out with only MPS ticked and these counts; true when it was accepted.
    bool SaveAsMps(const std::string& less, const std::string& equal, const std::string& greater, bool maximise) {
        return SaveAsProgram(less, equal, greater, maximise, true, false);
    }
    // File Out with MPS and LP ticked as given, and these counts.
    bool SaveAsProgram(const std::string& less, const std::string& equal, const std::string& greater, bool maximise,
                       bool mps, bool lp) {
        // The answer below runs inside files.SaveAs, while this variable still exists, so it can
        // be set by reference. It stays false if the dialog is never shown.
        bool accepted = false;
        fileOutAnswers.push_back([=, &accepted](FileOutDialog& dialog) {
            // The dialog takes its ticks from the shared switches when it is activated, so the
            // other six kinds are cleared to leave just the program files.
            dialog.Check1 = dialog.Check2 = dialog.Check3 = dialog.Check4 = dialog.Check5 = dialog.Check6 = false;
            dialog.Check7 = mps;
            dialog.Check8 = lp;
            dialog.txtLess = less;
            dialog.txtEqual = equal;
            dialog.txtGreater = greater;
            dialog.CheckMax = maximise;
            dialog.txtOutput = "workshop";
            accepted = dialog.Accept(store, ui, shared);
            // A refused dialog would stay open for the user. Cancelling ends it, so that SaveAs
            // stops without writing.
            if (!accepted) dialog.Cancel(ui, shared);
        });
        files.SaveAs(sheet);
        // Tells only that the dialog took the input. Whether the files were written is seen from
        // the status code, which the tests check separately.
        return accepted;
    }
};

// The report's line with the optimum.
std::string OptimumLine(const std::string& report) {
    // Only this line is compared, since the hand-typed data uses other row names. Without an
    // optimum the whole report is returned, so a failed comparison shows what happened.
    std::smatch match;
    static const std::regex optimum("(Maximum|Minimum) value of the objective function[^\\n]*");
    return std::regex_search(report, match, optimum) ? match.str() : "no optimum in: " + report;
}

std::string Solve(const TempDir& dir, const std::string& arguments, const std::string& output) {
    // The arguments are not quoted, because they hold several options and a file name that the
    // shell must split.
    const std::string command = "cd '" + dir.Path().string() + "' && '" + OPT_OPTSOLVE + "' " + arguments +
                                " --output " + output + " >/dev/null 2>&1";
    if (std::system(command.c_str()) != 0) return "solving failed: " + arguments;
    return OptimumLine(TempDir::Read(dir.File(output + ".txt")));
}

TEST_F(SheetMpsTest, TheSavedFileSolvesLikeTheSameDataTypedByHand) {
    FillWorkshop();
    // Two less-than, one equal-to and one greater-than constraint make four rows; with the
    // objective they fill the five rows below the headings.
    ASSERT_TRUE(SaveAsMps("2", "1", "1", true));
    ASSERT_EQ(store.StatusCode, 0) << ui.LastMessage().text;
    const std::string mps = TempDir::Read(dir.File("workshop.mps"));
    EXPECT_NE(mps.find("OBJSENSE\r\n    MAX"), std::string::npos) << mps;
    // Fields of free MPS are separated by blanks, so the blank in "Labour hours" has to become an
    // underscore.
    EXPECT_NE(mps.find(" Labour_hours"), std::string::npos) << mps;
    EXPECT_EQ(store.Run.OutputPath, dir.File("workshop"));

    std::string byHand;
    const char* const rows[][5] = {{"Workshop", "Chairs", "Tables", "Desks", "Limit"}, {"L", "2", "3", "1", "39"},
                                   {"W", "1", "2", "2", "32"},  {"I", "1", "1", "1", "15"},
                                   {"D", "", "", "1", "2"},     {"P", "20", "30", "25", ""}};
    // Writes "row,column,text" for each filled cell, counted from 0. A cell is empty when its
    // first character is the closing zero, as in the objective's limit.
    for (int r = 0; r < 6; ++r)
        for (int c = 0; c < 5; ++c)
            if (*rows[r][c]) byHand += std::to_string(r) + "," + std::to_string(c) + "," + rows[r][c] + "\n";
    dir.Write("hand.txt", byHand);
    // The text file holds just cells, so the counts and the sense must be given as options. The
    // MPS file carries them itself and is solved below without any.
    const std::string expected = Solve(dir, "--less 2 --equal 1 --greater 1 --vars 3 --max hand.txt", "from-hand");
    ASSERT_NE(expected.find("Maximum value"), std::string::npos) << expected;
    EXPECT_EQ(Solve(dir, "workshop.mps", "from-mps"), expected);
}

TEST_F(SheetMpsTest, CountsThatDoNotFitTheSheetAreRefusedInTheDialog) {
    // Each case names the message and the box that gets the focus. In the third, 2 + 1 + 0
    // constraints and the objective need 4 rows, but the sheet has 5. In the last, having no
    // constraint at all is told before the rows are compared.
    const struct {
        const char* less;
        const char* equal;
        const char* greater;
        std::string message;
        const char* focus;
    } cases[] = {
        {"2", "x", "1", "Enter the numbers of less-than, equal-to and greater-than constraints of the linear program.",
         "txtEqual"},
        {"", "1", "1", "Enter the numbers of less-than, equal-to and greater-than constraints of the linear program.",
         "txtLess"},
        {"2", "1", "0",
         "A linear program of 2 less-than, 1 equal-to and 0 greater-than constraints needs 4 rows below the headings "
         "(the constraints, then the objective); the sheet has 5.",
         "txtLess"},
        {"0", "0", "0", "A linear program needs at least one constraint.", "txtLess"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        // Cleared for each case, so that exactly one message can be expected.
        ui.events.clear();
        FillWorkshop();
        EXPECT_FALSE(SaveAsMps(c.less, c.equal, c.greater, false));
        ASSERT_EQ(ui.Messages().size(), 1u);
        EXPECT_EQ(ui.LastMessage().text, c.message);
        EXPECT_EQ(ui.LastMessage().title, "File Error");
        EXPECT_EQ(ui.LastMessage().icon, Icon::Warning);
        EXPECT_EQ(ui.LastFocus(), c.focus);
    }
    EXPECT_FALSE(std::filesystem::exists(dir.File("workshop.mps")));
}

TEST_F(SheetMpsTest, ASaveAfterTheSheetLostItsLayoutIsToldOnceAndWritesNoProgramFile) {
    // With both kinds ticked there must still be one message, not one per file.
    const struct {
        bool mps, lp;
    } kinds[] = {{true, false}, {false, true}, {true, true}};
    for (const auto& kind : kinds) {
        SCOPED_TRACE(std::string(kind.mps ? "MPS " : "") + (kind.lp ? "LP" : ""));
        FillWorkshop();
        ASSERT_TRUE(SaveAsProgram("2", "1", "1", true, kind.mps, kind.lp));
        // The first save wrote these files; once they are gone, the checks below speak only for
        // the second. Removing a file that does not exist is no error, so both lines suit all
        // three cases.
        std::filesystem::remove(dir.File("workshop.mps"));
        std::filesystem::remove(dir.File("workshop.lp"));
        // A row more: the counts given no longer describe the sheet.
        MakeSheet(6, 4, {});
        sheet.Record().Changed = true;
        ui.events.clear();
        // Save shows no dialog and uses the counts kept from File Out. They need 2 + 1 + 1 + 1 = 5
        // rows while the sheet now has 6, so the fit has to be checked again here.
        files.Save(sheet);
        EXPECT_EQ(store.StatusCode, -1);
        ASSERT_EQ(ui.Messages().size(), 1u);
        EXPECT_NE(ui.LastMessage().text.find("needs 5 rows below the headings"), std::string::npos) << ui.LastMessage().text;
        EXPECT_FALSE(std::filesystem::exists(dir.File("workshop.mps")));
        EXPECT_FALSE(std::filesystem::exists(dir.File("workshop.lp")));
        // The sheet must stay marked as changed, or closing it would lose the data without a
        // question.
        EXPECT_TRUE(sheet.Record().Changed);
    }
    // Counts that do not fit are refused in the dialog for LP alone too.
    ui.events.clear();
    FillWorkshop();
    EXPECT_FALSE(SaveAsProgram("2", "1", "0", false, false, true));
    ASSERT_EQ(ui.Messages().size(), 1u);
    EXPECT_EQ(ui.LastFocus(), "txtLess");
    EXPECT_FALSE(std::filesystem::exists(dir.File("workshop.lp")));
}

TEST_F(SheetMpsTest, TheLpModelSolvesLikeTheMpsFileAndIsKeptForTheNextSave) {
    FillWorkshop();
    ASSERT_TRUE(SaveAsProgram("2", "1", "1", true, false, true));
    ASSERT_EQ(store.StatusCode, 0) << ui.LastMessage().text;
    EXPECT_FALSE(std::filesystem::exists(dir.File("workshop.mps")));
    const std::string lp = TempDir::Read(dir.File("workshop.lp"));
    // A search from the end limited to position 0 finds the text only at the very start. The
    // corner cell becomes the comment line that opens the model.
    EXPECT_EQ(lp.rfind("\\ Workshop\r\nMaximize\r\n", 0), 0u) << lp;
    // A coefficient of 1 is not written, so the desks appear by name alone.
    EXPECT_NE(lp.find(" Labour_hours: 2 Chairs + 3 Tables + Desks <= 39\r\n"), std::string::npos) << lp;
    EXPECT_EQ(store.Run.OutputPath, dir.File("workshop"));
    const std::string optimum = Solve(dir, "workshop.lp", "from-lp");
    // The optimum is 12 tables and 3 desks: 30 * 12 + 25 * 3 = 435. That uses all 39 labour hours
    // (36 + 3), 30 of the 32 wood units, and makes the required 15 items.
    EXPECT_NE(optimum.find("Maximum value of the objective function: 435"), std::string::npos) << optimum;

    // Both kinds: one file of each, the same optimum; File > Save writes both again.
    ui.answers = {Answer::Yes};  // replace workshop.lp
    ASSERT_TRUE(SaveAsProgram("2", "1", "1", true, true, true));
    EXPECT_EQ(ui.LastMessage().title, "File Confirm");
    EXPECT_EQ(Solve(dir, "workshop.mps", "from-mps"), optimum);
    EXPECT_EQ(TempDir::Read(dir.File("workshop.lp")), lp);
    // Both files are removed so that finding them again proves Save wrote them.
    std::filesystem::remove(dir.File("workshop.mps"));
    std::filesystem::remove(dir.File("workshop.lp"));
    sheet.Record().Changed = true;
    files.Save(sheet);
    EXPECT_EQ(store.StatusCode, 0);
    EXPECT_TRUE(std::filesystem::exists(dir.File("workshop.mps")));
    // No dialog gave the counts or the sense this time, so an equal text shows that both were kept
    // from the last File Out.
    EXPECT_EQ(TempDir::Read(dir.File("workshop.lp")), lp);

    // The browse dialog offers the LP filter when LP is ticked last.
    files.FileOut.Check7 = files.FileOut.Check8 = true;
    // As with the other kinds, the ticked box with the highest number decides, here box 8 over box
    // 7.
    EXPECT_EQ(files.FileOut.Browse().FilterIndex, 8);
    EXPECT_EQ(files.FileOut.Browse().DefaultExtension, "lp");
}

}  // namespace
}  // namespace opt::sheet::test
