// libFuzzer target: DIF files through the problem data reader, and through
// the DIF walker directly, checking the row and column indices it hands out.
#include "FuzzReading.h"
#include "datafiles/DataFileError.h"
#include "datafiles/DifFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::string path = opt::fuzz::InputPath(".dif");
    opt::fuzz::WriteInput(path, data, size);
    opt::fuzz::ReadAsProblem(path);

    try {
        opt::InputFile file(path);
        opt::DifReader reader(file, path);
        opt::DifHeader header;
        reader.ReadHeader(header);
        if (header.Vectors < 0 || header.Vectors > 32767 || header.Tuples < 0 || header.Tuples > 32767) std::abort();
        opt::DifItem item;
        while (reader.Next(item)) {
            if (item.Row < 0 || item.Row > 32767) std::abort();
            if (item.Kind != opt::DifItemKind::BeginRow && (item.Column < 0 || item.Column > 32767)) std::abort();
        }
    } catch (const opt::DataFileError&) {
    } catch (const opt::RunTimeError&) {
    }
    return 0;
}
