// Results0: a results window. It shows a solution report in a text box (up to
// ReportShowLimit characters, with a note when the report was cut), copies
// from it, and prints the report with "Abort Print" at page breaks. After a
// linear program in two variables it also opens the program's picture. Each
// window holds a slot of the store's results table; activation marks the
// slot shown and closing marks it free.
#pragma once

#include <QWidget>
#include <optional>
#include <string>

#include "store/PlaneProgram.h"

class QAction;
class QLabel;
class QMenuBar;
class QPlainTextEdit;
class QPushButton;
class QShortcut;

namespace opt::desktop {

class GraphWindow;

class ResultsWindow : public QWidget {
    Q_OBJECT
public:
    ResultsWindow(int slot, const QString& caption);

    // The window's initial outer size: 8010 by 5790 twips.
    static QSize InitialSize();

    int Slot() const { return slot_; }
    // Reads the report into the box. False, after a message naming the file
    // and what is wrong, when it cannot be read.
    bool Load(const std::string& reportPath);

    // The Print button and menu item: prints on the printer or into the
    // window's PDF file, or asks the printing under way to stop.
    void Print();
    bool Printing() const { return printing_; }

    // Offers the picture of the run's linear program in two variables: the
    // Graph button and the File menu's Graph item appear.
    void OfferGraph(const PlaneProgram& program);
    bool GraphOffered() const { return plane_.has_value(); }
    // The Graph button and menu item: opens the picture in a child window
    // of its own and returns it; null when no picture is offered.
    GraphWindow* ShowGraph();

    // The window became the active child window.
    void Activated();

    // The Close button and menu item: closes the window with its child
    // window in the frame.
    void Unload();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildMenus();
    // Places the controls for the window's size.
    void LayOut();
    // The least size at which every control shows whole, apart from the
    // others, with a few lines of the report.
    void SetLeastSize();
    void SetPrinting(bool printing);
    // "Select Printer": a printer, or a PDF file and its name.
    void SelectPrinter();
    void SelectFont();

    int slot_;
    std::string reportPath_;
    // The PDF file the report prints into while the program prints into PDF
    // files: at first the report's name with ".pdf", beside the report.
    std::string pdfPath_;
    bool printing_ = false;
    QPlainTextEdit* resultsBox_;
    QPushButton* closeButton_;
    QPushButton* printButton_;
    QPushButton* graphButton_;
    QAction* graphItem_ = nullptr;
    std::optional<PlaneProgram> plane_;
    QLabel* note_;
    QLabel* picture_;
    QMenuBar* menus_;
    QShortcut* abortKey_;
};

}  // namespace opt::desktop
