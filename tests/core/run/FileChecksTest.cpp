/*
 * Checks how typed file names become usable paths and how trouble with them is reported.
 * ValidatePath completes a name and makes its folders, and CheckFileName adds the tests for
 * missing, existing and irregular files. Slots 0 to 3 stand for the input files and -1 for the
 * output file. Results come back through the store, where StatusCode -1 means refused, while
 * messages, answers and focus pass through the recording UI. Most tests work on real files in a
 * temporary folder that serves as the application folder.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <future>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include "RecordingUi.h"
#include "TempDir.h"
#include "io/FileChecks.h"
#include "io/FileDialogs.h"
#include "io/FileNames.h"
#include "store/RunErrors.h"

namespace opt {
namespace {

namespace fs = std::filesystem;
using test::Event;
using test::RecordingUi;
using test::TempDir;

// Each bit of the pattern fills one slot. Pattern 10 fills the second and fourth, so "", B, "", D
// must become B, D, "", "".
TEST(CompactInputList, EveryPatternOfEmptySlotsBecomesCompactInOrder) {
    const std::array<std::string, 4> names = {"A", "B", "C", "D"};
    for (int pattern = 0; pattern < 16; ++pattern) {
        Store store;
        std::vector<std::string> expected;
        for (int i = 0; i < 4; ++i) {
            if (pattern & (1 << i)) {
                store.Run.InputFiles[static_cast<std::size_t>(i)] = names[static_cast<std::size_t>(i)];
                expected.push_back(names[static_cast<std::size_t>(i)]);
            }
        }
        // Fills the list up to four with empty names, as the slots behind the last file must be
        // empty.
        expected.resize(4);
        CompactInputList(store);
        EXPECT_EQ(std::vector<std::string>(store.Run.InputFiles.begin(), store.Run.InputFiles.end()), expected)
            << "pattern " << pattern;
    }
}

// The directory keeps its closing separator or colon. The extension starts after the first point
// of the file name, so DATA.OLD.TXT gives OLD.TXT, and points in folder names don't count.
TEST(PathParts, DirectoryAndExtensionTakeBothSeparatorsAndTheColon) {
    struct Case {
        std::string path, directory, extension;
    };
    const Case cases[] = {
        {"D:\\A.B\\DATA.OLD.TXT", "D:\\A.B\\", "OLD.TXT"},
        {"/home/me/run.txt", "/home/me/", "txt"},
        {"C:NAME", "C:", ""},
        {"folder.d/NAME", "folder.d/", ""},
        {"plain", "", ""},
        {"dir/", "dir/", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DirectoryPart(c.path), c.directory) << c.path;
        EXPECT_EQ(ExtensionPart(c.path), c.extension) << c.path;
    }
}

class FileCheckTest : public ::testing::Test {
protected:
    // The members are constructed before this body runs, so the folder exists when the store is
    // given its path.
    FileCheckTest() { store.Initialise(dir.Path().string()); }
    std::string App(const std::string& name) const { return dir.File(name); }

    TempDir dir;
    Store store;
    RecordingUi ui;
};

TEST_F(FileCheckTest, BareAndRootedNamesAreCompletedWithTheApplicationFolder) {
    // A single leading separator does not mean the root of the disk here: all three spellings end
    // in the application folder.
    for (const std::string typed : {"RESULT.prn", "\\RESULT.prn", "/RESULT.prn"}) {
        // ValidatePath rewrites the path it is given, so it works on a copy.
        std::string path = typed;
        EXPECT_FALSE(ValidatePath(store, ui, path, -1).Refused()) << typed;
        EXPECT_EQ(path, App("RESULT.prn")) << typed;
    }
    EXPECT_TRUE(ui.Messages().empty());
    EXPECT_FALSE(fs::exists(App("RESULT.prn"))) << "the trial file is deleted again";
}

TEST_F(FileCheckTest, BackslashesSeparateFoldersAndMissingFoldersAreCreated) {
    std::string path = dir.Path().string() + "\\new\\deeper\\out.txt";
    EXPECT_FALSE(ValidatePath(store, ui, path, -1).Refused());
    EXPECT_EQ(path, App("new/deeper/out.txt"));
    EXPECT_TRUE(fs::is_directory(App("new/deeper")));
    EXPECT_TRUE(ui.PointerRestored());
}

TEST_F(FileCheckTest, RelativeFoldersAreCreatedBelowTheWorkingFolder) {
    // Expresses the folder relative to the current working folder, which is what CreateFolders has
    // to start from when a path has no root.
    const std::string relative = fs::relative(dir.Path() / "rel" / "sub").string();
    ASSERT_FALSE(relative.empty());
    EXPECT_TRUE(CreateFolders(store, ui, relative));
    EXPECT_TRUE(fs::is_directory(dir.Path() / "rel" / "sub"));
}

TEST_F(FileCheckTest, RefusedNamesShowTheMessageAndFocusTheBox) {
    // A regular file under this name makes it impossible to create a folder below it, which the
    // last case needs.
    dir.Write("blocker", "a file where a folder should be");
    struct Case {
        std::string path;
        int slot;
        std::vector<std::string> messages;
    };
    const std::string app = dir.Path().string();
    // A name that is only an extension counts as no name, and the refused extensions are matched
    // in any case of letters. The blocked folder gives two messages, first for the failed creation
    // and then for the path.
    const Case cases[] = {
        {app + "/sub/", -1, {"Add a file name to the path."}},
        {"sub\\.txt", -1, {"Add a file name to the path."}},
        {"RUN.EXE", -1, {"The name of file RUN.EXE is invalid."}},
        {"RUN.bat", 2, {"The name of file RUN.bat is invalid."}},
        {"RUN.Com", -1, {"The name of file RUN.Com is invalid."}},
        {app + "/blocker/inner/x.txt", 1,
         {"Error while attempting to create file folders on destination drive.",
          "The path " + app + "/blocker/inner/ is invalid." + CR}},
    };
    for (const auto& c : cases) {
        // A fresh recorder for each case, hiding the fixture's, keeps the message counts apart.
        RecordingUi ui;
        std::string path = c.path;
        EXPECT_TRUE(ValidatePath(store, ui, path, c.slot).Refused()) << c.path;
        const auto shown = ui.Messages();
        ASSERT_EQ(shown.size(), c.messages.size()) << c.path;
        for (std::size_t i = 0; i < shown.size(); ++i) {
            EXPECT_EQ(shown[i].text, c.messages[i]);
            EXPECT_EQ(shown[i].title, "OPT - Error");
            EXPECT_EQ(shown[i].icon, Icon::Warning);
        }
        EXPECT_EQ(ui.LastFocus(), FileBoxName(c.slot));
        EXPECT_TRUE(ui.PointerRestored());
    }
    std::string plain = "NOPOINT";
    EXPECT_FALSE(ValidatePath(store, ui, plain, -1).Refused()) << "a name without a point passes";
}

TEST_F(FileCheckTest, MissingInputIsReportedWithItsCompletedName) {
    store.Run.InputFiles[0] = "DATA.TXT";
    CheckFileName(store, ui, 0);
    EXPECT_EQ(store.StatusCode, -1);
    // The completed name is written back to the slot even though the file is missing.
    EXPECT_EQ(store.Run.InputFiles[0], App("DATA.TXT"));
    EXPECT_EQ(ui.LastMessage().text, "File: " + App("DATA.TXT") + " does not exist.");
    EXPECT_EQ(ui.LastMessage().icon, Icon::Warning);
    EXPECT_EQ(ui.LastFocus(), "txtInput(0)");

    RecordingUi again;
    // The slot still holds the completed path from the first check, so this round also shows that
    // a full path is accepted as it is.
    store.StatusCode = 0;
    dir.Write("DATA.TXT", "1,1,5\r\n");
    CheckFileName(store, again, 0);
    EXPECT_EQ(store.StatusCode, 0);
    EXPECT_TRUE(again.Messages().empty());
    EXPECT_TRUE(FileExists(store.Run.InputFiles[0]));
    EXPECT_FALSE(FileExists(dir.Path().string())) << "a folder counts as missing";
}

TEST_F(FileCheckTest, NamesOfPipesDevicesSocketsAndFoldersAreRefusedWithoutWaiting) {
    ASSERT_EQ(::mkfifo(App("fifo.txt").c_str(), 0666), 0);
    fs::create_directory(App("folder.txt"));
    // The link leads to a device, so the check has to judge what a name points to, not the link
    // itself.
    fs::create_symlink("/dev/null", App("device.txt"));
    const int sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string socketPath = App("socket.txt");
    // The path must fit the fixed array of the address with room for a closing zero, which the
    // zeroed structure supplies.
    ASSERT_LT(socketPath.size(), sizeof address.sun_path);
    std::copy(socketPath.begin(), socketPath.end(), address.sun_path);
    // Binding is what creates the socket's file in the folder.
    ASSERT_EQ(::bind(sock, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);

    const std::pair<std::string, std::string> cases[] = {
        {"fifo.txt", "a named pipe"},
        {"folder.txt", "a folder"},
        {"device.txt", "a device"},
        {"socket.txt", "a socket"},
    };
    for (const auto& [name, kind] : cases) {
        for (const int slot : {0, -1}) {
            RecordingUi ui;
            // The check changes both the status and the name in the slot, so both are set anew for
            // each run.
            store.StatusCode = 0;
            (slot < 0 ? store.Run.OutputPath : store.Run.InputFiles[0]) = name;
            // A check that opened the pipe for reading would wait for a
            // writer: after a while the test becomes that writer.
            auto check = std::async(std::launch::async, [&] { CheckFileName(store, ui, slot); });
            // The failure is recorded without leaving the test, because the waiting thread must be
            // released first: the future's destructor would block on it. Opening the pipe for
            // reading and writing supplies the missing writer.
            if (check.wait_for(std::chrono::seconds(10)) == std::future_status::timeout) {
                ADD_FAILURE() << name << " in slot " << slot << ": the check waits";
                ::close(::open(App("fifo.txt").c_str(), O_RDWR));
            }
            // Waits for the thread to end, so the store and the recorder are read only after it
            // has finished with them.
            check.get();
            EXPECT_EQ(store.StatusCode, -1) << name;
            EXPECT_EQ(ui.Messages().size(), 1u) << name;
            EXPECT_EQ(ui.LastMessage().text, "File: " + App(name) + " is " + kind + ", not a regular file.");
            EXPECT_EQ(ui.LastMessage().title, "OPT - Error");
            EXPECT_EQ(ui.LastMessage().icon, Icon::Warning);
            EXPECT_EQ(ui.LastFocus(), FileBoxName(slot));
            EXPECT_FALSE(FileExists(App(name))) << name;
        }
    }
    ::close(sock);
    EXPECT_TRUE(fs::is_fifo(App("fifo.txt"))) << "refused, not replaced";
}

// Only Yes lets the run go on. No and Cancel give the same status and differ only in LastAnswer.
TEST_F(FileCheckTest, ExistingOutputAsksWhetherToReplaceIt) {
    dir.Write("OUT.txt", "old");
    struct Case {
        int answer;
        std::int16_t status;
    };
    for (const Case c : {Case{Answer::Yes, 0}, Case{Answer::No, -1}, Case{Answer::Cancel, -1}}) {
        RecordingUi ui;
        ui.answers = {c.answer};
        store.StatusCode = 0;
        store.Run.OutputPath = "OUT.txt";
        CheckFileName(store, ui, -1);
        EXPECT_EQ(store.LastAnswer, c.answer);
        EXPECT_EQ(store.StatusCode, c.status);
        const Event& question = ui.LastMessage();
        EXPECT_EQ(question.text, "File " + App("OUT.txt") + " exists." + CR + "Replace existing file?");
        EXPECT_EQ(question.title, "File Confirm");
        EXPECT_EQ(question.icon, Icon::Question);
        EXPECT_EQ(question.buttons, Buttons::YesNoCancel);
        EXPECT_EQ(ui.LastFocus(), c.answer == Answer::Yes ? "" : "txtOutput");
        // Even after Yes the check leaves the old content alone; it settles the question but does
        // not replace the file.
        EXPECT_EQ(TempDir::Read(App("OUT.txt")), "old");
    }
}

// The slot selects both the name in the message and the box to focus: -1 takes the output path, 3
// the fourth input. Error 71 sets no focus, unlike the other two.
TEST_F(FileCheckTest, FileErrorsNameTheFileAndFocusItsBox) {
    store.Run.OutputPath = "/x/out.txt";
    store.Run.InputFiles[3] = "/x/in.wk1";
    struct Case {
        int error;
        int slot;
        std::string text;
        std::string focus;
    };
    const Case cases[] = {
        {70, -1, "Access to file " + CR + "\"/x/out.txt\"" + CR + " denied.", "txtOutput"},
        {71, 3, "Disk not ready for file " + CR + "\"/x/in.wk1\".", ""},
        {61, 3, "Disk full for " + CR + "\"/x/in.wk1\".", "txtInput(3)"},
    };
    for (const auto& c : cases) {
        RecordingUi ui;
        store.StatusCode = 0;
        ReportFileError(store, ui, c.error, c.slot);
        EXPECT_EQ(store.StatusCode, -1);
        EXPECT_EQ(ui.LastMessage().text, c.text);
        EXPECT_EQ(ui.LastMessage().icon, Icon::Warning);
        EXPECT_EQ(ui.LastMessage().title, "OPT - Error");
        EXPECT_EQ(ui.LastFocus(), c.focus);
    }
}

// An empty name asks for one instead of naming a file that can't be opened or saved. Kind 3 shows
// nothing even for an error that was not a cancel.
TEST(FileDialogs, ErrorsShowUnderTheApplicationTitleAndCancelShowsNothing) {
    struct Case {
        int kind, error;
        std::string name, text;
    };
    const Case cases[] = {
        {1, 0, "a.txt", "Can not open a.txt"}, {1, 0, "", "Enter a file name."},
        {2, 5, "b.prn", "Can not save b.prn"}, {2, 0, "", "Enter a file name."},
        {4, 1, "", "Error in font selection."}, {5, 1, "", "Error in printer selection."},
        {1, DialogCancelled, "a.txt", ""},     {3, 1, "a.txt", ""},
    };
    for (const auto& c : cases) {
        RecordingUi ui;
        ReportDialogError(ui, c.kind, c.error, c.name);
        // An empty text in the table stands for no message at all, so there is no last message to
        // look at.
        if (c.text.empty()) {
            EXPECT_TRUE(ui.Messages().empty()) << c.kind << "/" << c.error;
            continue;
        }
        EXPECT_EQ(ui.LastMessage().text, c.text);
        EXPECT_EQ(ui.LastMessage().title, ApplicationTitle);
        EXPECT_EQ(ui.LastMessage().icon, Icon::None);
    }
}

TEST(FileDialogs, SelectedFilesFillAtMostFourSlots) {
    Store store;
    // A leftover from an earlier selection must be cleared even when fewer files are chosen now.
    store.Run.InputFiles[3] = "stale";
    EXPECT_EQ(SplitSelectedFiles(store, "/data/one.txt", '\0'), "/data/one.txt");
    EXPECT_EQ(store.Run.InputFiles[0], "/data/one.txt");
    EXPECT_EQ(store.Run.InputFiles[3], "");

    // Joined piece by piece because a string made from one literal would end at its first zero
    // character. The first part is the folder, the others are names in it.
    const std::string three = std::string("/data") + '\0' + "a.txt" + '\0' + "b.txt" + '\0' + "c.txt";
    // A selection of several files returns an empty string, while a single file returns its own
    // path.
    EXPECT_EQ(SplitSelectedFiles(store, three, '\0'), "");
    EXPECT_EQ(store.Run.InputFiles, (std::array<std::string, 4>{"/data/a.txt", "/data/b.txt", "/data/c.txt", ""}));

    // The folder already ends in a separator, so none is added: the slots get /d/1, not /d//1. The
    // fifth and sixth names are dropped.
    std::string six = "/d/";
    for (const char* name : {"1", "2", "3", "4", "5", "6"}) six += std::string(" ") + name;
    SplitSelectedFiles(store, six, ' ');
    EXPECT_EQ(store.Run.InputFiles, (std::array<std::string, 4>{"/d/1", "/d/2", "/d/3", "/d/4"}));
}

}  // namespace
}  // namespace opt
