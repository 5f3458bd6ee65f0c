// The printer the results windows print on, with its current font, and the
// print device that puts report lines on pages: every line 1024 twips from
// the left edge of the page, every page from 1024 twips below its top.
#pragma once

#include <QFont>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPrinter>
#include <memory>
#include <string>

#include "results/ReportPrinting.h"

namespace opt::desktop {

// The program's printer and its current font, shared by all results windows.
// The font starts as an installed fixed-pitch family in 10 points.
QPrinter& AppPrinter();

// How far printed text and pictures stand from the paper's left and top
// edges, in pixels at `dpi`: 1024 twips.
qreal PrintMarginPixels(int dpi);
QFont& AppPrinterFont();

// True while the results windows print into PDF files instead of on
// AppPrinter's printer. It starts true when no printer is installed.
bool& AppPrintsToPdf();

// Prints lines on the pages of a printer or a PDF writer in `font`. Raises
// RunTimeError 68 (device unavailable) when printing cannot start and 57
// (device I/O error) when a page cannot be added.
//
// Every character of every line reaches the paper: when the widest of the
// lines to be printed (the report's and the caption) would pass the right
// margin, as far from the paper's right edge as the left margin is from its
// left edge, the whole document is printed in the font made just small
// enough for it to fit.
class PageDevice : public PrintDevice {
public:
    // `reportPath` and `caption` are what will be printed: the report file is
    // read once more to find its widest line.
    PageDevice(QPagedPaintDevice& pages, const QFont& font, const std::string& reportPath,
               const std::string& caption);
    ~PageDevice() override;

    void PrintLine(const std::string& text) override;
    void NewPage() override;
    void EndDocument() override;

    // The document was ended (printed whole or up to an abort).
    bool Ended() const { return ended_; }

private:
    void Begin();
    // The font's size reduced until the widest line is `room` wide at most.
    void FitWidestLine(qreal room);

    QPagedPaintDevice& pages_;
    QFont font_;
    std::string reportPath_;
    std::string caption_;
    std::unique_ptr<QPainter> painter_;
    qreal left_ = 0;
    qreal top_ = 0;
    qreal lineHeight_ = 0;
    int line_ = 0;  // line of the current page the next text goes on
    bool ended_ = false;
};

}  // namespace opt::desktop
