#include "results/ReportPrinting.h"

#include "io/FileIo.h"

namespace opt {

namespace {
// The caption and an empty line take the first two lines of the first page;
// later pages count from the same start so that every page holds
// ReportLinesPerPage lines of the report.
constexpr int HeadingLines = 2;
constexpr int PageFull = HeadingLines + ReportLinesPerPage;
}  // namespace

bool PrintReport(Store& store, UserInterface& ui, PrintDevice& device, const std::string& path,
                 const std::string& caption) {
    store.AbortRequest = false;
    bool complete = false;
    try {
        InputFile report(path);
        device.PrintLine(caption);
        device.PrintLine(std::string());
        int count = HeadingLines;
        std::string line;
        while (!report.AtEnd() && !store.AbortRequest) {
            if (count >= PageFull) {
                device.NewPage();
                ui.ProcessEvents();
                count = HeadingLines;
            }
            report.ReadLine(line);
            device.PrintLine(line);
            ++count;
        }
        complete = !store.AbortRequest;
        device.EndDocument();
    } catch (const RunTimeError& error) {
        ui.Message(error.what(), store.MessageTitle + " 5", Icon::Warning);
        complete = false;
    }
    store.AbortRequest = false;
    return complete;
}

}  // namespace opt
