/*
 * Connects the core's SheetFiles to the desktop in two directions. Its hooks show the dialogs and
 * enable the Save item, while the commands in FileCommands() pass each window's sheet to it.
 * OpenFilesInSpreadsheets uses the same Open path but swaps the showFileIn hook for one that fills
 * in the name without showing a dialog, and puts the saved hook back at the end.
 */
#include "spreadsheet/SheetFilesWiring.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>

#include "app/AppCommands.h"
#include "app/AppContext.h"
#include "spreadsheet/FileInForm.h"
#include "spreadsheet/FileOutForm.h"
#include "spreadsheet/Form3Dialog.h"
#include "spreadsheet/SpreadsheetWindow.h"
#include "spreadsheet/SpreadsheetWindows.h"

namespace opt::desktop {

sheet::SheetFiles& AppSheetFiles() {
    static sheet::SheetFiles files(AppStore(), AppUi(), AppSheets());
    return files;
}

void InstallSheetFileCommands() {
    sheet::SheetFiles& files = AppSheetFiles();
    // Loading and saving may take long: what a dialog covered is drawn again first.
    files.Hooks.showFileIn = [](sheet::InputFilesDialog& dialog) {
        FileIn().Run(dialog);
        RedrawAfterDialog();
    };
    files.Hooks.askWholeSheet = [] {
        const bool whole = Form3Dialog::AskWholeSheet();
        RedrawAfterDialog();
        return whole;
    };
    files.Hooks.showFileOut = [](sheet::FileOutDialog& dialog) {
        FileOut().Run(dialog);
        RedrawAfterDialog();
    };
    files.Hooks.enableSave = [](sheet::Sheet& sheet, bool enabled) {
        // A slot may have no window, in which case there is no menu item to change.
        if (SpreadsheetWindow* window = SpreadsheetInSlot(sheet.Slot())) window->Action("mnuSave")->setEnabled(enabled);
    };

    SheetFileCommands& commands = FileCommands();
    commands.open = [](SpreadsheetWindow& window) { AppSheetFiles().Open(window.Sheet()); };
    commands.save = [](SpreadsheetWindow& window) { AppSheetFiles().Save(window.Sheet()); };
    commands.saveAs = [](SpreadsheetWindow& window) { AppSheetFiles().SaveAs(window.Sheet()); };
    commands.closeRequest = [](SpreadsheetWindow& window) {
        const bool closes = AppSheetFiles().CloseRequest(window.Sheet());
        // A window that stays open shows what its save changed (caption, cells).
        if (!closes) window.Refresh();
        return closes;
    };
}

void OpenFilesInSpreadsheets(const QStringList& files) {
    sheet::SheetFiles& sheetFiles = AppSheetFiles();
    sheet::SpreadsheetState& sheets = AppSheets();
    const auto blank = [](SpreadsheetWindow* window) {
        return window && window->Sheet().Record().Untitled && !window->Sheet().Record().Changed;
    };
    // The window open before the files, while nothing has been loaded into it.
    SpreadsheetWindow* reusable = SpreadsheetInSlot(sheets.Table.CurrentSheet);
    // A QPointer, because the window may be destroyed before it is made active at the end.
    QPointer<SpreadsheetWindow> lastOpened;
    const auto showFileIn = sheetFiles.Hooks.showFileIn;
    for (int i = 0; i < files.size(); ++i) {
        // A blank window takes the first file; once loaded it is no longer blank, so the second
        // file gets a new window. If the load failed and left it blank, it is offered to the next
        // file.
        SpreadsheetWindow* window = blank(reusable) ? reusable : nullptr;
        if (!window) {
            const int before = sheets.Table.OpenCount();
            NewSpreadsheet();
            // An unchanged count means that no window was opened. The message names this file and
            // all after it: with four files and i = 2, the third and fourth.
            if (sheets.Table.OpenCount() == before) {
                std::string notOpened;
                for (const QString& file : files.mid(i)) notOpened += CR + FromQt(file);
                AppUi().Message("Only 8 spreadsheet windows can be open. Not opened:" + notOpened, std::string(),
                                Icon::Information, Buttons::Ok);
                break;
            }
            window = SpreadsheetInSlot(sheets.Table.CurrentSheet);
        }
        const std::string name = FromQt(files[i]);
        // The hook refers to name, which lives only for this pass of the loop, so it must not be
        // called later. A refused file is cancelled at once, as there is no dialog in which to
        // correct it.
        sheetFiles.Hooks.showFileIn = [&name, &sheets](sheet::InputFilesDialog& dialog) {
            dialog.Activate(AppStore(), sheets);
            dialog.NameBoxes = {name, "", "", ""};
            if (!dialog.Accept(AppStore(), AppUi(), sheets)) dialog.Cancel(AppUi(), sheets);
        };
        window->Run([&sheetFiles, window] { sheetFiles.Open(window->Sheet()); });
        // A file that could not be opened leaves no empty window of its own.
        if (window != reusable && blank(window)) window->CloseWindow();
        else lastOpened = window;
    }
    // The break above also leads here, so the real dialog is back for File > Open even when the
    // windows ran out.
    sheetFiles.Hooks.showFileIn = showFileIn;
    if (lastOpened && AppWorkspace())
        AppWorkspace()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(lastOpened->parentWidget()));
}

}  // namespace opt::desktop
