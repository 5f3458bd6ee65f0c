#include "spreadsheet/SaveFileOutDialog.h"

#include "datafiles/DecimalText.h"
#include "run/FileChecks.h"
#include "run/FileNames.h"
#include "run/OutputFiles.h"

namespace opt::sheet {

void FileOutDialog::Activate(Store& store, SpreadsheetState& shared) {
    store.ActiveWindow = WindowName;
    Check1 = store.Run.ToTextFile;
    Check2 = store.Run.ToDifFile;
    Check3 = store.Run.ToPrintFile;
    Check4 = store.Run.ToCsvFile;
    Check5 = store.Run.ToXlsxFile;
    Check6 = store.Run.ToOdsFile;
    txtOutput = store.Run.OutputPath;
    shared.DialogCancelled = false;
}

bool FileOutDialog::Accept(Store& store, UserInterface& ui, SpreadsheetState& shared) {
    RunSettings& run = store.Run;
    store.StatusCode = 0;
    store.ActiveWindow = WindowName;
    if (!Check1 && !Check2 && !Check3 && !Check4 && !Check5 && !Check6) {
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
    run.OutputPath = TrimBlanks(txtOutput);
    if (run.OutputPath.empty()) {
        ui.Message("Enter an output-file name.", "File Error", Icon::Warning);
        ui.Focus(WindowName, "txtOutput");
        return false;
    }
    const struct {
        bool ticked;
        const char* extension;
    } kinds[] = {{Check3, ".wk1"}, {Check6, ".ods"}, {Check5, ".xlsx"}, {Check4, ".csv"}, {Check2, ".dif"}, {Check1, ".txt"}};
    for (const auto& kind : kinds) {
        if (!kind.ticked) continue;
        StripExtension(store);
        run.OutputPath += kind.extension;
        store.LastAnswer = 0;
        CheckFileName(store, ui, -1);
        if (store.StatusCode == 0) continue;
        if (store.LastAnswer != Answer::Cancel) return false;
        shared.DialogCancelled = true;
        return true;
    }
    ui.SetBusy(false);
    shared.DialogCancelled = false;
    return true;
}

void FileOutDialog::Cancel(UserInterface& ui, SpreadsheetState& shared) {
    shared.DialogCancelled = true;
    ui.SetBusy(false);
}

FileOutDialog::BrowseSetup FileOutDialog::Browse() const {
    BrowseSetup setup;
    if (Check1) setup = {1, "txt"};
    if (Check2) setup = {2, "dif"};
    if (Check3) setup = {3, "wk1"};
    if (Check4) setup = {4, "csv"};
    if (Check5) setup = {5, "xlsx"};
    if (Check6) setup = {6, "ods"};
    return setup;
}

void FileOutDialog::BrowseChosen(Store& store, const std::string& name) {
    if (name.empty()) return;
    store.Run.OutputPath = name;
    txtOutput = name;
    store.OutputDir = DirectoryPart(name);
}

}  // namespace opt::sheet
