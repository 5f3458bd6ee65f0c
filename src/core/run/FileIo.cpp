#include "run/FileIo.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "run/RunErrors.h"

namespace opt {

RunTimeError::RunTimeError(int number)
    : std::runtime_error(RunErrorDescription(number)), number_(number) {}

void RaiseFromErrno() { throw RunTimeError(RunErrorFromErrno(errno)); }

InputFile::~InputFile() {
    if (file_) std::fclose(file_);
}

void InputFile::Open(const std::string& path) {
    Close();
    errno = 0;
    // Opened without waiting, so that a named pipe or a device cannot hold
    // the program; only a regular file is read.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) RaiseFromErrno();
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || !(file_ = ::fdopen(fd, "rb"))) {
        ::close(fd);
        throw RunTimeError(RunError::PathFileAccessError);
    }
    length_ = static_cast<std::int64_t>(st.st_size);
}

void InputFile::Close() {
    if (file_) std::fclose(file_);
    file_ = nullptr;
    length_ = 0;
}

bool InputFile::ReadLine(std::string& line) {
    line.clear();
    if (!file_) return false;
    int ch;
    bool any = false;
    while ((ch = std::getc(file_)) != EOF) {
        any = true;
        if (ch == '\n') break;
        line.push_back(static_cast<char>(ch));
    }
    if (std::ferror(file_)) throw RunTimeError(RunError::DeviceIoError);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return any;
}

std::size_t InputFile::Read(char* bytes, std::size_t count) {
    if (!file_) return 0;
    const std::size_t n = std::fread(bytes, 1, count, file_);
    if (n < count && std::ferror(file_)) throw RunTimeError(RunError::DeviceIoError);
    return n;
}

bool InputFile::AtEnd() {
    if (!file_) return true;
    const int ch = std::getc(file_);
    if (ch == EOF) return true;
    std::ungetc(ch, file_);
    return false;
}

std::int64_t InputFile::Position() const { return file_ ? static_cast<std::int64_t>(std::ftell(file_)) : 0; }

std::int64_t FileLength(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) return 0;
    return static_cast<std::int64_t>(st.st_size);
}

}  // namespace opt
