/*
 * Turns what a dialog hands back into program state: an error code becomes at most one message
 * box, and a selection string becomes the entries of InputFiles.
 */
#include "io/FileDialogs.h"

namespace opt {

void ReportDialogError(UserInterface& ui, int kind, int error, const std::string& name) {
    if (error == DialogCancelled) return;
    std::string text;
    switch (kind) {
    case DialogKind::Open: text = name.empty() ? "Enter a file name." : "Can not open " + name; break;
    case DialogKind::Save: text = name.empty() ? "Enter a file name." : "Can not save " + name; break;
    case DialogKind::Font: text = "Error in font selection."; break;
    case DialogKind::Printer: text = "Error in printer selection."; break;
    default: return;
    }
    ui.Message(text, ApplicationTitle, Icon::None);
}

std::string SplitSelectedFiles(Store& store, const std::string& result, char separator) {
    auto& files = store.Run.InputFiles;
    // Slots the new selection does not reach must not keep names from an earlier one.
    for (auto& file : files) file.clear();
    const auto first = result.find(separator);
    if (first == std::string::npos) {
        files[0] = result;
        return result;
    }
    std::string folder = result.substr(0, first);
    if (folder.empty() || (folder.back() != '/' && folder.back() != '\\')) folder += '/';
    // The added separator ends the last name too: with '|', "/d|a|b" leaves "a|b|" here and fills
    // "/d/a" and "/d/b".
    std::string rest = result.substr(first + 1) + separator;
    for (auto& file : files) {
        const auto end = rest.find(separator);
        if (end == std::string::npos) break;
        const std::string name = rest.substr(0, end);
        rest.erase(0, end + 1);
        // An empty name, as from a doubled separator, ends the list.
        if (name.empty()) break;
        file = folder + name;
    }
    return "";
}

}  // namespace opt
