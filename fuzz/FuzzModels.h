// Shared by the model file fuzz targets (MPS and LP): the promises of a
// standard form, and the file read as GO reads it.
#pragma once

#include <cstdlib>
#include <string>

#include "FuzzReading.h"
#include "datafiles/DataFileError.h"
#include "datafiles/LpStandardForm.h"
#include "problemfiles/MpsProblem.h"

namespace opt::fuzz {

// One cost per variable, every entry on a variable of the form.
inline void CheckStandardForm(const LpStandardForm& form) {
    if (form.Costs.size() != form.Variables.size()) std::abort();
    for (const auto* rows : {&form.Less, &form.Equal, &form.Greater})
        for (const LpRow& row : *rows)
            for (const auto& [variable, coefficient] : row.Entries)
                if (variable < 0 || static_cast<std::size_t>(variable) >= form.Variables.size()) std::abort();
}

// GO's way: counts from the file, a store of that size, then the reader.
// Programs whose store would pass a few megabytes are left out.
inline void ReadAsCountedProblem(const std::string& path) {
    MpsCounts counts;
    try {
        counts = CountModelFile(path);
    } catch (const DataFileError&) {
        return;
    } catch (const RunTimeError&) {
        return;
    }
    const long long rows = 1LL + counts.Less + counts.Equal + counts.Greater;
    if (counts.Variables < 2 || rows > 32766 || rows * (counts.Variables + 2LL) > (1LL << 18)) return;
    Store store;
    store.Run.Kind = Kind::LinearProgram;
    store.Run.LessCount = static_cast<std::int16_t>(counts.Less);
    store.Run.EqualCount = static_cast<std::int16_t>(counts.Equal);
    store.Run.GreaterCount = static_cast<std::int16_t>(counts.Greater);
    store.Run.VarCount = static_cast<std::int16_t>(counts.Variables);
    store.Run.RowCount = static_cast<std::int16_t>(rows);
    store.Run.ColCount = static_cast<std::int16_t>(counts.Variables + 1);
    store.Run.InputFiles[0] = path;
    store.Run.LastInput = 0;
    if (!store.AllocateProblem()) std::abort();
    SilentUi ui;
    FoundSize found;
    ReadProblemData(store, ui, found);
    // The counts were the file's own: the file fills them or is refused with one message.
    if (store.StatusCode != 0 && store.StatusCode != -1) std::abort();
    if ((store.StatusCode == -1) != (ui.MessageCount == 1)) std::abort();
}

}  // namespace opt::fuzz
