/*
 * Prepares the output name, repeats a failing write for as long as recovery allows, and guards the
 * supply of results windows.
 */
#include "io/OutputFiles.h"

#include <chrono>

#include "io/FileIo.h"
#include "io/FileNames.h"
#include "store/RunErrors.h"

namespace opt {

void StripExtension(Store& store) {
    std::string& path = store.Run.OutputPath;
    const std::string folder = DirectoryPart(path);
    // Cut after the folder, so "/a.b/run.txt.gz" becomes "/a.b/run".
    std::string name = path.substr(folder.size());
    const auto dot = name.find('.');
    if (dot != std::string::npos) name.erase(dot);
    path = folder + name;
}

bool WriteWithRecovery(Store& store, UserInterface& ui, const std::function<void()>& write,
                       const std::function<void()>& cleanup) {
    // Started once, outside the loop, so the time added covers failed attempts and the wait for
    // the user's answers.
    const auto start = std::chrono::steady_clock::now();
    const auto addTime = [&] {
        store.Times.Write += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
    for (;;) {
        try {
            // Only RunTimeError leads to recovery; another exception leaves at once, with no time
            // added.
            write();
            addTime();
            return true;
        } catch (const RunTimeError& error) {
            store.StatusCode = static_cast<std::int16_t>(error.Number());
        }
        // Runs before recovery, which may change OutputPath, so cleanup still sees the path that
        // failed.
        if (cleanup) cleanup();
        RecoverOutputError(store, ui);
        if (store.StatusCode != 0) {
            // Cleared so that the next attempt does not start with recovery's -1.
            store.StatusCode = 0;
            continue;
        }
        store.StatusCode = -1;
        addTime();
        return false;
    }
}

void CheckResultsLimit(Store& store, UserInterface& ui) {
    if (store.Results.Top() > 6) {
        store.Run.ToScreen = false;
        ui.Message("Close Results windows and try again.", "Out of Memory for Results", Icon::Information);
    }
}

int AcquireResultsWindow(Store& store) { return store.Results.Acquire(); }

}  // namespace opt
