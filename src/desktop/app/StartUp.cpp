/*
 * Brings the program up in a fixed order: frame, splash, store, setup window, help and calculator
 * lookup, first spreadsheet, then the files named in the options. The setup window is registered
 * and filled before it enters the workspace, and the spreadsheets come after it, which the placing
 * code relies on. PlaceStartupWindows arranges the setup window and the first sheet without
 * overlap where they fit, and CascadeStartupSheets then staggers the sheets from there.
 */
#include "app/StartUp.h"

#include <algorithm>

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>

#include "app/AppCommands.h"
#include "app/AppContext.h"
#include "app/MdiFrame.h"
#include "app/SplashWindow.h"
#include "app/StartupFiles.h"
#include "results/ResultsWindows.h"
#include "run/DriveChangeDialog.h"
#include "run/SetupForm.h"
#include "spreadsheet/SheetFilesWiring.h"
#include "spreadsheet/SpreadsheetWindows.h"

namespace opt::desktop {

StartedProgram StartProgram(const StartupOptions& options) {
    StartedProgram program;
    AppUi().SetBusy(true);
    program.frame = new MdiFrame;
    if (options.maximised) {
        // Without a window manager to maximise it, the frame covers the screen itself.
        if (QScreen* screen = QGuiApplication::primaryScreen())
            program.frame->setGeometry(screen->availableGeometry());
        program.frame->showMaximized();
    } else {
        program.frame->show();
    }

    // The splash is seen at once.
    SplashWindow splash;
    splash.show();
    QApplication::processEvents();
    // Multiple selections separate names by a character no file name holds.
    AppStartup().PlatformIsNT = false;
    AppStartup().MultiSelectSeparator = '\0';

    Store& store = AppStore();
    store.Initialise(FromQt(options.appFolder));

    program.setupForm = new SetupForm;
    SetupForm* form = program.setupForm;
    AppUi().RegisterWindow("SetupForm", form);
    store.SetupCaption = FromQt(form->windowTitle());

    const std::string helpFolder = HelpFolder(FromQt(options.programFolder));
    // Handed to both lookups below, so that a message they show need not stay hidden under the
    // splash. It refers to the local splash and must not be kept beyond this function.
    const auto letMessagesBeSeen = [&splash] { splash.StopBeingTopmost(); };
    std::string help = HelpFileName;
    AppStartup().HelpFound = LocateFile(help, FileLocation::ApplicationFolder, helpFolder, AppUi(), letMessagesBeSeen);
    std::string calculator = CalculatorProgram;
    AppStartup().CalculatorFound =
        LocateFile(calculator, FileLocation::ProgramSearchPath, helpFolder, AppUi(), letMessagesBeSeen);
    form->ShowContentsItem(AppStartup().HelpFound);
    std::string helpPath = helpFolder;
    EnsureTrailingSlash(helpPath);
    // The path is set even when the file was not found; HelpFound tells whether it can be used.
    AppStartup().HelpFilePath = helpPath + HelpFileName;

    store.Results.Clear();
    AppSheets().Table.MarkEmpty();
    store.Run.Kind = Kind::LinearProgram;
    form->Show();

    // With these hints the title bar has a minimise button but no maximise or close button.
    QMdiSubWindow* child = program.frame->AddChild(
        form, Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                  Qt::WindowMinimizeButtonHint);
    child->setOption(QMdiSubWindow::RubberBandResize, false);
    child->adjustSize();
    child->setFixedSize(child->sizeHint());
    // The form is the connection's context, so the connection ends when the form is destroyed.
    QObject::connect(program.frame->Workspace(), &QMdiArea::subWindowActivated, form,
                     [form, child](QMdiSubWindow* active) {
                         if (active == child) form->Activated();
                     });
    PlaceForm(child, 2);
    program.frame->SetCloseGuard([form] { return form->State().Running; });
    program.frame->setWindowTitle(ToQt(store.SetupCaption));
    program.frame->setWindowIcon(AppIcon());
    InstallResultsWindows();
    InstallDriveChangeDialog();
    InstallSpreadsheetWindows();
    program.frame->Workspace()->setActiveSubWindow(child);
    // The workspace signals only a change of active window, so the form is told directly in case
    // the child was active already.
    form->Activated();

    OpenNewSpreadsheet();
    const QList<QMdiSubWindow*> children = program.frame->Workspace()->subWindowList(QMdiArea::CreationOrder);
    // The list is in creation order, with the setup window first. More than one entry means that a
    // spreadsheet was opened, and the last is the newest.
    if (children.size() > 1) PlaceStartupWindows(child, children.last());

    splash.close();
    AppUi().SetBusy(false);
    // The splash is gone and the pointer is normal again by now, so questions about these files
    // are not covered.
    OpenFilesInSpreadsheets(options.files);
    // Listed again because opening the files may have added windows.
    QList<QMdiSubWindow*> sheets = program.frame->Workspace()->subWindowList(QMdiArea::CreationOrder);
    sheets.removeAll(child);
    CascadeStartupSheets(child, sheets);
    return program;
}

// Tries side by side first, then one above the other. If neither fits, both windows stay where
// they are.
void PlaceStartupWindows(QMdiSubWindow* setup, QMdiSubWindow* sheet) {
    if (!setup || !sheet || !setup->mdiArea()) return;
    const QSize space = setup->mdiArea()->viewport()->size();
    const int width = setup->width() + sheet->width();
    const int height = setup->height() + sheet->height();
    if (width <= space.width() && std::max(setup->height(), sheet->height()) <= space.height()) {
        // The spare width is shared equally by left margin, middle and right margin. In a space of
        // 1200, widths of 400 and 500 leave a gap of 100: the setup window stands at 100, the
        // sheet at 600, and it ends at 1100.
        const int gap = (space.width() - width) / 3;
        setup->move(gap, (space.height() - setup->height()) / 2);
        sheet->move(setup->x() + setup->width() + gap, (space.height() - sheet->height()) / 3);
    } else if (height <= space.height() && std::max(setup->width(), sheet->width()) <= space.width()) {
        const int gap = (space.height() - height) / 3;
        setup->move((space.width() - setup->width()) / 2, gap);
        sheet->move((space.width() - sheet->width()) / 3, setup->y() + setup->height() + gap);
    }
}

void CascadeStartupSheets(QMdiSubWindow* setup, const QList<QMdiSubWindow*>& sheets) {
    if (!setup || sheets.isEmpty() || !setup->mdiArea()) return;
    QMdiSubWindow* first = sheets.first();
    const QSize space = setup->mdiArea()->viewport()->size();
    // Each window one title bar lower (and, as far as the room allows,
    // further right) than the one before, so that every title bar shows.
    const int step = std::max(1, first->widget() ? first->widget()->y() : 0);
    // The room the first spreadsheet window stands in beside or below the
    // setup window; where it stands over it, all below its title bar.
    QRect room(QPoint(0, 0), space);
    // right() is the last column inside the window, hence the 1: a setup window at 100 with a
    // width of 400 gives 499, and the room begins at 500.
    if (first->x() > setup->geometry().right()) room.setLeft(setup->geometry().right() + 1);
    else if (first->y() > setup->geometry().bottom()) room.setTop(setup->geometry().bottom() + 1);
    else room.setTop(setup->y() + step);
    const int count = static_cast<int>(sheets.size());
    // Four sheets of height 300 with a step of 25 need 300 + 3 * 25 = 375.
    const int height = first->height() + (count - 1) * step;
    // A room too low for the whole cascade gives way upwards, over the
    // setup window but below its title bar.
    int top = room.top();
    // Continuing with a workspace of height 800 and a room from 500: 875 is too much, so the top
    // goes up to 425, unless that would cover the setup window's title bar.
    if (top + height > space.height())
        top = std::max(setup->y() + step, space.height() - height);
    // The first sheet keeps its place if the whole cascade fits from there; otherwise it is pulled
    // back inside. The outer limits win, so the start is not above the workspace or the chosen
    // top.
    const QPoint start(std::max(room.left(), std::min(first->x(), space.width() - first->width())),
                       std::max(0, std::max(top, std::min(first->y(), space.height() - height))));
    // Where even the workspace is too low, the cascade starts again at the
    // top, one step further right.
    const int perColumn = std::max(1, (space.height() - start.y() - first->height()) / step + 1);
    // From 425 the example has (800 - 425 - 300) / 25 + 1 = 4 sheets per column, so all four fit
    // in one.
    for (int k = 0; k < count; ++k) {
        QMdiSubWindow* sheet = sheets[k];
        // With three per column, the sheets 0 to 3 stand 0, 1, 2 and 1 steps to the right and 0,
        // 1, 2 and 0 steps down. The second column thus starts beside the first.
        const int x = start.x() + (k % perColumn + k / perColumn) * step;
        const int y = start.y() + (k % perColumn) * step;
        // The limit of 0 is applied last, so a sheet larger than the workspace still shows its top
        // left corner.
        sheet->move(std::max(0, std::min(x, space.width() - sheet->width())),
                    std::max(0, std::min(y, space.height() - sheet->height())));
        // Raising in list order puts each sheet above the one before, which leaves the earlier
        // title bars uncovered.
        sheet->raise();
    }
}

}  // namespace opt::desktop
