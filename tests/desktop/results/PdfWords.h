// The words of a PDF file where they stand on the page, as poppler's
// pdftotext reads them: what a printed page shows, and whether it stays
// inside the margins.
#pragma once

#include <QList>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QString>

namespace opt::desktop::test {

struct PdfWord {
    QString text;
    int page = 0;
    double left = 0, right = 0;  // in points from the page's left edge
};

struct PdfWords {
    bool read = false;  // pdftotext is installed and read the file
    double pageWidth = 0;
    QList<PdfWord> words;

    QStringList Texts() const {
        QStringList texts;
        for (const PdfWord& word : words) texts << word.text;
        return texts;
    }
};

inline PdfWords ReadPdfWords(const QString& path) {
    PdfWords result;
    const QString program = QStandardPaths::findExecutable("pdftotext");
    if (program.isEmpty()) return result;
    QProcess process;
    process.start(program, {"-bbox", path, "-"});
    if (!process.waitForFinished(60000) || process.exitCode() != 0) return result;
    const QString xhtml = QString::fromUtf8(process.readAllStandardOutput());
    static const QRegularExpression page("<page width=\"([0-9.]+)\"");
    static const QRegularExpression word(
        "<word xMin=\"([0-9.-]+)\" yMin=\"[0-9.-]+\" xMax=\"([0-9.-]+)\" yMax=\"[0-9.-]+\">([^<]*)</word>");
    int pageNumber = 0;
    qsizetype at = 0;
    while (true) {
        const QRegularExpressionMatch nextPage = page.match(xhtml, at);
        const qsizetype end = nextPage.hasMatch() ? nextPage.capturedStart() : xhtml.size();
        for (auto it = word.globalMatch(xhtml.mid(at, end - at)); it.hasNext();) {
            const QRegularExpressionMatch w = it.next();
            result.words << PdfWord{w.captured(3), pageNumber, w.captured(1).toDouble(), w.captured(2).toDouble()};
        }
        if (!nextPage.hasMatch()) break;
        result.pageWidth = nextPage.captured(1).toDouble();
        ++pageNumber;
        at = nextPage.capturedEnd();
    }
    result.read = true;
    return result;
}

// A page's margins: 1024 twips, in points.
constexpr double PrintMarginPoints = 1024.0 / 20;

// The first word that reaches into the left or right margin (a point of
// slack), described with its place; empty when every word is inside.
inline QString WordInMargins(const PdfWords& printed) {
    for (const PdfWord& word : printed.words)
        if (word.left < PrintMarginPoints - 1 || word.right > printed.pageWidth - PrintMarginPoints + 1)
            return QString("%1 from %2 to %3 of %4").arg(word.text).arg(word.left).arg(word.right).arg(printed.pageWidth);
    return QString();
}

}  // namespace opt::desktop::test
