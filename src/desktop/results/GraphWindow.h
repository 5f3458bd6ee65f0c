// GraphForm: the picture of a linear program in two variables, opened from a
// results window. The picture fills the window above a row of buttons and is
// laid out afresh for the window's size whenever it is drawn. Print puts it
// on the printer the reports print on, or into a PDF file named after the
// report's; Copy puts it on the clipboard as an image.
#pragma once

#include <QImage>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <string>

#include "graph/PlaneGeometry.h"

class QMenuBar;
class QPagedPaintDevice;
class QPushButton;

namespace opt::desktop {

// The drawing area: the core's picture laid out for the area's size.
class PlaneView : public QWidget {
    Q_OBJECT
public:
    PlaneView(const PlaneProgram& program, QWidget* parent);

    // The picture as an image of `size` pixels.
    QImage Render(const QSize& size) const;
    // Draws the picture on a page, as large as the page allows with the
    // view's proportions; text keeps the size it has on a 96 dpi screen.
    // False when the page cannot be drawn on.
    bool PaintPage(QPagedPaintDevice& page) const;
    const PlaneGeometry& Geometry() const { return geometry_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    PlaneProgram program_;
    PlaneGeometry geometry_;
};

class GraphWindow : public QWidget {
    Q_OBJECT
public:
    // `pdfPath` gives, when asked, the PDF file the report of the results
    // window prints into; the picture prints beside it (GraphPdfPath).
    GraphWindow(const PlaneProgram& program, const QString& caption, std::function<std::string()> pdfPath);

    // The window's initial outer size: 9600 by 7800 twips.
    static QSize InitialSize();
    PlaneView* View() const { return view_; }

    // The Print button and menu item: on the printer, or into the PDF file
    // while the program prints into PDF files.
    void Print();
    // The Copy button and menu item: the picture, as shown, on the clipboard.
    void Copy();
    // The Close button and menu item.
    void Unload();

    // The window that opened the picture: it becomes the active window again
    // when the picture closes.
    void SetOpener(QWidget* opener) { opener_ = opener; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildMenus();
    void LayOut();

    std::function<std::string()> pdfPath_;
    QPointer<QWidget> opener_;
    PlaneView* view_;
    QPushButton* printButton_;
    QPushButton* copyButton_;
    QPushButton* closeButton_;
    QMenuBar* menus_;
};

// Opens the picture of `program` in a child window of the frame, centred in
// its workspace and in front (a window of its own without a frame). Closing
// it activates `opener`, the child window it was opened from, when that is
// still open.
GraphWindow* OpenGraphWindow(const PlaneProgram& program, const QString& caption,
                             std::function<std::string()> pdfPath, QWidget* opener);

// The PDF file a picture prints into: the report's PDF file with "-graph"
// before its ".pdf".
std::string GraphPdfPath(const std::string& reportPdfPath);

}  // namespace opt::desktop
