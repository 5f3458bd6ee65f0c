#include "io/FileIo.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include "io/FileNames.h"
#include "store/RunErrors.h"
#include "store/RunErrors.h"

namespace opt {

RunTimeError::RunTimeError(int number)
    : std::runtime_error(RunErrorDescription(number)), number_(number) {}

void RaiseFromErrno() { throw RunTimeError(RunErrorFromErrno(errno)); }

namespace {

// Large enough that reading costs a system call per megabyte.
constexpr std::size_t InputBufferSize = std::size_t{1} << 20;
// The compressed bytes read at a time from a .gz file.
constexpr std::size_t PackedBufferSize = std::size_t{1} << 18;

// Deflate never packs more than this many bytes into one.
constexpr std::int64_t LargestDeflateRatio = 1032;

// The uncompressed length a gzip file's trailer states (its last four
// bytes, modulo 2^32), 0 when the file is too short to hold one; a cut file
// states nonsense, so no more than deflate could have packed is believed.
std::int64_t GzipStatedLength(int fd, std::int64_t fileLength) {
    unsigned char trailer[4];
    if (fileLength < 18 || ::pread(fd, trailer, 4, static_cast<off_t>(fileLength - 4)) != 4) return 0;
    const std::int64_t stated = static_cast<std::int64_t>(trailer[0]) | static_cast<std::int64_t>(trailer[1]) << 8 |
                                static_cast<std::int64_t>(trailer[2]) << 16 | static_cast<std::int64_t>(trailer[3]) << 24;
    return std::min(stated, fileLength * LargestDeflateRatio);
}

}  // namespace

// zlib's stream over the file's compressed bytes.
struct InputFile::Inflater {
    Inflater() {
        // 16 + MAX_WBITS: a gzip header and trailer, nothing else.
        if (inflateInit2(&stream, 16 + MAX_WBITS) != Z_OK) throw RunTimeError(RunError::OutOfMemory);
    }
    ~Inflater() { inflateEnd(&stream); }
    Inflater(const Inflater&) = delete;
    Inflater& operator=(const Inflater&) = delete;
    void Restart() {
        inflateReset(&stream);
        stream.avail_in = 0;
        fileEnded = memberEnded = streamEnded = false;
    }

    z_stream stream{};
    std::unique_ptr<unsigned char[]> packed{new unsigned char[PackedBufferSize]};
    bool fileEnded = false;    // every compressed byte has been read
    bool memberEnded = false;  // a gzip member is complete
    bool streamEnded = false;  // the last gzip member is complete
};

InputFile::InputFile(const std::string& path) { Open(path); }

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
    if (IsCompressedName(path)) {
        length_ = GzipStatedLength(fd, length_);
        inflater_ = std::make_unique<Inflater>();
    }
}

void InputFile::Close() {
    if (descriptor_ >= 0) ::close(descriptor_);
    descriptor_ = -1;
    length_ = 0;
    position_ = 0;
    next_ = end_ = 0;
    inflater_.reset();
}

void InputFile::ReadPacked() {
    Inflater& inflater = *inflater_;
    ssize_t count = 0;
    do count = ::read(descriptor_, inflater.packed.get(), PackedBufferSize);
    while (count < 0 && errno == EINTR);
    if (count < 0) throw RunTimeError(RunError::DeviceIoError);
    inflater.fileEnded = count == 0;
    inflater.stream.next_in = inflater.packed.get();
    inflater.stream.avail_in = static_cast<uInt>(count);
}

bool InputFile::FillInflated() {
    Inflater& inflater = *inflater_;
    z_stream& stream = inflater.stream;
    while (!inflater.streamEnded) {
        if (stream.avail_in == 0 && !inflater.fileEnded) ReadPacked();
        if (stream.avail_in == 0 && inflater.fileEnded) {
            // The file may end only where a gzip member does.
            if (!inflater.memberEnded) throw RunTimeError(RunError::InputPastEndOfFile);
            inflater.streamEnded = true;
            break;
        }
        if (inflater.memberEnded) {
            // Another member follows (gzip files joined with cat).
            inflateReset(&stream);
            inflater.memberEnded = false;
        }
        stream.next_out = reinterpret_cast<Bytef*>(buffer_.get());
        stream.avail_out = static_cast<uInt>(InputBufferSize);
        const int result = inflate(&stream, Z_NO_FLUSH);
        if (result == Z_STREAM_END) inflater.memberEnded = true;
        else if (result != Z_OK && result != Z_BUF_ERROR) throw RunTimeError(RunError::InvalidFileFormat);
        end_ = InputBufferSize - stream.avail_out;
        if (end_ > 0) return true;
    }
    return false;
}

bool InputFile::Fill() {
    if (next_ < end_) return true;
    if (descriptor_ < 0) return false;
    // Taken at the first read (a file opened only to see that it opens needs
    // none) and left uninitialised: every byte used comes from the file.
    if (!buffer_) buffer_.reset(new char[InputBufferSize]);
    next_ = end_ = 0;
    if (inflater_) return FillInflated();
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
    if (inflater_) inflater_->Restart();
    position_ = 0;
    next_ = end_ = 0;
}

std::string FileStamp(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return {};
    return std::to_string(st.st_dev) + ':' + std::to_string(st.st_ino) + ':' + std::to_string(st.st_size) + ':' +
           std::to_string(st.st_mtim.tv_sec) + '.' + std::to_string(st.st_mtim.tv_nsec);
}

std::int64_t FileLength(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) return 0;
    if (!IsCompressedName(path)) return static_cast<std::int64_t>(st.st_size);
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return 0;
    const std::int64_t length = S_ISREG(st.st_mode) ? GzipStatedLength(fd, static_cast<std::int64_t>(st.st_size)) : 0;
    ::close(fd);
    return length;
}

std::string ReadWholeFile(const std::string& path) {
    InputFile file(path);
    std::string bytes;
    // The stated length is a first guess (a gzip trailer holds it modulo
    // 2^32, a cut one anything), so the buffer starts no larger than 64 MB
    // and doubles until the file is read to its end.
    constexpr std::int64_t FirstGuessLimit = std::int64_t{64} << 20;
    bytes.resize(static_cast<std::size_t>(std::min(file.Length(), FirstGuessLimit)) + 1);
    std::size_t done = file.Read(bytes.data(), bytes.size());
    while (done == bytes.size()) {
        bytes.resize(bytes.size() * 2);
        done += file.Read(bytes.data() + done, bytes.size() - done);
    }
    bytes.resize(done);
    return bytes;
}

}  // namespace opt
