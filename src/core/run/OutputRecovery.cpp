#include <cstdio>
#include <filesystem>
#include <random>

#include "io/FileChecks.h"
#include "io/FileNames.h"
#include "io/OutputFiles.h"
#include "io/Volumes.h"
#include "store/RunErrors.h"

#include <unistd.h>

namespace opt {

namespace {

// The replacement-name generator is deliberately unseeded: every program start
// draws the same sequence.
std::minstd_rand& NameGenerator() {
    static std::minstd_rand generator;
    return generator;
}

// "ZOR" and five digits from 00001 to 99998.
std::string DrawReplacementName() {
    std::uniform_real_distribution<double> fraction(0.0, 1.0);
    const int number = static_cast<int>(99998.0 * fraction(NameGenerator())) + 1;
    char name[16];
    std::snprintf(name, sizeof name, "ZOR%05d", number);
    return name;
}

}  // namespace

void RestartReplacementNames() { NameGenerator() = std::minstd_rand(); }

namespace {

bool PathExists(const std::string& path) { return ::access(path.c_str(), F_OK) == 0; }

// Error 70: a generated name in the volume root, or in the home folder when
// the root cannot be written. A name already taken is drawn again.
std::string ReplacementPath(const std::string& volumeRoot, const std::string& remainder) {
    const std::string folder = ::access(volumeRoot.c_str(), W_OK) == 0 ? volumeRoot : HomeFolder();
    const std::string ending = remainder.size() >= 3 ? remainder.substr(remainder.size() - 3) : remainder;
    std::string path;
    do {
        path = folder + DrawReplacementName() + "." + ending;
    } while (PathExists(path));
    return path;
}

}  // namespace

std::string ChooseOutputVolume(Store& store, const std::string& volume) {
    std::string root = WithTrailingSlash(SystemPath(volume));
    if (root == WithTrailingSlash(store.FailedDrive)) return "Choose a drive other than " + store.FailedDrive;
    store.Run.OutputPath = root + store.DriveChange.Remainder;
    return "Output will be filed as" + CR2 + std::string(10, ' ') + store.Run.OutputPath;
}

void RecoverOutputError(Store& store, UserInterface& ui) {
    ui.SetBusy(false);
    std::string& path = store.Run.OutputPath;
    path = SystemPath(path);
    const int error = store.StatusCode;
    store.FailedDrive = VolumeOf(path, store.MountTable);
    store.DriveChange.DriveText = " in drive " + store.FailedDrive;

    const std::string description = RunErrorDescription(error);
    int answer = Answer::Ok;
    if (error == RunError::DiskFull || error == RunError::PermissionDenied) {
        answer = ui.Message(description + store.DriveChange.DriveText + CR + "Try Again?", store.MessageTitle,
                            Icon::Question, Buttons::YesNo);
        store.LastAnswer = static_cast<std::int16_t>(answer);
    } else if (error == RunError::DiskNotReady) {
        answer = ui.Message(description + store.DriveChange.DriveText + CR +
                                "Close the drive door on a formatted disk." + CR + "Try Again?",
                            store.MessageTitle, Icon::Question, Buttons::YesNo);
        store.LastAnswer = static_cast<std::int16_t>(answer);
    } else {
        ui.Message(description, store.MessageTitle, Icon::Critical);
    }
    if (answer != Answer::Yes) {
        store.StatusCode = 0;
        store.OutputAbandoned = true;
        return;
    }
    store.StatusCode = -1;
    if (error == RunError::DiskNotReady) return;

    // Cut the volume root off the path: /media/usb/reports/run1.txt leaves
    // reports/run1.txt. A relative path is made absolute first, with its
    // "." and ".." resolved, so that what is left are the folders below the
    // root of the volume that failed.
    std::error_code noPath;
    if (const auto absolute = std::filesystem::absolute(path, noPath); !noPath)
        path = absolute.lexically_normal().string();
    store.DriveChange.Folder = WithTrailingSlash(store.FailedDrive);
    if (!path.empty() && path.front() == '/') path = path.substr(std::min(path.size(), store.DriveChange.Folder.size()));
    store.DriveChange.Remainder = path;

    if (error == RunError::PermissionDenied) {
        path = ReplacementPath(store.DriveChange.Folder, path);
        return;
    }
    const std::string volume = ui.ChooseDrive(path, store.FailedDrive);
    if (!volume.empty()) ChooseOutputVolume(store, volume);
    // Without another volume the path stays without its volume root: it is
    // taken in the application folder, as a name without a folder is, and
    // named so in full from now on (in messages, the report and captions).
    if (!path.empty() && path.front() != '/')
        path = store.AppFolder.empty() ? std::filesystem::absolute(path, noPath).string()
                                       : WithTrailingSlash(store.AppFolder) + path;
    // The folders below the volume root come along to the new place.
    const std::string folder = DirectoryPart(path);
    if (!folder.empty()) CreateFolders(store, ui, folder);
    // A file of that name in the new place is replaced only when the user
    // agrees, as for the name first given.
    if (!ConfirmReplacing(store, ui, {path})) {
        store.StatusCode = 0;
        store.OutputAbandoned = true;
    }
}

}  // namespace opt
