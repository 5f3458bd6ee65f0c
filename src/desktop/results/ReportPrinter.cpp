#include "results/ReportPrinter.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <algorithm>

#include "io/FileIo.h"
#include "store/RunErrors.h"

namespace opt::desktop {

namespace {
// Printed text starts this far from the left edge and from the top of a page.
constexpr qreal MarginTwips = 1024;
constexpr qreal TwipsPerInch = 1440;
}  // namespace

qreal PrintMarginPixels(int dpi) { return MarginTwips * dpi / TwipsPerInch; }

QPrinter& AppPrinter() {
    static QPrinter printer(QPrinter::HighResolution);
    return printer;
}

QFont& AppPrinterFont() {
    static QFont font = [] {
        // Report columns line up only in a fixed-pitch font: the family the
        // system's fixed font resolves to, or else the first installed
        // fixed-pitch family. A font dialog then finds it among its families.
        QString family = QFontInfo(QFontDatabase::systemFont(QFontDatabase::FixedFont)).family();
        if (!QFontDatabase::isFixedPitch(family))
            for (const QString& installed : QFontDatabase::families())
                if (QFontDatabase::isFixedPitch(installed) && !QFontDatabase::isPrivateFamily(installed)) {
                    family = installed;
                    break;
                }
        // Its upright style of normal weight, named, so that the dialog
        // selects that style and not the family's first one.
        QFont f(family, 10);
        for (const QString& style : QFontDatabase::styles(family)) {
            const QFont candidate = QFontDatabase::font(family, style, 10);
            if (candidate.style() == QFont::StyleNormal && candidate.weight() == QFont::Normal) {
                f = candidate;
                break;
            }
        }
        f.setStyleHint(QFont::TypeWriter);
        return f;
    }();
    return font;
}

bool& AppPrintsToPdf() {
    static bool toPdf = AppPrinter().outputFormat() == QPrinter::PdfFormat;
    return toPdf;
}

PageDevice::PageDevice(QPagedPaintDevice& pages, const QFont& font, const std::string& reportPath,
                       const std::string& caption)
    : pages_(pages), font_(font), reportPath_(reportPath), caption_(caption) {}

PageDevice::~PageDevice() {
    if (painter_ && painter_->isActive()) painter_->end();
}

void PageDevice::Begin() {
    painter_ = std::make_unique<QPainter>();
    if (!painter_->begin(&pages_)) throw RunTimeError(RunError::DeviceUnavailable);
    painter_->setFont(QFont(font_, painter_->device()));
    const int dpi = pages_.logicalDpiY();
    // The painter draws in the page's coordinates, its origin at the corner
    // of the printable area.
    const QPageLayout layout = pages_.pageLayout();
    const QRectF paper = layout.fullRectPixels(dpi);
    const QRectF page = layout.paintRectPixels(dpi);
    left_ = PrintMarginPixels(dpi) - (page.left() - paper.left());
    top_ = PrintMarginPixels(dpi) - (page.top() - paper.top());
    const qreal right = std::min(paper.right() - PrintMarginPixels(dpi), page.right()) - page.left();
    FitWidestLine(right - left_);
    lineHeight_ = QFontMetricsF(painter_->font(), painter_->device()).lineSpacing();
    line_ = 0;
}

void PageDevice::FitWidestLine(qreal room) {
    QFont font = painter_->font();
    const QFontMetricsF metrics(font, painter_->device());
    QString widest = QString::fromStdString(caption_);
    qreal width = metrics.horizontalAdvance(widest);
    try {
        InputFile report(reportPath_);
        std::string line;
        while (!report.AtEnd()) {
            report.ReadLine(line);
            const QString text = QString::fromStdString(line);
            if (const qreal w = metrics.horizontalAdvance(text); w > width) {
                width = w;
                widest = text;
            }
        }
    } catch (const RunTimeError&) {
        // Printing reads the report again and reports what is wrong with it.
    }
    if (room <= 0 || width <= room) return;
    // Widths follow the size closely; hinting may leave the line a little
    // wider than the proportion says, so it is measured again.
    const bool inPixels = font.pointSizeF() <= 0;
    qreal size = (inPixels ? font.pixelSize() : font.pointSizeF()) * room / width;
    for (int tries = 0; tries < 8; ++tries) {
        if (inPixels) font.setPixelSize(std::max(1, static_cast<int>(size)));
        else font.setPointSizeF(size);
        if (QFontMetricsF(font, painter_->device()).horizontalAdvance(widest) <= room) break;
        size *= 0.98;
    }
    painter_->setFont(font);
}

void PageDevice::PrintLine(const std::string& text) {
    if (!painter_) Begin();
    const QFontMetricsF metrics(painter_->font(), painter_->device());
    if (!text.empty())
        painter_->drawText(QPointF(left_, top_ + line_ * lineHeight_ + metrics.ascent()), QString::fromStdString(text));
    ++line_;
}

void PageDevice::NewPage() {
    if (!painter_) Begin();
    if (!pages_.newPage()) throw RunTimeError(RunError::DeviceIoError);
    line_ = 0;
}

void PageDevice::EndDocument() {
    if (!painter_) Begin();
    if (!painter_->end()) throw RunTimeError(RunError::DeviceIoError);
    ended_ = true;
}

}  // namespace opt::desktop
