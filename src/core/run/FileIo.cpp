/*
 * Gives readers and writers file access whose failures arrive as numbered RunTimeErrors. Output
 * goes through a stdio stream, and its last errors show only in Close. Input is read in blocks
 * into one buffer: Fill loads a block once next_ has reached end_, and ReadLine, Read and AtEnd
 * all draw on it, so they can be mixed freely.
 */
#include "run/FileIo.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>
#include <sys/stat.h>

#include "run/RunErrors.h"

namespace opt {

RunTimeError::RunTimeError(int number)
    : std::runtime_error(RunErrorDescription(number)), number_(number) {}

// Call it straight after the failing call, before errno can change. Callers zero errno first so
// that an old value is not reported.
void RaiseFromErrno() { throw RunTimeError(RunErrorFromErrno(errno)); }

// Drops any error, as a destructor may run while another exception is unwinding; call Close to
// learn of a failed write.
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
    // Cleared before anything can throw, so the destructor cannot close the stream a second time.
    file_ = nullptr;
    errno = 0;
    const bool flushed = std::fflush(f) == 0;
    // Saved because fclose may overwrite errno. The stream is closed even after a failed flush,
    // and the flush error is reported first.
    const int flushErrno = errno;
    const bool closed = std::fclose(f) == 0;
    if (!flushed) {
        errno = flushErrno;
        RaiseFromErrno();
    }
    if (!closed) RaiseFromErrno();
}

namespace {

// Large enough that reading costs a system call per megabyte.
constexpr std::size_t InputBufferSize = std::size_t{1} << 20;

}  // namespace

InputFile::~InputFile() { Close(); }

void InputFile::Open(const std::string& path) {
    Close();
    errno = 0;
    struct stat st {};
    // Opening a folder read-only can succeed and fail only at the first read, so it is refused
    // here.
    if (::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) throw RunTimeError(RunError::PathFileAccessError);
    descriptor_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor_ < 0) RaiseFromErrno();
    length_ = (::fstat(descriptor_, &st) == 0) ? static_cast<std::int64_t>(st.st_size) : 0;
}

void InputFile::Close() {
    if (descriptor_ >= 0) ::close(descriptor_);
    descriptor_ = -1;
    length_ = 0;
    position_ = 0;
    next_ = end_ = 0;
}

// True when at least one unread byte is buffered. A refill overwrites the block, so pointers into
// it do not survive this call.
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

// With `longest` 5, "ABCDE" plus CR LF is read, its CR being the one spare character; "ABCDEF"
// plus LF also fits at first but is then TooLong.
InputFile::Line InputFile::ReadLine(std::string& line, std::size_t longest) {
    line.clear();
    // A CR LF line end may leave one character more in `line` than the limit allows.
    const std::size_t kept = longest == std::string::npos ? longest : longest + 1;
    // Tells an empty line, which is Read, from the end of the file.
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
        // An overlong line is still consumed to its end, so the next call starts on the following
        // line.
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

// Returns fewer than `count` bytes only at the end of the file.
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

// A missing file, a folder and an empty file all give 0.
std::int64_t FileLength(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) return 0;
    return static_cast<std::int64_t>(st.st_size);
}

}  // namespace opt
