// libFuzzer target: MPS files through the codec and the standard form, with
// a model written back as free MPS reading back to the same text; then the
// file as GO takes it: the counts for the setup form, and the problem data
// reader on a store of those counts.
#include <cstdlib>
#include <string_view>

#include "FuzzReading.h"
#include "datafiles/DataFileError.h"
#include "datafiles/LpStandardForm.h"
#include "datafiles/MpsFile.h"
#include "problemfiles/MpsProblem.h"

namespace {

// Free MPS has no room for names with blanks, which fixed MPS allows.
bool WritableAsFreeMps(const opt::MpsModel& model) {
    const auto plain = [](const std::string& name) {
        return !name.empty() && name.find_first_of(" \t") == std::string::npos;
    };
    if (!model.Name.empty() && !plain(model.Name)) return false;
    if (!model.ObjectiveName.empty() && !plain(model.ObjectiveName)) return false;
    for (const opt::MpsRow& row : model.Rows)
        if (!plain(row.Name)) return false;
    for (const opt::MpsColumn& column : model.Columns)
        if (!plain(column.Name)) return false;
    return true;
}

void CheckModel(std::string_view text) {
    try {
        const opt::MpsModel model = opt::ParseMps(text, "f.mps");
        if (WritableAsFreeMps(model)) {
            const std::string once = opt::FreeMpsText(model);
            if (opt::FreeMpsText(opt::ParseMps(once, "once.mps")) != once) std::abort();
        }
        const opt::LpStandardForm form = opt::MpsStandardForm(model, "f.mps");
        if (form.Costs.size() != form.Variables.size()) std::abort();
        for (const auto* rows : {&form.Less, &form.Equal, &form.Greater})
            for (const opt::LpRow& row : *rows)
                for (const auto& [variable, coefficient] : row.Entries)
                    if (variable < 0 || static_cast<std::size_t>(variable) >= form.Variables.size()) std::abort();
    } catch (const opt::DataFileError&) {
    } catch (const opt::RunTimeError&) {
    }
}

// GO's way: counts from the file, a store of that size, then the reader.
// Programs whose store would pass a few megabytes are left out.
void ReadAsCountedProblem(const std::string& path) {
    opt::MpsCounts counts;
    try {
        counts = opt::CountMpsFile(path);
    } catch (const opt::DataFileError&) {
        return;
    } catch (const opt::RunTimeError&) {
        return;
    }
    const long long rows = 1LL + counts.Less + counts.Equal + counts.Greater;
    if (counts.Variables < 2 || rows > 32766 || rows * (counts.Variables + 2LL) > (1LL << 18)) return;
    opt::Store store;
    store.Run.Kind = opt::Kind::LinearProgram;
    store.Run.LessCount = static_cast<std::int16_t>(counts.Less);
    store.Run.EqualCount = static_cast<std::int16_t>(counts.Equal);
    store.Run.GreaterCount = static_cast<std::int16_t>(counts.Greater);
    store.Run.VarCount = static_cast<std::int16_t>(counts.Variables);
    store.Run.RowCount = static_cast<std::int16_t>(rows);
    store.Run.ColCount = static_cast<std::int16_t>(counts.Variables + 1);
    store.Run.InputFiles[0] = path;
    store.Run.LastInput = 0;
    if (!store.AllocateProblem()) std::abort();
    opt::fuzz::SilentUi ui;
    opt::FoundSize found;
    opt::ReadProblemData(store, ui, found);
    // The counts were the file's own: the file fills them or is refused with one message.
    if (store.StatusCode != 0 && store.StatusCode != -1) std::abort();
    if ((store.StatusCode == -1) != (ui.MessageCount == 1)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    CheckModel(std::string_view(reinterpret_cast<const char*>(data), size));
    static const std::string path = opt::fuzz::InputPath(".mps");
    opt::fuzz::WriteInput(path, data, size);
    ReadAsCountedProblem(path);
    return 0;
}
