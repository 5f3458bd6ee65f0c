// The files the program looks for when it starts: its help file in the
// application folder and the calculator program on the program search path.
#pragma once

#include <functional>
#include <string>

#include "store/UserInterface.h"

namespace opt::desktop {

// The help file's name.
inline constexpr const char* HelpFileName = "opt-help.html";

// Appends "/" unless the text ends with "/" or "\"; trailing blanks are
// removed first.
void EnsureTrailingSlash(std::string& text);

// The folder of the program search path (PATH) that holds `program`, ending
// with "/"; empty when no folder on the path holds it.
std::string WindowsFolder(const std::string& program);

// Where LocateFile looks.
enum class FileLocation { ApplicationFolder = 0, ProgramSearchPath = 1 };

// Completes `name` with the folder it is looked for in (the application
// folder `appFolder`, or the search-path folder that holds it) and tells
// whether the file exists. A missing file other than the calculator shows
// "Cannot find file " + the completed name, after `beforeMessage` has run
// (the splash lets the message be seen).
bool LocateFile(std::string& name, FileLocation where, const std::string& appFolder, UserInterface& ui,
                const std::function<void()>& beforeMessage = {});

// The application folder of the help file: the folder of the program, its
// "help" subfolder, the shared folder of an installed program
// (DataFolderFromPrograms from the program's folder: bin/../share/opt), or
// the "help" folder of the source tree the program was built in (the folder
// above the build folder), whichever first holds the help file; the
// program's folder when none does.
std::string HelpFolder(const std::string& programFolder);

}  // namespace opt::desktop
