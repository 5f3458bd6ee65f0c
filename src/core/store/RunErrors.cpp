/*
 * Turns a system error into a message in two steps: many errno values fold into one run-time
 * number, and that number selects the text. ENOENT, for example, becomes 53 and then "File not
 * found".
 */
#include "store/RunErrors.h"

#include <cerrno>

namespace opt {

int RunErrorFromErrno(int e) {
    switch (e) {
    case ENOMEM: return RunError::OutOfMemory;
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return RunError::DiskFull;
    case EACCES:
    case EPERM:
    case EROFS:
    case ETXTBSY: return RunError::PermissionDenied;
    case ENXIO:
    case ENODEV:
    case ENOMEDIUM:
    // Linux gives EWOULDBLOCK the same value as EAGAIN, so adding it as a further case would not
    // compile there.
    case EAGAIN: return RunError::DiskNotReady;
    // An existing target gives 75 here, not FileAlreadyExists (58).
    case EEXIST:
    case EISDIR:
    case ENOTEMPTY: return RunError::PathFileAccessError;
    case ENOENT: return RunError::FileNotFound;
    case ENOTDIR:
    case ELOOP: return RunError::PathNotFound;
    case ENAMETOOLONG:
    case EINVAL: return RunError::BadFileName;
    case EMFILE:
    case ENFILE: return RunError::TooManyFiles;
    case EBADF: return RunError::BadFileNameOrNumber;
    case EIO: return RunError::DeviceIoError;
    // Unlisted codes, 0 among them, also become 57, so the result alone cannot tell success from
    // failure: call this only once an operation has failed.
    default: return RunError::DeviceIoError;
    }
}

std::string RunErrorDescription(int number) {
    switch (number) {
    // 5, 9 and 11 have no constant in RunError and are written as plain numbers.
    case 5: return "Invalid procedure call or argument";
    case RunError::Overflow: return "Overflow";
    case RunError::OutOfMemory: return "Out of memory";
    case 9: return "Subscript out of range";
    case 11: return "Division by zero";
    case RunError::TypeMismatch: return "Type mismatch";
    case RunError::BadFileNameOrNumber: return "Bad file name or number";
    case RunError::FileNotFound: return "File not found";
    case RunError::FileAlreadyOpen: return "File already open";
    case RunError::DeviceIoError: return "Device I/O error";
    case RunError::FileAlreadyExists: return "File already exists";
    case RunError::DiskFull: return "Disk full";
    case RunError::InputPastEndOfFile: return "Input past end of file";
    case RunError::InvalidFileFormat: return "Invalid file format";
    case RunError::BadFileName: return "Bad file name";
    case RunError::TooManyFiles: return "Too many files";
    case RunError::DeviceUnavailable: return "Device unavailable";
    case RunError::PermissionDenied: return "Permission denied";
    case RunError::DiskNotReady: return "Disk not ready";
    case RunError::PathFileAccessError: return "Path/File access error";
    case RunError::PathNotFound: return "Path not found";
    // Numbers without a text of their own end here, so the description is never empty.
    default: return "Application-defined or object-defined error";
    }
}

}  // namespace opt
