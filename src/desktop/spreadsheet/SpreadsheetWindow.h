// Form1: a spreadsheet window, a child window of the frame. It shows one
// sheet of the core (sheet::Sheet): the grid Grid1, the status line Label1
// (or ProgressBar1 while a file is read or written), the edit box Text1, the
// calculator button butCalc and the Close button butClose, and its menus in
// a hidden menu bar that the frame shows while the window is active.
//
// Every command runs on the sheet and then Refresh shows what it changed.
#pragma once

#include <QHash>
#include <QWidget>
#include <functional>
#include <memory>

#include "app/MdiFrame.h"
#include "spreadsheet/Sheet.h"

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QProgressBar;
class QPushButton;
class QToolButton;

namespace opt::desktop {

class SheetGridView;

class SpreadsheetWindow : public QWidget, public ClosingChild {
    Q_OBJECT
public:
    // A loaded window for `slot`, which the sheet table has just given out.
    explicit SpreadsheetWindow(int slot, QWidget* parent = nullptr);
    ~SpreadsheetWindow() override;

    sheet::Sheet& Sheet() { return *sheet_; }
    SheetGridView& GridView() { return *grid_; }
    // A menu item by its name ("mnuCopy", "mnuUndo", ...).
    QAction* Action(const QString& name) const { return actions_.value(name); }

    // Shows what the sheet's commands changed: cells, shape, selection,
    // scroll position, status line, edit box, menu ticks.
    void Refresh();
    // Runs a command on this window's sheet, then refreshes.
    void Run(const std::function<void()>& command);
    // The window became the active child window.
    void Activated();
    // Closes the window (with its place in the workspace); the close request
    // may refuse.
    void CloseWindow();
    // The close request (which may offer to save), asked once per close.
    bool MayClose() override;
    void KeepOpen() override { closeAgreed_ = false; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildControls();
    void BuildMenus();
    void ConnectSheet();
    void LayOut();
    void KeepMinimumSize(QWidget* frame);
    QAction* AddItem(QMenu* menu, const QString& name, const QString& text, const QKeySequence& shortcut,
                     const std::function<void()>& handler);
    void RefreshEditBox();
    // The edit box's own paste brought a block (`edited` is the box's text
    // with it): the block goes into the grid instead.
    void PasteIntoGrid(const QString& edited);
    void EditBoxSelectionMoved();
    bool MatchesMenuShortcut(const QKeyEvent* event) const;

    std::unique_ptr<sheet::Sheet> sheet_;
    SheetGridView* grid_ = nullptr;
    QLabel* label_ = nullptr;
    QProgressBar* progress_ = nullptr;
    QLineEdit* editBox_ = nullptr;
    QToolButton* calculator_ = nullptr;
    QPushButton* close_ = nullptr;
    QMenuBar* menus_ = nullptr;
    QHash<QString, QAction*> actions_;
    bool refreshing_ = false;
    bool closeAgreed_ = false;
    bool selectOnRelease_ = false;  // a click into the edit box selects its text
    bool stateChanging_ = false;    // the window is being maximised or restored
};

}  // namespace opt::desktop
