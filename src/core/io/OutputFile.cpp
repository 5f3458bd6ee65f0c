#include "io/OutputFile.h"

#include <cerrno>
#include <csignal>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "io/FileIo.h"
#include "io/FileNames.h"
#include "store/RunErrors.h"

namespace opt {

namespace {

// The file a path names once symbolic links are followed; the path itself
// when it names nothing yet (or a link to nothing).
std::string ResolvedTarget(const std::string& path) {
    char resolved[PATH_MAX];
    if (::realpath(path.c_str(), resolved)) return resolved;
    return path;
}

// The mode a new file of that name gets: the mode of the file it replaces,
// or read-write for everyone the process's umask allows.
mode_t TargetMode(const std::string& target) {
    struct stat st {};
    if (::stat(target.c_str(), &st) == 0) return st.st_mode & 07777;
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

}  // namespace

OutputFile::~OutputFile() { Discard(); }

void OutputFile::Open(const std::string& path) {
    Discard();
    target_ = ResolvedTarget(path);
    struct stat st {};
    if (::stat(target_.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
        OpenInPlace();
        return;
    }
    // A hidden name beside the target, so that the rename stays on its volume.
    const std::string folder = DirectoryPart(target_);
    std::string pattern = folder + "." + target_.substr(folder.size()) + ".XXXXXX";
    errno = 0;
    const int fd = ::mkstemp(pattern.data());
    if (fd < 0) RaiseFromErrno();
    temporary_ = pattern;
    if (::fchmod(fd, TargetMode(target_)) != 0) {
        ::close(fd);
        Discard();
        RaiseFromErrno();
    }
    Attach(fd);
}

void OutputFile::OpenInPlace() {
    errno = 0;
    const int fd = ::open(target_.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) RaiseFromErrno();
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    Attach(fd);
}

void OutputFile::Attach(int fd) {
    file_ = ::fdopen(fd, "wb");
    if (file_) return;
    const int error = errno;
    ::close(fd);
    Discard();
    errno = error;
    RaiseFromErrno();
}

void OutputFile::Write(const std::string& bytes) { Write(bytes.data(), bytes.size()); }

void OutputFile::Write(const char* bytes, std::size_t count) {
    if (!file_) throw RunTimeError(RunError::BadFileNameOrNumber);
    errno = 0;
    if (count > 0 && std::fwrite(bytes, 1, count, file_) != count) RaiseFromErrno();
}

void OutputFile::Close() {
    if (!file_) return;
    errno = 0;
    // A device written in place need not (and often cannot) be synchronised.
    const bool written = std::fflush(file_) == 0 && (temporary_.empty() || ::fsync(::fileno(file_)) == 0);
    const int error = errno;
    const bool closed = std::fclose(file_) == 0;
    file_ = nullptr;
    if (written && closed && (temporary_.empty() || ::rename(temporary_.c_str(), target_.c_str()) == 0)) {
        temporary_.clear();
        return;
    }
    if (!written) errno = error;
    Discard();
    RaiseFromErrno();
}

void OutputFile::Discard() {
    const int error = errno;
    if (file_) std::fclose(file_);
    file_ = nullptr;
    if (!temporary_.empty()) ::unlink(temporary_.c_str());
    temporary_.clear();
    errno = error;
}

void IgnoreFileSizeSignal() { std::signal(SIGXFSZ, SIG_IGN); }

}  // namespace opt
