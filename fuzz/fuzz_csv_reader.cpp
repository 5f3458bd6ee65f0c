// libFuzzer target: CSV files through the problem data reader, and the bytes
// through the CSV codec, whose cells must lie where it says they do.
#include <cstdlib>
#include <string_view>

#include "FuzzReading.h"
#include "datafiles/CsvFile.h"
#include "datafiles/DataFileError.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::string path = opt::fuzz::InputPath(".csv");
    opt::fuzz::WriteInput(path, data, size);
    opt::fuzz::ReadAsProblem(path);
    try {
        const opt::CellTable table = opt::ParseCsv(std::string_view(reinterpret_cast<const char*>(data), size), "f.csv");
        for (const opt::TableCell& cell : table.Cells)
            if (cell.Text.empty() || cell.Row > table.LastRow || cell.Column > table.LastColumn || cell.Row < 0 ||
                cell.Column < 0 || cell.Line < 1)
                std::abort();
    } catch (const opt::DataFileError&) {
    }
    return 0;
}
