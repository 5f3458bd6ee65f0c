#include "results/ReportPrinter.h"

#include <QFontMetricsF>

#include "run/FileIo.h"
#include "run/RunErrors.h"

namespace opt::desktop {

namespace {
// Printed text starts this far from the left edge and from the top of a page.
constexpr qreal MarginTwips = 1024;
constexpr qreal TwipsPerInch = 1440;
}  // namespace

QPrinter& AppPrinter() {
    static QPrinter printer(QPrinter::HighResolution);
    return printer;
}

QFont& AppPrinterFont() {
    static QFont font = [] {
        QFont f("Courier New", 10);
        f.setStyleHint(QFont::TypeWriter);
        return f;
    }();
    return font;
}

PrinterDevice::PrinterDevice(QPrinter& printer, const QFont& font, const QString& fallbackPdf)
    : printer_(printer), font_(font), fallbackPdf_(fallbackPdf) {}

PrinterDevice::~PrinterDevice() {
    if (painter_ && painter_->isActive()) painter_->end();
    if (usesFallback_) printer_.setOutputFileName(QString());
}

void PrinterDevice::Begin() {
    if (printer_.outputFormat() == QPrinter::PdfFormat && printer_.outputFileName().isEmpty()) {
        printer_.setOutputFileName(fallbackPdf_);
        usesFallback_ = true;
    }
    painter_ = std::make_unique<QPainter>();
    if (!painter_->begin(&printer_)) throw RunTimeError(RunError::DeviceUnavailable);
    painter_->setFont(QFont(font_, painter_->device()));
    const qreal dpi = printer_.resolution();
    // The painter draws in the page's coordinates, its origin at the paper's corner.
    const QRectF paper = printer_.paperRect(QPrinter::DevicePixel);
    const QRectF page = printer_.pageRect(QPrinter::DevicePixel);
    left_ = MarginTwips * dpi / TwipsPerInch - (page.left() - paper.left());
    top_ = MarginTwips * dpi / TwipsPerInch - (page.top() - paper.top());
    lineHeight_ = QFontMetricsF(painter_->font(), painter_->device()).lineSpacing();
    line_ = 0;
}

void PrinterDevice::PrintLine(const std::string& text) {
    if (!painter_) Begin();
    const QFontMetricsF metrics(painter_->font(), painter_->device());
    if (!text.empty())
        painter_->drawText(QPointF(left_, top_ + line_ * lineHeight_ + metrics.ascent()), QString::fromStdString(text));
    ++line_;
}

void PrinterDevice::NewPage() {
    if (!painter_) Begin();
    if (!printer_.newPage()) throw RunTimeError(RunError::DeviceIoError);
    line_ = 0;
}

void PrinterDevice::EndDocument() {
    if (!painter_) Begin();
    painter_->end();
}

}  // namespace opt::desktop
