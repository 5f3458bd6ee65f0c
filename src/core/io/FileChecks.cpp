/*
 * Checks the names of input and output files before a run and tells the user what is wrong with
 * them. CheckFileName is the entry for one box: ValidatePath completes the name, creates its
 * folders and tests the name, then an existing output needs the user's consent and an input must
 * exist. A negative slot means the output box, others index the input list. Failures show a
 * message, move the focus to the box and set StatusCode to -1, which nothing here resets, so
 * callers must clear it beforehand.
 */
#include "io/FileChecks.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "io/FileIo.h"
#include "io/FileNames.h"
#include "io/Volumes.h"
#include "store/RunErrors.h"

namespace opt {

std::string FileBoxName(int slot) {
    return slot < 0 ? std::string("txtOutput") : "txtInput(" + std::to_string(slot) + ")";
}

// Closes gaps in the four slots and keeps the order of the names. Working from the back makes one
// pass enough: with only the last slot filled, its name moves to slot 2, then 1, then 0. From the
// front, slot 0 would take over an empty name and stay empty.
void CompactInputList(Store& store) {
    auto& files = store.Run.InputFiles;
    if (files[2].empty()) {
        files[2] = files[3];
        files[3].clear();
    }
    if (files[1].empty()) {
        files[1] = files[2];
        files[2] = files[3];
        files[3].clear();
    }
    if (files[0].empty()) {
        files[0] = files[1];
        files[1] = files[2];
        files[2] = files[3];
        files[3].clear();
    }
}

// The test is whether the file can be opened for input, so one that is there but raises
// RunTimeError on opening counts as missing.
bool FileExists(const std::string& path) {
    if (path.empty()) return false;
    try {
        InputFile file(SystemPath(path));
        return true;
    } catch (const RunTimeError&) {
        return false;
    }
}

namespace {

// stat follows symbolic links, so a link to a folder is accepted.
bool IsFolder(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Creates one folder; one that exists already is accepted.
bool MakeFolder(const std::string& path) {
    if (::mkdir(path.c_str(), 0777) == 0) return true;
    // EEXIST is also reported when a plain file has the name, hence the second test. errno is read
    // first, before stat can change it.
    return errno == EEXIST && IsFolder(path);
}

}  // namespace

// Builds the path one component at a time: "/a/b/" makes "/a", then "/a/b". It stops at the first
// failure, and folders made up to then remain.
bool CreateFolders(Store& store, UserInterface& ui, const std::string& folder) {
    ui.SetBusy(true);
    const std::string path = WithTrailingSlash(SystemPath(folder));
    std::string built = path.front() == '/' ? "/" : "";
    bool created = true;
    std::size_t start = built.size();
    while (created && start < path.size()) {
        // Relies on the trailing slash added above: without it the last search would find nothing,
        // and end + 1 would wrap round to 0 and start the loop again.
        const std::size_t end = path.find('/', start);
        const std::string component = path.substr(start, end - start);
        start = end + 1;
        // Doubled slashes give empty components.
        if (component.empty()) continue;
        built += component;
        // The names "." and ".." are never created, only required to lead to a folder.
        created = (component == "." || component == "..") ? IsFolder(built) : MakeFolder(built);
        built += '/';
    }
    if (!created)
        ui.Message("Error while attempting to create file folders on destination drive.", store.MessageTitle,
                   Icon::Warning);
    ui.SetBusy(false);
    return created;
}

namespace {

// What a path names when it is neither a regular file nor missing: "a folder",
// "a named pipe", "a device" or "a socket"; empty otherwise.
std::string SpecialFileKind(const std::string& path) {
    // stat looks at the file without opening it, so a pipe cannot make this wait.
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || S_ISREG(st.st_mode)) return "";
    if (S_ISDIR(st.st_mode)) return "a folder";
    if (S_ISFIFO(st.st_mode)) return "a named pipe";
    if (S_ISSOCK(st.st_mode)) return "a socket";
    return "a device";
}

bool IsProgramExtension(const std::string& path) {
    const std::string extension = UpperCase(ExtensionPart(path));
    return extension == "EXE" || extension == "DLL" || extension == "PIF" || extension == "BAT" ||
           extension == "COM";
}

// Creates the file and deletes it again: false when the name cannot be had.
bool CanCreateFile(const std::string& path) {
    // O_EXCL makes the call fail when the name is already taken, so the unlink below removes only
    // a file created here.
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL, 0666);
    if (fd < 0) return false;
    ::close(fd);
    ::unlink(path.c_str());
    return true;
}

}  // namespace

std::string CompletedPath(const Store& store, std::string path) {
    path = SystemPath(path);
    const std::string folder = DirectoryPart(path);
    // A bare name goes to the application's folder, and so does a name directly under the root:
    // "/out.txt" becomes "out.txt" in that folder. Paths with any other folder part keep it.
    if (folder.empty()) return WithTrailingSlash(store.AppFolder) + path;
    if (folder == "/") return WithTrailingSlash(store.AppFolder) + path.substr(1);
    return path;
}

// Compares device and inode, so different spellings and links to one file are recognised. Inode
// numbers are unique only within a device, hence both. The answer is false if either file is
// missing.
bool SameFile(const std::string& a, const std::string& b) {
    struct stat first {}, second {};
    return ::stat(SystemPath(a).c_str(), &first) == 0 && ::stat(SystemPath(b).c_str(), &second) == 0 &&
           first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

PathVerdict ValidatePath(Store& store, UserInterface& ui, std::string& path, int slot) {
    PathVerdict verdict;
    // The caller's path is replaced by the completed one, even if it is refused afterwards.
    path = CompletedPath(store, path);
    const std::string folder = DirectoryPart(path);
    std::string name;
    if (folder.size() < path.size()) name = path.substr(folder.size());
    // An output name that is all extension is what a folder given as the
    // output name becomes once the writer has appended its extension
    // ("reports/" gives "reports/.txt"): it names no file.
    if (slot < 0 && !name.empty() && name.front() == '.') name.clear();
    if (name.empty()) verdict.BadName = true;

    // Folders are created before the name is tested, for input paths too, because CanCreateFile
    // needs the folder to be there.
    verdict.BadPath = !CreateFolders(store, ui, folder);
    if (!verdict.BadPath) {
        // Such a name is refused at once: opening a pipe or a device could
        // wait for ever, and none of them can be read or replaced as a file.
        if (const std::string kind = verdict.BadName ? "" : SpecialFileKind(path); !kind.empty()) {
            verdict.NotAFile = true;
            ui.Message("File: " + path + " is " + kind + ", not a regular file.", store.MessageTitle, Icon::Warning);
            ui.Focus(store.ActiveWindow, FileBoxName(slot));
            return verdict;
        }
        // A missing file is accepted if its name could be created; reporting a missing input is
        // left to CheckFileName. A file that exists but cannot be opened fails both tests, as
        // O_EXCL refuses it.
        if (!FileExists(path) && !CanCreateFile(path)) verdict.BadName = true;
        if (IsProgramExtension(path)) verdict.BadName = true;
    }
    if (!verdict.Refused()) return verdict;

    std::string text;
    // The line break lets the message about the name follow when both are bad.
    if (verdict.BadPath) text = "The path " + folder + " is invalid." + CR;
    if (verdict.BadName) text += name.empty() ? "Add a file name to the path." : "The name of file " + name + " is invalid.";
    ui.Message(text, store.MessageTitle, Icon::Warning);
    ui.Focus(store.ActiveWindow, FileBoxName(slot));
    return verdict;
}

void ReportFileError(Store& store, UserInterface& ui, int error, int slot) {
    store.StatusCode = -1;
    const std::string& file = slot < 0 ? store.Run.OutputPath : store.Run.InputFiles[static_cast<std::size_t>(slot)];
    const std::string quoted = CR + Quote + file + Quote;
    if (error == RunError::PermissionDenied) {
        ui.Message("Access to file " + quoted + CR + " denied.", store.MessageTitle, Icon::Warning);
    } else if (error == RunError::DiskNotReady) {
        ui.Message(RunErrorDescription(error) + " for file " + quoted + ".", store.MessageTitle, Icon::Warning);
        // Returns before the focus is moved, unlike the other two cases.
        return;
    } else {
        ui.Message(RunErrorDescription(error) + " for " + quoted + ".", store.MessageTitle, Icon::Warning);
    }
    FocusFileBox(store, ui, slot);
}

void FocusFileBox(Store& store, UserInterface& ui, int slot) { ui.Focus(store.ActiveWindow, FileBoxName(slot)); }

bool ConfirmReplacing(Store& store, UserInterface& ui, const std::vector<std::string>& paths) {
    std::vector<std::string> existing;
    for (const std::string& path : paths)
        if (FileExists(path)) existing.push_back(path);
    if (existing.empty()) return true;
    std::string text = "File " + existing[0] + " exists." + CR + "Replace existing file?";
    if (existing.size() > 1) {
        text = "Files " + existing[0];
        for (std::size_t i = 1; i < existing.size(); ++i) text += ", " + existing[i];
        text += " exist." + CR + "Replace existing files?";
    }
    const int answer = ui.Message(text, "File Confirm", Icon::Question, Buttons::YesNoCancel);
    // No and Cancel both return false; the stored answer lets a caller tell them apart. It is left
    // unchanged when no file exists and nothing is asked.
    store.LastAnswer = static_cast<std::int16_t>(answer);
    return answer == Answer::Yes;
}

void CheckFileName(Store& store, UserInterface& ui, int slot) {
    if (slot < 0) {
        // A reference, so the completed path goes back into the store.
        std::string& path = store.Run.OutputPath;
        if (ValidatePath(store, ui, path, -1).Refused()) {
            store.StatusCode = -1;
            FocusFileBox(store, ui, -1);
            return;
        }
        if (!ConfirmReplacing(store, ui, {path})) {
            store.StatusCode = -1;
            FocusFileBox(store, ui, -1);
        }
        return;
    }
    std::string& path = store.Run.InputFiles[static_cast<std::size_t>(slot)];
    if (ValidatePath(store, ui, path, slot).Refused()) {
        store.StatusCode = -1;
        FocusFileBox(store, ui, slot);
        return;
    }
    if (!FileExists(path)) {
        // Trailing blanks are dropped for the message only; the stored path keeps them.
        std::string name = path;
        while (!name.empty() && name.back() == ' ') name.pop_back();
        ui.Message("File: " + name + " does not exist.", store.MessageTitle, Icon::Warning);
        FocusFileBox(store, ui, slot);
        store.StatusCode = -1;
    }
}

}  // namespace opt
