/*
 * Runs the open and save dialogs of the setup window and carries their results into the store and
 * the form. Both dialogs come from one builder, which preselects the shared result, so what that
 * string holds when a dialog is built decides what the user sees first. The open dialog packs its
 * selection into that single string, and the input-files handler then splits it into the separate
 * boxes. Cancelling returns before any path or folder in the store is changed by the selection.
 */
#include "run/BrowseDialogs.h"

#include <QFileDialog>
#include <memory>

#include "app/AppContext.h"
#include "io/FileDialogs.h"
#include "io/FileNames.h"
#include "run/FileDialogColumns.h"
#include "run/MpsSetup.h"

namespace opt::desktop {

namespace {
// The system's file names are case-sensitive: each filter takes both cases
// of its extension.
const QStringList OpenFilters = {"ASCII text (*.txt *.TXT)", "Data Interchange (*.dif *.DIF)",
                                 "Spreadsheet file (*.wk1 *.WK1)", "Comma-separated values (*.csv *.CSV)",
                                 "XLSX workbook (*.xlsx *.XLSX)", "ODS spreadsheet (*.ods *.ODS)",
                                 "MPS linear program (*.mps *.MPS)", "LP model (*.lp *.LP)",
                                 "Compressed with gzip (*.gz *.GZ)", "All files (*)"};
const QStringList SaveFilters = {"Lotus print file (*.prn *.PRN)", "ASCII text (*.txt *.TXT)"};

// The one-based filter index of the dialog's list (0 counts as 1).
QString FilterAt(const QStringList& filters, int index) {
    // Index 3 takes the third filter, while 0 and 1 both take the first. An index past the end
    // falls back to the first as well.
    return filters.value(std::max(index, 1) - 1, filters.first());
}

// The callers hold the returned dialog in a unique_ptr, so closing it must not delete it; that is
// why WA_DeleteOnClose is switched off.
QFileDialog* MakeDialog(QWidget* parent, const QString& title, const std::string& folder, const QStringList& filters) {
    auto* dialog = new QFileDialog(parent, title, ToQt(folder));
    dialog->setAttribute(Qt::WA_DeleteOnClose, false);
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setNameFilters(filters);
    SizeColumnsToContents(dialog);
    // A result containing a NUL character is not a single file name and cannot be preselected.
    if (!SharedDialogResult().empty() && SharedDialogResult().find('\0') == std::string::npos)
        dialog->selectFile(ToQt(SharedDialogResult()));
    return dialog;
}
}  // namespace

// Returns a reference, so callers assign through it, and the string lives as long as the program.
std::string& SharedDialogResult() {
    static std::string result;
    return result;
}

bool OpenDataFilesDialog(QWidget* parent, int filterIndex) {
    Store& store = AppStore();
    std::unique_ptr<QFileDialog> dialog(MakeDialog(parent, "Open File(s) ...", store.InputDir, OpenFilters));
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setFileMode(QFileDialog::ExistingFiles);
    dialog->setOption(QFileDialog::ReadOnly);
    dialog->selectNameFilter(FilterAt(OpenFilters, filterIndex));
    // Indexed by the filter index, with 0 and 1 both giving "txt" and 3 giving "wk1". An index
    // outside 0 to 6 uses the first entry, so the range test below must follow the length of this
    // table.
    static const char* const suffixes[] = {"txt", "txt", "dif", "wk1", "csv", "xlsx", "ods"};
    dialog->setDefaultSuffix(suffixes[filterIndex >= 0 && filterIndex <= 6 ? filterIndex : 0]);
    // Cancel shows nothing and changes nothing.
    if (dialog->exec() != QDialog::Accepted) return false;
    const QStringList files = dialog->selectedFiles();
    std::string result;
    if (files.size() == 1) {
        result = FromQt(files.first());
    } else if (files.size() > 1) {
        // A multiple selection: the folder, then each name after the separator.
        const char separator = AppStartup().MultiSelectSeparator;
        result = FromQt(QFileInfo(files.first()).absolutePath());
        // Files a.txt and b.txt in /d become "/d", separator, "a.txt", separator, "b.txt". Only
        // the first file's folder is kept, so the names are all taken to lie in it.
        for (const QString& file : files) result += separator + FromQt(QFileInfo(file).fileName());
    }
    if (result.empty()) {
        ReportDialogError(AppUi(), DialogKind::Open, 0, result);
        return false;
    }
    SharedDialogResult() = result;
    store.InputDir = DirectoryPart(result);
    return true;
}

void BrowseForInputFiles(QWidget* parent, SetupFormState& form) {
    int filterIndex = 0;
    // Check1 is tested last and wins when both are set, giving index 2.
    if (form.Check2) filterIndex = 1;
    if (form.Check1) filterIndex = 2;
    if (!OpenDataFilesDialog(parent, filterIndex)) return;
    Store& store = AppStore();
    // The packed string must be split before the loop below, which copies the file names from the
    // store into the boxes. InputFiles needs at least as many entries as the form has boxes.
    SharedDialogResult() = SplitSelectedFiles(store, SharedDialogResult(), AppStartup().MultiSelectSeparator);
    for (std::size_t i = 0; i < form.txtInput.size(); ++i) form.txtInput[i] = store.Run.InputFiles[i];
    // A linear program in MPS or LP states its own counts.
    TakeCountsFromModelFile(store, AppUi(), form);
    form.Show();
}

void BrowseForOutputFile(QWidget* parent, SetupFormState& form) {
    Store& store = AppStore();
    // Set before MakeDialog, which reads it, so the current output name is preselected and not the
    // last input file. It stays set even if the dialog is cancelled.
    SharedDialogResult() = store.Run.OutputPath;
    std::unique_ptr<QFileDialog> dialog(MakeDialog(parent, "Save Output As ...", store.OutputDir, SaveFilters));
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    // The replace question comes with GO.
    dialog->setOption(QFileDialog::DontConfirmOverwrite);
    int filterIndex = 0;
    QString suffix;
    if (form.Check2) {
        filterIndex = 1;
        suffix = "prn";
    }
    // As with the input files, Check1 overrides Check2, here for both filter and suffix. With
    // neither set, the first filter is shown and no suffix is added.
    if (form.Check1) {
        filterIndex = 2;
        suffix = "txt";
    }
    dialog->selectNameFilter(FilterAt(SaveFilters, filterIndex));
    dialog->setDefaultSuffix(suffix);
    if (dialog->exec() != QDialog::Accepted) return;
    const QStringList files = dialog->selectedFiles();
    const std::string result = files.isEmpty() ? std::string() : FromQt(files.first());
    if (result.empty()) {
        ReportDialogError(AppUi(), DialogKind::Save, 0, result);
        return;
    }
    SharedDialogResult() = result;
    // The store and the form each hold the output name, so both are set together.
    store.Run.OutputPath = result;
    form.txtOutput = result;
    store.OutputDir = DirectoryPart(result);
    form.Show();
}

}  // namespace opt::desktop
