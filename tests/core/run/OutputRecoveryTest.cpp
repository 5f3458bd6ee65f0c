/*
 * Exercises what happens when writing a report fails: a write callback throws a numbered run-time
 * error, the recovery step asks the user, and the answer leads to another attempt or to giving up.
 * The store carries the state between these steps, namely the output path, the status code, the
 * failed volume and the part of the path below its root. Recovery may change the output path, so a
 * callback has to read it anew on each attempt. Simpler tests cover the path and volume lookups
 * that recovery builds on, and the slot table that limits open results windows.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>

#include "RecordingUi.h"
#include "TempDir.h"
#include "io/FileIo.h"
#include "io/OutputFiles.h"
#include "io/Volumes.h"
#include "store/RunErrors.h"

namespace opt {
namespace {

namespace fs = std::filesystem;
using test::RecordingUi;
using test::TempDir;

// Both kinds of slash end the folder part, so points in folder names do not count:
// D:\A.B\NAME.OUT.TXT loses .OUT.TXT but keeps A.B. A path ending in a slash has an empty file
// name and stays as it is.
TEST(StripExtension, CutsTheFileNameAtItsFirstPointOnly) {
    const std::pair<std::string, std::string> cases[] = {
        {"D:\\A.B\\NAME.OUT.TXT", "D:\\A.B\\NAME"},
        {"NAME", "NAME"},
        {"/home/a.b/run.1.txt", "/home/a.b/run"},
        {"dir.d/", "dir.d/"},
    };
    for (const auto& [path, stripped] : cases) {
        Store store;
        store.Run.OutputPath = path;
        StripExtension(store);
        EXPECT_EQ(store.Run.OutputPath, stripped);
    }
}

TEST(Volumes, TheLongestMountPointHoldingThePathIsItsVolume) {
    TempDir dir;
    // The second field of a line is the mount point. A blank inside it is written as the octal
    // escape \040, which has to be decoded before it can match a real path.
    const std::string table = dir.Write("mounts",
                                        "/dev/vda / ext4 rw 0 0\n"
                                        "tmpfs /media tmpfs rw 0 0\n"
                                        "usb /media/usb\\040stick vfat rw 0 0\n"
                                        "other /media/usbother vfat rw 0 0\n");
    EXPECT_EQ(VolumeOf("/media/usb stick/reports/run1.txt", table), "/media/usb stick");
    // The folder usb is neither "usb stick" nor usbother, so the longest mount point that holds
    // this path is /media.
    EXPECT_EQ(VolumeOf("/media/usb/x.txt", table), "/media");
    EXPECT_EQ(VolumeOf("/media\\usbother\\x.txt", table), "/media/usbother");
    EXPECT_EQ(VolumeOf("/home/me/x.txt", table), "/");
    // A table that cannot be read gives the root, so a caller still gets a usable volume.
    EXPECT_EQ(VolumeOf("/x", dir.File("no-such-table")), "/");
    // Trailing slashes are reduced to exactly one, and the root does not get a second, so a
    // relative remainder can be appended directly.
    EXPECT_EQ(WithTrailingSlash("/a//"), "/a/");
    EXPECT_EQ(WithTrailingSlash("/"), "/");
}

// A writer over a temporary folder that stands for two mounted volumes, "disk"
// and "spare"; writing fails with scripted run-time errors first.
class RecoveryTest : public ::testing::Test {
protected:
    // The private mount table makes both folders look like volumes, whatever is mounted on the
    // machine. The folder "reports" is created on the disk volume alone, so a move to the spare
    // volume has to create it there. Restarting the replacement names keeps the tests independent
    // of the order they run in.
    RecoveryTest() {
        fs::create_directories(dir.Path() / "disk" / "reports");
        fs::create_directories(dir.Path() / "spare");
        store.MountTable = dir.Write("mounts", "a " + Disk() + " ext4 rw 0 0\nb " + Spare() + " ext4 rw 0 0\n");
        store.Run.OutputPath = Disk() + "/reports/run1.txt";
        RestartReplacementNames();
    }
    std::string Disk() const { return dir.File("disk"); }
    std::string Spare() const { return dir.File("spare"); }

    // Writes "report" to OutputPath, after failing once for each error in `failures`.
    bool Write(std::vector<int> failures) {
        // The callback uses up one scripted error per attempt and logs the path before throwing,
        // so failed attempts appear in `written` too. With {71, 71} the first two attempts throw
        // and a third would write the file.
        return WriteWithRecovery(store, ui, [&] {
            written.push_back(store.Run.OutputPath);
            if (!failures.empty()) {
                const int error = failures.front();
                failures.erase(failures.begin());
                throw RunTimeError(error);
            }
            // Reached once the scripted errors are used up. An error raised here by the file
            // itself takes the same way into recovery as a scripted one.
            OutputFile file(store.Run.OutputPath);
            file.Write("report");
            file.Close();
        });
    }

    TempDir dir;
    Store store;
    // Answers are queued before the call and used in order, one per question. A question that
    // finds the queue empty counts as giving up.
    RecordingUi ui;
    std::vector<std::string> written;  // the path of every attempt
};

// Calls the recovery step directly, with the error number placed in StatusCode as its input.
// Errors 61, 70 and 71 offer another try and name the volume; 53 has no remedy here, so it gets a
// plain message with an OK button.
TEST_F(RecoveryTest, QuestionsNameTheErrorAndTheVolume) {
    struct Case {
        int error;
        std::string text;
        Icon icon;
        Buttons buttons;
    };
    const std::string volume = " in drive " + Disk();
    const Case cases[] = {
        {61, "Disk full" + volume + CR + "Try Again?", Icon::Question, Buttons::YesNo},
        {70, "Permission denied" + volume + CR + "Try Again?", Icon::Question, Buttons::YesNo},
        {71, "Disk not ready" + volume + CR + "Close the drive door on a formatted disk." + CR + "Try Again?",
         Icon::Question, Buttons::YesNo},
        {53, "File not found", Icon::Critical, Buttons::Ok},
    };
    for (const auto& c : cases) {
        // A fresh recorder hides the fixture's one, so the last message belongs to this case and
        // no answer is queued.
        RecordingUi ui;
        // The previous case left this flag set, and without the reset the check below would pass
        // on the old value.
        store.OutputAbandoned = false;
        store.StatusCode = static_cast<std::int16_t>(c.error);
        RecoverOutputError(store, ui);
        EXPECT_EQ(store.StatusCode, 0) << "unanswered questions give up";
        EXPECT_TRUE(store.OutputAbandoned);
        EXPECT_EQ(store.FailedDrive, Disk());
        EXPECT_EQ(ui.LastMessage().text, c.text);
        EXPECT_EQ(ui.LastMessage().title, "OPT - Error");
        EXPECT_EQ(ui.LastMessage().icon, c.icon);
        EXPECT_EQ(ui.LastMessage().buttons, c.buttons);
        EXPECT_EQ(store.Run.OutputPath, Disk() + "/reports/run1.txt");
    }
}

// Error 71 is cured by the user at the drive, so the retry keeps the path, unlike 61 and 70, which
// lead to a new one.
TEST_F(RecoveryTest, DiskNotReadyAnsweredYesTriesTheSamePathAgain) {
    ui.answers = {Answer::Yes};
    EXPECT_TRUE(Write({71}));
    EXPECT_EQ(written, (std::vector<std::string>{Disk() + "/reports/run1.txt", Disk() + "/reports/run1.txt"}));
    EXPECT_EQ(store.StatusCode, 0);
    EXPECT_EQ(TempDir::Read(Disk() + "/reports/run1.txt"), "report");
}

// Yes answers the first failure and No the second, so there are exactly two attempts. Both throw
// before a file is opened, which is why none exists afterwards.
TEST_F(RecoveryTest, GivingUpLeavesTheWriterFailed) {
    ui.answers = {Answer::Yes, Answer::No};
    EXPECT_FALSE(Write({71, 71}));
    // The recovery step alone leaves 0 when it gives up, with OutputAbandoned set. The writer
    // around it ends at -1 in that case and at 0 after a successful write.
    EXPECT_EQ(store.StatusCode, -1);
    EXPECT_EQ(store.LastAnswer, Answer::No);
    EXPECT_TRUE(store.OutputAbandoned);
    EXPECT_EQ(written.size(), 2u);
    EXPECT_FALSE(fs::exists(Disk() + "/reports/run1.txt"));
    EXPECT_TRUE(ui.PointerRestored());
}

// A refused place is not tried again under the same name. The second attempt goes to the root of
// the same volume, outside the reports folder, under ZOR and five digits.
TEST_F(RecoveryTest, PermissionDeniedWritesAGeneratedNameInTheVolumeRoot) {
    ui.answers = {Answer::Yes};
    EXPECT_TRUE(Write({70}));
    ASSERT_EQ(written.size(), 2u);
    // The folder is kept with its trailing slash, so the generated name can follow it directly.
    EXPECT_EQ(store.DriveChange.Folder, Disk() + "/");
    EXPECT_TRUE(std::regex_match(written[1], std::regex(Disk() + "/ZOR[0-9]{5}\\.txt"))) << written[1];
    EXPECT_NE(written[1], Disk() + "/ZOR00000.txt");
    EXPECT_EQ(TempDir::Read(written[1]), "report");
}

// Restarting the names makes the second run draw the name that the first run used. That file now
// exists, so recovery has to go on to a different name.
TEST_F(RecoveryTest, AGeneratedNameNeverReplacesAnExistingFile) {
    ui.answers = {Answer::Yes};
    ASSERT_TRUE(Write({70}));
    const std::string first = written[1];
    {
        // Other contents than "report" make it visible if the second run overwrites this file.
        OutputFile keep(first);
        keep.Write("keep me");
        keep.Close();
    }
    // The same draw again, as after a new start of the program.
    RestartReplacementNames();
    // Clearing the log makes index 1 the second attempt of the new run. The path needs a reset as
    // well, because the first recovery left it at the generated name.
    written.clear();
    store.Run.OutputPath = Disk() + "/reports/run1.txt";
    ui.answers = {Answer::Yes};
    ASSERT_TRUE(Write({70}));
    EXPECT_NE(written[1], first);
    EXPECT_EQ(TempDir::Read(first), "keep me");
}

// The volume root is exchanged and the rest of the path kept: reports/run1.txt below the disk
// volume becomes reports/run1.txt below the spare one. The spare volume has no reports folder yet,
// so recovery must create it before the second attempt.
TEST_F(RecoveryTest, DiskFullMovesTheOutputToTheChosenVolumeWithItsFolders) {
    ui.answers = {Answer::Yes};
    ui.drives = {Spare()};
    EXPECT_TRUE(Write({61}));
    ASSERT_EQ(written.size(), 2u);
    EXPECT_EQ(written[1], Spare() + "/reports/run1.txt");
    EXPECT_EQ(TempDir::Read(written[1]), "report");
    EXPECT_EQ(ui.Count(test::Event::Type::ChooseDrive), 1);
}

TEST_F(RecoveryTest, DriveChoiceTextsAndAChoiceOfTheFailedVolume) {
    store.StatusCode = 61;
    store.AppFolder = dir.File("app");
    ui.answers = {Answer::Yes};
    RecoverOutputError(store, ui);
    // From the recovery step, -1 asks the writer for another attempt, while 0 together with
    // OutputAbandoned ends the output.
    EXPECT_EQ(store.StatusCode, -1);
    // Closed without a choice: the path without its volume root, in the
    // application folder and named in full.
    EXPECT_EQ(ui.Count(test::Event::Type::ChooseDrive), 1);
    EXPECT_EQ(store.Run.OutputPath, dir.File("app") + "/reports/run1.txt");
    EXPECT_TRUE(fs::is_directory(dir.File("app") + "/reports"));
    // Choosing the failed volume returns a refusal for the dialog to show and leaves the path from
    // the previous choice in place.
    EXPECT_EQ(ChooseOutputVolume(store, Disk()), "Choose a drive other than " + Disk());
    EXPECT_EQ(store.Run.OutputPath, dir.File("app") + "/reports/run1.txt");
    // A choice with a trailing slash gives the same path as one without it.
    EXPECT_EQ(ChooseOutputVolume(store, Spare() + "/"),
              "Output will be filed as" + CR2 + std::string(10, ' ') + Spare() + "/reports/run1.txt");
    // Choosing again in the same dialog starts from the same remainder.
    ChooseOutputVolume(store, Spare());
    EXPECT_EQ(store.Run.OutputPath, Spare() + "/reports/run1.txt");
}

// Without another volume the next attempt writes in the application folder
// and every message names the whole path; the failed volume chosen again
// does the same. A file there is replaced only after the question.
TEST_F(RecoveryTest, WithoutAnotherVolumeTheReportGoesToTheApplicationFolder) {
    // The empty string stands for closing the drive dialog without a choice, and Disk() for
    // picking the volume that has just failed.
    for (const std::string& chosen : {std::string(), Disk()}) {
        RecordingUi ui;
        written.clear();
        // Without this the second round would find the file of the first and ask whether to
        // replace it, a question with no answer queued.
        fs::remove_all(dir.File("app"));
        store.AppFolder = dir.File("app");
        store.Run.OutputPath = Disk() + "/reports/run1.txt";
        ui.answers = {Answer::Yes};
        if (!chosen.empty()) ui.drives = {chosen};
        EXPECT_TRUE(WriteWithRecovery(store, ui, [&] {
            written.push_back(store.Run.OutputPath);
            // The path has already been logged, so a size of 1 means the first attempt and the
            // second one goes through to the file.
            if (written.size() == 1) throw RunTimeError(RunError::DiskFull);
            OutputFile file(store.Run.OutputPath);
            file.Write("report");
            file.Close();
        }));
        ASSERT_EQ(written.size(), 2u);
        EXPECT_EQ(written[1], dir.File("app") + "/reports/run1.txt");
        EXPECT_EQ(TempDir::Read(written[1]), "report");
    }
    // An existing file there is kept when the question is answered No.
    RecordingUi ui;
    // The last round left its file in the application folder, so the new path is already taken.
    // Yes answers the disk-full question and No the one about replacing the file.
    store.Run.OutputPath = Disk() + "/reports/run1.txt";
    store.OutputAbandoned = false;
    ui.answers = {Answer::Yes, Answer::No};
    store.StatusCode = 61;
    RecoverOutputError(store, ui);
    EXPECT_EQ(ui.LastMessage().text, "File " + dir.File("app") + "/reports/run1.txt exists." + CR + "Replace existing file?");
    EXPECT_EQ(store.StatusCode, 0);
    EXPECT_TRUE(store.OutputAbandoned);
    EXPECT_EQ(TempDir::Read(dir.File("app") + "/reports/run1.txt"), "report");
}

TEST_F(RecoveryTest, ARelativeOutputKeepsOnlyTheFoldersBelowTheFailedVolumeRoot) {
    // Relative to the working folder, through the other volume and back.
    store.Run.OutputPath = fs::relative(dir.Path()).string() + "/spare/../disk/./reports/run1.txt";
    // The path starts upwards only if the working folder does not contain the temporary folder.
    // Recovery has to resolve the ".." and "." parts before it looks for the volume; otherwise
    // they would end up in the remainder and in the new path.
    ASSERT_EQ(store.Run.OutputPath.rfind("..", 0), 0u) << "the test needs a path that starts upwards";
    ui.answers = {Answer::Yes};
    ui.drives = {Spare()};
    EXPECT_TRUE(Write({61}));
    EXPECT_EQ(store.FailedDrive, Disk());
    EXPECT_EQ(store.DriveChange.Remainder, "reports/run1.txt");
    ASSERT_EQ(written.size(), 2u);
    EXPECT_EQ(written[1], Spare() + "/reports/run1.txt");
    EXPECT_EQ(TempDir::Read(written[1]), "report");
}

// No and Cancel both abandon the output and keep the file, but LastAnswer still tells them apart.
TEST_F(RecoveryTest, AFileOnTheChosenVolumeIsReplacedOnlyAfterTheQuestion) {
    const std::string other = Spare() + "/reports/run1.txt";
    struct Case {
        int answer;
        bool written;
        std::string holds;
    };
    for (const Case& c : {Case{Answer::Yes, true, "report"}, Case{Answer::No, false, "other data"},
                          Case{Answer::Cancel, false, "other data"}}) {
        RecordingUi ui;
        // The file is written again in each round because the Yes round replaces it. The inner
        // block closes the stream before recovery looks at the file.
        fs::create_directories(Spare() + "/reports");
        { std::ofstream(other, std::ios::binary) << "other data"; }
        store.Run.OutputPath = Disk() + "/reports/run1.txt";
        store.OutputAbandoned = false;
        ui.answers = {Answer::Yes, c.answer};
        ui.drives = {Spare()};
        // The counter lets the first attempt fail and the next one through: 1 > 0 throws, then 0 >
        // 0 does not.
        int failures = 1;
        const bool written = WriteWithRecovery(store, ui, [&] {
            if (failures-- > 0) throw RunTimeError(RunError::DiskFull);
            OutputFile file(store.Run.OutputPath);
            file.Write("report");
            file.Close();
        });
        EXPECT_EQ(written, c.written) << c.answer;
        EXPECT_EQ(store.OutputAbandoned, !c.written);
        const auto messages = ui.Messages();
        // The first message is the disk-full question and the second the one about replacing the
        // file, in the order of the queued answers.
        ASSERT_EQ(messages.size(), 2u);
        EXPECT_EQ(messages[1].text, "File " + other + " exists." + CR + "Replace existing file?");
        EXPECT_EQ(messages[1].title, "File Confirm");
        EXPECT_EQ(messages[1].buttons, Buttons::YesNoCancel);
        EXPECT_EQ(store.LastAnswer, c.answer);
        EXPECT_EQ(TempDir::Read(other), c.holds);
    }
}

// Writing to /dev/full fails with "no space left", so the error comes from the file itself and no
// failure is scripted. The question names the disk volume, which shows that the volume is taken
// from the path as given and not from the target of the link.
TEST_F(RecoveryTest, AFullDeviceIsRecoveredForReal) {
    if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    fs::create_symlink("/dev/full", Disk() + "/reports/run1.txt");
    ui.answers = {Answer::Yes};
    ui.drives = {Spare()};
    EXPECT_TRUE(Write({}));
    const auto questions = ui.Messages();
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_EQ(questions[0].text, "Disk full in drive " + Disk() + CR + "Try Again?");
    EXPECT_EQ(TempDir::Read(Spare() + "/reports/run1.txt"), "report");
}

TEST_F(RecoveryTest, AReadOnlyPlaceIsAPermissionError) {
    // Root ignores file permissions; /sys refuses new files even to root.
    const std::string path = "/sys/opt-recovery-test.txt";
    // The probe finds out whether this machine refuses the file with the expected error. Where it
    // does not, the test is skipped, since it would have nothing to check.
    try {
        OutputFile probe(path);
        GTEST_SKIP() << "files can be created in /sys here";
    } catch (const RunTimeError& error) {
        if (error.Number() != RunError::PermissionDenied) GTEST_SKIP() << "/sys gives error " << error.Number();
    }
    // The fixture's table does not list /sys, so the system's own table is needed. The expected
    // volume is looked up in it too, because mounts differ between machines.
    store.MountTable = "/proc/self/mounts";
    store.Run.OutputPath = path;
    EXPECT_FALSE(Write({}));
    EXPECT_EQ(ui.LastMessage().text, "Permission denied in drive " + VolumeOf(path, store.MountTable) + CR + "Try Again?");
    EXPECT_EQ(store.StatusCode, -1);
}

// Windows take slots 0 to 7, and a top of 7 is the point where the limit check turns screen output
// off.
TEST(ResultsWindows, SlotsAreReusedAndTheLimitSwitchesTheScreenOff) {
    Store store;
    for (int i = 0; i < 8; ++i) EXPECT_EQ(AcquireResultsWindow(store), i);
    EXPECT_EQ(store.Results.Top(), 7);

    RecordingUi ui;
    store.Run.ToScreen = true;
    CheckResultsLimit(store, ui);
    EXPECT_FALSE(store.Run.ToScreen);
    EXPECT_EQ(ui.LastMessage().text, "Close Results windows and try again.");
    EXPECT_EQ(ui.LastMessage().title, "Out of Memory for Results");
    EXPECT_EQ(ui.LastMessage().icon, Icon::Information);

    store.Results.MarkClosed(2);
    EXPECT_TRUE(store.Results.IsFree(2));
    // Closing slot 2 lowers the top from 7 to 6 although slot 7 is still open, so the top is not
    // the highest slot in use. The limit check goes by the top and therefore passes again, even
    // after slot 2 is reused.
    EXPECT_EQ(store.Results.Top(), 6);
    EXPECT_EQ(AcquireResultsWindow(store), 2);
    EXPECT_EQ(store.Results.Top(), 6) << "reusing a slot leaves the top as it is";
    RecordingUi quiet;
    store.Run.ToScreen = true;
    CheckResultsLimit(store, quiet);
    EXPECT_TRUE(store.Run.ToScreen);
    EXPECT_TRUE(quiet.Messages().empty());
    // Slots 0 to 7 are all taken again, so the next window gets slot 8 and the top moves up to
    // that number.
    EXPECT_EQ(AcquireResultsWindow(store), 8);
    EXPECT_EQ(store.Results.Top(), 8);
}

// Eight closings take the top from 7 down to -1, the value of an empty table.
TEST(ResultsWindows, AfterEveryWindowClosedTheTopCountsTheNewWindowsAgain) {
    Store store;
    for (int i = 0; i < 8; ++i) AcquireResultsWindow(store);
    for (int slot = 0; slot < 8; ++slot) store.Results.MarkClosed(slot);
    EXPECT_EQ(store.Results.Top(), -1);

    // The table starts again at slot 0 and the top follows every new window,
    // so that eight windows reach the limit once more.
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(AcquireResultsWindow(store), i);
        EXPECT_EQ(store.Results.Top(), i);
    }
    RecordingUi ui;
    store.Run.ToScreen = true;
    CheckResultsLimit(store, ui);
    EXPECT_FALSE(store.Run.ToScreen);
    EXPECT_EQ(ui.LastMessage().text, "Close Results windows and try again.");
}

}  // namespace
}  // namespace opt
