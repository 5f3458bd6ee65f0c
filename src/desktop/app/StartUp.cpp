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
    const auto letMessagesBeSeen = [&splash] { splash.StopBeingTopmost(); };
    std::string help = HelpFileName;
    AppStartup().HelpFound = LocateFile(help, FileLocation::ApplicationFolder, helpFolder, AppUi(), letMessagesBeSeen);
    std::string calculator = CalculatorProgram;
    AppStartup().CalculatorFound =
        LocateFile(calculator, FileLocation::ProgramSearchPath, helpFolder, AppUi(), letMessagesBeSeen);
    form->ShowContentsItem(AppStartup().HelpFound);
    std::string helpPath = helpFolder;
    EnsureTrailingSlash(helpPath);
    AppStartup().HelpFilePath = helpPath + HelpFileName;

    store.Results.Clear();
    AppSheets().Table.MarkEmpty();
    store.Run.Kind = Kind::LinearProgram;
    form->Show();

    QMdiSubWindow* child = program.frame->AddChild(
        form, Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                  Qt::WindowMinimizeButtonHint);
    child->setOption(QMdiSubWindow::RubberBandResize, false);
    child->adjustSize();
    child->setFixedSize(child->sizeHint());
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
    form->Activated();

    OpenNewSpreadsheet();
    const QList<QMdiSubWindow*> children = program.frame->Workspace()->subWindowList(QMdiArea::CreationOrder);
    if (children.size() > 1) PlaceStartupWindows(child, children.last());

    splash.close();
    AppUi().SetBusy(false);
    OpenFilesInSpreadsheets(options.files);
    return program;
}

void PlaceStartupWindows(QMdiSubWindow* setup, QMdiSubWindow* sheet) {
    if (!setup || !sheet || !setup->mdiArea()) return;
    const QSize space = setup->mdiArea()->viewport()->size();
    const int width = setup->width() + sheet->width();
    const int height = setup->height() + sheet->height();
    if (width <= space.width() && std::max(setup->height(), sheet->height()) <= space.height()) {
        const int gap = (space.width() - width) / 3;
        setup->move(gap, (space.height() - setup->height()) / 2);
        sheet->move(setup->x() + setup->width() + gap, (space.height() - sheet->height()) / 3);
    } else if (height <= space.height() && std::max(setup->width(), sheet->width()) <= space.width()) {
        const int gap = (space.height() - height) / 3;
        setup->move((space.width() - setup->width()) / 2, gap);
        sheet->move((space.width() - sheet->width()) / 3, setup->y() + setup->height() + gap);
    }
}

}  // namespace opt::desktop
