#include "run/FileIo.h"

#include <cerrno>
#include <sys/stat.h>

#include "run/RunErrors.h"

namespace opt {

RunTimeError::RunTimeError(int number)
    : std::runtime_error(RunErrorDescription(number)), number_(number) {}

void RaiseFromErrno() { throw RunTimeError(RunErrorFromErrno(errno)); }

OutputFile::~OutputFile() {
    if (file_) std::fclose(file_);
}

void OutputFile::Open(const std::string& path) {
    if (file_) Close();
    errno = 0;
    file_ = std::fopen(path.c_str(), "wb");
    if (!file_) RaiseFromErrno();
}

void OutputFile::Write(const std::string& bytes) { Write(bytes.data(), bytes.size()); }

void OutputFile::Write(const char* bytes, std::size_t count) {
    if (!file_) throw RunTimeError(RunError::BadFileNameOrNumber);
    errno = 0;
    if (count > 0 && std::fwrite(bytes, 1, count, file_) != count) RaiseFromErrno();
}

void OutputFile::Close() {
    if (!file_) return;
    std::FILE* f = file_;
    file_ = nullptr;
    errno = 0;
    const bool flushed = std::fflush(f) == 0;
    const int flushErrno = errno;
    const bool closed = std::fclose(f) == 0;
    if (!flushed) {
        errno = flushErrno;
        RaiseFromErrno();
    }
    if (!closed) RaiseFromErrno();
}

InputFile::~InputFile() {
    if (file_) std::fclose(file_);
}

void InputFile::Open(const std::string& path) {
    Close();
    errno = 0;
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) throw RunTimeError(RunError::PathFileAccessError);
    file_ = std::fopen(path.c_str(), "rb");
    if (!file_) RaiseFromErrno();
    length_ = (::stat(path.c_str(), &st) == 0) ? static_cast<std::int64_t>(st.st_size) : 0;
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
