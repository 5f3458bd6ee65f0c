// Printing a report into a PDF file, for users without a printer or who
// want the pages as a file. The file is replaced safely: an existing file
// only after the question "Replace existing file?" is answered Yes, and it
// keeps what it held until the new PDF is complete; the report itself is
// never replaced. The user is told where the PDF went, or why it could not
// be written.
#pragma once

#include <QFont>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <functional>
#include <string>

#include "store/Store.h"
#include "store/UserInterface.h"

namespace opt::desktop {

// The PDF file a report prints into unless another is chosen: the report's
// name with ".pdf" in place of its extension, beside the report.
std::string DefaultPdfPath(const std::string& reportPath);

// The pages' layout and resolution, and the font of the printed text.
struct PdfPages {
    QPageLayout Layout;
    int Resolution = 1200;
    QFont Font;
};

// Prints the report at `reportPath` under `caption` into `pdfPath`.
// `printing` is called with true before the first page and with false once
// the file is in place (or given up). A print error is reported as printing
// reports it; a PDF file that cannot be written is reported with its name,
// titled MessageTitle + " 5". Returns true when the PDF file was written.
bool PrintReportToPdf(Store& store, UserInterface& ui, const std::string& reportPath, const std::string& caption,
                      const std::string& pdfPath, const PdfPages& pages, const std::function<void(bool)>& printing);

// Prints one page drawn by `paint` under `caption` into `pdfPath`, replaced
// as a report's PDF file is (after "Replace existing file?", safely). The
// user is then told "OPT has printed the " + `what` + "." and where the
// file went, or why it could not be written. `paint` returns false when it
// could not draw. Returns true when the PDF file was written.
bool PrintPageToPdf(Store& store, UserInterface& ui, const std::string& pdfPath, const std::string& caption,
                    const PdfPages& pages, const std::string& what,
                    const std::function<bool(QPagedPaintDevice&)>& paint);

}  // namespace opt::desktop
