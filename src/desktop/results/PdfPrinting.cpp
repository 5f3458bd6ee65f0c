/*
 * Renders a report or a single drawn page into a PDF through a QPdfWriter on top of an
 * OutputFileDevice. Both printing functions ask before replacing, open the device, draw inside an
 * inner block so that the writer is gone before Commit, and tell the user the outcome. Any return
 * before Commit leaves an existing PDF as it was. A declined question returns false with no
 * further message from here.
 */
#include "results/PdfPrinting.h"

#include <QPdfWriter>
#include <memory>

#include "io/FileChecks.h"
#include "io/FileIo.h"
#include "io/FileNames.h"
#include "results/OutputFileDevice.h"
#include "results/ReportPrinter.h"
#include "store/RunErrors.h"

namespace opt::desktop {

namespace {
// The error's description, " for " and the quoted file, as a file that
// cannot be written is reported.
void ReportPdfError(Store& store, UserInterface& ui, const RunTimeError& error, const std::string& pdfPath) {
    ui.Message(RunErrorDescription(error.Number()) + " for " + CR + "\"" + pdfPath + "\".", store.MessageTitle + " 5",
               Icon::Warning);
}
}  // namespace

std::string DefaultPdfPath(const std::string& reportPath) {
    std::string path = reportPath;
    // A point inside the folder part is no extension: in "runs.v2/report" the last point is at 4,
    // before the name, so the result is "runs.v2/report.pdf".
    const std::size_t name = DirectoryPart(path).size();
    const std::size_t dot = path.rfind('.');
    // A name that starts with its only point keeps it.
    if (dot != std::string::npos && dot > name) path.erase(dot);
    return path + ".pdf";
}

bool PrintReportToPdf(Store& store, UserInterface& ui, const std::string& reportPath, const std::string& caption,
                      const std::string& pdfPath, const PdfPages& pages, const std::function<void(bool)>& printing) {
    // The window never writes its report.
    if (SameFile(pdfPath, reportPath)) {
        ui.Message("The PDF file " + pdfPath + " is the report itself." + CR + "Choose another PDF file name.",
                   "OPT - File Error", Icon::Warning);
        return false;
    }
    if (!ConfirmReplacing(store, ui, {pdfPath})) return false;
    std::unique_ptr<OutputFileDevice> file;
    try {
        // Opened before printing(true), so a failure here returns without the callback having been
        // called at all.
        file = std::make_unique<OutputFileDevice>(pdfPath);
    } catch (const RunTimeError& error) {
        ReportPdfError(store, ui, error, pdfPath);
        return false;
    }
    printing(true);
    bool aborted = false;
    bool written = false;
    {
        // Destruction runs in reverse order: the device ends a painter left active by a print
        // error while the writer still exists, and the writer goes before the file.
        QPdfWriter writer(file.get());
        writer.setPageLayout(pages.Layout);
        writer.setResolution(pages.Resolution);
        writer.setTitle(QString::fromStdString(caption));
        PageDevice device(writer, pages.Font, reportPath, caption);
        // False alone does not tell an abort from a print error; Ended does. An aborted document
        // that was ended is still committed, with the pages printed so far.
        aborted = !PrintReport(store, ui, device, reportPath, caption);
        // A print error has been reported; the file is not kept.
        written = device.Ended();
    }
    if (written) {
        try {
            file->Commit();
        } catch (const RunTimeError& error) {
            printing(false);
            ReportPdfError(store, ui, error, pdfPath);
            return false;
        }
    }
    // Without a Commit this discards the temporary file, before the caller hears that printing is
    // over.
    file.reset();
    printing(false);
    if (!written) return false;
    if (aborted)
        ui.Message("Printing was stopped." + CR + "The pages printed are filed in:" + CR + pdfPath, std::string(),
                   Icon::Information);
    else
        ui.Message("OPT has printed the report." + CR + "The PDF file is filed in:" + CR + pdfPath, std::string(),
                   Icon::Information);
    return true;
}

bool PrintPageToPdf(Store& store, UserInterface& ui, const std::string& pdfPath, const std::string& caption,
                    const PdfPages& pages, const std::string& what,
                    const std::function<bool(QPagedPaintDevice&)>& paint) {
    if (!ConfirmReplacing(store, ui, {pdfPath})) return false;
    try {
        OutputFileDevice file(pdfPath);
        bool drawn = false;
        {
            QPdfWriter writer(&file);
            writer.setPageLayout(pages.Layout);
            writer.setResolution(pages.Resolution);
            writer.setTitle(QString::fromStdString(caption));
            drawn = paint(writer);
        }
        // Thrown so that a failed drawing takes the same path as a failed write: unwinding
        // destroys the uncommitted file, then the handler reports it.
        if (!drawn) throw RunTimeError(RunError::DeviceIoError);
        file.Commit();
    } catch (const RunTimeError& error) {
        ReportPdfError(store, ui, error, pdfPath);
        return false;
    }
    ui.Message("OPT has printed the " + what + "." + CR + "The PDF file is filed in:" + CR + pdfPath, std::string(),
               Icon::Information);
    return true;
}

}  // namespace opt::desktop
