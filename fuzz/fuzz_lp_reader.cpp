// libFuzzer target: LP files through the reader and the standard form, the
// form written back as an LP text that must read again and settle (the text
// of the text's model is the text itself); then the file as GO takes it: the
// counts for the setup form, and the problem data reader on a store of
// those counts.
#include <cstdlib>
#include <string_view>

#include "FuzzModels.h"
#include "datafiles/LpFile.h"

namespace {

opt::LpStandardForm FormOf(std::string_view text, const char* name) {
    return opt::MpsStandardForm(opt::ParseLp(text, name), name);
}

void CheckModel(std::string_view text) {
    opt::LpStandardForm form;
    try {
        form = FormOf(text, "f.lp");
    } catch (const opt::DataFileError&) {
        return;
    } catch (const opt::RunTimeError&) {
        return;
    }
    opt::fuzz::CheckStandardForm(form);
    // What the writer writes, the reader reads (an error escaping here stops
    // the fuzzer); from the second writing on (names made valid, numbers
    // rounded once) the text stays the same.
    const std::string once = opt::LpText(form);
    const std::string twice = opt::LpText(FormOf(once, "once.lp"));
    if (opt::LpText(FormOf(twice, "twice.lp")) != twice) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    CheckModel(std::string_view(reinterpret_cast<const char*>(data), size));
    static const std::string path = opt::fuzz::InputPath(".lp");
    opt::fuzz::WriteInput(path, data, size);
    opt::fuzz::ReadAsCountedProblem(path);
    return 0;
}
