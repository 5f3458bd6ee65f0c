// Printing a report file: the window's caption and an empty line head the
// first page, then the report follows line by line, ReportLinesPerPage lines
// of report text on every page. Pending window events are processed only at
// page breaks, which is where an abort request (AbortRequest, set by the
// window's "Abort Print") is seen; printing then stops after one more line.
//
// Linear in the number of lines printed; one line is held at a time.
#pragma once

#include <string>

#include "store/Store.h"
#include "store/UserInterface.h"

namespace opt {

// Lines of report text on a page.
constexpr int ReportLinesPerPage = 58;

// Where the printed lines go. Each page starts at its top line; every
// PrintLine moves one line down. Methods raise RunTimeError on failure.
class PrintDevice {
public:
    virtual ~PrintDevice() = default;
    virtual void PrintLine(const std::string& text) = 0;
    virtual void NewPage() = 0;
    virtual void EndDocument() = 0;
};

// Prints the report at `path` under `caption`. Clears AbortRequest before
// and after. A failure (the report cannot be read, the device fails) shows
// the error's description in a warning box titled MessageTitle + " 5".
// Returns true when the whole report was printed.
bool PrintReport(Store& store, UserInterface& ui, PrintDevice& device, const std::string& path,
                 const std::string& caption);

}  // namespace opt
