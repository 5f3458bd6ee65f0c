/*
 * Opens a results window on a finished report and places it in the frame, or gives the slot back
 * when the report cannot be loaded. Installing the handler makes the program's interface reach the
 * same path, with the returned window ignored.
 */
#include "results/ResultsWindows.h"

#include <QMdiArea>
#include <QMdiSubWindow>

#include "app/AppCommands.h"
#include "app/AppContext.h"
#include "app/MdiFrame.h"
#include "results/ResultsWindow.h"

namespace opt::desktop {

ResultsWindow* OpenResultsWindow(int slot, const std::string& reportPath, const std::string& caption) {
    MdiFrame* frame = AppFrame();
    if (!frame) return nullptr;
    auto* window = new ResultsWindow(slot, ToQt(caption));
    if (!window->Load(reportPath)) {
        // The window has no parent until AddChild takes it, so it must be deleted here by hand.
        delete window;
        AppStore().Results.MarkClosed(slot);
        return nullptr;
    }
    // A run of a linear program in two variables leaves it in the store.
    if (AppStore().Plane) window->OfferGraph(*AppStore().Plane);
    QMdiSubWindow* child = frame->AddChild(window);
    child->resize(ResultsWindow::InitialSize());
    PlaceForm(child, 2);
    // Passing the window as context ends the connection when the window is destroyed, so the
    // lambda never uses a dead pointer.
    QObject::connect(frame->Workspace(), &QMdiArea::subWindowActivated, window, [window, child](QMdiSubWindow* active) {
        if (active == child) window->Activated();
    });
    frame->Workspace()->setActiveSubWindow(child);
    window->Activated();
    return window;
}

void InstallResultsWindows() {
    AppUi().showResults = [](int slot, const std::string& reportPath, const std::string& caption) {
        OpenResultsWindow(slot, reportPath, caption);
    };
}

}  // namespace opt::desktop
