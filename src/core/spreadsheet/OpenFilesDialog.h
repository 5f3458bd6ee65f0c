// FileIn, the "Input Files" dialog of the spreadsheet's Open command, as
// plain state and rules: four name boxes that can be reordered by dragging
// their number labels, the matrix-size boxes with their scroll bars, and the
// checks of its "&Open" button. The window shows this state, passes the
// user's edits in, and hides when Accept returns true or after Cancel. The
// dialog stays loaded between uses, so the boxes keep their texts.
#pragma once

#include <array>
#include <string>

#include "spreadsheet/Sheet.h"
#include "store/Store.h"
#include "store/UserInterface.h"

namespace opt::sheet {

class InputFilesDialog {
public:
    static constexpr const char* WindowName = "FileIn";
    static constexpr int SmallestSize = 1;
    static constexpr int LargestSize = 1024;
    static constexpr int LargeStep = 10;

    // txtInput(0..3).
    std::array<std::string, 4> NameBoxes;

    // Activation: ActiveWindow becomes this dialog, the size boxes and bars
    // show the active sheet's matrix size (brought into 1..1024), and the
    // cancel mark is cleared.
    void Activate(Store& store, SpreadsheetState& shared);

    // txtRows / txtColumns and hsbRows / hsbColumns.
    enum Size { Rows = 0, Columns = 1 };
    const std::string& SizeText(Size size) const { return sizeTexts_[size]; }
    int SizeValue(Size size) const { return sizeValues_[size]; }
    // Only digits and Backspace (8) may be typed into a size box.
    static bool TakesKey(int code);
    // A changed box: its number (above 32767 counts as 32767) brought into
    // 1..1024, the bar takes it and the box shows it as a plain number, so a
    // box is never empty or out of range.
    void SetSizeText(Size size, const std::string& text);
    // A moved scroll bar: its box shows the value.
    void SetSizeValue(Size size, int value);

    // Number label `from` dropped on number label `to`: the two names swap.
    void DropLabel(int from, int to);

    // "Browse...": the filter index of the open dialog, from the first
    // name's extension: TXT 1, DIF 2, WK1 3, CSV 4, XLSX 5, ODS 6, anything else 0.
    int BrowseFilterIndex() const;
    // The boxes show InputFiles 0..3 (after Browse filled them).
    void ShowInputFiles(const Store& store);

    // "&Open": takes the size and the names into the store and checks them
    // (names present, files existing, one kind of file, memory for the
    // matrix). True when the dialog may hide; otherwise a message has been
    // shown and the focus put on the box concerned.
    bool Accept(Store& store, UserInterface& ui, SpreadsheetState& shared);
    // "Cancel" or Esc.
    void Cancel(UserInterface& ui, SpreadsheetState& shared);

private:
    std::array<std::string, 2> sizeTexts_{"1", "1"};
    std::array<int, 2> sizeValues_{1, 1};
};

}  // namespace opt::sheet
