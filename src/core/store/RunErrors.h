// Numbered run-time errors. System error codes (errno) are mapped onto the
// numbers the rest of the program speaks, each with its description text.
#pragma once

#include <string>

namespace opt {

namespace RunError {
constexpr int OutOfMemory = 7;
constexpr int BadFileNameOrNumber = 52;
constexpr int FileNotFound = 53;
constexpr int FileAlreadyOpen = 55;
constexpr int DeviceIoError = 57;
constexpr int FileAlreadyExists = 58;
constexpr int DiskFull = 61;
constexpr int InputPastEndOfFile = 62;
constexpr int BadFileName = 64;
constexpr int TooManyFiles = 67;
constexpr int DeviceUnavailable = 68;
constexpr int PermissionDenied = 70;
constexpr int DiskNotReady = 71;
constexpr int PathFileAccessError = 75;  // also: the folder exists already
constexpr int PathNotFound = 76;
constexpr int InvalidFileFormat = 321;
constexpr int Overflow = 6;
constexpr int TypeMismatch = 13;
}  // namespace RunError

// The run-time error number for a system error code (errno).
int RunErrorFromErrno(int errnoValue);

// The description text shown for a run-time error number.
std::string RunErrorDescription(int number);

}  // namespace opt
