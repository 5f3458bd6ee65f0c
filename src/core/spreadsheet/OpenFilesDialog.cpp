/*
 * Holds the dialog's names and matrix size apart from the store until Accept copies them over and
 * checks them. Size edits, whether typed or scrolled, meet in SetSizeValue, which keeps number and
 * text in step. Accept stops at the first failed check, in the order names, files, endings,
 * memory. Cancel leaves its mark in the shared state, where SheetFiles::Open looks once the dialog
 * is done.
 */
#include "spreadsheet/OpenFilesDialog.h"

#include <algorithm>
#include <new>
#include <vector>

#include "datafiles/DecimalText.h"
#include "io/FileChecks.h"
#include "io/FileNames.h"

namespace opt::sheet {

namespace {

constexpr int LargestBoxNumber = 32767;

// The whole number a size box holds: its leading digits, 0 when it has none.
int BoxNumber(const std::string& text) {
    int value = 0;
    for (char ch : text) {
        if (ch < '0' || ch > '9') break;
        // Capping at each digit keeps a long entry from overflowing int: "40000" becomes 32767 at
        // its fifth digit, and SetSizeValue then brings it down to 1024.
        value = std::min(value * 10 + (ch - '0'), LargestBoxNumber);
    }
    return value;
}

// Room for the matrix and its two label lists, taken and given back at once.
bool MatrixFits(int rows, int cols) {
    try {
        // The vectors are freed on return, so this only shows that the memory could be had at this
        // moment. At 1024 by 1024 the matrix is 1026 * 1026 doubles, about 8 MB.
        std::vector<double> matrix(static_cast<std::size_t>(rows + 2) * static_cast<std::size_t>(cols + 2));
        std::vector<std::string> rowLabels(static_cast<std::size_t>(rows) + 2);
        std::vector<std::string> columnLabels(static_cast<std::size_t>(cols) + 2);
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

}  // namespace

void InputFilesDialog::Activate(Store& store, SpreadsheetState& shared) {
    store.ActiveWindow = WindowName;
    // Sizes from an earlier use are overwritten by the store's, while the name boxes are left as
    // they were.
    SetSizeValue(Rows, store.SheetRowCount);
    SetSizeValue(Columns, store.SheetColCount);
    shared.DialogCancelled = false;
}

bool InputFilesDialog::TakesKey(int code) { return code == 8 || (code >= '0' && code <= '9'); }

void InputFilesDialog::SetSizeText(Size size, const std::string& text) {
    SetSizeValue(size, BoxNumber(text));
}

void InputFilesDialog::SetSizeValue(Size size, int value) {
    // Accept narrows these values to 16 bits, which loses nothing as long as they are written only
    // through this clamp.
    sizeValues_[size] = std::clamp(value, SmallestSize, LargestSize);
    sizeTexts_[size] = std::to_string(sizeValues_[size]);
}

void InputFilesDialog::DropLabel(int from, int to) {
    if (from < 0 || from > 3 || to < 0 || to > 3) return;
    // Only the boxes change; the store's input list keeps its order until Accept.
    std::swap(NameBoxes[static_cast<std::size_t>(from)], NameBoxes[static_cast<std::size_t>(to)]);
}

int InputFilesDialog::BrowseFilterIndex() const {
    const std::string extension = UpperCase(ExtensionPart(NameBoxes[0]));
    if (extension == "TXT") return 1;
    if (extension == "DIF") return 2;
    if (extension == "WK1") return 3;
    if (extension == "CSV") return 4;
    if (extension == "XLSX") return 5;
    if (extension == "ODS") return 6;
    return 0;
}

void InputFilesDialog::ShowInputFiles(const Store& store) { NameBoxes = store.Run.InputFiles; }

bool InputFilesDialog::Accept(Store& store, UserInterface& ui, SpreadsheetState& shared) {
    RunSettings& run = store.Run;
    store.StatusCode = 0;
    store.LastAnswer = 0;
    store.ActiveWindow = WindowName;
    // Stored ahead of the checks, so a refused Accept leaves the new size in the store too.
    store.SheetColCount = static_cast<std::int16_t>(sizeValues_[Columns]);
    store.SheetRowCount = static_cast<std::int16_t>(sizeValues_[Rows]);

    // Starting at -1, the count of names ends as the index of the last one: names in boxes 0 and 2
    // give 1. The loops below need the names in slots 0..LastInput without gaps, so the list is
    // compacted first.
    run.LastInput = -1;
    for (std::size_t i = 0; i < NameBoxes.size(); ++i) {
        run.InputFiles[i] = TrimBlanks(NameBoxes[i]);
        if (!run.InputFiles[i].empty()) ++run.LastInput;
    }
    CompactInputList(store);
    // Shows the trimmed, compacted names, so that the box number given to Focus below matches the
    // slot being checked.
    ShowInputFiles(store);
    if (run.LastInput < 0) {
        ui.Beep();
        ui.Message("Enter input-file name(s).", "File Error", Icon::Warning);
        ui.Focus(WindowName, FileBoxName(0));
        return false;
    }

    for (int slot = 0; slot <= run.LastInput; ++slot) {
        CheckFileName(store, ui, slot);
        // StatusCode was zeroed at the top, so a nonzero value here comes from the checks, and it
        // stays set for the caller.
        if (store.StatusCode != 0) return false;
    }
    // Each further name is compared with the first, with any compression ending removed
    // beforehand, so a compressed file may stand beside a plain one of the same kind.
    const std::string ending = LastThreeUpper(WithoutCompression(run.InputFiles[0]));
    for (int slot = 1; slot <= run.LastInput; ++slot) {
        if (LastThreeUpper(WithoutCompression(run.InputFiles[static_cast<std::size_t>(slot)])) != ending) {
            ui.Message("Can not mix input files of *.TXT, *.DIF or *.WK1 types.", "File Error", Icon::Warning);
            ui.Focus(WindowName, FileBoxName(slot));
            return false;
        }
    }
    if (!MatrixFits(store.SheetRowCount, store.SheetColCount)) {
        ui.Message(TooLargeMessage, "Matrix Size Error.", Icon::Critical);
        ui.Focus(WindowName, "txtRows");
        return false;
    }
    shared.DialogCancelled = false;
    return true;
}

void InputFilesDialog::Cancel(UserInterface& ui, SpreadsheetState& shared) {
    // SheetFiles::Open returns on this mark before it touches the sheet.
    shared.DialogCancelled = true;
    ui.SetBusy(false);
}

}  // namespace opt::sheet
