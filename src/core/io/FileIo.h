// File access for every reader and writer. Failures raise RunTimeError with
// the numbered run-time error of the system error (61 disk full, 70 permission
// denied, ...), which the writers' protocol hands to the disk-error recovery.
// Text is written with CR LF line ends; text is read with CR LF or bare LF.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>

#include "io/OutputFile.h"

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

// Reads a file through a large buffer of its own. The position is the count
// of bytes handed out so far, so asking for it costs no system call. A file
// whose name ends in .gz is read through zlib as if uncompressed: its
// length is the one the gzip trailer states, and a damaged or cut stream
// raises RunTimeError 321 ("Invalid file format") or 62 ("Input past end of
// file").
class InputFile {
public:
    // Outcome of a line read with a length limit.
    enum class Line { Read, End, TooLong };

    InputFile() = default;
    explicit InputFile(const std::string& path);
    ~InputFile();
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;

    void Open(const std::string& path);
    void Close();
    bool IsOpen() const { return descriptor_ >= 0; }

    // Next line without its CR LF or LF; false at the end of the file.
    bool ReadLine(std::string& line);
    // The same, for lines of at most `longest` characters: a longer line is
    // passed over to its end without being kept (memory stays bounded
    // whatever the file holds) and gives TooLong, with `line` empty.
    Line ReadLine(std::string& line, std::size_t longest);
    // Up to `count` bytes; returns how many were read.
    std::size_t Read(char* bytes, std::size_t count);
    bool AtEnd();
    // Back to the first byte, for a reader that passes over the file twice.
    void Rewind();
    // Byte position in the file and its length.
    std::int64_t Position() const { return position_; }
    std::int64_t Length() const { return length_; }

private:
    // Refills the buffer once it is used up; false at the end of the file.
    bool Fill();
    // The same for a gzip file: inflates into the buffer.
    bool FillInflated();
    // The next compressed bytes of a gzip file.
    void ReadPacked();
    std::size_t Buffered() const { return end_ - next_; }
    void Consume(std::size_t count) {
        next_ += count;
        position_ += static_cast<std::int64_t>(count);
    }

    int descriptor_ = -1;
    std::int64_t length_ = 0;
    std::int64_t position_ = 0;
    std::unique_ptr<char[]> buffer_;
    std::size_t next_ = 0;
    std::size_t end_ = 0;
    // The gzip stream of a .gz file (none for a plain one) and its input.
    struct Inflater;
    std::unique_ptr<Inflater> inflater_;
};

// Length of a file in bytes, 0 when it cannot be read; for a .gz file the
// uncompressed length its gzip trailer states.
std::int64_t FileLength(const std::string& path);

// What tells one state of a file from another: its device, inode, size and
// modification time to the nanosecond. Empty when the file cannot be seen.
std::string FileStamp(const std::string& path);

// The bytes of a whole file; a file that cannot be read raises RunTimeError.
std::string ReadWholeFile(const std::string& path);

}  // namespace opt
