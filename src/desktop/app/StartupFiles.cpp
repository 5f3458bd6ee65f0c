/*
 * Finds files on disk by testing candidate paths with stat and access, keeping no state between
 * calls. LocateFile joins a name to its folder, which WindowsFolder supplies for programs on PATH,
 * then tests the result and reports a miss through the interface it is given. HelpFolder makes its
 * own probe and shows no message.
 */
#include "app/StartupFiles.h"

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

#include "BuildConfig.h"
#include "app/AppContext.h"

namespace opt::desktop {

namespace {
bool IsReadableFile(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(path.c_str(), R_OK) == 0;
}

// Folders usually carry execute permission too, so the regular-file test keeps one named like the
// program from matching.
bool IsExecutableFile(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(path.c_str(), X_OK) == 0;
}
}  // namespace

void EnsureTrailingSlash(std::string& text) {
    while (!text.empty() && text.back() == ' ') text.pop_back();
    if (text.empty() || (text.back() != '/' && text.back() != '\\')) text += '/';
}

std::string WindowsFolder(const std::string& program) {
    const char* path = std::getenv("PATH");
    if (!path) return std::string();
    std::istringstream folders(path);
    std::string folder;
    while (std::getline(folders, folder, ':')) {
        // EnsureTrailingSlash would turn an empty entry into "/", the root folder.
        if (folder.empty()) continue;
        EnsureTrailingSlash(folder);
        if (IsExecutableFile(folder + program)) return folder;
    }
    return std::string();
}

bool LocateFile(std::string& name, FileLocation where, const std::string& appFolder, UserInterface& ui,
                const std::function<void()>& beforeMessage) {
    std::string folder;
    if (where == FileLocation::ApplicationFolder) {
        folder = appFolder;
        EnsureTrailingSlash(folder);
    } else {
        // Not on the search path: the program is looked for under its bare name.
        folder = WindowsFolder(name);
    }
    // Names keep their case: file names differ by case on this system.
    name = folder + name;
    if (IsReadableFile(name)) return true;
    // Runs before the calculator test, so a missing calculator triggers it too, though no message
    // follows.
    if (beforeMessage) beforeMessage();
    if (name.find(CalculatorProgram) != std::string::npos) return false;
    ui.Message("Cannot find file " + name, std::string(), Icon::Information);
    return false;
}

std::string HelpFolder(const std::string& programFolder) {
    namespace fs = std::filesystem;
    const fs::path program(programFolder);
    for (const fs::path& candidate :
         {program, program / "help", program / DataFolderFromPrograms, program.parent_path() / "help"}) {
        // Normalising works on the text alone: /usr/bin/../share/opt comes back as /usr/share/opt.
        if (IsReadableFile((candidate / HelpFileName).string())) return candidate.lexically_normal().string();
    }
    return programFolder;
}

}  // namespace opt::desktop
