// Commands every window's menus share: the About box, the help viewer, the
// arrangement of the frame's child windows and the end of the program.
#pragma once

#include <QIcon>
#include <QKeySequence>
#include <QPixmap>
#include <QString>
#include <functional>

class QAction;
class QMenu;
class QWidget;

namespace opt::desktop {

// The About box, modal.
void ShowAboutBox();

// The spreadsheet's NewSpreadsheet: the setup window's "&New Spreadsheet"
// and the start-up open spreadsheet windows through this hook, which the
// spreadsheet windows fill. While it is empty no spreadsheet window opens.
std::function<void()>& NewSpreadsheetHook();
void OpenNewSpreadsheet();

// The help viewer's own page: how to use the help viewer.
void ShowHelpOnHelp();
// The help file at its contents, or at the topic (an anchor of the help
// file: "setup", "results", "spreadsheet", ...).
void ShowHelpContents(const QString& topic = QString());
// F1 anywhere in `window` opens the help at `topic`.
void AddHelpKey(QWidget* window, const QString& topic);

// Closes the application frame; every child window is asked first, and the
// program ends once the frame has closed.
void ExitApplication();
// The shortcut of every window's Exit item: Ctrl+Q, as in the desktop's other
// programs. Ctrl+C is Copy wherever there is something to copy.
QKeySequence ExitKeys();

// The Window menu: cascade or tile the frame's child windows, or line up
// the minimised ones.
// Draws the frame and its windows again at once (without handling any
// other event), so that a dialog just closed leaves no trace on the screen
// while a long command runs.
void RepaintFrame();

// After a dialog closes and before a long command: RepaintFrame, then a
// short wait in which only the window system's own events are handled, so
// that the screen under the dialog is drawn again whatever the window
// manager's timing.
void RedrawAfterDialog();
inline constexpr int DialogSettleMilliseconds = 80;

void CascadeWindows();
void TileWindows();
void ArrangeIcons();

// Places a window (k = 2 centres it): its top is (screen height - window
// height) / k, its left likewise with the widths. A minimised or maximised
// window is left alone. A child window of the frame is placed in the frame's
// workspace.
void PlaceForm(QWidget* window, int k);

// The program's picture (the setup window's Image1) and its icon.
QPixmap AppLogo(int size);
QIcon AppIcon();

// Adds an item to `menu`, with `keys` as its shortcut when given.
QAction* AddMenuItem(QMenu* menu, const QString& text, const QKeySequence& keys = QKeySequence());

// Twips to pixels, at 15 twips per pixel.
constexpr int Twips(int twips) { return twips / 15; }

}  // namespace opt::desktop
