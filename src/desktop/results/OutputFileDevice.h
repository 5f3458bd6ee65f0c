// A write-only QIODevice over a safely replaced file (OutputFile): what Qt
// writes through it goes to a temporary file beside the target, which takes
// the target's place only on Commit. Destroyed without a Commit, it leaves
// the target as it was.
#pragma once

#include <QIODevice>
#include <string>

#include "io/OutputFile.h"

namespace opt::desktop {

class OutputFileDevice : public QIODevice {
public:
    // Starts replacing `path`; raises RunTimeError when that cannot start
    // (the folder is missing or cannot be written, ...).
    explicit OutputFileDevice(const std::string& path);

    // Puts the written file in the target's place. Raises RunTimeError for
    // the first write that failed, or for a failure of the final writes and
    // the rename; the target then keeps what it held.
    void Commit();

    bool isSequential() const override { return true; }

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char* data, qint64 size) override;

private:
    OutputFile file_;
    int failure_ = 0;  // the run-time error of the first failed write
};

}  // namespace opt::desktop
