#include "run/MpsSetup.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "datafiles/DataFileError.h"
#include "datafiles/DataFileKind.h"
#include "datafiles/DecimalText.h"
#include "io/FileChecks.h"
#include "io/FileIo.h"
#include "io/FileIo.h"
#include "io/FileNames.h"
#include "io/FileNames.h"
#include "problemfiles/MpsProblem.h"

namespace opt {

namespace {

// A count box and its bar showing a file's count: the bar widens as far as
// the count needs, up to the widest a bar can be, and no further back than
// its usual limit; GO's size limits then judge the count.
void ShowFileCount(std::string& box, ScrollBarState& bar, int count) {
    bar.Max = std::clamp(count, SizeBarMax, WidestSizeBar);
    SetSizeBar(box, bar, count);
}

// The bars back at their usual limit once the input is no model file.
void NarrowSizeBars(SetupFormState& form) {
    bool narrowed = false;
    for (const auto& [box, bar] : {std::pair{&form.txtLess, &form.hsbLess}, std::pair{&form.txtEqual, &form.hsbEqual},
                                   std::pair{&form.txtGreater, &form.hsbGreater}, std::pair{&form.txtVars, &form.hsbVars}}) {
        if (bar->Max <= SizeBarMax) continue;
        bar->Max = SizeBarMax;
        SetSizeBar(*box, *bar, bar->Value);
        narrowed = true;
    }
    if (narrowed) form.Show();
}

}  // namespace

int MpsCountsBox(const Store& store, const SetupFormState& form) {
    if (std::abs(store.Run.Kind) != Kind::LinearProgram) return -1;
    for (std::size_t box = 0; box < form.txtInput.size(); ++box) {
        const std::string name = TrimBlanks(form.txtInput[box]);
        if (name.empty()) continue;
        return IsModelFile(DataFileKindOf(name)) ? static_cast<int>(box) : -1;
    }
    return -1;
}

bool TakeCountsFromModelFile(Store& store, UserInterface& ui, SetupFormState& form) {
    const int box = MpsCountsBox(store, form);
    if (box < 0) {
        NarrowSizeBars(form);
        return true;
    }
    const std::string first = TrimBlanks(form.txtInput[static_cast<std::size_t>(box)]);
    MpsCounts counts;
    try {
        counts = CountModelFile(SystemPath(first));
    } catch (const DataFileError& error) {
        ui.Message(error.what(), "OPT - File Error", Icon::Warning);
        return false;
    } catch (const RunTimeError& error) {
        // A file that is there but cannot be read through (a damaged gzip
        // stream) is reported as the reader reports it; a missing one is
        // left to the input checks.
        if (!FileExists(SystemPath(first))) return true;
        ui.Message(ReadErrorText(error, first), store.MessageTitle, Icon::Critical);
        return false;
    }
    ShowFileCount(form.txtLess, form.hsbLess, counts.Less);
    ShowFileCount(form.txtEqual, form.hsbEqual, counts.Equal);
    ShowFileCount(form.txtGreater, form.hsbGreater, counts.Greater);
    ShowFileCount(form.txtVars, form.hsbVars, counts.Variables);
    if (counts.HasSense) form.Maximize = counts.Maximise;
    form.Show();
    return true;
}

}  // namespace opt
