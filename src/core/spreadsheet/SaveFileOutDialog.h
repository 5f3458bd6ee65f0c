// FileOut, the "File Out" dialog of Save As, as plain state and rules: the
// output kinds (ASCII text, DIF, WK1, CSV, XLSX, ODS, and MPS or LP with
// the counts of the linear program), the file name, its "Browse..."
// set-up and the checks of its "&Save" button, with the replace question for
// each kind ticked. The window shows this state, passes the user's edits in,
// and hides when Accept returns true or after Cancel. The dialog stays
// loaded between uses.
#pragma once

#include <string>

#include "spreadsheet/Sheet.h"
#include "store/Store.h"
#include "store/UserInterface.h"

namespace opt::sheet {

class FileOutDialog {
public:
    static constexpr const char* WindowName = "FileOut";
    static constexpr const char* BrowseTitle = "Save File As ...";
    static constexpr const char* BrowseFilters =
        "ASCII text (*.txt)|*.txt|Data Interchange (*.dif)|*.dif|Lotus worksheet (*.wk1)|*.wk1|"
        "Comma-separated values (*.csv)|*.csv|XLSX workbook (*.xlsx)|*.xlsx|ODS spreadsheet (*.ods)|*.ods|"
        "MPS linear program (*.mps)|*.mps|LP model (*.lp)|*.lp";

    bool Check1 = false;  // "&ASCII text file"
    bool Check2 = false;  // "&DIF file"
    bool Check3 = false;  // "&WK1 file(s)"
    bool Check4 = false;  // "&CSV file"
    bool Check5 = false;  // "&XLSX workbook"
    bool Check6 = false;  // "&ODS spreadsheet"
    bool Check7 = false;  // "&MPS linear program"
    bool Check8 = false;  // "&LP model"; either of the two with the counts and sense:
    std::string txtLess, txtEqual, txtGreater;
    bool CheckMax = false;  // "Maximi&ze"
    std::string txtOutput;

    // Activation: ActiveWindow becomes this dialog, the boxes show the
    // output switches and OutputPath, the cancel mark is cleared.
    void Activate(Store& store, SpreadsheetState& shared);

    // "&Save": the switches and OutputPath from the boxes, and for each kind
    // ticked (WK1, DIF, then ASCII text) the output check with its replace
    // question. True when the dialog may hide: saved, or Cancel answered to
    // the replace question (DialogCancelled is then set). False: a message
    // has been shown and the dialog stays open for another name.
    bool Accept(Store& store, UserInterface& ui, SpreadsheetState& shared);
    // "Cancel" or Esc.
    void Cancel(UserInterface& ui, SpreadsheetState& shared);

    // "Browse...": the save dialog starts on OutputPath, in OutputDir, with
    // the filter (1 txt, 2 dif, 3 wk1, 4 csv, 5 xlsx, 6 ods, 7 mps, 8 lp) and default extension of the
    // last kind ticked, ASCII text first.
    struct BrowseSetup {
        int FilterIndex = 0;
        std::string DefaultExtension;
    };
    BrowseSetup Browse() const;
    // A name chosen in the save dialog becomes OutputPath and the box's text;
    // its folder becomes OutputDir.
    void BrowseChosen(Store& store, const std::string& name);

private:
    // The MPS and LP counts from their boxes into the run, checked against the
    // sheet's layout; false, with a message, when they do not fit.
    bool TakeLpCounts(Store& store, UserInterface& ui);
};

}  // namespace opt::sheet
