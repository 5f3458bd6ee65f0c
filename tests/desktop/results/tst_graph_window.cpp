// The graph of a linear program in two variables: offered by a results
// window only when it holds one, opened in a child window of its own that
// draws the core's picture for its size, copies it as an image and prints it
// on the report's printer or into a PDF file beside the report's.
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <optional>

#include "../app/ModalAnswerer.h"
#include "PdfWords.h"
#include "app/AppContext.h"
#include "app/MdiFrame.h"
#include "graph/PlaneScene.h"
#include "io/OutputFiles.h"
#include "results/GraphWindow.h"
#include "results/ReportPrinter.h"
#include "results/ResultsWindow.h"
#include "results/ResultsWindows.h"

using namespace opt;
using namespace opt::desktop;
using opt::desktop::test::ModalAnswerer;
using opt::desktop::test::PdfWords;
using opt::desktop::test::WordInMargins;
using opt::desktop::test::ReadPdfWords;

Q_DECLARE_METATYPE(opt::PlaneProgram)

namespace {

PlaneProgram Program(double c1, double c2, int sense, std::vector<PlaneConstraint> rows) {
    PlaneProgram p;
    p.XLabel = "X";
    p.YLabel = "Y";
    p.C1 = c1;
    p.C2 = c2;
    p.Sense = sense;
    p.Constraints = std::move(rows);
    return p;
}

// Maximise 3 X + 5 Y under X <= 4, 2 Y <= 12, 3 X + 2 Y <= 18: at (2, 6).
PlaneProgram Plants() {
    return Program(3, 5, -1, {{1, "Plant 1", 1, 0, -1, 4}, {2, "Plant 2", 0, 2, -1, 12}, {3, "Plant 3", 3, 2, -1, 18}});
}

// Maximise X + 2 Y under X + Y >= 2 and X - Y <= 1: it grows without end.
PlaneProgram Unbounded() { return Program(1, 2, -1, {{1, "Demand", 1, 1, 1, 2}, {2, "Mix", 1, -1, -1, 1}}); }

// x + y <= 1 and x + y >= 3 cannot both hold: the title gives the reason,
// a long line.
PlaneProgram Infeasible() { return Program(1, 1, 1, {{1, "Low", 1, 1, -1, 1}, {2, "High", 1, 1, 1, 3}}); }

// The centre of the first polygon (or circle) of the scene filled in `fill`.
std::optional<QPoint> CentreOf(const PlaneScene& scene, const std::string& fill) {
    for (const SceneItem& item : scene.Items) {
        if (const auto* polygon = std::get_if<ScenePolygon>(&item); polygon && polygon->Fill == fill) {
            double x = 0, y = 0;
            for (const ScenePoint& p : polygon->Points) x += p.X, y += p.Y;
            const double n = static_cast<double>(polygon->Points.size());
            return QPoint(qRound(x / n), qRound(y / n));
        }
        if (const auto* circle = std::get_if<SceneCircle>(&item); circle && circle->Fill == fill)
            return QPoint(qRound(circle->Centre.X), qRound(circle->Centre.Y));
    }
    return std::nullopt;
}

// Whether the pixel is within `slack` of the colour in each channel.
bool Near(QRgb pixel, QRgb colour, int slack) {
    return std::abs(qRed(pixel) - qRed(colour)) <= slack && std::abs(qGreen(pixel) - qGreen(colour)) <= slack &&
           std::abs(qBlue(pixel) - qBlue(colour)) <= slack;
}

// The region's fill, 80 % opaque over white; the optimum's red; the arrow's green.
const QRgb ShadedRegion = qRgb(201, 224, 247);
const QRgb OptimumRed = qRgb(0xb2, 0x18, 0x2b);
const QRgb ArrowGreen = qRgb(0x1b, 0x78, 0x37);

// Checks that `image` shows the scene laid out for its size: the shaded
// region at its centre, and the optimum (or the arrow's head) at its place.
void CheckPicture(const QImage& picture, const PlaneProgram& program) {
    const QImage image = picture.convertToFormat(QImage::Format_RGB32);
    const PlaneScene scene = LayOutPlane(program, ComputePlaneGeometry(program), image.width(), image.height());
    const std::optional<QPoint> region = CentreOf(scene, "#bcd8f5");
    QVERIFY(region);
    QVERIFY2(Near(image.pixel(*region), ShadedRegion, 12), qPrintable(QString::number(image.pixel(*region), 16)));
    const std::optional<QPoint> optimum = CentreOf(scene, "#b2182b");
    const std::optional<QPoint> arrow = CentreOf(scene, "#1b7837");
    QVERIFY(optimum || arrow);
    if (optimum) QVERIFY(Near(image.pixel(*optimum), OptimumRed, 12));
    if (arrow) QVERIFY(Near(image.pixel(*arrow), ArrowGreen, 12));
    // The frame's left edge, 70 pixels in, runs down the picture in black
    // (smoothed over the two pixels it straddles).
    int dark = 0;
    for (int y = 0; y < image.height(); ++y) dark += std::min(qGray(image.pixel(69, y)), qGray(image.pixel(70, y))) < 160;
    QVERIFY2(dark > image.height() / 2, qPrintable(QString::number(dark)));
}

// The letters after '&' in the texts.
QString AccessKeys(const QStringList& texts) {
    QString keys;
    for (const QString& text : texts) {
        const qsizetype at = text.indexOf('&');
        if (at >= 0 && at + 1 < text.size()) keys += text.at(at + 1).toLower();
    }
    return keys;
}

}  // namespace

class GraphWindowTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir dir_;
    MdiFrame* frame_ = nullptr;

    ResultsWindow* OpenResults(const std::optional<PlaneProgram>& plane) {
        AppStore().Plane = plane;
        const QString path = dir_.filePath("report.txt");
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write("Optimum\r\n");
        file.close();
        const int slot = AcquireResultsWindow(AppStore());
        AppStore().Run.ReportPath = FromQt(path);
        return OpenResultsWindow(slot, FromQt(path), FromQt("OPT solution in " + path));
    }

    static QMenu* Menu(QWidget* window, const QString& title) {
        for (QAction* menu : window->findChild<QMenuBar*>(ChildMenusName)->actions())
            if (menu->text() == title) return menu->menu();
        return nullptr;
    }

    static QAction* Item(QWidget* window, const QString& menu, const QString& text) {
        for (QAction* item : Menu(window, menu)->actions())
            if (item->text() == text) return item;
        return nullptr;
    }

    GraphWindow* OpenGraph(const PlaneProgram& program = Plants()) {
        ResultsWindow* results = OpenResults(program);
        if (!results) return nullptr;
        results->findChild<QPushButton*>("Command3")->click();
        QMdiSubWindow* active = frame_->Workspace()->activeSubWindow();
        return active ? qobject_cast<GraphWindow*>(active->widget()) : nullptr;
    }

private slots:
    void initTestCase() {
        QVERIFY(dir_.isValid());
        frame_ = new MdiFrame;
        frame_->resize(1100, 900);
        frame_->show();
        InstallResultsWindows();
        AppStore().Results.Clear();
    }

    void cleanup() {
        frame_->Workspace()->closeAllSubWindows();
        QApplication::processEvents();
        AppStore().Results.Clear();
        AppStore().Plane.reset();
        AppPrintsToPdf() = false;
    }

    void cleanupTestCase() { delete frame_; }

    void graphIsOfferedOnlyWithAProgramToDraw_data() {
        QTest::addColumn<bool>("twoVariables");
        QTest::newRow("two variables") << true;
        QTest::newRow("any other run") << false;
    }

    void graphIsOfferedOnlyWithAProgramToDraw() {
        QFETCH(bool, twoVariables);
        ResultsWindow* window = OpenResults(twoVariables ? std::optional<PlaneProgram>(Plants()) : std::nullopt);
        QVERIFY(window);
        auto* button = window->findChild<QPushButton*>("Command3");
        QCOMPARE(button->isVisible(), twoVariables);
        QCOMPARE(button->text(), QString("&Graph"));
        QAction* item = Item(window, "&File", "&Graph");
        QVERIFY(item);
        QCOMPARE(item->isVisible(), twoVariables);
        QCOMPARE(window->GraphOffered(), twoVariables);
        if (!twoVariables) {
            QVERIFY(!window->ShowGraph());
            return;
        }
        // Its access key is the window's own: no other button, no menu title
        // and no other item of the File menu has it.
        QStringList controls;
        for (auto* b : window->findChildren<QPushButton*>()) controls << b->text();
        for (QAction* menu : window->findChild<QMenuBar*>(ChildMenusName)->actions()) controls << menu->text();
        QCOMPARE(AccessKeys(controls).count('g'), 1);
        QStringList items;
        for (QAction* a : Menu(window, "&File")->actions()) items << a->text();
        QCOMPARE(AccessKeys(items).count('g'), 1);
        // It stands right of Print, clear of it and of the picture.
        const QRect print = window->findChild<QPushButton*>("Command2")->geometry();
        QVERIFY(button->geometry().left() > print.right());
        QCOMPARE(button->geometry().top(), print.top());
        QVERIFY(!button->geometry().intersects(window->findChild<QWidget*>("Image1")->geometry()));
        // The menu item opens the picture as the button does.
        const int before = static_cast<int>(frame_->Workspace()->subWindowList().size());
        item->trigger();
        QCOMPARE(static_cast<int>(frame_->Workspace()->subWindowList().size()), before + 1);
        QVERIFY(qobject_cast<GraphWindow*>(frame_->Workspace()->activeSubWindow()->widget()));
    }

    void windowDrawsThePictureForItsSize_data() {
        QTest::addColumn<PlaneProgram>("program");
        QTest::newRow("optimum") << Plants();
        QTest::newRow("unbounded") << Unbounded();
    }

    void windowDrawsThePictureForItsSize() {
        QFETCH(PlaneProgram, program);
        GraphWindow* graph = OpenGraph(program);
        QVERIFY(graph);
        QCOMPARE(graph->windowTitle(), "Graph: OPT solution in " + dir_.filePath("report.txt"));
        PlaneView* view = graph->View();
        QVERIFY(view->width() > 500 && view->height() > 400);
        CheckPicture(view->grab().toImage(), program);
        // Resized, the picture fills the area above the buttons and is laid
        // out again for it.
        const QSize before = view->size();
        graph->parentWidget()->resize(graph->parentWidget()->size() + QSize(150, -90));
        QApplication::processEvents();
        QCOMPARE(view->size(), before + QSize(150, -90));
        QVERIFY(view->geometry().bottom() < graph->findChild<QPushButton*>("GraphPrint")->geometry().top());
        CheckPicture(view->grab().toImage(), program);
    }

    // The title line stays inside the picture at any width, the long reason
    // of an infeasible program too.
    void titleFitsThePicture_data() {
        QTest::addColumn<int>("width");
        QTest::newRow("wide") << 1000;
        QTest::newRow("as opened") << GraphWindow::InitialSize().width();
        QTest::newRow("narrow") << 420;
    }

    void titleFitsThePicture() {
        QFETCH(int, width);
        GraphWindow* graph = OpenGraph(Infeasible());
        QVERIFY(graph);
        graph->parentWidget()->resize(width, graph->parentWidget()->height());
        QApplication::processEvents();
        const QImage image = graph->View()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        // The title's red, in the band above the plot.
        int left = image.width(), right = -1;
        for (int y = 0; y < 34; ++y)
            for (int x = 0; x < image.width(); ++x)
                if (const QRgb p = image.pixel(x, y); qRed(p) > 120 && qGreen(p) < 110 && qBlue(p) < 120) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
        QVERIFY2(right > image.width() / 2, qPrintable(QString("title from %1 to %2").arg(left).arg(right)));
        QVERIFY2(left >= 2 && right < image.width() - 2,
                 qPrintable(QString("title from %1 to %2 of %3").arg(left).arg(right).arg(image.width())));
    }

    void copyPutsThePictureOnTheClipboard() {
        GraphWindow* graph = OpenGraph();
        QVERIFY(graph);
        QApplication::clipboard()->clear();
        Item(graph, "&Edit", "&Copy")->trigger();
        const QImage copied = QApplication::clipboard()->image();
        QCOMPARE(copied.size(), graph->View()->size());
        CheckPicture(copied, Plants());
    }

    // The PDF file goes beside the report's, replacing one that is there only
    // after a Yes; the notice tells where it went.
    void printWritesAPdfBesideTheReports_data() {
        QTest::addColumn<bool>("existing");
        QTest::addColumn<bool>("yes");
        QTest::newRow("new file") << false << false;
        QTest::newRow("replaced after Yes") << true << true;
        QTest::newRow("kept after No") << true << false;
    }

    void printWritesAPdfBesideTheReports() {
        QFETCH(bool, existing);
        QFETCH(bool, yes);
        GraphWindow* graph = OpenGraph();
        QVERIFY(graph);
        AppPrintsToPdf() = true;
        const QString pdf = dir_.filePath("report-graph.pdf");
        QFile::remove(pdf);
        if (existing) {
            QFile old(pdf);
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write("old");
        }
        ModalAnswerer answerer;
        answerer.answers << (yes ? QMessageBox::Yes : QMessageBox::No);
        graph->findChild<QPushButton*>("GraphPrint")->click();
        QStringList expected;
        if (existing) expected << "File " + pdf + " exists.\nReplace existing file?";
        if (!existing || yes) expected << "OPT has printed the graph.\nThe PDF file is filed in:\n" + pdf;
        QCOMPARE(answerer.Texts(), expected);
        QFile file(pdf);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray written = file.readAll();
        if (existing && !yes) {
            QCOMPARE(written, QByteArray("old"));
        } else {
            QVERIFY(written.startsWith("%PDF"));
            QVERIFY2(written.size() > 4000, qPrintable(QString::number(written.size())));
        }
        // Only the file itself is left: no temporary file beside it.
        QCOMPARE(QDir(dir_.path()).entryList({"*graph*"}, QDir::Files | QDir::Hidden), QStringList{"report-graph.pdf"});
    }

    void pdfFileIsNamedAfterTheReportsPdfFile_data() {
        QTest::addColumn<QString>("reportPdf");
        QTest::addColumn<QString>("graphPdf");
        QTest::newRow("pdf") << "/data/run/report.pdf" << "/data/run/report-graph.pdf";
        QTest::newRow("PDF") << "/data/run/REPORT.PDF" << "/data/run/REPORT-graph.PDF";
        QTest::newRow("other extension") << "/data/run/report.out" << "/data/run/report.out-graph.pdf";
    }

    void pdfFileIsNamedAfterTheReportsPdfFile() {
        QFETCH(QString, reportPdf);
        QFETCH(QString, graphPdf);
        QCOMPARE(QString::fromStdString(GraphPdfPath(reportPdf.toStdString())), graphPdf);
    }

    // Closed by its button, its menu item or its title bar, the picture
    // hands back to the results window it was opened from, whichever
    // window was active before that one.
    void closingHandsBackToTheResultsWindow_data() {
        QTest::addColumn<int>("how");
        QTest::newRow("Close button") << 0;
        QTest::newRow("File > Close") << 1;
        QTest::newRow("title bar") << 2;
    }

    void closingHandsBackToTheResultsWindow() {
        QFETCH(int, how);
        auto* other = new QWidget;
        other->setWindowTitle("other");
        QMdiSubWindow* otherChild = frame_->AddChild(other);
        GraphWindow* graph = OpenGraph();
        QVERIFY(graph);
        QMdiSubWindow* results = nullptr;
        for (QMdiSubWindow* child : frame_->Workspace()->subWindowList())
            if (qobject_cast<ResultsWindow*>(child->widget())) results = child;
        QVERIFY(results);
        // The other window was active in between.
        frame_->Workspace()->setActiveSubWindow(otherChild);
        frame_->Workspace()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(graph->parentWidget()));
        QList<QMdiSubWindow*> activated;
        const auto watch = connect(frame_->Workspace(), &QMdiArea::subWindowActivated, this,
                                   [&activated](QMdiSubWindow* window) { activated << window; });
        if (how == 0) graph->findChild<QPushButton*>("GraphClose")->click();
        else if (how == 1) Item(graph, "&File", "&Close")->trigger();
        else graph->parentWidget()->close();
        QApplication::processEvents();
        disconnect(watch);
        QCOMPARE(frame_->Workspace()->activeSubWindow(), results);
        // No other window was activated on the way.
        QCOMPARE(activated, QList<QMdiSubWindow*>{results});
    }

    // A legend of long, wide names prints inside the page's margins.
    void printedLegendStaysInsideTheMargins() {
        GraphWindow* graph = OpenGraph(Program(3, 5, -1, {{1, "WWWWWWWWWWWWWWWW", 1, 0, -1, 4},
                                                          {2, "MMMMMMMMMMMMMMMM", 0, 2, -1, 12},
                                                          {3, "Plant 3", 3, 2, -1, 18}}));
        QVERIFY(graph);
        AppPrintsToPdf() = true;
        const QString pdf = dir_.filePath("report-graph.pdf");
        QFile::remove(pdf);
        ModalAnswerer answerer;
        graph->findChild<QPushButton*>("GraphPrint")->click();
        const PdfWords printed = ReadPdfWords(pdf);
        if (!printed.read) QSKIP("pdftotext (poppler-utils) is not installed");
        QVERIFY2(printed.Texts().contains("WWWWWWWWWWWWWWWW"), qPrintable(printed.Texts().join(' ')));
        QVERIFY2(WordInMargins(printed).isEmpty(), qPrintable(WordInMargins(printed)));
    }

    void closeClosesTheChildWindow() {
        GraphWindow* graph = OpenGraph();
        QVERIFY(graph);
        const int before = static_cast<int>(frame_->Workspace()->subWindowList().size());
        graph->findChild<QPushButton*>("GraphClose")->click();
        QApplication::processEvents();
        QCOMPARE(static_cast<int>(frame_->Workspace()->subWindowList().size()), before - 1);
    }
};

QTEST_MAIN(GraphWindowTest)
#include "tst_graph_window.moc"
