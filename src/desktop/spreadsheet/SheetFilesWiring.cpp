#include "spreadsheet/SheetFilesWiring.h"

#include <QAction>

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
        RepaintFrame();
    };
    files.Hooks.askWholeSheet = [] {
        const bool whole = Form3Dialog::AskWholeSheet();
        RepaintFrame();
        return whole;
    };
    files.Hooks.showFileOut = [](sheet::FileOutDialog& dialog) {
        FileOut().Run(dialog);
        RepaintFrame();
    };
    files.Hooks.enableSave = [](sheet::Sheet& sheet, bool enabled) {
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

}  // namespace opt::desktop
