#include "app/AppCommands.h"

#include <algorithm>

#include <QEventLoop>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QScreen>
#include <QShortcut>
#include <QTimer>

#include "app/AboutBox.h"
#include "app/AppContext.h"
#include "app/HelpViewer.h"
#include "app/MdiFrame.h"
#include "app/WindowTiling.h"

namespace opt::desktop {

void ShowAboutBox() {
    AboutBox box(AppFrame());
    box.adjustSize();
    PlaceForm(&box, 2);
    box.exec();
}

std::function<void()>& NewSpreadsheetHook() {
    static std::function<void()> hook;
    return hook;
}

void OpenNewSpreadsheet() {
    if (NewSpreadsheetHook()) NewSpreadsheetHook()();
}

void ShowHelpOnHelp() { AppHelpViewer()->ShowHelpOnHelp(); }

void ShowHelpContents(const QString& topic) {
    AppHelpViewer()->ShowFile(QString::fromStdString(AppStartup().HelpFilePath), topic);
}

void AddHelpKey(QWidget* window, const QString& topic) {
    auto* help = new QShortcut(QKeySequence(Qt::Key_F1), window);
    help->setContext(Qt::WidgetWithChildrenShortcut);
    QObject::connect(help, &QShortcut::activated, window, [topic] { ShowHelpContents(topic); });
}

void ExitApplication() {
    if (MdiFrame* frame = AppFrame()) frame->close();
}

QKeySequence ExitKeys() { return QKeySequence(Qt::CTRL | Qt::Key_Q); }

void RepaintFrame() {
    if (MdiFrame* frame = AppFrame()) {
        frame->repaint();
        // The workspace and its child windows are drawn on their own.
        frame->Workspace()->viewport()->repaint();
        for (QMdiSubWindow* window : frame->Workspace()->subWindowList())
            if (window->isVisible()) window->repaint();
    }
}

void RedrawAfterDialog() {
    RepaintFrame();
    // The window manager takes the dialog's frame off the screen on its own
    // time; what it uncovers is drawn when the window system asks for it.
    QEventLoop settle;
    QTimer::singleShot(DialogSettleMilliseconds, &settle, &QEventLoop::quit);
    settle.exec(QEventLoop::ExcludeUserInputEvents);
}

void CascadeWindows() {
    if (QMdiArea* area = AppWorkspace()) area->cascadeSubWindows();
}

void TileWindows() { TileSubWindows(AppWorkspace()); }

void ArrangeIcons() {
    QMdiArea* area = AppWorkspace();
    if (!area) return;
    // Minimised child windows line up along the bottom of the workspace, left to right.
    int left = 0;
    int top = area->viewport()->height();
    for (QMdiSubWindow* window : area->subWindowList(QMdiArea::CreationOrder)) {
        if (!window->isMinimized()) continue;
        const QSize size = window->size();
        if (left > 0 && left + size.width() > area->viewport()->width()) {
            left = 0;
            top -= size.height();
        }
        window->move(left, top - size.height());
        left += size.width();
    }
}

QAction* AddMenuItem(QMenu* menu, const QString& text, const QKeySequence& keys) {
    QAction* action = menu->addAction(text);
    if (!keys.isEmpty()) action->setShortcut(keys);
    return action;
}

void PlaceForm(QWidget* window, int k) {
    if (!window || k == 0) return;
    // A child of the frame is placed within the workspace.
    QWidget* placed = window;
    if (auto* child = qobject_cast<QMdiSubWindow*>(window->parentWidget())) placed = child;
    if (placed->isMinimized() || placed->isMaximized()) return;
    QSize space;
    QPoint origin;
    if (auto* child = qobject_cast<QMdiSubWindow*>(placed); child && child->mdiArea()) {
        space = child->mdiArea()->viewport()->size();
    } else if (QScreen* screen = QGuiApplication::primaryScreen()) {
        space = screen->availableGeometry().size();
        origin = screen->availableGeometry().topLeft();
    } else {
        return;
    }
    const QSize size = placed->isWindow() ? placed->frameGeometry().size() : placed->size();
    // A window larger than the space keeps its title bar in view.
    const int left = std::max(0, (space.width() - size.width()) / k);
    const int top = std::max(0, (space.height() - size.height()) / k);
    placed->move(origin.x() + left, origin.y() + top);
}

}  // namespace opt::desktop
