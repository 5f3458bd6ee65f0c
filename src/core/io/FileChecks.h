// The checks every file name of a run passes before anything is read or
// written: an input file must exist, an output name must be usable (its
// folders are created when missing), and an existing output file is replaced
// only after a question.
//
// A slot number selects the name: 0..3 the input slot InputFiles[slot], -1
// OutputPath. Refusals set StatusCode to -1, show their message with the
// title MessageTitle, and focus the slot's box on store.ActiveWindow.
#pragma once

#include <string>
#include <vector>

#include "store/Store.h"
#include "store/UserInterface.h"

namespace opt {

// The box of a slot: "txtInput(0)".."txtInput(3)", or "txtOutput" for -1.
std::string FileBoxName(int slot);

// Non-empty input names moved to the front, order kept.
void CompactInputList(Store& store);

// True when the file can be opened for reading (a folder, named pipe, device
// or socket counts as missing). Never waits.
bool FileExists(const std::string& path);

// Creates every missing folder of `folder` (absolute, or relative to the
// working folder). False, after the message "Error while attempting to create
// file folders on destination drive.", when one cannot be created.
bool CreateFolders(Store& store, UserInterface& ui, const std::string& folder);

struct PathVerdict {
    bool BadPath = false;
    bool BadName = false;
    bool NotAFile = false;  // a folder, named pipe, device or socket
    bool Refused() const { return BadPath || BadName || NotAFile; }
};

// `path` with '\' as '/', a bare name (or one that starts with a single
// separator) completed with the application folder.
std::string CompletedPath(const Store& store, std::string path);

// True when both names reach the same file (device and inode), however named.
bool SameFile(const std::string& a, const std::string& b);

// Checks `path` in place: '\' becomes '/', a bare name (or one that starts
// with a single separator) is completed with the application folder, the
// folders are created, the name must not name a folder, named pipe, device or
// socket, must be creatable and must not be a program file. Shows the message and focuses the box when refused.
PathVerdict ValidatePath(Store& store, UserInterface& ui, std::string& path, int slot);

// Refuses the slot's name for run-time error `error`.
void ReportFileError(Store& store, UserInterface& ui, int error, int slot);

// Focus on the slot's box with its whole text selected.
void FocusFileBox(Store& store, UserInterface& ui, int slot);

// The question "Replace existing file?" about those of `paths` that exist,
// asked once for all of them (title "File Confirm", Yes, No and Cancel), its
// answer in LastAnswer. True when none exists or the answer is Yes.
bool ConfirmReplacing(Store& store, UserInterface& ui, const std::vector<std::string>& paths);

// Input slot: valid path and an existing file. Output (-1): valid path and
// name, and the question "Replace existing file?" when the file exists, its
// answer in LastAnswer.
void CheckFileName(Store& store, UserInterface& ui, int slot);

}  // namespace opt
