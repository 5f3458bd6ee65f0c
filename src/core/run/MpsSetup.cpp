#include "run/MpsSetup.h"

#include <cstdlib>

#include "datafiles/DataFileError.h"
#include "datafiles/DataFileKind.h"
#include "datafiles/DecimalText.h"
#include "io/FileIo.h"
#include "io/FileNames.h"
#include "problemfiles/MpsProblem.h"

namespace opt {

bool TakeCountsFromMpsFile(Store& store, UserInterface& ui, SetupFormState& form) {
    if (std::abs(store.Run.Kind) != Kind::LinearProgram) return true;
    std::string first;
    for (const std::string& box : form.txtInput) {
        first = TrimBlanks(box);
        if (!first.empty()) break;
    }
    if (DataFileKindOf(first) != DataFileKind::Mps) return true;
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
