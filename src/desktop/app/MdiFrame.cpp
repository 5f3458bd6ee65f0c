/*
 * Runs the main window: child windows live in its workspace, and its menu bar borrows the menus of
 * the active one. Activation of a child leads to ShowMenusOf, which moves that child's actions
 * into the bar and hooks its Window menu, so that FillWindowList rebuilds the list at each
 * opening. menusShown_ remembers whose menus are up and is reset when that window is destroyed.
 * Closing first asks the children for consent and then closes them.
 */
#include "app/MdiFrame.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>

#include "app/AppCommands.h"
#include "app/AppContext.h"

namespace opt::desktop {

namespace {
// Turns null by itself when the frame is destroyed, so AppFrame needs no reset.
QPointer<MdiFrame>& TheFrame() {
    static QPointer<MdiFrame> frame;
    return frame;
}

// Marks the entries the frame adds to a Window menu.
constexpr const char* WindowListEntry = "windowListEntry";
// Marks a menu whose aboutToShow is already connected to FillWindowList.
constexpr const char* WindowListHooked = "windowListHooked";
}  // namespace

MdiFrame* AppFrame() { return TheFrame().data(); }

MdiFrame::MdiFrame() : workspace_(new QMdiArea(this)) {
    setObjectName("MDIForm1");
    setWindowTitle(ApplicationTitle);
    setWindowIcon(AppIcon());
    workspace_->setObjectName("workspace");
    workspace_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    workspace_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setCentralWidget(workspace_);
    // Keeps the menu bar inside the frame on platforms that would otherwise show it in a global
    // bar.
    menuBar()->setNativeMenuBar(false);
    connect(workspace_, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* window) {
        // A deactivated frame reports no active child; its menus stay.
        if (window) ShowMenusOf(window);
        else if (workspace_->subWindowList().isEmpty()) ShowMenusOf(nullptr);
    });
    SetAppWorkspace(workspace_);
    TheFrame() = this;
}

MdiFrame::~MdiFrame() {
    // The child windows go with the frame; their menus need no showing.
    for (QMdiSubWindow* window : workspace_->subWindowList()) window->disconnect(this);
    // The workspace is destroyed by the base class, after the members of MdiFrame are gone. A
    // signal arriving then would run a lambda on those dead members, hence the disconnecting here
    // and above.
    workspace_->disconnect(this);
}

QMdiSubWindow* MdiFrame::AddChild(QWidget* child, Qt::WindowFlags flags) {
    QMdiSubWindow* window = workspace_->addSubWindow(child, flags);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setWindowIcon(AppIcon());
    connect(window, &QObject::destroyed, this, [this, window] {
        // Only the address is compared, since the window is already being destroyed. Clearing it
        // matters because a later window could get the same address and be taken for the one whose
        // menus are up.
        if (menusShown_ == window) {
            menusShown_ = nullptr;
            ShowMenusOf(workspace_->currentSubWindow());
        }
    });
    child->show();
    window->show();
    return window;
}

void MdiFrame::ShowMenusOf(QMdiSubWindow* window) {
    // Null is let through, so that the bar is emptied when no child is left.
    if (window == menusShown_ && window) return;
    QMenuBar* bar = menuBar();
    // Removing an action does not delete it: the child still owns it, and it can be shown again
    // later.
    for (QAction* action : bar->actions()) bar->removeAction(action);
    menusShown_ = window;
    if (!window || !window->widget()) return;
    auto* menus = window->widget()->findChild<QMenuBar*>(ChildMenusName);
    if (!menus) return;
    for (QAction* action : menus->actions()) {
        bar->addAction(action);
        QMenu* menu = action->menu();
        // The text must match exactly, mnemonic included. Without the mark, each return to this
        // child would add a connection, and the list would be rebuilt several times per opening.
        if (menu && action->text() == "&Window" && !menu->property(WindowListHooked).toBool()) {
            menu->setProperty(WindowListHooked, true);
            connect(menu, &QMenu::aboutToShow, this, [this, menu] { FillWindowList(menu); });
        }
    }
}

void MdiFrame::FillWindowList(QMenu* menu) {
    for (QAction* action : menu->actions())
        if (action->property(WindowListEntry).toBool()) {
            menu->removeAction(action);
            action->deleteLater();
        }
    const QList<QMdiSubWindow*> windows = workspace_->subWindowList(QMdiArea::CreationOrder);
    if (windows.isEmpty()) return;
    QAction* separator = menu->addSeparator();
    separator->setProperty(WindowListEntry, true);
    int number = 0;
    for (QMdiSubWindow* window : windows) {
        ++number;
        QString title = window->windowTitle();
        // A single '&' would become a mnemonic: "R&D" is written "R&&D" to show as "R&D".
        title.replace('&', "&&");
        // The first nine entries get their digit as mnemonic ("&3 Title"), while the tenth is
        // plain "10 Title". The number is filled in before the title, so a "%1" inside a title is
        // left alone.
        QAction* entry = menu->addAction(number < 10 ? QString("&%1 %2").arg(number).arg(title)
                                                     : QString("%1 %2").arg(number).arg(title));
        entry->setProperty(WindowListEntry, true);
        entry->setCheckable(true);
        entry->setChecked(window == workspace_->currentSubWindow());
        // The window may be gone by the time the entry is chosen; the choice then does nothing.
        QPointer<QMdiSubWindow> target(window);
        connect(entry, &QAction::triggered, this, [this, target] {
            if (target) workspace_->setActiveSubWindow(target);
        });
    }
}

void MdiFrame::closeEvent(QCloseEvent* event) {
    if (closeGuard_ && closeGuard_()) {
        QApplication::beep();
        event->ignore();
        return;
    }
    QList<QMdiSubWindow*> closing;
    for (QMdiSubWindow* window : workspace_->subWindowList())
        if (!window->widget() || !window->widget()->property(ClosesWithFrame).toBool()) closing << window;
    // Every child window is asked first, and nothing closes unless all agree.
    for (QMdiSubWindow* window : closing) {
        // A child that is not a ClosingChild is not asked here and counts as agreeing.
        auto* asked = dynamic_cast<ClosingChild*>(window->widget());
        if (asked && !asked->MayClose()) {
            // If the second of three windows refuses, all three are told, including the refusing
            // one and the one not yet asked. KeepOpen must therefore cope with no earlier yes.
            for (QMdiSubWindow* other : closing)
                if (auto* agreed = dynamic_cast<ClosingChild*>(other->widget())) agreed->KeepOpen();
            event->ignore();
            return;
        }
    }
    for (QMdiSubWindow* window : closing) {
        // A child can still refuse at this point, which keeps the frame open, but windows closed
        // before it stay closed.
        if (!window->close()) {
            event->ignore();
            return;
        }
    }
    event->accept();
}

}  // namespace opt::desktop
