// libFuzzer target: WK1 worksheets through the problem data reader, and
// through the record reader directly, checking the cells it hands out.
#include "FuzzReading.h"
#include "datafiles/DataFileError.h"
#include "datafiles/Wk1File.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::string path = opt::fuzz::InputPath(".wk1");
    opt::fuzz::WriteInput(path, data, size);
    opt::fuzz::ReadAsProblem(path);

    try {
        opt::InputFile file(path);
        opt::Wk1Reader reader(file, path);
        opt::Wk1Record record;
        while (reader.Next(record)) {
            if (opt::Wk1CarriesCell(record.Opcode) && (record.Cell.Row < 0 || record.Cell.Column < 0)) std::abort();
            if (record.Text.size() > 65535) std::abort();
        }
    } catch (const opt::DataFileError&) {
    } catch (const opt::RunTimeError&) {
    }
    return 0;
}
