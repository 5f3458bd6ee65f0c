#include "io/FileIo.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "store/RunErrors.h"

namespace opt {

RunTimeError::RunTimeError(int number)
    : std::runtime_error(RunErrorDescription(number)), number_(number) {}

void RaiseFromErrno() { throw RunTimeError(RunErrorFromErrno(errno)); }

namespace {

// Large enough that reading costs a system call per megabyte.
constexpr std::size_t InputBufferSize = std::size_t{1} << 20;

}  // namespace

InputFile::~InputFile() { Close(); }

void InputFile::Open(const std::string& path) {
    Close();
    errno = 0;
    // Opened without waiting, so that a named pipe or a device cannot hold
    // the program; only a regular file is read.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) RaiseFromErrno();
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        throw RunTimeError(RunError::PathFileAccessError);
    }
    descriptor_ = fd;
    length_ = static_cast<std::int64_t>(st.st_size);
}

void InputFile::Close() {
    if (descriptor_ >= 0) ::close(descriptor_);
    descriptor_ = -1;
    length_ = 0;
    position_ = 0;
    next_ = end_ = 0;
}

bool InputFile::Fill() {
    if (next_ < end_) return true;
    if (descriptor_ < 0) return false;
    // Taken at the first read (a file opened only to see that it opens needs
    // none) and left uninitialised: every byte used comes from the file.
    if (!buffer_) buffer_.reset(new char[InputBufferSize]);
    next_ = end_ = 0;
    for (;;) {
        const ssize_t count = ::read(descriptor_, buffer_.get(), InputBufferSize);
        if (count > 0) {
            end_ = static_cast<std::size_t>(count);
            return true;
        }
        if (count == 0) return false;
        if (errno != EINTR) throw RunTimeError(RunError::DeviceIoError);
    }
}

bool InputFile::ReadLine(std::string& line) {
    return ReadLine(line, std::string::npos) == Line::Read;
}

InputFile::Line InputFile::ReadLine(std::string& line, std::size_t longest) {
    line.clear();
    // A CR LF line end may leave one character more in `line` than the limit allows.
    const std::size_t kept = longest == std::string::npos ? longest : longest + 1;
    bool any = false;
    bool tooLong = false;
    while (Fill()) {
        any = true;
        const char* start = buffer_.get() + next_;
        const auto* newline = static_cast<const char*>(std::memchr(start, '\n', Buffered()));
        const std::size_t count = newline ? static_cast<std::size_t>(newline - start) : Buffered();
        if (!tooLong) {
            if (count <= kept - line.size()) {
                line.append(start, count);
            } else {
                tooLong = true;
                line.clear();
            }
        }
        Consume(newline ? count + 1 : count);
        if (newline) break;
    }
    if (!any) return Line::End;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (tooLong || line.size() > longest) {
        line.clear();
        return Line::TooLong;
    }
    return Line::Read;
}

std::size_t InputFile::Read(char* bytes, std::size_t count) {
    std::size_t done = 0;
    while (done < count && Fill()) {
        const std::size_t part = std::min(count - done, Buffered());
        std::memcpy(bytes + done, buffer_.get() + next_, part);
        Consume(part);
        done += part;
    }
    return done;
}

bool InputFile::AtEnd() { return !Fill(); }

void InputFile::Rewind() {
    if (descriptor_ >= 0 && ::lseek(descriptor_, 0, SEEK_SET) != 0) throw RunTimeError(RunError::DeviceIoError);
    position_ = 0;
    next_ = end_ = 0;
}

std::int64_t FileLength(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) return 0;
    return static_cast<std::int64_t>(st.st_size);
}

std::string ReadWholeFile(const std::string& path) {
    InputFile file(path);
    std::string bytes;
    bytes.resize(static_cast<std::size_t>(file.Length()));
    bytes.resize(file.Read(bytes.data(), bytes.size()));
    return bytes;
}

}  // namespace opt
