/*
 * Carries the output choices of a save between the run settings and a set of tick boxes, and
 * checks them before anything is written. Activate fills the boxes from the store, so it has to
 * run before the user edits them. Accept copies the boxes back, takes the linear-program counts
 * through TakeLpCounts, and then puts the file name through the output check once per ticked kind.
 * Its outcome travels in two parts, the return value for closing and DialogCancelled for whether
 * to go on with the save.
 */
#include "spreadsheet/SaveFileOutDialog.h"

#include "datafiles/DecimalText.h"
#include "io/FileChecks.h"
#include "io/FileNames.h"
#include "io/OutputFiles.h"
#include "spreadsheet/SheetMps.h"

namespace opt::sheet {

void FileOutDialog::Activate(Store& store, SpreadsheetState& shared) {
    store.ActiveWindow = WindowName;
    Check1 = store.Run.ToTextFile;
    Check2 = store.Run.ToDifFile;
    Check3 = store.Run.ToPrintFile;
    Check4 = store.Run.ToCsvFile;
    Check5 = store.Run.ToXlsxFile;
    Check6 = store.Run.ToOdsFile;
    Check7 = store.Run.ToSheetMpsFile;
    Check8 = store.Run.ToSheetLpFile;
    const SheetLpCounts& lp = store.Run.SheetLp;
    txtLess = std::to_string(lp.Less);
    txtEqual = std::to_string(lp.Equal);
    txtGreater = std::to_string(lp.Greater);
    CheckMax = lp.Maximise;
    txtOutput = store.Run.OutputPath;
    shared.DialogCancelled = false;
}

bool FileOutDialog::Accept(Store& store, UserInterface& ui, SpreadsheetState& shared) {
    RunSettings& run = store.Run;
    store.StatusCode = 0;
    store.ActiveWindow = WindowName;
    if (!Check1 && !Check2 && !Check3 && !Check4 && !Check5 && !Check6 && !Check7 && !Check8) {
        ui.Message("Choose output file type", "File Error", Icon::Warning);
        ui.Focus(WindowName, "Check1");
        return false;
    }
    run.ToPrintFile = Check3;
    run.ToDifFile = Check2;
    run.ToTextFile = Check1;
    run.ToCsvFile = Check4;
    run.ToXlsxFile = Check5;
    run.ToOdsFile = Check6;
    run.ToSheetMpsFile = Check7;
    run.ToSheetLpFile = Check8;
    // The counts are read only for MPS or LP, so their boxes may hold anything while neither kind
    // is ticked.
    if ((Check7 || Check8) && !TakeLpCounts(store, ui)) return false;
    run.OutputPath = TrimBlanks(txtOutput);
    if (run.OutputPath.empty()) {
        ui.Message("Enter an output-file name.", "File Error", Icon::Warning);
        ui.Focus(WindowName, "txtOutput");
        return false;
    }
    const struct {
        bool ticked;
        const char* extension;
    } kinds[] = {{Check3, ".wk1"}, {Check8, ".lp"}, {Check7, ".mps"}, {Check6, ".ods"}, {Check5, ".xlsx"}, {Check4, ".csv"}, {Check2, ".dif"}, {Check1, ".txt"}};
    for (const auto& kind : kinds) {
        if (!kind.ticked) continue;
        // Each pass appends an extension, so the one from the pass before has to go first.
        StripExtension(store);
        run.OutputPath += kind.extension;
        // Cleared so that a Cancel left over from an earlier question is not taken for an answer
        // to this check.
        store.LastAnswer = 0;
        CheckFileName(store, ui, -1);
        if (store.StatusCode == 0) continue;
        // A failed check without Cancel keeps the dialog open; Cancel closes it with true, and
        // only DialogCancelled tells the caller not to save.
        if (store.LastAnswer != Answer::Cancel) return false;
        shared.DialogCancelled = true;
        return true;
    }
    ui.SetBusy(false);
    shared.DialogCancelled = false;
    return true;
}

bool FileOutDialog::TakeLpCounts(Store& store, UserInterface& ui) {
    const std::string* const boxes[] = {&txtLess, &txtEqual, &txtGreater};
    int counts[3] = {0, 0, 0};
    for (int i = 0; i < 3; ++i) {
        const std::string text = TrimBlanks(*boxes[i]);
        // At most five digits reach std::stoi, which therefore cannot overflow. "40000" passes
        // here and is refused by the 32767 limit; "-1", "2.5" and an empty box fail here.
        const bool digits = !text.empty() && text.size() <= 5 && text.find_first_not_of("0123456789") == std::string::npos;
        if (!digits || std::stoi(text) > 32767) {
            ui.Message("Enter the numbers of less-than, equal-to and greater-than constraints of the linear program.",
                       "File Error", Icon::Warning);
            ui.Focus(WindowName, i == 0 ? "txtLess" : i == 1 ? "txtEqual" : "txtGreater");
            return false;
        }
        counts[i] = std::stoi(text);
    }
    const SheetLpCounts lp{counts[0], counts[1], counts[2], CheckMax};
    // The sheet's size comes from the store, where Sheet::Activate puts it, so the sheet being
    // saved must be the one last activated.
    const std::string layoutError = SheetLpLayoutError(lp, store.SheetRowCount, store.SheetColCount);
    if (!layoutError.empty()) {
        ui.Message(layoutError, "File Error", Icon::Warning);
        ui.Focus(WindowName, "txtLess");
        return false;
    }
    // Stored only after every check has passed; a refused entry leaves the earlier counts in the
    // run.
    store.Run.SheetLp = lp;
    return true;
}

void FileOutDialog::Cancel(UserInterface& ui, SpreadsheetState& shared) {
    shared.DialogCancelled = true;
    ui.SetBusy(false);
}

FileOutDialog::BrowseSetup FileOutDialog::Browse() const {
    // Later assignments overwrite earlier ones: Check1 and Check5 together give {5, "xlsx"}. With
    // nothing ticked the index stays 0 and the extension empty.
    BrowseSetup setup;
    if (Check1) setup = {1, "txt"};
    if (Check2) setup = {2, "dif"};
    if (Check3) setup = {3, "wk1"};
    if (Check4) setup = {4, "csv"};
    if (Check5) setup = {5, "xlsx"};
    if (Check6) setup = {6, "ods"};
    if (Check7) setup = {7, "mps"};
    if (Check8) setup = {8, "lp"};
    return setup;
}

void FileOutDialog::BrowseChosen(Store& store, const std::string& name) {
    // An empty name changes nothing, so the path and folder already set survive.
    if (name.empty()) return;
    store.Run.OutputPath = name;
    txtOutput = name;
    store.OutputDir = DirectoryPart(name);
}

}  // namespace opt::sheet
