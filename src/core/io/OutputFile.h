// A file written to replace (or create) a named file safely: the bytes go to
// a temporary file in the same folder, which is flushed to the disk and
// renamed over the target only when Close succeeds. Until then the target
// keeps what it held; a failed or abandoned write removes the temporary file.
// Something other than a regular file (a device such as /dev/null) cannot be
// replaced: it is opened in place, without waiting for a reader.
// Failures raise RunTimeError with the numbered run-time error of the system
// error (61 disk full, 70 permission denied, ...).
#pragma once

#include <cstdio>
#include <string>

namespace opt {

class OutputFile {
public:
    OutputFile() = default;
    explicit OutputFile(const std::string& path) { Open(path); }
    // Without a successful Close the target stays as it was.
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    // Starts the replacement of `path`: a symbolic link is followed to the
    // file it names; the new file gets the mode of the file it replaces.
    void Open(const std::string& path);
    void Write(const std::string& bytes);
    void Write(const char* bytes, std::size_t count);
    // Writes the line followed by CR LF.
    void WriteLine(const std::string& line) { Write(line + "\r\n"); }
    // Flushes the bytes to the disk and puts the file in the target's place;
    // errors of the final writes surface here, the target then unchanged.
    void Close();
    bool IsOpen() const { return file_ != nullptr; }

private:
    void OpenInPlace();
    // Takes the open descriptor as the file written.
    void Attach(int fd);
    // Closes and removes the temporary file; keeps errno.
    void Discard();

    std::FILE* file_ = nullptr;
    std::string target_;     // the file being replaced
    std::string temporary_;  // the file being written
};

// A write past the process's file-size limit (ulimit -f) then fails with
// EFBIG, which the writers report as a full disk, instead of ending the
// process by SIGXFSZ with its temporary file left behind. Each program calls
// it once at start-up.
void IgnoreFileSizeSignal();

}  // namespace opt
