// The file kinds a sheet is saved in: those it was loaded from or last saved
// as. File > Save writes a sheet in its own kinds; the run settings' output
// switches, shared by every window, only preset the "File Out" dialog.
#pragma once

#include "store/Store.h"

namespace opt::sheet {

struct SaveKinds {
    bool Text = true;
    bool Dif = false;
    bool Wk1 = false;
    bool Csv = false;
    bool Xlsx = false;
    bool Ods = false;
    bool Mps = false;
    SheetLpCounts Lp;  // the counts an MPS or LP save needs
    bool LpModel = false;

    // The kinds the output switches stand at.
    static SaveKinds Of(const RunSettings& run) {
        return SaveKinds{run.ToTextFile, run.ToDifFile, run.ToPrintFile, run.ToCsvFile, run.ToXlsxFile,
                         run.ToOdsFile,  run.ToSheetMpsFile, run.SheetLp, run.ToSheetLpFile};
    }
    void SwitchOn(RunSettings& run) const {
        run.ToTextFile = Text;
        run.ToDifFile = Dif;
        run.ToPrintFile = Wk1;
        run.ToCsvFile = Csv;
        run.ToXlsxFile = Xlsx;
        run.ToOdsFile = Ods;
        run.ToSheetMpsFile = Mps;
        run.SheetLp = Lp;
        run.ToSheetLpFile = LpModel;
    }
};

}  // namespace opt::sheet
