// The desktop program's single instances: the problem store, the user
// interface the core talks through, and the frame's workspace.
#pragma once

#include <QMdiArea>

#include "app/QtUserInterface.h"
#include "run/Store.h"

namespace opt::desktop {

Store& AppStore();
QtUserInterface& AppUi();

// The frame's MDI workspace; null until the frame exists.
QMdiArea* AppWorkspace();
void SetAppWorkspace(QMdiArea* area);

// Child windows own their menus: a child widget that has a QMenuBar child
// named "childMenus" (hidden) has those menus shown in the frame's menu bar
// while it is the active child window, as an MDI frame does.
inline constexpr const char* ChildMenusName = "childMenus";

}  // namespace opt::desktop
