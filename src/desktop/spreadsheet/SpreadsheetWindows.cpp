/*
 * Opens spreadsheet windows in the slots of the sheet table and tells a window when it becomes the
 * active child. NewSpreadsheet takes a slot, records the new window under that index and puts it
 * into the workspace, and SpreadsheetInSlot looks it up there later. Activation comes from the
 * workspace's signal, or directly from NewSpreadsheet, and passes through Activate, which drops
 * repeats by comparing with the child activated last.
 */
#include "spreadsheet/SpreadsheetWindows.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <array>

#include "app/AppCommands.h"
#include "app/AppContext.h"
#include "app/MdiFrame.h"
#include "spreadsheet/SheetFilesWiring.h"
#include "spreadsheet/SpreadsheetWindow.h"

namespace opt::desktop {

namespace {
// A QPointer turns null when its window is deleted, so a closed window's slot reads as empty
// without being cleared here.
std::array<QPointer<SpreadsheetWindow>, sheet::SheetTable::MaxSlots>& Windows() {
    static std::array<QPointer<SpreadsheetWindow>, sheet::SheetTable::MaxSlots> windows;
    return windows;
}

// The child window activated last, of any kind: a spreadsheet window is
// activated only when it takes over from another window, not when the frame
// comes back after a dialog.
QPointer<QMdiSubWindow>& LastActivated() {
    static QPointer<QMdiSubWindow> window;
    return window;
}

void Activate(QMdiSubWindow* window) {
    // A null window leaves LastActivated as it was, so coming back to the same child afterwards
    // does not count as a change.
    if (!window || window == LastActivated()) return;
    LastActivated() = window;
    if (auto* sheetWindow = qobject_cast<SpreadsheetWindow*>(window->widget())) sheetWindow->Activated();
}

void FollowActivation(QMdiArea* area) {
    constexpr const char* Followed = "spreadsheetActivationFollowed";
    // The property marks the area as connected; without it each new window would add another
    // connection.
    if (area->property(Followed).toBool()) return;
    area->setProperty(Followed, true);
    QObject::connect(area, &QMdiArea::subWindowActivated, area, [](QMdiSubWindow* window) { Activate(window); });
}
}  // namespace

sheet::SpreadsheetState& AppSheets() {
    static sheet::SpreadsheetState state;
    return state;
}

SheetFileCommands& FileCommands() {
    static SheetFileCommands commands;
    return commands;
}

void InstallSpreadsheetWindows() {
    NewSpreadsheetHook() = &NewSpreadsheet;
    InstallSheetFileCommands();
}

SpreadsheetWindow* SpreadsheetInSlot(int slot) {
    if (slot < 0 || slot >= sheet::SheetTable::MaxSlots) return nullptr;
    return Windows()[static_cast<std::size_t>(slot)].data();
}

void NewSpreadsheet() {
    QMdiArea* area = AppWorkspace();
    if (!area) return;
    const int slot = AppSheets().Table.TakeSlot();
    // A negative slot ends the command before any window is created.
    if (slot < 0) return;
    FollowActivation(area);
    auto* window = new SpreadsheetWindow(slot);
    window->setAttribute(Qt::WA_DeleteOnClose);
    Windows()[static_cast<std::size_t>(slot)] = window;
    QMdiSubWindow* child = nullptr;
    if (AppFrame() && AppFrame()->Workspace() == area) {
        child = AppFrame()->AddChild(window);
    } else {
        child = area->addSubWindow(window);
        child->setAttribute(Qt::WA_DeleteOnClose);
        child->setWindowIcon(AppIcon());
        window->show();
        child->show();
    }
    child->installEventFilter(window);
    child->resize(Twips(9000), Twips(5835));
    PlaceForm(child, 3);
    area->setActiveSubWindow(child);
    // An inactive frame reports no activation: the new window is active all the same.
    Activate(child);
}

}  // namespace opt::desktop
