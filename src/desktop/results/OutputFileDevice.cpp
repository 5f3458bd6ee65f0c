#include "results/OutputFileDevice.h"

#include "io/FileIo.h"

namespace opt::desktop {

OutputFileDevice::OutputFileDevice(const std::string& path) : file_(path) { open(QIODevice::WriteOnly | QIODevice::Unbuffered); }

void OutputFileDevice::Commit() {
    close();
    if (failure_ != 0) throw RunTimeError(failure_);
    file_.Close();
}

qint64 OutputFileDevice::readData(char*, qint64) { return -1; }

qint64 OutputFileDevice::writeData(const char* data, qint64 size) {
    // Qt's writers do not expect exceptions: the failure is kept for Commit,
    // and nothing more is written after it.
    if (failure_ != 0) return -1;
    try {
        file_.Write(data, static_cast<std::size_t>(size));
    } catch (const RunTimeError& error) {
        failure_ = error.Number();
        return -1;
    }
    return size;
}

}  // namespace opt::desktop
