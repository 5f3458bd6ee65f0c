#include <cctype>
#include <cstdio>
#include <random>

#include "run/FileNames.h"
#include "run/OutputFiles.h"
#include "run/RunErrors.h"

namespace opt {

namespace {
// The replacement-name generator is deliberately unseeded: every program start
// draws the same sequence.
std::minstd_rand& NameGenerator() {
    static std::minstd_rand generator;
    return generator;
}
}  // namespace

void RecoverOutputError(Store& store, UserInterface& ui) {
    ui.SetBusy(false);
    std::string& path = store.Run.OutputPath;
    const int error = store.StatusCode;
    if (path.size() >= 2 && path[1] == ':') {
        store.FailedDrive = path.substr(0, 2);
        for (auto& ch : store.FailedDrive) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
        store.DriveChange.DriveText = " in drive " + store.FailedDrive;
    } else {
        store.FailedDrive = "  ";
        store.DriveChange.DriveText.clear();
    }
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
        store.StatusCode = 0;
        return;
    }
    if (answer != Answer::Yes) {
        store.StatusCode = 0;
        return;
    }
    if (error == RunError::DiskNotReady) {
        store.StatusCode = -1;
        return;
    }
    // Cut the leading folder off the path.
    std::size_t p = path.find_first_of("/\\");
    if (p == std::string::npos) p = (path.size() >= 2 && path[1] == ':') ? 2 : 0;
    else p += 1;
    store.DriveChange.Folder = path.substr(0, p);
    path = path.substr(p);
    if (error == RunError::PermissionDenied) {
        std::uniform_real_distribution<double> fraction(0.0, 1.0);
        const int number = static_cast<int>(99998.0 * fraction(NameGenerator())) + 1;
        char digits[16];
        std::snprintf(digits, sizeof digits, "%05d", number);
        const std::string ending = path.size() >= 3 ? path.substr(path.size() - 3) : path;
        path = store.DriveChange.Folder + "ZOR" + digits + "." + ending;
        store.StatusCode = -1;
        return;
    }
    store.StatusCode = -1;
    const std::string root = ui.ChooseDrive(path, store.FailedDrive);
    if (!root.empty()) path = root + path;
}

}  // namespace opt
