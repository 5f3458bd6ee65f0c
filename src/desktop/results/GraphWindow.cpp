/*
 * Draws one plane program on the screen, the clipboard, a printer or a PDF page, all through the
 * same two steps: LayOutPlane arranges the scene for a given size and PaintScene paints it.
 * PlaneView keeps the program and its geometry, while GraphWindow adds the buttons, the menus and
 * the choice of print target. OpenGraphWindow puts the window into the frame and keeps the shared
 * store's message title in step with it, which Print later uses for its error message.
 */
#include "results/GraphWindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QClipboard>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <algorithm>

#include "app/AppCommands.h"
#include "app/AppContext.h"
#include "app/MdiFrame.h"
#include "graph/PlaneScene.h"
#include "results/PdfPrinting.h"
#include "results/ReportPrinter.h"
#include "results/ScenePainter.h"
#include "store/RunErrors.h"

namespace opt::desktop {

namespace {

// Layout in twips: the picture at (120, 120) down to 120 above the row of
// buttons, which stands 705 above the bottom.
constexpr int Margin = 120;
constexpr int RowFromBottom = 705;
constexpr int ButtonWidth = 1215;
constexpr int ButtonHeight = 615;
constexpr int ButtonGap = 105;
// The scene's units are the pixels of a screen of this many dots per inch.
constexpr double SceneDotsPerInch = 96;

}  // namespace

std::string GraphPdfPath(const std::string& reportPdfPath) {
    std::string path = reportPdfPath;
    const std::size_t length = path.size();
    // The length test comes first because length - 4 would wrap round for a shorter path.
    // Inserting keeps the ending's own case: run.PDF becomes run-graph.PDF, while plain run
    // becomes run-graph.pdf.
    if (length >= 4 && QString::fromStdString(path.substr(length - 4)).compare(".pdf", Qt::CaseInsensitive) == 0)
        return path.insert(length - 4, "-graph");
    return path + "-graph.pdf";
}

GraphWindow* OpenGraphWindow(const PlaneProgram& program, const QString& caption,
                             std::function<std::string()> pdfPath, QWidget* opener) {
    auto* graph = new GraphWindow(program, caption, std::move(pdfPath));
    graph->SetOpener(opener);
    MdiFrame* frame = AppFrame();
    if (!frame) {
        // With no frame to hold it, the window has to delete itself when it closes.
        graph->setAttribute(Qt::WA_DeleteOnClose);
        graph->show();
        return graph;
    }
    QMdiSubWindow* child = frame->AddChild(graph);
    child->resize(GraphWindow::InitialSize());
    PlaceForm(child, 2);
    // With graph as the context, Qt drops the connection when the graph is destroyed; child is
    // only compared, not dereferenced.
    QObject::connect(frame->Workspace(), &QMdiArea::subWindowActivated, graph, [child](QMdiSubWindow* active) {
        if (active == child) AppStore().MessageTitle = RunMessageTitle;
    });
    frame->Workspace()->setActiveSubWindow(child);
    // Set directly as well, since no activation signal comes if the child was already the active
    // one.
    AppStore().MessageTitle = RunMessageTitle;
    return graph;
}

// The geometry depends on the program alone, so it is computed once here; only the layout is
// redone for each size.
PlaneView::PlaneView(const PlaneProgram& program, QWidget* parent)
    : QWidget(parent), program_(program), geometry_(ComputePlaneGeometry(program)) {
    setObjectName("GraphView");
    // The scene paints every pixel, its white background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PlaneView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    PaintScene(painter, LayOutPlane(program_, geometry_, width(), height()));
}

QImage PlaneView::Render(const QSize& size) const {
    QImage image(size, QImage::Format_RGB32);
    // A new QImage holds undefined pixels until it is filled.
    image.fill(Qt::white);
    QPainter painter(&image);
    PaintScene(painter, LayOutPlane(program_, geometry_, size.width(), size.height()));
    return image;
}

bool PlaneView::PaintPage(QPagedPaintDevice& page) const {
    QPainter painter;
    if (!painter.begin(&page)) return false;
    // The picture keeps a report's margin from the paper's edges, within
    // the printable area; the painter's origin is that area's corner.
    const int dpi = page.logicalDpiX();
    const QRectF paper = page.pageLayout().fullRectPixels(dpi);
    const QRectF printable = page.pageLayout().paintRectPixels(dpi);
    const double margin = PrintMarginPixels(dpi);
    // At each edge the wider of the report margin and the strip the printer cannot reach decides
    // where the room begins.
    const QRectF room = paper.adjusted(margin, margin, -margin, -margin).intersected(printable);
    // A view that has no area yet gives no proportions, so 4:3 stands in.
    const QSizeF shape = size().isEmpty() ? QSizeF(4, 3) : QSizeF(size());
    const double scale = dpi / SceneDotsPerInch;
    // The scene is laid out in screen pixels and enlarged by the painter. At 600 dpi the scale is
    // 6.25: a 4:3 view in a room 4800 dots wide and 6600 high fits as 4800 by 3600, so the scene
    // is laid out at 768 by 576.
    const QSizeF drawn = shape.scaled(room.size(), Qt::KeepAspectRatio) / scale;
    painter.translate(room.topLeft() - printable.topLeft());
    painter.scale(scale, scale);
    PaintScene(painter, LayOutPlane(program_, geometry_, drawn.width(), drawn.height()));
    return painter.end();
}

GraphWindow::GraphWindow(const PlaneProgram& program, const QString& caption, std::function<std::string()> pdfPath)
    : pdfPath_(std::move(pdfPath)), view_(new PlaneView(program, this)), printButton_(new QPushButton("&Print", this)),
      copyButton_(new QPushButton("C&opy", this)), closeButton_(new QPushButton("&Close", this)),
      menus_(new QMenuBar(this)) {
    setObjectName("GraphForm");
    setWindowTitle(caption);
    setWindowIcon(AppIcon());
    resize(InitialSize());
    printButton_->setObjectName("GraphPrint");
    copyButton_->setObjectName("GraphCopy");
    closeButton_->setObjectName("GraphClose");
    connect(printButton_, &QPushButton::clicked, this, &GraphWindow::Print);
    connect(copyButton_, &QPushButton::clicked, this, &GraphWindow::Copy);
    connect(closeButton_, &QPushButton::clicked, this, &GraphWindow::Unload);
    AddHelpKey(this, "graph");
    BuildMenus();
    // Qt holds back the resize event of a hidden widget until it is shown, so the children get
    // their places here; without this the view would have no proper size before then.
    LayOut();
}

QSize GraphWindow::InitialSize() { return QSize(Twips(9600), Twips(7800)); }

void GraphWindow::BuildMenus() {
    menus_->setObjectName(ChildMenusName);
    // Keeps the bar a widget of this window on platforms that would otherwise move it into a
    // global menu bar.
    menus_->setNativeMenuBar(false);
    menus_->hide();

    QMenu* file = menus_->addMenu("&File");
    connect(AddMenuItem(file, "&Print", QKeySequence(Qt::CTRL | Qt::Key_P)), &QAction::triggered, this,
            &GraphWindow::Print);
    connect(AddMenuItem(file, "&Close"), &QAction::triggered, this, &GraphWindow::Unload);
    connect(AddMenuItem(file, "E&xit", ExitKeys()), &QAction::triggered, this, &ExitApplication);

    QMenu* edit = menus_->addMenu("&Edit");
    connect(AddMenuItem(edit, "&Copy", QKeySequence(Qt::CTRL | Qt::Key_C)), &QAction::triggered, this,
            &GraphWindow::Copy);

    QMenu* window = menus_->addMenu("&Window");
    // The window commands are free functions that act on no particular graph, so they are
    // connected without a receiver and last as long as their menu items.
    connect(AddMenuItem(window, "&Cascade", QKeySequence(Qt::SHIFT | Qt::Key_F5)), &QAction::triggered, &CascadeWindows);
    connect(AddMenuItem(window, "&Tile", QKeySequence(Qt::SHIFT | Qt::Key_F4)), &QAction::triggered, &TileWindows);
    connect(AddMenuItem(window, "&Arrange Icons"), &QAction::triggered, &ArrangeIcons);

    QMenu* help = menus_->addMenu("&Help");
    connect(AddMenuItem(help, "&Graph"), &QAction::triggered, this, [] { ShowHelpContents("graph"); });
    connect(AddMenuItem(help, "&About"), &QAction::triggered, &ShowAboutBox);
}

void GraphWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    LayOut();
}

void GraphWindow::LayOut() {
    if (isMinimized()) return;
    // Works in twips, 15 to a pixel, and converts back when placing. In a window 640 pixels wide,
    // w is 9600 and the three buttons with their two gaps take 3855, so the first starts at 4800 -
    // 1927 = 2873 and the others at 4193 and 5513.
    const int w = width() * 15;
    const int h = height() * 15;
    const int row = Twips(h - RowFromBottom);
    const QSize button(Twips(ButtonWidth), Twips(ButtonHeight));
    const int first = w / 2 - (3 * ButtonWidth + 2 * ButtonGap) / 2;
    printButton_->setGeometry(QRect(QPoint(Twips(first), row), button));
    copyButton_->setGeometry(QRect(QPoint(Twips(first + ButtonWidth + ButtonGap), row), button));
    closeButton_->setGeometry(QRect(QPoint(Twips(first + 2 * (ButtonWidth + ButtonGap)), row), button));
    // Of the two margins taken from the row's height, one lies above the picture and one between
    // it and the buttons. The lower limit of 0 keeps a very small window from giving a negative
    // size.
    view_->setGeometry(Twips(Margin), Twips(Margin), std::max(0, Twips(w - 2 * Margin)),
                       std::max(0, row - Twips(2 * Margin)));
}

void GraphWindow::closeEvent(QCloseEvent* event) {
    // The opener becomes active while this window is still shown: the
    // workspace then has no active window to replace when this one goes, and
    // activates no other window in between.
    auto* openerChild = opener_ ? qobject_cast<QMdiSubWindow*>(opener_->parentWidget()) : nullptr;
    auto* child = qobject_cast<QMdiSubWindow*>(parentWidget());
    // opener_ is a QPointer, so an opener destroyed in the meantime reads as null and is passed
    // over, as is one that is hidden.
    if (openerChild && child && child->mdiArea() && openerChild->isVisible())
        child->mdiArea()->setActiveSubWindow(openerChild);
    QWidget::closeEvent(event);
}

// Renders afresh instead of grabbing the screen, so windows lying over the picture do not show in
// the copy.
void GraphWindow::Copy() { QApplication::clipboard()->setImage(view_->Render(view_->size())); }

void GraphWindow::Unload() {
    // Inside the frame the surrounding sub-window must go, not just its contents; closing it
    // closes this widget too, so closeEvent runs either way.
    if (auto* child = qobject_cast<QMdiSubWindow*>(parentWidget())) child->close();
    else close();
}

void GraphWindow::Print() {
    Store& store = AppStore();
    UserInterface& ui = AppUi();
    const std::string caption = FromQt(windowTitle());
    const auto paint = [this](QPagedPaintDevice& page) { return view_->PaintPage(page); };
    if (AppPrintsToPdf()) {
        const PdfPages pages{AppPrinter().pageLayout(), AppPrinter().resolution(), AppPrinterFont()};
        // The report's path is asked for at each print, so a change made since the window opened
        // counts. Page layout, resolution and font come from the program's printer even though the
        // output is a file.
        PrintPageToPdf(store, ui, GraphPdfPath(pdfPath_()), caption, pages, "graph", paint);
        return;
    }
    QPrinter& printer = AppPrinter();
    printer.setDocName(windowTitle());
    // PaintPage returns false when the painter cannot begin or end on the printer, and the user is
    // then told that the device is unavailable.
    if (!paint(printer))
        ui.Message(RunErrorDescription(RunError::DeviceUnavailable), store.MessageTitle + " 5", Icon::Warning);
}

}  // namespace opt::desktop
