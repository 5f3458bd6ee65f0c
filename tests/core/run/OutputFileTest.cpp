// Safe replacement of output files: what the target holds after a write that
// completes, fails on a full disk, or is abandoned half way.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <filesystem>
#include <sys/stat.h>

#include "FileSizeLimit.h"
#include "RecordingUi.h"
#include "TempDir.h"
#include "io/FileIo.h"
#include "io/OutputFiles.h"
#include "store/RunErrors.h"

namespace opt {
namespace {

namespace fs = std::filesystem;
using test::FileSizeLimit;
using test::RecordingUi;
using test::TempDir;

const std::string OldReport = "old report\r\nline two\r\n";
// Far larger than the limit of 1000 used below, so the write cannot complete.
const std::string BigReport(100000, 'x');

// The names in a folder, hidden ones included.
std::vector<std::string> Names(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Whatever interrupts the write, the old content must still be there and the folder must hold
// nothing but the target.
TEST(OutputFile, AFailedOrAbandonedWriteLeavesTheTargetAsItWas) {
    struct Case {
        const char* what;
        int error;
        std::function<void(const std::string&)> write;  // raises or returns without Close
    };
    const Case cases[] = {
        {"disk full while writing", RunError::DiskFull,
         [](const std::string& path) {
             // Declared before the file, so it is destroyed after it: the limit still applies
             // while the unfinished output is being cleaned up.
             FileSizeLimit limit(1000);
             OutputFile file(path);
             file.Write(BigReport);
             file.Close();
         }},
        {"disk full at the final flush", RunError::DiskFull,
         [](const std::string& path) {
             FileSizeLimit limit(10);
             OutputFile file(path);
             // These 19 bytes exceed the limit of 10 but are few enough to sit in a buffer, so the
             // error may not appear until Close.
             file.Write("more than ten bytes");
             file.Close();
         }},
        {"writer stopped before closing", RunError::DiskNotReady,
         [](const std::string& path) {
             OutputFile file(path);
             file.Write(BigReport);
             // The exception unwinds past Close, so the destructor of the file has to discard what
             // was written instead of putting it in place.
             throw RunTimeError(RunError::DiskNotReady);
         }},
    };
    for (const auto& c : cases) {
        TempDir dir;
        const std::string path = dir.Write("run1.txt", OldReport);
        ::chmod(path.c_str(), 0640);
        try {
            c.write(path);
            ADD_FAILURE() << c.what << ": no error";
        } catch (const RunTimeError& error) {
            EXPECT_EQ(error.Number(), c.error) << c.what;
        }
        EXPECT_EQ(TempDir::Read(path), OldReport) << c.what;
        EXPECT_EQ(Names(dir.Path()), std::vector<std::string>{"run1.txt"}) << c.what << ": no file left behind";
    }
}

// Writing through a symbolic link must replace the file it points to and leave the link itself
// alone. The new file must also take over the old mode, 0640, which is read and write for the
// owner and read for the group.
TEST(OutputFile, ACompleteWriteReplacesTheFileKeepingItsModeAndLinks) {
    TempDir dir;
    fs::create_directory(dir.Path() / "real");
    const std::string real = dir.Write("real/run1.txt", OldReport);
    ::chmod(real.c_str(), 0640);
    fs::create_symlink(real, dir.Path() / "link.txt");
    {
        OutputFile file(dir.File("link.txt"));
        file.Write("new");
        EXPECT_EQ(TempDir::Read(real), OldReport) << "replaced only when complete";
        file.Close();
    }
    EXPECT_EQ(TempDir::Read(real), "new");
    EXPECT_TRUE(fs::is_symlink(dir.Path() / "link.txt")) << "the link still names the file";
    EXPECT_EQ(fs::status(real).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(Names(dir.Path() / "real"), std::vector<std::string>{"run1.txt"});
}

// A device cannot be replaced by a finished copy as a regular file can, because that would put an
// ordinary file where the device was.
TEST(OutputFile, ADeviceIsWrittenInPlace) {
    if (!fs::exists("/dev/null")) GTEST_SKIP() << "no /dev/null";
    OutputFile file("/dev/null");
    file.Write("gone");
    EXPECT_NO_THROW(file.Close());
}

TEST(OutputFile, GivingUpAfterAFullDiskKeepsTheOldReportAndTheDialogue) {
    TempDir dir;
    Store store;
    // A mount table with this folder as its only entry makes the folder the drive named in the
    // message. It is written before the size limit applies, and it appears in the final listing.
    store.MountTable = dir.Write("mounts", "a " + dir.Path().string() + " ext4 rw 0 0\n");
    store.Run.OutputPath = dir.File("run1.txt");
    const std::string path = dir.Write("run1.txt", OldReport);
    RecordingUi ui;
    // Answering No ends the retries, so WriteWithRecovery returns false and sets StatusCode to -1
    // instead of letting the error escape.
    ui.answers = {Answer::No};
    bool written = true;
    {
        FileSizeLimit limit(1000);
        written = WriteWithRecovery(store, ui, [&] {
            OutputFile file(store.Run.OutputPath);
            file.Write(BigReport);
            file.Close();
        });
    }
    EXPECT_FALSE(written);
    EXPECT_EQ(store.StatusCode, -1);
    ASSERT_EQ(ui.Messages().size(), 1u);
    EXPECT_EQ(ui.LastMessage().text, "Disk full in drive " + dir.Path().string() + CR + "Try Again?");
    EXPECT_EQ(TempDir::Read(path), OldReport);
    EXPECT_EQ(Names(dir.Path()), (std::vector<std::string>{"mounts", "run1.txt"}));
}

}  // namespace
}  // namespace opt
