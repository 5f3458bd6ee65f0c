// Errors of the data file readers. A DataFileError is a damaged or foreign
// file; its text names the file and what is wrong with it, ready for the
// reader's error box. A RefusedFileError is a file whose first items show
// that it is not of the format its extension names (a DIF file without
// DATA, a WK1 file that is not a Lotus 1.0 or 2.2 worksheet); the reading
// operation shows it as a warning under a title of its own.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

#include "io/FileIo.h"

namespace opt {

class DataFileError : public std::runtime_error {
public:
    explicit DataFileError(const std::string& text) : std::runtime_error(text) {}
};

class RefusedFileError : public DataFileError {
public:
    using DataFileError::DataFileError;
};

// The file name as messages show it: without trailing blanks.
std::string ShownFileName(const std::string& fileName);

// The message of a read error: what went wrong, then on its own line
// "File: " and the file name, followed by ", line N" when a line is known.
std::string ReadErrorText(const std::string& what, const std::string& fileName, std::int64_t line = 0);

// The message of a run-time error (a missing file, a failing disk, a number
// out of range) met while a data file was read: the system's text for the
// error and the file name.
std::string ReadErrorText(const RunTimeError& error, const std::string& fileName, std::int64_t line = 0);

}  // namespace opt
