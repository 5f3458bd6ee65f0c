// libFuzzer target: text data files (.TXT) through the problem data reader,
// and every line of them through the print-file cutter.
#include <string>

#include "FuzzReading.h"
#include "datafiles/PrintFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::string path = opt::fuzz::InputPath(".txt");
    opt::fuzz::WriteInput(path, data, size);
    opt::fuzz::ReadAsProblem(path);

    const std::string text(reinterpret_cast<const char*>(data), size);
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        int previous = -1;
        for (const auto& field : opt::CutPrintFileLine(text.substr(start, end - start), 1022)) {
            if (field.Text.empty() || field.Column <= previous || field.Column > 1022) std::abort();
            previous = field.Column;
        }
        start = end + 1;
    }
    return 0;
}
