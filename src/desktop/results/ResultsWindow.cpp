#include "results/ResultsWindow.h"

#include <QApplication>
#include <algorithm>
#include <QCloseEvent>
#include <QFontDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPrinterInfo>
#include <QPushButton>
#include <QScrollBar>
#include <QShortcut>

#include "app/AppCommands.h"
#include "app/AppContext.h"
#include "io/FileIo.h"
#include "io/FileNames.h"
#include "results/GraphWindow.h"
#include "results/PdfPrinting.h"
#include "results/ReportPrinter.h"
#include "results/ReportText.h"
#include "results/SelectPrinterDialog.h"

namespace opt::desktop {

namespace {
constexpr const char* CutNote = "Use other software to read the remainder of the results from file.";

// Layout in twips: the box at (120, 120); the row of buttons, note and
// picture 705 above the bottom; the box 930 less high and 195 less wide than
// the window's inside.
constexpr int Margin = 120;
constexpr int RowFromBottom = 705;
constexpr int BoxHeightLess = 930;
constexpr int BoxWidthLess = 195;
constexpr int ButtonWidth = 1215;
constexpr int ButtonHeight = 615;
constexpr int CloseFromCentre = 1320;
constexpr int PictureFromRight = 670;
constexpr int PictureSize = 480;
// Room kept between the cut note and the controls around it.
constexpr int NoteGap = 60;
// Room kept between the last button and the picture.
constexpr int PictureGap = 60;
// The report box keeps room for this many lines at the window's least height.
constexpr int LeastBoxLines = 3;

// Keys typed into the report do nothing when they are digits or letters
// (codes 48 to 57 and 65 to 122).
bool IsDiscardedKey(const QKeyEvent* key) {
    // Ctrl combinations are the box's commands (Copy, Select All), which
    // never type; some systems report them with their letter as text.
    if (key->modifiers() & Qt::ControlModifier) return false;
    const QString text = key->text();
    if (text.size() != 1) return false;
    const ushort code = text.at(0).unicode();
    return (code >= 48 && code <= 57) || (code >= 65 && code <= 122);
}

// The error's description, " for " and the quoted path, as a refused file name is reported.
QString UnreadableReportText(const RunTimeError& error, const std::string& path) {
    return QString::fromStdString(error.what()) + " for \r\"" + QString::fromStdString(path) + "\".";
}
}  // namespace

ResultsWindow::ResultsWindow(int slot, const QString& caption)
    : slot_(slot), resultsBox_(new QPlainTextEdit(this)), closeButton_(new QPushButton("&Close", this)),
      printButton_(new QPushButton("&Print", this)), graphButton_(new QPushButton("&Graph", this)),
      note_(new QLabel(this)), picture_(new QLabel(this)),
      menus_(new QMenuBar(this)), abortKey_(new QShortcut(QKeySequence(Qt::Key_Escape), this)) {
    setObjectName("Results0");
    setProperty("tag", QString::number(slot));
    setWindowTitle(caption);
    setWindowIcon(AppIcon());
    QFont bold = font();
    bold.setBold(true);
    setFont(bold);
    resize(InitialSize());

    resultsBox_->setObjectName("ResultsBox");
    resultsBox_->setFrameShape(QFrame::NoFrame);
    resultsBox_->setLineWrapMode(QPlainTextEdit::NoWrap);
    resultsBox_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    resultsBox_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QFont courier("Courier New");
    courier.setStyleHint(QFont::TypeWriter);
    courier.setPointSizeF(8.25);
    courier.setBold(true);
    resultsBox_->setFont(courier);
    resultsBox_->installEventFilter(this);
    // Tab and Shift+Tab move among the window's controls; the report never
    // takes a tab character.
    resultsBox_->setTabChangesFocus(true);

    closeButton_->setObjectName("Command1");
    printButton_->setObjectName("Command2");
    graphButton_->setObjectName("Command3");
    graphButton_->hide();
    note_->setObjectName("Label1");
    note_->setWordWrap(true);
    note_->hide();
    picture_->setObjectName("Image1");
    picture_->setPixmap(AppLogo(Twips(PictureSize)));
    connect(closeButton_, &QPushButton::clicked, this, &ResultsWindow::Unload);
    connect(printButton_, &QPushButton::clicked, this, &ResultsWindow::Print);
    connect(graphButton_, &QPushButton::clicked, this, &ResultsWindow::ShowGraph);

    // While printing, Esc presses "Abort Print".
    abortKey_->setContext(Qt::WidgetWithChildrenShortcut);
    abortKey_->setEnabled(false);
    connect(abortKey_, &QShortcut::activated, printButton_, &QPushButton::click);
    AddHelpKey(this, "results");

    BuildMenus();
    SetLeastSize();
}

QSize ResultsWindow::InitialSize() { return QSize(Twips(8010), Twips(5790)); }

void ResultsWindow::BuildMenus() {
    menus_->setObjectName(ChildMenusName);
    menus_->setNativeMenuBar(false);
    menus_->hide();

    QMenu* file = menus_->addMenu("&File");
    QMenu* setup = file->addMenu("Printer &Setup");
    connect(AddMenuItem(setup, "Select &Printer"), &QAction::triggered, this, &ResultsWindow::SelectPrinter);
    connect(AddMenuItem(setup, "Select &Font"), &QAction::triggered, this, &ResultsWindow::SelectFont);
    connect(AddMenuItem(file, "&Print", QKeySequence(Qt::CTRL | Qt::Key_P)), &QAction::triggered, this,
            &ResultsWindow::Print);
    graphItem_ = AddMenuItem(file, "&Graph");
    graphItem_->setVisible(false);
    connect(graphItem_, &QAction::triggered, this, &ResultsWindow::ShowGraph);
    connect(AddMenuItem(file, "&Close"), &QAction::triggered, this, &ResultsWindow::Unload);
    connect(AddMenuItem(file, "E&xit", ExitKeys()), &QAction::triggered, this, &ExitApplication);

    QMenu* edit = menus_->addMenu("&Edit");
    connect(AddMenuItem(edit, "&Copy", QKeySequence(Qt::CTRL | Qt::Key_C)), &QAction::triggered, resultsBox_,
            &QPlainTextEdit::copy);
    connect(AddMenuItem(edit, "&Cut", QKeySequence(Qt::CTRL | Qt::Key_X)), &QAction::triggered, resultsBox_,
            &QPlainTextEdit::cut);
    connect(AddMenuItem(edit, "&Paste", QKeySequence(Qt::CTRL | Qt::Key_V)), &QAction::triggered, resultsBox_,
            &QPlainTextEdit::paste);

    QMenu* window = menus_->addMenu("&Window");
    connect(AddMenuItem(window, "&Cascade", QKeySequence(Qt::SHIFT | Qt::Key_F5)), &QAction::triggered, &CascadeWindows);
    connect(AddMenuItem(window, "&Tile", QKeySequence(Qt::SHIFT | Qt::Key_F4)), &QAction::triggered, &TileWindows);
    connect(AddMenuItem(window, "&Arrange Icons"), &QAction::triggered, &ArrangeIcons);

    QMenu* help = menus_->addMenu("&Help");
    connect(AddMenuItem(help, "&Results"), &QAction::triggered, this, [] { ShowHelpContents("results"); });
    connect(AddMenuItem(help, "&About"), &QAction::triggered, &ShowAboutBox);
}

bool ResultsWindow::Load(const std::string& reportPath) {
    reportPath_ = reportPath;
    pdfPath_ = DefaultPdfPath(reportPath);
    Store& store = AppStore();
    store.ActiveWindow = "Results0";
    AppUi().SetBusy(true);
    ReportText report;
    try {
        report = LoadReportText(reportPath);
    } catch (const RunTimeError& error) {
        AppUi().SetBusy(false);
        AppUi().Message(FromQt(UnreadableReportText(error, reportPath)), store.MessageTitle, Icon::Warning, Buttons::Ok);
        return false;
    }
    QString text = QString::fromUtf8(report.Text.data(), static_cast<qsizetype>(report.Text.size()));
    text.replace("\r\n", "\n");
    text.replace('\r', '\n');
    resultsBox_->setPlainText(text);
    resultsBox_->moveCursor(QTextCursor::End);
    note_->setText(report.Cut ? CutNote : "");
    note_->setVisible(report.Cut);
    SetLeastSize();
    LayOut();
    AppUi().SetBusy(false);
    return true;
}

void ResultsWindow::SetLeastSize() {
    // Close keeps the margin on its left; the last button (Graph when it is
    // offered, else Print) keeps a gap before the picture on the right.
    const int lastButtonRight = (graphButton_->isHidden() ? 0 : CloseFromCentre) + ButtonWidth;
    const int width = std::max(2 * (CloseFromCentre + Margin), 2 * (lastButtonRight + PictureGap + PictureFromRight));
    const int lineHeight = resultsBox_->fontMetrics().lineSpacing();
    int height = Twips(BoxHeightLess) + LeastBoxLines * lineHeight +
                 resultsBox_->horizontalScrollBar()->sizeHint().height() + 2 * resultsBox_->frameWidth();
    // The cut note takes a line of its own above the buttons at that width.
    if (!note_->isHidden()) height += note_->heightForWidth(Twips(width - 2 * Margin)) + Twips(NoteGap);
    setMinimumSize(Twips(width) + 1, height + 1);
}

void ResultsWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    LayOut();
}

void ResultsWindow::LayOut() {
    if (isMinimized()) return;
    // Sizes below the room the controls need are held at zero.
    const int w = width() * 15;
    const int h = height() * 15;
    const int row = Twips(h - RowFromBottom);
    const QSize button(Twips(ButtonWidth), Twips(ButtonHeight));
    closeButton_->setGeometry(QRect(QPoint(Twips(w / 2 - CloseFromCentre), row), button));
    printButton_->setGeometry(QRect(QPoint(Twips(w / 2), row), button));
    graphButton_->setGeometry(QRect(QPoint(Twips(w / 2 + CloseFromCentre), row), button));
    picture_->setGeometry(Twips(w - PictureFromRight), row, Twips(PictureSize), Twips(PictureSize));
    const int boxWidth = std::max(0, Twips(w - BoxWidthLess));
    int boxHeight = std::max(0, Twips(h - BoxHeightLess));
    if (note_->isVisibleTo(this)) {
        // The note stands left of Close where it fits there wrapped to the
        // buttons' height; otherwise it takes its own line above the buttons
        // and the box gives up that room.
        const int beside = closeButton_->x() - Twips(Margin + NoteGap);
        if (beside > 0 && note_->heightForWidth(beside) <= Twips(ButtonHeight)) {
            note_->setGeometry(Twips(Margin), row, beside, Twips(ButtonHeight));
        } else {
            const int width = std::max(1, Twips(w - 2 * Margin));
            const int height = note_->heightForWidth(width);
            const int top = row - Twips(NoteGap) - height;
            note_->setGeometry(Twips(Margin), top, width, height);
            boxHeight = std::max(0, std::min(boxHeight, top - Twips(NoteGap) - Twips(Margin)));
        }
    }
    resultsBox_->setGeometry(Twips(Margin), Twips(Margin), boxWidth, boxHeight);
}

bool ResultsWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == resultsBox_ && event->type() == QEvent::KeyPress &&
        IsDiscardedKey(static_cast<QKeyEvent*>(event)))
        return true;
    return QWidget::eventFilter(watched, event);
}

void ResultsWindow::OfferGraph(const PlaneProgram& program) {
    plane_ = program;
    graphButton_->show();
    graphItem_->setVisible(true);
    SetLeastSize();
}

GraphWindow* ResultsWindow::ShowGraph() {
    if (!plane_) return nullptr;
    // The picture prints beside the PDF file this window prints into at the
    // time, or last printed into once this window has closed.
    auto pdfPath = [window = QPointer<ResultsWindow>(this), last = pdfPath_]() mutable {
        if (window) last = window->pdfPath_;
        return last;
    };
    return OpenGraphWindow(*plane_, "Graph: " + windowTitle(), pdfPath, this);
}

void ResultsWindow::Activated() {
    AppStore().Results.MarkShown(slot_);
    AppStore().ActiveWindow = "Results0";
    // The window's messages (print errors among them) are the run's, not
    // those of the spreadsheet that may have been active before.
    AppStore().MessageTitle = RunMessageTitle;
}

void ResultsWindow::closeEvent(QCloseEvent* event) {
    // The printing under way holds this window until it stops.
    if (printing_) {
        event->ignore();
        return;
    }
    AppStore().Results.MarkClosed(slot_);
    event->accept();
}

void ResultsWindow::Unload() {
    // The child window holding this one closes, asking this window first,
    // exactly as its title bar's close button does; it is then deleted.
    if (auto* child = qobject_cast<QMdiSubWindow*>(parentWidget())) child->close();
    else close();
}

void ResultsWindow::SetPrinting(bool printing) {
    printing_ = printing;
    printButton_->setText(printing ? "Abort Print" : "&Print");
    closeButton_->setEnabled(!printing);
    abortKey_->setEnabled(printing);
}

void ResultsWindow::Print() {
    Store& store = AppStore();
    if (printing_) {
        store.AbortRequest = true;
        return;
    }
    if (!closeButton_->isEnabled()) return;
    if (AppPrintsToPdf()) {
        const PdfPages pages{AppPrinter().pageLayout(), AppPrinter().resolution(), AppPrinterFont()};
        PrintReportToPdf(store, AppUi(), reportPath_, FromQt(windowTitle()), pdfPath_, pages,
                         [this](bool printing) { SetPrinting(printing); });
        return;
    }
    SetPrinting(true);
    {
        PageDevice device(AppPrinter(), AppPrinterFont(), reportPath_, FromQt(windowTitle()));
        PrintReport(store, AppUi(), device, reportPath_, FromQt(windowTitle()));
    }
    SetPrinting(false);
}

void ResultsWindow::SelectPrinter() {
    const PrinterChoice current{AppPrintsToPdf() ? QString() : AppPrinter().printerName(), ToQt(pdfPath_)};
    SelectPrinterDialog dialog(this, QPrinterInfo::availablePrinterNames(), current,
                               ToQt(DirectoryPart(reportPath_)));
    if (dialog.exec() != QDialog::Accepted) return;
    const PrinterChoice chosen = dialog.Chosen();
    AppPrintsToPdf() = chosen.Printer.isEmpty();
    if (!AppPrintsToPdf()) AppPrinter().setPrinterName(chosen.Printer);
    pdfPath_ = FromQt(chosen.PdfPath);
}

void ResultsWindow::SelectFont() {
    bool chosen = false;
    const QFont font = QFontDialog::getFont(&chosen, AppPrinterFont(), this, "Select Font");
    if (chosen) AppPrinterFont() = font;
}

}  // namespace opt::desktop
