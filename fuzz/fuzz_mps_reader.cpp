// libFuzzer target: MPS files through the codec and the standard form, with
// a model written back as free MPS reading back to the same text; then the
// file as GO takes it: the counts for the setup form, and the problem data
// reader on a store of those counts.
#include <cstdlib>
#include <string_view>

#include "FuzzModels.h"
#include "datafiles/MpsFile.h"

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
        opt::fuzz::CheckStandardForm(opt::MpsStandardForm(model, "f.mps"));
    } catch (const opt::DataFileError&) {
    } catch (const opt::RunTimeError&) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    CheckModel(std::string_view(reinterpret_cast<const char*>(data), size));
    static const std::string path = opt::fuzz::InputPath(".mps");
    opt::fuzz::WriteInput(path, data, size);
    opt::fuzz::ReadAsCountedProblem(path);
    return 0;
}
