// The desktop program's single instances: the problem store, the user
// interface the core talks through, and the frame's workspace.
#pragma once

#include <QMdiArea>
#include <string>

#include "app/QtUserInterface.h"
#include "store/Store.h"

namespace opt::desktop {

Store& AppStore();
QtUserInterface& AppUi();

// Values found once at start-up and read by the windows afterwards.
struct StartupValues {
    // The help file and whether it was found at start-up (the Help menus
    // show "&Contents" only then).
    std::string HelpFilePath;
    bool HelpFound = false;
    // The calculator program was found on the program search path (the
    // spreadsheet shows its calculator button only then).
    bool CalculatorFound = false;
    // Names in a multiple selection of the open dialog are separated by this
    // character; a character 0 cannot occur inside a file name.
    bool PlatformIsNT = false;
    char MultiSelectSeparator = '\0';
};
StartupValues& AppStartup();

// The calculator program the spreadsheet starts, looked for on the program
// search path.
inline constexpr const char* CalculatorProgram = "ZODAVOV5.EXE";

// The title of the messages of the setup window, the results windows and the
// pictures: the run's own messages.
inline constexpr const char* RunMessageTitle = "OPT - Error";

// The frame's MDI workspace; null until the frame exists.
QMdiArea* AppWorkspace();
void SetAppWorkspace(QMdiArea* area);

// Child windows own their menus: a child widget that has a QMenuBar child
// named "childMenus" (hidden) has those menus shown in the frame's menu bar
// while it is the active child window, as an MDI frame does.
inline constexpr const char* ChildMenusName = "childMenus";

}  // namespace opt::desktop
