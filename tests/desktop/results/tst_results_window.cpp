// The results window: showing a report, the cut note, the key filter, the
// clipboard, the layout, printing into a PDF file with "Abort Print", the
// Select Printer dialog, and the slot bookkeeping of the results table.
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <algorithm>
#include <QFileDialog>
#include <QFontDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include "../../support/FileSizeLimit.h"
#include "../app/ModalAnswerer.h"
#include "PdfWords.h"
#include "app/AppContext.h"
#include "app/MdiFrame.h"
#include "io/OutputFiles.h"
#include "results/ReportPrinter.h"
#include "results/ResultsWindow.h"
#include "results/ResultsWindows.h"
#include "results/SelectPrinterDialog.h"

using namespace opt;
using namespace opt::desktop;
using opt::desktop::test::ModalAnswerer;
using opt::desktop::test::PdfWord;
using opt::desktop::test::PdfWords;
using opt::desktop::test::WordInMargins;
using opt::desktop::test::ReadPdfWords;

namespace {
QString NumberedLines(int count) {
    QString text;
    for (int i = 1; i <= count; ++i) text += QString("report line %1\r\n").arg(i);
    return text;
}

// The number of text lines drawn on each page of a PDF file written by
// Qt: each page's content stream is inflated and its text objects counted
// (an empty line draws nothing).
QList<int> PdfLinesPerPage(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    const QByteArray pdf = file.readAll();
    QList<int> lines;
    static const QRegularExpression contents("/Type\\s*/Page\\s*/Parent\\s+\\d+\\s+0\\s+R\\s*/Contents\\s+(\\d+)\\s+0\\s+R");
    for (auto page = contents.globalMatch(QString::fromLatin1(pdf)); page.hasNext();) {
        const QByteArray object = page.next().captured(1).toLatin1() + " 0 obj";
        const qsizetype at = pdf.indexOf("\n" + object) + 1;
        const qsizetype start = pdf.indexOf("stream\n", at) + 7;
        const qsizetype end = pdf.indexOf("endstream", start);
        if (at <= 0 || start < 7 || end < 0) return {};
        QByteArray stream = pdf.mid(start, end - start);
        if (pdf.mid(at, start - at).contains("FlateDecode")) {
            // qUncompress wants the inflated size in front: a generous guess will do.
            stream.prepend(QByteArray::fromHex("00100000"));
            stream = qUncompress(stream);
        }
        lines << static_cast<int>(stream.count("BT\n"));
    }
    return lines;
}
}  // namespace

class ResultsWindowTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir dir_;
    MdiFrame* frame_ = nullptr;

    QString WriteReport(const QString& name, const QString& text) {
        const QString path = dir_.filePath(name);
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(text.toUtf8());
        return path;
    }

    ResultsWindow* Open(const QString& path, const QString& caption = "OPT solution in REPORT") {
        const int slot = AcquireResultsWindow(AppStore());
        AppStore().Run.ReportPath = FromQt(path);
        return OpenResultsWindow(slot, FromQt(path), FromQt(caption));
    }

    static QAction* MenuItem(ResultsWindow* window, const QString& text) {
        auto* menus = window->findChild<QMenuBar*>(ChildMenusName);
        for (QAction* menu : menus->actions())
            for (QAction* item : menu->menu()->actions())
                if (item->menu()) {
                    for (QAction* sub : item->menu()->actions())
                        if (sub->text() == text) return sub;
                } else if (item->text() == text) {
                    return item;
                }
        return nullptr;
    }

    // Opens Select Printer and hands the dialog to `use`, which closes it.
    static void SelectPrinter(ResultsWindow* window, const std::function<void(SelectPrinterDialog*)>& use) {
        ModalAnswerer answerer;
        bool seen = false;
        answerer.onDialog = [&](QWidget* dialog) {
            seen = true;
            auto* select = qobject_cast<SelectPrinterDialog*>(dialog);
            QVERIFY(select);
            use(select);
        };
        MenuItem(window, "Select &Printer")->trigger();
        QVERIFY(seen);
    }

    // Chooses "PDF file" named `pdf` in Select Printer.
    static void ChoosePdfFile(ResultsWindow* window, const QString& pdf) {
        SelectPrinter(window, [&pdf](SelectPrinterDialog* dialog) {
            auto* choices = dialog->findChild<QListWidget*>("lstPrinters");
            choices->setCurrentRow(choices->count() - 1);
            dialog->findChild<QLineEdit*>("txtPdfFile")->setText(pdf);
            dialog->findChild<QPushButton*>("butOK")->click();
        });
    }

    // Prints into the PDF file `name` of the test folder; `answerer` sees
    // the messages (the notice of where the PDF went).
    QString PrintToPdf(ResultsWindow* window, const QString& name, ModalAnswerer& answerer) {
        const QString pdf = dir_.filePath(name);
        ChoosePdfFile(window, pdf);
        answerer.boxes.clear();
        window->findChild<QPushButton*>("Command2")->click();
        return pdf;
    }

    QString PrintToPdf(ResultsWindow* window, const QString& name) {
        ModalAnswerer answerer;
        return PrintToPdf(window, name, answerer);
    }

    // The files of the test folder named `name` and the temporary files
    // written to replace it.
    QStringList FilesFor(const QString& name) const {
        return QDir(dir_.path()).entryList({name, "." + name + ".*"}, QDir::Files | QDir::Hidden);
    }

    static QByteArray Contents(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

private slots:
    void initTestCase() {
        QVERIFY(dir_.isValid());
        frame_ = new MdiFrame;
        frame_->resize(1000, 800);
        frame_->show();
        InstallResultsWindows();
        AppStore().Results.Clear();
    }

    void cleanup() {
        frame_->Workspace()->closeAllSubWindows();
        QApplication::processEvents();
        AppStore().Results.Clear();
    }

    void cleanupTestCase() { delete frame_; }

    void showsTheReportUpToTheLimit_data() {
        QTest::addColumn<int>("lines");
        QTest::addColumn<int>("shownLength");
        QTest::addColumn<bool>("noteShown");
        // 20 lines of 50 bytes: 1000 bytes, shown whole.
        QTest::newRow("1000 bytes") << 20 << 980 << false;
        // 500 lines of 80 bytes: 40000 bytes, cut at 31744 characters (CR LF count as one line break).
        QTest::newRow("40000 bytes") << 500 << -1 << true;
        QTest::newRow("empty") << 0 << 0 << false;
    }

    void showsTheReportUpToTheLimit() {
        QFETCH(int, lines);
        QFETCH(int, shownLength);
        QFETCH(bool, noteShown);
        const int width = lines == 20 ? 48 : 78;
        QString text;
        for (int i = 0; i < lines; ++i) text += QString(width, QChar('a' + i % 26)) + "\r\n";
        ResultsWindow* window = Open(WriteReport("report.txt", text));
        QVERIFY(window);
        auto* box = window->findChild<QPlainTextEdit*>("ResultsBox");
        auto* note = window->findChild<QLabel*>("Label1");
        const QString shown = box->toPlainText();
        if (shownLength >= 0) {
            QCOMPARE(shown.size(), shownLength);
        } else {
            // 31744 characters of the file, each CR LF shown as one line break.
            const QString expected = text.left(31744).replace("\r\n", "\n");
            QCOMPARE(shown, expected);
        }
        QCOMPARE(note->isVisibleTo(window), noteShown);
        if (noteShown)
            QCOMPARE(note->text(), QString("Use other software to read the remainder of the results from file."));
        // The caret ends up after the text, nothing selected.
        QCOMPARE(box->textCursor().position(), shown.size());
        QVERIFY(!box->textCursor().hasSelection());
    }

    void unreadableReportIsReportedWithoutAWindow() {
        ModalAnswerer answerer;
        AppStore().MessageTitle = "OPT - Error";
        const QString missing = dir_.filePath("missing.txt");
        ResultsWindow* window = Open(missing);
        QVERIFY(!window);
        QCOMPARE(answerer.boxes.size(), 1);
        QCOMPARE(answerer.boxes[0].title, QString("OPT - Error"));
        QCOMPARE(answerer.boxes[0].icon, QMessageBox::Warning);
        QCOMPARE(answerer.boxes[0].text, "File not found for \n\"" + missing + "\".");
        QVERIFY(frame_->Workspace()->subWindowList().isEmpty());
        // The slot is free for the next report.
        QVERIFY(AppStore().Results.IsFree(0));
        QCOMPARE(AppStore().Results.Top(), std::int16_t(-1));
    }

    void lettersAndDigitsCannotBeTyped() {
        ResultsWindow* window = Open(WriteReport("report.txt", "Optimum\r\n"));
        auto* box = window->findChild<QPlainTextEdit*>("ResultsBox");
        box->setFocus();
        QTest::keyClicks(box, "aZ09x");
        QCOMPARE(box->toPlainText(), QString("Optimum\n"));
        QTest::keyClicks(box, " ,");
        QCOMPARE(box->toPlainText(), QString("Optimum\n ,"));
        QTest::keyClick(box, Qt::Key_Backspace);
        QCOMPARE(box->toPlainText(), QString("Optimum\n "));
    }

    // Tab and Shift+Tab move the focus among the report and the buttons; the
    // report takes no tab character.
    void tabMovesTheFocusAmongTheControls() {
        AppStore().Plane = PlaneProgram();
        ResultsWindow* window = Open(WriteReport("report.txt", "Optimum\r\n"));
        AppStore().Plane.reset();
        QApplication::setActiveWindow(frame_);
        auto* box = window->findChild<QPlainTextEdit*>("ResultsBox");
        box->setFocus();
        QStringList visited;
        for (int k = 0; k < 4; ++k) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            visited << QApplication::focusWidget()->objectName();
        }
        QCOMPARE(visited, (QStringList{"Command1", "Command2", "Command3", "ResultsBox"}));
        QTest::keyClick(box, Qt::Key_Tab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget()->objectName(), QString("Command3"));
        QCOMPARE(box->toPlainText(), QString("Optimum\n"));
    }

    void copyCutAndPasteWorkOnTheSelection() {
        ResultsWindow* window = Open(WriteReport("report.txt", "Value 42\r\n"));
        auto* box = window->findChild<QPlainTextEdit*>("ResultsBox");
        auto* menus = window->findChild<QMenuBar*>(ChildMenusName);
        QMenu* edit = nullptr;
        for (QAction* action : menus->actions())
            if (action->text() == "&Edit") edit = action->menu();
        QVERIFY(edit);
        const auto item = [edit](const QString& text) {
            for (QAction* action : edit->actions())
                if (action->text() == text) return action;
            return static_cast<QAction*>(nullptr);
        };
        QTextCursor cursor = box->textCursor();
        cursor.setPosition(6);
        cursor.setPosition(8, QTextCursor::KeepAnchor);
        box->setTextCursor(cursor);
        item("&Copy")->trigger();
        QCOMPARE(QApplication::clipboard()->text(), QString("42"));
        item("&Cut")->trigger();
        QCOMPARE(box->toPlainText(), QString("Value \n"));
        item("&Paste")->trigger();
        QCOMPARE(box->toPlainText(), QString("Value 42\n"));
        QCOMPARE(item("&Copy")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_C));
    }

    void controlsFollowTheWindowSize() {
        ResultsWindow* window = Open(WriteReport("report.txt", "x\r\n"));
        window->parentWidget()->resize(700, 500);
        QApplication::processEvents();
        const int w = window->width();
        const int h = window->height();
        const int row = (h * 15 - 705) / 15;
        QCOMPARE(window->findChild<QPushButton*>("Command1")->geometry().topLeft(),
                 QPoint((w * 15 / 2 - 1320) / 15, row));
        QCOMPARE(window->findChild<QPushButton*>("Command2")->geometry().topLeft(), QPoint(w * 15 / 2 / 15, row));
        QCOMPARE(window->findChild<QPlainTextEdit*>("ResultsBox")->geometry(),
                 QRect(8, 8, (w * 15 - 195) / 15, (h * 15 - 930) / 15));
    }

    // The cut note is shown whole and touches neither the buttons, the
    // picture nor the report box, whatever the window's size.
    void cutNoteNeverOverlapsAControl_data() {
        QTest::addColumn<QSize>("size");
        QTest::newRow("initial") << ResultsWindow::InitialSize();
        QTest::newRow("wide") << QSize(1200, 700);
        QTest::newRow("narrow") << QSize(420, 400);
        QTest::newRow("very narrow") << QSize(260, 300);
        QTest::newRow("low") << QSize(700, 160);
    }

    void cutNoteNeverOverlapsAControl() {
        QFETCH(QSize, size);
        ResultsWindow* window = Open(WriteReport("long.txt", NumberedLines(2000)));
        window->parentWidget()->resize(size);
        QApplication::processEvents();
        auto* note = window->findChild<QLabel*>("Label1");
        QVERIFY(note->isVisible());
        QVERIFY2(note->height() >= note->heightForWidth(note->width()), qPrintable(QString::number(note->width())));
        QVERIFY(note->geometry().right() < window->width());
        for (const char* name : {"Command1", "Command2", "Image1", "ResultsBox"}) {
            auto* control = window->findChild<QWidget*>(name);
            QVERIFY2(!note->geometry().intersects(control->geometry()),
                     qPrintable(QString("%1 at %2,%3 %4x%5").arg(name).arg(control->x()).arg(control->y())
                                    .arg(control->width()).arg(control->height())));
        }
    }

    // However narrow or low the window is made, every control shows whole,
    // apart from the others, and the report keeps a few lines.
    void narrowestWindowShowsEveryControl_data() {
        QTest::addColumn<bool>("graph");
        QTest::addColumn<bool>("cut");
        QTest::newRow("report") << false << false;
        QTest::newRow("with Graph") << true << false;
        QTest::newRow("cut report") << false << true;
    }

    void narrowestWindowShowsEveryControl() {
        QFETCH(bool, graph);
        QFETCH(bool, cut);
        if (graph) AppStore().Plane = PlaneProgram();
        ResultsWindow* window = Open(WriteReport("report.txt", NumberedLines(cut ? 2000 : 3)));
        AppStore().Plane.reset();
        window->parentWidget()->resize(120, 80);
        QApplication::processEvents();
        QStringList names{"Command1", "Command2", "Image1"};
        if (graph) names << "Command3";
        if (cut) names << "Label1";
        const QRect inside = window->rect();
        for (const QString& name : names) {
            auto* control = window->findChild<QWidget*>(name);
            QVERIFY2(control->isVisible(), qPrintable(name));
            QVERIFY2(inside.contains(control->geometry()),
                     qPrintable(QString("%1 at %2,%3 %4x%5 in %6x%7").arg(name).arg(control->x()).arg(control->y())
                                    .arg(control->width()).arg(control->height()).arg(window->width()).arg(window->height())));
            for (const QString& other : names)
                if (other != name)
                    QVERIFY2(!control->geometry().intersects(window->findChild<QWidget*>(other)->geometry()),
                             qPrintable(name + " meets " + other));
        }
        auto* box = window->findChild<QPlainTextEdit*>("ResultsBox");
        QVERIFY2(box->viewport()->height() >= 3 * box->fontMetrics().lineSpacing(),
                 qPrintable(QString::number(box->viewport()->height())));
    }

    void printsTheReportFiftyEightLinesAPage() {
        ResultsWindow* window = Open(WriteReport("report.txt", NumberedLines(120)), "OPT solution in REPORT.TXT");
        auto* print = window->findChild<QPushButton*>("Command2");
        auto* close = window->findChild<QPushButton*>("Command1");
        // At the page breaks the window is seen printing.
        QStringList states;
        QTimer watcher;
        connect(&watcher, &QTimer::timeout, this, [&] {
            states << print->text() + (close->isEnabled() ? " close" : " no close");
        });
        watcher.start(0);
        ModalAnswerer answerer;
        const QString pdf = PrintToPdf(window, "three-pages.pdf", answerer);
        watcher.stop();
        QCOMPARE(PdfLinesPerPage(pdf), (QList<int>{59, 58, 4}));  // the caption, then 58 report lines a page
        QVERIFY(states.contains("Abort Print no close"));
        // The user is told where the PDF went, once the window prints no more.
        QCOMPARE(answerer.boxes.size(), 1);
        QCOMPARE(answerer.boxes[0].title, QString("OPT for Windows 9x"));
        QCOMPARE(answerer.boxes[0].icon, QMessageBox::Information);
        QCOMPARE(answerer.boxes[0].text, "OPT has printed the report.\nThe PDF file is filed in:\n" + pdf);
        QCOMPARE(print->text(), QString("&Print"));
        QVERIFY(close->isEnabled());
        QVERIFY(!AppStore().AbortRequest);
    }

    // A sensitivity ranges table is wider than the page holds in the print
    // font: the report prints in a smaller font, with every character of its
    // widest line inside the margins, the last column too.
    void widestLineIsPrintedWhole() {
        const QString heading = QString("%1").arg("Variable", -18) + QString("%1").arg("Cost", 24) +
                                QString("%1").arg("Reduced cost", 24) + QString("%1").arg("Lowest", 24) +
                                QString("%1").arg("Highest", 24);
        const QString values = QString("%1").arg("Labour hours", -18) + QString("%1").arg("12.5", 24) +
                               QString("%1").arg("0", 24) + QString("%1").arg("-Infinity", 24) +
                               QString("%1").arg("987654.321", 24);
        QCOMPARE(heading.size(), 114);
        ResultsWindow* window = Open(WriteReport("ranges.txt", "RANGES OF OBJECTIVE COEFFICIENTS:\r\n" + heading +
                                                                   "\r\n" + values + "\r\n" + NumberedLines(3)));
        const PdfWords printed = ReadPdfWords(PrintToPdf(window, "ranges.pdf"));
        if (!printed.read) QSKIP("pdftotext (poppler-utils) is not installed");
        const QStringList texts = printed.Texts();
        QVERIFY2(texts.contains("Highest") && texts.contains("987654.321"), qPrintable(texts.join(' ')));
        QVERIFY2(WordInMargins(printed).isEmpty(), qPrintable(WordInMargins(printed)));
        // A report that fits keeps the print font's size: its lines reach no further.
        const PdfWords narrow = ReadPdfWords(PrintToPdf(Open(WriteReport("narrow.txt", NumberedLines(3))), "narrow.pdf"));
        const auto rightOfLine = [](const PdfWords& pdf) {
            double right = 0;
            for (const PdfWord& word : pdf.words)
                if (word.text == "line") right = word.right;
            return right;
        };
        QVERIFY2(rightOfLine(printed) < rightOfLine(narrow),
                 qPrintable(QString("%1 and %2").arg(rightOfLine(printed)).arg(rightOfLine(narrow))));
    }

    void escapeAbortsPrintingAtTheNextPageBreak() {
        ResultsWindow* window = Open(WriteReport("report.txt", NumberedLines(300)));
        auto* print = window->findChild<QPushButton*>("Command2");
        const QString pdf = dir_.filePath("aborted.pdf");
        ChoosePdfFile(window, pdf);
        // Pressing Print leaves the focus on the button, where Esc is typed.
        QApplication::setActiveWindow(frame_);
        print->setFocus();
        QTimer presser;
        connect(&presser, &QTimer::timeout, this, [&] {
            if (print->text() == "Abort Print") QTest::keyClick(print, Qt::Key_Escape);
        });
        presser.start(0);
        ModalAnswerer answerer;
        print->click();
        presser.stop();
        // The first page break sees the abort; one more line goes on page two.
        QCOMPARE(PdfLinesPerPage(pdf), (QList<int>{59, 1}));
        QCOMPARE(answerer.Texts(), QStringList{"Printing was stopped.\nThe pages printed are filed in:\n" + pdf});
        QCOMPARE(print->text(), QString("&Print"));
    }

    void printsItsOwnReportAfterLaterRuns() {
        ResultsWindow* first = Open(WriteReport("first.txt", NumberedLines(120)));
        Open(WriteReport("second.txt", NumberedLines(5)));
        QCOMPARE(AppStore().Run.ReportPath, FromQt(dir_.filePath("second.txt")));
        QCOMPARE(PdfLinesPerPage(PrintToPdf(first, "first.pdf")).size(), 3);
    }

    void printErrorIsReportedAndTheWindowRecovers() {
        ModalAnswerer answerer;
        const QString path = WriteReport("report.txt", NumberedLines(3));
        ResultsWindow* window = Open(path);
        QFile::remove(path);
        AppStore().MessageTitle = "OPT - Error";
        const QString pdf = PrintToPdf(window, "none.pdf", answerer);
        QCOMPARE(answerer.boxes.size(), 1);
        QCOMPARE(answerer.boxes[0].title, QString("OPT - Error 5"));
        QCOMPARE(answerer.boxes[0].text, QString("File not found"));
        QCOMPARE(window->findChild<QPushButton*>("Command2")->text(), QString("&Print"));
        QVERIFY(window->findChild<QPushButton*>("Command1")->isEnabled());
        // Nothing was written, not even a temporary file.
        QVERIFY(!QFile::exists(pdf));
        QCOMPARE(FilesFor("none.pdf"), QStringList());
    }

    // A print error of a results window is the run's, even when a
    // spreadsheet's messages were the last ones.
    void printErrorsAreTitledAsTheRunsMessages() {
        ModalAnswerer answerer;
        const QString path = WriteReport("report.txt", NumberedLines(3));
        ResultsWindow* first = Open(path, "first");
        Open(WriteReport("other.txt", "x\r\n"), "second");
        QFile::remove(path);
        AppStore().MessageTitle = "Spreadsheet Error";
        frame_->Workspace()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(first->parentWidget()));
        PrintToPdf(first, "none.pdf", answerer);
        QCOMPARE(answerer.Texts(), QStringList{"File not found"});
        QCOMPARE(answerer.boxes[0].title, QString("OPT - Error 5"));
    }

    // Select Printer offers "PDF file" (preselected while the program prints
    // into PDF files) named after the report, beside it.
    void pdfFileIsNamedAfterTheReport_data() {
        QTest::addColumn<QString>("report");
        QTest::addColumn<QString>("pdf");
        QTest::newRow("text report") << "lpres.txt" << "lpres.pdf";
        QTest::newRow("print file") << "run.prn" << "run.pdf";
        QTest::newRow("points in the name") << "plan.v2.txt" << "plan.v2.pdf";
        QTest::newRow("no extension, point in a folder") << "sub.dir/plain" << "sub.dir/plain.pdf";
    }

    void pdfFileIsNamedAfterTheReport() {
        QFETCH(QString, report);
        QFETCH(QString, pdf);
        QDir(dir_.path()).mkpath("sub.dir");
        ResultsWindow* window = Open(WriteReport(report, "x\r\n"));
        AppPrintsToPdf() = true;
        QString shown;
        QStringList choices;
        QString chosen;
        QString okText;
        SelectPrinter(window, [&](SelectPrinterDialog* dialog) {
            auto* list = dialog->findChild<QListWidget*>("lstPrinters");
            for (int i = 0; i < list->count(); ++i) choices << list->item(i)->text();
            chosen = list->currentItem()->text();
            shown = dialog->findChild<QLineEdit*>("txtPdfFile")->text();
            okText = dialog->findChild<QPushButton*>("butOK")->text();
            dialog->findChild<QPushButton*>("butCancel")->click();
        });
        QCOMPARE(shown, dir_.filePath(pdf));
        QCOMPARE(choices.last(), QString("PDF file"));
        QCOMPARE(chosen, QString("PDF file"));
        QCOMPARE(okText, QString("OK"));
        // Printing without choosing goes into that file.
        ModalAnswerer answerer;
        window->findChild<QPushButton*>("Command2")->click();
        QCOMPARE(answerer.Texts(), QStringList{"OPT has printed the report.\nThe PDF file is filed in:\n" + dir_.filePath(pdf)});
        QVERIFY(Contents(dir_.filePath(pdf)).startsWith("%PDF"));
    }

    // The dialog lists the printers given and "PDF file"; it preselects the
    // current printer, or "PDF file" when that is not installed, and the
    // file name box serves "PDF file" only.
    void selectPrinterListsPrintersAndPdfFile_data() {
        QTest::addColumn<QStringList>("printers");
        QTest::addColumn<QString>("current");
        QTest::addColumn<QString>("preselected");
        QTest::newRow("no printer installed") << QStringList() << QString() << "PDF file";
        QTest::newRow("printer chosen") << QStringList{"Office", "Lab"} << "Lab" << "Lab";
        QTest::newRow("PDF file chosen") << QStringList{"Office", "Lab"} << QString() << "PDF file";
        QTest::newRow("printer gone") << QStringList{"Office"} << "Lab" << "PDF file";
    }

    void selectPrinterListsPrintersAndPdfFile() {
        QFETCH(QStringList, printers);
        QFETCH(QString, current);
        QFETCH(QString, preselected);
        SelectPrinterDialog dialog(nullptr, printers, {current, "/tmp/x/lpres.pdf"}, "/tmp/x");
        auto* list = dialog.findChild<QListWidget*>("lstPrinters");
        QStringList choices;
        for (int i = 0; i < list->count(); ++i) choices << list->item(i)->text();
        QCOMPARE(choices, printers + QStringList{"PDF file"});
        QCOMPARE(list->currentItem()->text(), preselected);
        auto* file = dialog.findChild<QLineEdit*>("txtPdfFile");
        QCOMPARE(file->isEnabled(), preselected == "PDF file");
        QCOMPARE(dialog.Chosen().Printer, preselected == "PDF file" ? QString() : preselected);
        QCOMPARE(dialog.Chosen().PdfPath, QString("/tmp/x/lpres.pdf"));
        list->setCurrentRow(list->count() - 1);
        QVERIFY(file->isEnabled());
        QVERIFY(dialog.findChild<QPushButton*>("butBrowse")->isEnabled());
    }

    // A name without a folder is taken beside the report; no name is refused.
    void pdfFileNameIsCompletedOrRefused() {
        SelectPrinterDialog dialog(nullptr, {}, {QString(), "/tmp/x/lpres.pdf"}, "/tmp/x/");
        auto* file = dialog.findChild<QLineEdit*>("txtPdfFile");
        file->setText(" other.pdf ");
        QCOMPARE(dialog.Chosen().PdfPath, QString("/tmp/x/other.pdf"));
        file->setText("  ");
        ModalAnswerer answerer;
        dialog.show();
        dialog.findChild<QPushButton*>("butOK")->click();
        QCOMPARE(answerer.Texts(), QStringList{"Enter a PDF file name."});
        QCOMPARE(answerer.boxes[0].title, QString("OPT - File Error"));
        QVERIFY(dialog.isVisible());
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
    }

    // A PDF file name in a folder that does not exist is refused with the
    // folder's name; the box keeps the name, selected for retyping.
    void pdfFileInAMissingFolderIsRefused() {
        const QString missing = dir_.filePath("no-such-folder");
        SelectPrinterDialog dialog(nullptr, {"Office"}, {QString(), dir_.filePath("lpres.pdf")}, dir_.path());
        auto* list = dialog.findChild<QListWidget*>("lstPrinters");
        list->setCurrentRow(list->count() - 1);
        auto* file = dialog.findChild<QLineEdit*>("txtPdfFile");
        file->setText(missing + "/x.pdf");
        ModalAnswerer answerer;
        dialog.show();
        QApplication::setActiveWindow(&dialog);
        dialog.findChild<QPushButton*>("butOK")->click();
        QCOMPARE(answerer.Texts(), QStringList{"The folder " + missing + " does not exist.\n"
                                               "Choose a PDF file name in a folder that exists."});
        QCOMPARE(answerer.boxes[0].title, QString("OPT - File Error"));
        QCOMPARE(answerer.boxes[0].icon, QMessageBox::Warning);
        QVERIFY(dialog.isVisible());
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QCOMPARE(file->selectedText(), missing + "/x.pdf");
        // A printer needs no PDF file: its name is not looked at.
        list->setCurrentRow(0);
        answerer.boxes.clear();
        dialog.findChild<QPushButton*>("butOK")->click();
        QCOMPARE(answerer.boxes.size(), 0);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
    }

    // Browse opens a save dialog on the PDF file's name, without a replace
    // question of its own; the file picked goes into the box, Cancel keeps it.
    void browsePicksThePdfFile() {
        const QString picked = dir_.filePath("picked.pdf");
        WriteReport("picked.pdf", "old contents");
        SelectPrinterDialog dialog(nullptr, {}, {QString(), dir_.filePath("lpres.pdf")}, dir_.path());
        auto* file = dialog.findChild<QLineEdit*>("txtPdfFile");
        for (const bool accept : {false, true}) {
            ModalAnswerer answerer;
            QString opened;
            bool asksBeforeReplacing = true;
            answerer.onDialog = [&](QWidget* modal) {
                auto* files = qobject_cast<QFileDialog*>(modal);
                if (!files) return;
                opened = files->selectedFiles().value(0);
                asksBeforeReplacing = !files->testOption(QFileDialog::DontConfirmOverwrite);
                if (!accept) return files->reject();
                files->findChild<QLineEdit*>("fileNameEdit")->setText("picked");  // .pdf is added
                static_cast<QDialog*>(files)->accept();
            };
            dialog.findChild<QPushButton*>("butBrowse")->click();
            QCOMPARE(opened, dir_.filePath("lpres.pdf"));
            QVERIFY(!asksBeforeReplacing);
            QCOMPARE(answerer.boxes.size(), 0);
            QCOMPARE(file->text(), accept ? picked : dir_.filePath("lpres.pdf"));
        }
        QCOMPARE(Contents(picked), QByteArray("old contents"));
    }

    // An existing PDF file is replaced only after "Replace existing file?"
    // is answered Yes; otherwise nothing is printed and it stays as it was.
    void existingPdfIsReplacedOnlyAfterYes_data() {
        QTest::addColumn<QMessageBox::StandardButton>("answer");
        QTest::newRow("No") << QMessageBox::No;
        QTest::newRow("Cancel") << QMessageBox::Cancel;
        QTest::newRow("Yes") << QMessageBox::Yes;
    }

    void existingPdfIsReplacedOnlyAfterYes() {
        QFETCH(QMessageBox::StandardButton, answer);
        ResultsWindow* window = Open(WriteReport("lpres.txt", NumberedLines(3)));
        const QString pdf = WriteReport("lpres.pdf", "old contents");
        ModalAnswerer answerer;
        answerer.answers = {answer};
        PrintToPdf(window, "lpres.pdf", answerer);
        QVERIFY(answerer.boxes.size() >= 1);
        QCOMPARE(answerer.boxes[0].title, QString("File Confirm"));
        QCOMPARE(answerer.boxes[0].text, "File " + pdf + " exists.\nReplace existing file?");
        QCOMPARE(answerer.boxes[0].icon, QMessageBox::Question);
        QCOMPARE(answerer.boxes[0].buttons, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        if (answer == QMessageBox::Yes) {
            QCOMPARE(answerer.boxes.size(), 2);
            QCOMPARE(PdfLinesPerPage(pdf), QList<int>{4});
        } else {
            QCOMPARE(answerer.boxes.size(), 1);
            QCOMPARE(Contents(pdf), QByteArray("old contents"));
        }
        QCOMPARE(FilesFor("lpres.pdf"), QStringList{"lpres.pdf"});
        QCOMPARE(window->findChild<QPushButton*>("Command2")->text(), QString("&Print"));
    }

    // The report is never replaced by its PDF, however the name reaches it.
    void reportIsNeverPrintedOverItself() {
        const QString report = WriteReport("own.txt", NumberedLines(3));
        ResultsWindow* window = Open(report);
        ModalAnswerer answerer;
        answerer.answers = {QMessageBox::Yes};
        PrintToPdf(window, "./own.txt", answerer);
        const QString named = dir_.filePath("./own.txt");
        QCOMPARE(answerer.Texts(),
                 QStringList{"The PDF file " + named + " is the report itself.\nChoose another PDF file name."});
        QCOMPARE(answerer.boxes[0].title, QString("OPT - File Error"));
        QCOMPARE(Contents(report), NumberedLines(3).toUtf8());
        QCOMPARE(FilesFor("own.txt"), QStringList{"own.txt"});
    }

    // A PDF file that cannot be written is reported with its name, titled
    // as the run's messages are; the file it was to replace keeps its
    // contents and no temporary file remains.
    void failedPdfWriteKeepsTheOldFile_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("description");
        // A file size limit fails the writes half way, as a full disk does.
        QTest::newRow("write fails") << "full.pdf" << "Disk full";
        QTest::newRow("no such folder") << "missing/full.pdf" << "File not found";
    }

    void failedPdfWriteKeepsTheOldFile() {
        QFETCH(QString, name);
        QFETCH(QString, description);
        ResultsWindow* window = Open(WriteReport("report.txt", NumberedLines(500)));
        const bool existed = !name.contains('/');
        if (existed) WriteReport(name, "old contents");
        const QString pdf = dir_.filePath(name);
        // Select Printer takes a name in a folder that exists; the folder
        // is gone by the time the report is printed.
        QDir(dir_.path()).mkpath("missing");
        ChoosePdfFile(window, pdf);
        QDir(dir_.path()).rmdir("missing");
        ModalAnswerer answerer;
        if (existed) answerer.answers = {QMessageBox::Yes};
        {
            opt::test::FileSizeLimit limit(4096);
            window->findChild<QPushButton*>("Command2")->click();
        }
        const QString failure = description + " for \n\"" + pdf + "\".";
        QCOMPARE(answerer.Texts().last(), failure);
        QCOMPARE(answerer.boxes.last().title, QString("OPT - Error 5"));
        QCOMPARE(answerer.boxes.last().icon, QMessageBox::Warning);
        QCOMPARE(answerer.boxes.size(), existed ? 2 : 1);  // the replace question, then the failure
        if (existed) QCOMPARE(Contents(pdf), QByteArray("old contents"));
        else QVERIFY(!QFile::exists(pdf));
        QCOMPARE(FilesFor("full.pdf"), existed ? QStringList{name} : QStringList());
        QCOMPARE(window->findChild<QPushButton*>("Command2")->text(), QString("&Print"));
        QVERIFY(window->findChild<QPushButton*>("Command1")->isEnabled());
        QFile::remove(pdf);
    }

    void slotsAreTakenFreedAndLimited() {
        const QString path = WriteReport("report.txt", "x\r\n");
        QList<ResultsWindow*> windows;
        for (int i = 0; i < 8; ++i) windows << Open(path, QString("window %1").arg(i));
        QCOMPARE(AppStore().Results.Top(), std::int16_t(7));
        QCOMPARE(windows[2]->property("tag").toString(), QString("2"));

        // Eight windows open: the next run is told to close some, and shows none.
        ModalAnswerer answerer;
        AppStore().Run.ToScreen = true;
        CheckResultsLimit(AppStore(), AppUi());
        QVERIFY(!AppStore().Run.ToScreen);
        QCOMPARE(answerer.Texts(), QStringList{"Close Results windows and try again."});
        QCOMPARE(answerer.boxes[0].title, QString("Out of Memory for Results"));

        // Closing slot 2 frees it; the next window takes slot 2.
        windows[2]->findChild<QPushButton*>("Command1")->click();
        QApplication::processEvents();
        QVERIFY(AppStore().Results.IsFree(2));
        QCOMPARE(AppStore().Results.Top(), std::int16_t(6));
        ResultsWindow* again = Open(path, "again");
        QCOMPARE(again->Slot(), 2);
        QCOMPARE(again->property("tag").toString(), QString("2"));
        QCOMPARE(again->parentWidget()->windowTitle(), QString("again"));
    }

    // Close and File > Close take the whole child window away: its slot is
    // free, the Window list no longer names it and its menus leave the frame.
    void closeUnloadsTheChildWindow_data() {
        QTest::addColumn<bool>("byMenu");
        QTest::newRow("Close button") << false;
        QTest::newRow("File > Close") << true;
    }

    void closeUnloadsTheChildWindow() {
        QFETCH(bool, byMenu);
        const QString path = WriteReport("report.txt", "x\r\n");
        Open(path, "kept");
        ResultsWindow* window = Open(path, "closed");
        QPointer<QMdiSubWindow> child = qobject_cast<QMdiSubWindow*>(window->parentWidget());
        QVERIFY(child);
        if (byMenu) {
            for (QAction* menu : frame_->menuBar()->actions())
                if (menu->text() == "&File")
                    for (QAction* item : menu->menu()->actions())
                        if (item->text() == "&Close") item->trigger();
        } else {
            window->findChild<QPushButton*>("Command1")->click();
        }
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
        QVERIFY(!child);
        QCOMPARE(frame_->Workspace()->subWindowList().size(), 1);
        QVERIFY(AppStore().Results.IsFree(1));
        QCOMPARE(AppStore().Results.Top(), std::int16_t(0));
        // The remaining window's menus are shown; its Window list names it alone.
        QMenu* windowMenu = nullptr;
        for (QAction* menu : frame_->menuBar()->actions())
            if (menu->text() == "&Window") windowMenu = menu->menu();
        QVERIFY(windowMenu);
        emit windowMenu->aboutToShow();
        QStringList entries;
        for (QAction* item : windowMenu->actions()) entries << item->text();
        QVERIFY2(entries.contains("&1 kept") && !entries.join(" ").contains("closed"), qPrintable(entries.join(", ")));
    }

    void selectFontSetsThePrinterFontUnlessCancelled() {
        ResultsWindow* window = Open(WriteReport("report.txt", "x\r\n"));
        QAction* selectFont = MenuItem(window, "Select &Font");
        QVERIFY(selectFont);
        const QFont before = AppPrinterFont();
        // The print font is an installed fixed-pitch family, and the dialog
        // opens on it: OK without a change keeps it.
        const QStringList families = QFontDatabase::families();
        if (std::any_of(families.begin(), families.end(), [](const QString& f) { return QFontDatabase::isFixedPitch(f); })) {
            QVERIFY2(QFontDatabase::isFixedPitch(before.family()), qPrintable(before.family()));
            QVERIFY(families.contains(before.family()));
            ModalAnswerer answerer;
            QString opened;
            answerer.onDialog = [&opened](QWidget* dialog) {
                auto* fonts = qobject_cast<QFontDialog*>(dialog);
                opened = fonts->currentFont().family();
                fonts->accept();
            };
            selectFont->trigger();
            QCOMPARE(opened, before.family());
            QCOMPARE(AppPrinterFont().family(), before.family());
            QCOMPARE(AppPrinterFont().pointSize(), before.pointSize());
            QVERIFY(!AppPrinterFont().italic());
            QCOMPARE(AppPrinterFont().weight(), QFont::Normal);
            AppPrinterFont() = before;
        } else {
            qWarning("no fixed-pitch font is installed");
        }
        QFont wanted = before;
        wanted.setPointSize(before.pointSize() + 4);
        wanted.setItalic(true);
        wanted.setStyleName(QString());  // the style follows the attributes, not the upright style's name
        {
            ModalAnswerer answerer;
            answerer.onDialog = [](QWidget* dialog) { static_cast<QDialog*>(dialog)->reject(); };
            selectFont->trigger();
        }
        QCOMPARE(AppPrinterFont(), before);
        {
            ModalAnswerer answerer;
            answerer.onDialog = [wanted](QWidget* dialog) {
                auto* fonts = qobject_cast<QFontDialog*>(dialog);
                QVERIFY(fonts);
                fonts->setCurrentFont(wanted);
                fonts->accept();
            };
            selectFont->trigger();
        }
        QCOMPARE(AppPrinterFont().pointSize(), wanted.pointSize());
        QVERIFY(AppPrinterFont().italic());
        // The text box keeps its own font.
        QVERIFY(!window->findChild<QPlainTextEdit*>("ResultsBox")->font().italic());
        AppPrinterFont() = before;
    }

    void windowRefusesToCloseWhilePrinting() {
        ResultsWindow* window = Open(WriteReport("report.txt", NumberedLines(200)));
        bool closedWhilePrinting = true;
        QTimer closer;
        connect(&closer, &QTimer::timeout, this, [&] {
            if (window->Printing()) closedWhilePrinting = window->parentWidget()->close();
        });
        closer.start(0);
        PrintToPdf(window, "kept.pdf");
        closer.stop();
        QVERIFY(!closedWhilePrinting);
        QVERIFY(!AppStore().Results.IsFree(window->Slot()));
    }
};

QTEST_MAIN(ResultsWindowTest)
#include "tst_results_window.moc"
