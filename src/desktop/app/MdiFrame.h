// MDIForm1: the application frame. A maximised multiple-document window whose
// workspace holds the setup window, the spreadsheet windows and the results
// windows.
//
// Child windows own their menus in a hidden QMenuBar named "childMenus"; the
// frame's menu bar shows the menus of the current child window, as an MDI
// frame does. A child menu titled "&Window" gets the list of open child
// windows appended each time it opens.
#pragma once

#include <QMainWindow>
#include <functional>

class QMdiArea;
class QMdiSubWindow;
class QMenu;

namespace opt::desktop {

// A child window that may refuse to close (a changed sheet asks to save
// first). When the frame closes, every such window is asked before any
// closes: MayClose asks and remembers a yes, so that the close that follows
// asks nothing more; KeepOpen forgets it when another window refused.
class ClosingChild {
public:
    virtual ~ClosingChild() = default;
    virtual bool MayClose() = 0;
    virtual void KeepOpen() = 0;
};

class MdiFrame : public QMainWindow {
    Q_OBJECT
public:
    MdiFrame();
    ~MdiFrame() override;

    QMdiArea* Workspace() const { return workspace_; }

    // Puts `child` into the workspace in a new child window and shows it.
    // The child window is deleted when it closes.
    QMdiSubWindow* AddChild(QWidget* child, Qt::WindowFlags flags = Qt::WindowFlags());

    // While this returns true the frame refuses to close (a run is under way
    // and its window must outlive it).
    void SetCloseGuard(std::function<bool()> guard) { closeGuard_ = std::move(guard); }

    // A child widget with this dynamic property set to true is not asked
    // when the frame closes: it lives exactly as long as the frame.
    static constexpr const char* ClosesWithFrame = "closesWithFrame";

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void ShowMenusOf(QMdiSubWindow* window);
    void FillWindowList(QMenu* menu);

    QMdiArea* workspace_;
    QMdiSubWindow* menusShown_ = nullptr;
    std::function<bool()> closeGuard_;
};

// The frame of the running program; null before start-up and after the end.
MdiFrame* AppFrame();

}  // namespace opt::desktop
