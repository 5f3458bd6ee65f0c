// File access for every reader and writer. Failures raise RunTimeError with
// the numbered run-time error of the system error (61 disk full, 70 permission
// denied, ...), which the writers' protocol hands to the disk-error recovery.
// Text is written with CR LF line ends; text is read with CR LF or bare LF.
#pragma once

#include <cstdint>
#include <cstdio>
#include <stdexcept>
#include <string>

#include "run/OutputFile.h"

namespace opt {

class RunTimeError : public std::runtime_error {
public:
    explicit RunTimeError(int number);
    int Number() const { return number_; }

private:
    int number_;
};

// Raises the run-time error of the current errno.
[[noreturn]] void RaiseFromErrno();

class InputFile {
public:
    InputFile() = default;
    explicit InputFile(const std::string& path) { Open(path); }
    ~InputFile();
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;

    void Open(const std::string& path);
    void Close();
    bool IsOpen() const { return file_ != nullptr; }

    // Next line without its CR LF or LF; false at the end of the file.
    bool ReadLine(std::string& line);
    // Up to `count` bytes; returns how many were read.
    std::size_t Read(char* bytes, std::size_t count);
    bool AtEnd();
    // Byte position in the file and its length.
    std::int64_t Position() const;
    std::int64_t Length() const { return length_; }

private:
    std::FILE* file_ = nullptr;
    std::int64_t length_ = 0;
};

// Length of a file in bytes, 0 when it cannot be read.
std::int64_t FileLength(const std::string& path);

}  // namespace opt
