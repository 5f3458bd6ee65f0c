#include "run/MpsSetup.h"

#include <cstdlib>

#include "datafiles/DataFileError.h"
#include "datafiles/DataFileKind.h"
#include "datafiles/DecimalText.h"
#include "problemfiles/MpsProblem.h"
#include "run/FileIo.h"
#include "run/FileNames.h"

namespace opt {

int MpsCountsBox(const Store& store, const SetupFormState& form) {
    if (std::abs(store.Run.Kind) != Kind::LinearProgram) return -1;
    for (std::size_t box = 0; box < form.txtInput.size(); ++box) {
        const std::string name = TrimBlanks(form.txtInput[box]);
        if (name.empty()) continue;
        return DataFileKindOf(name) == DataFileKind::Mps ? static_cast<int>(box) : -1;
    }
    return -1;
}

bool TakeCountsFromMpsFile(Store& store, UserInterface& ui, SetupFormState& form) {
    const int box = MpsCountsBox(store, form);
    if (box < 0) return true;
    const std::string first = TrimBlanks(form.txtInput[static_cast<std::size_t>(box)]);
    MpsCounts counts;
    try {
        counts = CountMpsFile(SystemPath(first));
    } catch (const DataFileError& error) {
        ui.Message(error.what(), "OPT - File Error", Icon::Warning);
        return false;
    } catch (const RunTimeError&) {
        return true;
    }
    SetSizeBar(form.txtLess, form.hsbLess, counts.Less);
    SetSizeBar(form.txtEqual, form.hsbEqual, counts.Equal);
    SetSizeBar(form.txtGreater, form.hsbGreater, counts.Greater);
    SetSizeBar(form.txtVars, form.hsbVars, counts.Variables);
    if (counts.HasSense) form.Maximize = counts.Maximise;
    form.Show();
    return true;
}

}  // namespace opt
