// The printer the results windows print on, with its current font, and the
// print device that puts report lines on it: every line 1024 twips from the
// left edge of the page, every page from 1024 twips below its top.
#pragma once

#include <QFont>
#include <QPainter>
#include <QPrinter>
#include <memory>

#include "results/ReportPrinting.h"

namespace opt::desktop {

// The program's printer and its current font, shared by all results windows.
// The font starts as an installed fixed-pitch family in 10 points.
QPrinter& AppPrinter();
QFont& AppPrinterFont();

// Prints lines on `printer` in `font`. A printer without a destination (no
// printer installed, no file chosen) prints into `fallbackPdf`. Raises
// RunTimeError 68 (device unavailable) when printing cannot start and 57
// (device I/O error) when a page cannot be added.
class PrinterDevice : public PrintDevice {
public:
    PrinterDevice(QPrinter& printer, const QFont& font, const QString& fallbackPdf);
    ~PrinterDevice() override;

    void PrintLine(const std::string& text) override;
    void NewPage() override;
    void EndDocument() override;

private:
    void Begin();

    QPrinter& printer_;
    QFont font_;
    QString fallbackPdf_;
    bool usesFallback_ = false;
    std::unique_ptr<QPainter> painter_;
    qreal left_ = 0;
    qreal top_ = 0;
    qreal lineHeight_ = 0;
    int line_ = 0;  // line of the current page the next text goes on
};

}  // namespace opt::desktop
