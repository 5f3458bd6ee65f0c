/*
 * Exercises PressGo, the handler behind the GO button, by filling in a setup form, pressing it and
 * checking the GoEnd result, the messages recorded by a fake user interface, and the state left in
 * the form and the store. A press checks the inputs, sizes and output names first, then reads the
 * files and runs or translates, so a refusal must come before reading starts. A table of refusals
 * drives one parameterised test. The remaining tests cover replacement questions, size limits,
 * read failures, aborts, nested presses and translations. The fixture's temporary folder serves as
 * the application folder, so relative names in the form resolve inside it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <sys/resource.h>
#include <sys/stat.h>

#include "AddressSanitizer.h"
#include "RecordingUi.h"
#include "TempDir.h"
#include "run/Go.h"

namespace opt {
namespace {

namespace fs = std::filesystem;
using test::Event;
using test::RecordingUi;
using test::TempDir;

// One less-than constraint, two variables: x1 + 2 x2 <= 10, objective 3 x1 + 4 x2.
const char* const SmallProblem =
    "0,1,x1\r\n0,2,x2\r\n0,3,RHS\r\n1,0,c1\r\n1,1,1\r\n1,2,2\r\n1,3,10\r\n2,0,obj\r\n2,1,3\r\n2,2,4\r\n";

// Starts from a form that would run: one less-than constraint, an existing text input and an
// output name. A test then changes only what it is about. The members are public because the setup
// functions in the refusal table and the memory test reach them from outside the class.
class GoTest : public ::testing::Test {
public:
    // The store gets the temporary folder as its application folder, which is why a bare name such
    // as "out" ends up as out.txt in there. The variable count is left at the form's own default,
    // which is 2 and matches SmallProblem.
    GoTest() {
        store.Initialise(dir.Path().string());
        form.Refresh = [this] { ++refreshes; };
        SetSize(form.txtLess, form.hsbLess, "1");
        form.txtInput[0] = dir.Write("lp.txt", SmallProblem);
        form.txtOutput = "out";
    }
    // Sets a size box as a user would: the text goes in first, then SettleSizeBox reconciles it
    // with its scroll bar. Tests that need a box and its bar to agree must go through here instead
    // of assigning the text alone.
    static void SetSize(std::string& box, ScrollBarState& bar, const std::string& text) {
        box = text;
        SettleSizeBox(box, bar);
    }
    GoEnd Press() { return PressGo(store, ui, form); }
    std::string App(const std::string& name) const { return dir.File(name); }

    // The form after any run: idle, every frame its mode allows enabled, no arrays.
    void ExpectIdle() const {
        EXPECT_EQ(form.GoCaption, "GO");
        EXPECT_FALSE(form.Running);
        EXPECT_TRUE(store.Data.Empty());
        EXPECT_TRUE(store.RowLabels.empty());
        EXPECT_TRUE(store.ColumnLabels.empty());
    }

    TempDir dir;
    Store store;
    RecordingUi ui;
    SetupFormState form;
    int refreshes = 0;
};

// One row of the refusal table: setup spoils the fixture's valid form in one way, and the other
// fields say what the user must then see. An empty focus means that no control is expected to
// receive it.
struct Refusal {
    const char* name;
    std::function<void(GoTest&, Store&, SetupFormState&)> setup;
    std::string text;  // "{app}" stands for the application folder
    std::string title;
    Icon icon;
    std::string focus;
};

// Joins the fixture to a Refusal parameter, so a row's setup works on a fresh folder, store and
// form.
class GoRefusalTest : public GoTest, public ::testing::WithParamInterface<Refusal> {};

// Runs one row of the table. Exactly one message is expected, so a check that reports its problem
// and then carries on to a second message fails here.
TEST_P(GoRefusalTest, ShowsItsMessageAndFocusesTheBox) {
    const Refusal& refusal = GetParam();
    refusal.setup(*this, store, form);
    EXPECT_EQ(Press(), GoEnd::Refused);
    std::string text = refusal.text;
    // Replaces the placeholder repeatedly because a text may hold it twice, as the
    // PrintFileIsTheInput row does. The 5 is the length of "{app}".
    for (auto at = text.find("{app}"); at != std::string::npos; at = text.find("{app}"))
        text.replace(at, 5, dir.Path().string());
    const auto messages = ui.Messages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, text);
    EXPECT_EQ(messages[0].title, refusal.title);
    EXPECT_EQ(messages[0].icon, refusal.icon);
    EXPECT_EQ(ui.LastFocus(), refusal.focus);
    // Reading the files lets the user interface process events once, so a count of zero shows that
    // the refusal came before any reading.
    EXPECT_EQ(ui.Count(Event::Type::ProcessEvents), 0) << "nothing was read";
    ExpectIdle();
}

const Refusal Refusals[] = {
    {"TooFewVariables", [](GoTest& t, Store&, SetupFormState& f) { t.SetSize(f.txtVars, f.hsbVars, "1"); },
     "Too few variables", "OPT - Input Error", Icon::Warning, "txtVars"},
    {"TooFewAssignments",
     [](GoTest& t, Store& s, SetupFormState& f) {
         // An assignment problem takes its size from the variables box alone, so one variable is
         // too few here as well.
         SelectProblemKind(s, f, Kind::Assignment);
         t.SetSize(f.txtVars, f.hsbVars, "1");
     },
     "Too few variables", "OPT - Input Error", Icon::Warning, "txtVars"},
    {"NoConstraints", [](GoTest& t, Store&, SetupFormState& f) { t.SetSize(f.txtLess, f.hsbLess, "0"); },
     "Indicate the type and number of constraints", "OPT - Input Error", Icon::Warning, "txtLess"},
    {"TransportIgnoresHiddenBoxes",
     [](GoTest&, Store& s, SetupFormState& f) {
         // A transportation problem counts only the less-than box. The 5 and 7 in the other two
         // boxes must not rescue the zero, so the refusal still points to txtLess.
         SelectProblemKind(s, f, Kind::Transportation);
         f.txtLess = "0";
         f.txtEqual = "5";
         f.txtGreater = "7";
     },
     "Indicate the type and number of constraints", "OPT - Input Error", Icon::Warning, "txtLess"},
    {"NoInputName", [](GoTest&, Store&, SetupFormState& f) { f.txtInput = {"  ", "", "   ", ""}; },
     "Enter input-file name(s).", "OPT - File Error", Icon::Warning, "txtInput(0)"},
    {"MissingInput", [](GoTest&, Store&, SetupFormState& f) { f.txtInput[1] = "nope.txt"; },
     "File: {app}/nope.txt does not exist.", "OPT - Error", Icon::Warning, "txtInput(1)"},
    {"MissingMpsInputGivesNoCounts",
     [](GoTest& t, Store&, SetupFormState& f) {
         // The counts would come from the file: its absence is the first thing to say.
         t.SetSize(f.txtLess, f.hsbLess, "0");
         t.SetSize(f.txtVars, f.hsbVars, "0");
         // The name has blanks around it and an empty box before it. The message shows the trimmed
         // name, while the focus goes to box 1, where the user typed it.
         f.txtInput = {"", " nope.mps ", "", ""};
     },
     "File: {app}/nope.mps does not exist.", "OPT - Error", Icon::Warning, "txtInput(1)"},
    {"MixedEndings",
     [](GoTest& t, Store&, SetupFormState& f) {
         // The second file sits in box 2, yet the focus expected is txtInput(1), its place once
         // the empty box between the two has been closed up.
         f.txtInput[0] = t.dir.Write("A.TXT", SmallProblem);
         f.txtInput[2] = t.dir.Write("b.wk1", "");
     },
     "Can not mix input files of *.WK1 and *.TXT types.", "OPT - File Error", Icon::Warning, "txtInput(1)"},
    {"TranslationToTheSameType", [](GoTest&, Store& s, SetupFormState& f) { EnterTranslationMode(s, f); },
     "No conversion is necessary when input and output files are of the same type.", "QUORIN - Conversion error",
     Icon::Warning, ""},
    {"NoOutputType",
     [](GoTest&, Store&, SetupFormState& f) {
         f.Check1 = false;
         f.Check2 = false;
     },
     "Choose output file type", "OPT - File Error", Icon::Warning, "Check1"},
    {"NoOutputName", [](GoTest&, Store&, SetupFormState& f) { f.txtOutput = "   "; }, "Enter an output-file name.",
     "OPT - File Error", Icon::Warning, "txtOutput"},
    {"OutputNameIsAFolder", [](GoTest&, Store&, SetupFormState& f) { f.txtOutput = "reports\\"; },
     "Add a file name to the path.", "OPT - Error", Icon::Warning, "txtOutput"},
    {"OutputIsTheInput", [](GoTest&, Store&, SetupFormState& f) { f.txtOutput = "lp.prn"; },
     "The output file {app}/lp.txt is also an input file." + CR + "Choose another output name.", "OPT - File Error",
     Icon::Warning, "txtOutput"},
    {"PrintFileIsTheInput",
     [](GoTest& t, Store&, SetupFormState& f) {
         // The names differ, but data.prn is a link to the input, so the comparison has to look at
         // the file behind the name. Output "data" with Check2 set gives data.prn, and writing it
         // would overwrite the data being read. The message names both paths because they are not
         // the same text.
         f.txtInput[0] = t.dir.Write("data.prn.txt", SmallProblem);
         fs::create_symlink(t.App("data.prn.txt"), t.App("data.prn"));
         f.Check2 = true;
         f.txtOutput = "data";
     },
     "The output file {app}/data.prn is also an input file ({app}/data.prn.txt)." + CR +
         "Choose another output name.",
     "OPT - File Error", Icon::Warning, "txtOutput"},
    {"InputIsANamedPipe",
     [](GoTest& t, Store&, SetupFormState& f) {
         ::mkfifo(t.App("pipe.txt").c_str(), 0666);
         f.txtInput[1] = "pipe.txt";
     },
     "File: {app}/pipe.txt is a named pipe, not a regular file.", "OPT - Error", Icon::Warning, "txtInput(1)"},
    {"OutputIsANamedPipe", [](GoTest& t, Store&, SetupFormState&) { ::mkfifo(t.App("out.txt").c_str(), 0666); },
     "File: {app}/out.txt is a named pipe, not a regular file.", "OPT - Error", Icon::Warning, "txtOutput"},
    {"TooManyRows",
     [](GoTest& t, Store&, SetupFormState& f) {
         // Against the limit of 32766, the sum is 30001 rows, 2 variables and 10000 greater-than
         // constraints, or 40003.
         t.SetSize(f.txtLess, f.hsbLess, "10000");
         t.SetSize(f.txtEqual, f.hsbEqual, "10000");
         t.SetSize(f.txtGreater, f.hsbGreater, "10000");
     },
     "Too many constraints.", "OPT - Size Error", Icon::Critical, ""},
    {"TooLargeTransport",
     [](GoTest&, Store& s, SetupFormState& f) {
         SelectProblemKind(s, f, Kind::Transportation);
         // These sizes are assigned straight to the boxes, without SetSize, because 30000 lies
         // beyond the bars' usual limit of 10000. The two numbers already add up to 32766 before
         // any extra row is counted.
         f.txtLess = "30000";
         f.txtVars = "2766";
     },
     "Too many constraints.", "OPT - Size Error", Icon::Critical, ""},
    {"TooManyAssignments",
     [](GoTest&, Store& s, SetupFormState& f) {
         SelectProblemKind(s, f, Kind::Assignment);
         f.txtVars = "10001";
     },
     "Too many constraints.", "OPT - Size Error", Icon::Critical, ""},
};

// The row's name becomes part of the test's name, so names must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Go, GoRefusalTest, ::testing::ValuesIn(Refusals),
                         [](const ::testing::TestParamInfo<Refusal>& info) { return std::string(info.param.name); });

TEST_F(GoTest, NoInputNameBeeps) {
    form.txtInput = {};
    Press();
    EXPECT_EQ(ui.Count(Event::Type::Beep), 1);
}

// Two names in boxes 1 and 3, with stray blanks, must move to boxes 0 and 1. LastInput is the
// index of the last used name, hence 1 for two files. The different case of the endings .txt and
// .TXT must not count as mixed types.
TEST_F(GoTest, TheInputListIsCompactedAndShownCompacted) {
    const std::string b = dir.Write("B.txt", SmallProblem);
    const std::string d = dir.Write("D.TXT", SmallProblem);
    form.txtInput = {"", "  " + b, "", d + " "};
    form.txtOutput = "";  // stops after the input checks
    EXPECT_EQ(Press(), GoEnd::Refused);
    EXPECT_EQ(ui.LastMessage().text, "Enter an output-file name.") << "B.txt and D.TXT have the same ending";
    EXPECT_EQ(form.txtInput, (std::array<std::string, 4>{b, d, "", ""}));
    EXPECT_EQ(store.Run.LastInput, 1);
    EXPECT_GT(refreshes, 0);
}

// The empty output name stops both presses before reading but after the counts are stored, so the
// store can be checked without a real run. For the assignment, 6 variables give LessCount 6 and
// the typed 3, 4 and 5 are ignored. Back in a linear program those same boxes count again, which
// shows that the switch of kind kept them.
TEST_F(GoTest, CountsFollowTheProblemKind) {
    form.txtOutput = "";
    SelectProblemKind(store, form, Kind::Assignment);
    form.txtLess = "3";
    form.txtEqual = "4";
    form.txtGreater = "5";
    SetSize(form.txtVars, form.hsbVars, "6");
    Press();
    EXPECT_EQ(store.Run.LessCount, 6);
    EXPECT_EQ(store.Run.EqualCount, 0);
    EXPECT_EQ(store.Run.GreaterCount, 0);
    EXPECT_EQ(store.Run.Sense, 1);

    SelectProblemKind(store, form, Kind::LinearProgram);
    form.Maximize = true;
    form.txtTolerance = "0.0001";
    Press();
    EXPECT_EQ(store.Run.LessCount, 3);
    EXPECT_EQ(store.Run.EqualCount, 4);
    EXPECT_EQ(store.Run.GreaterCount, 5);
    EXPECT_EQ(store.Run.Sense, -1);
    EXPECT_DOUBLE_EQ(store.Run.Tolerance, 0.0001);
}

// No and Cancel must have the same effect: the old report survives, the focus returns to the
// output name and the answer stays in LastAnswer. Only Yes lets the press go on.
TEST_F(GoTest, ReplacingAnExistingOutputIsAskedAndNoOrCancelStops) {
    dir.Write("out.txt", "old report");
    for (const int answer : {Answer::No, Answer::Cancel}) {
        // This recorder hides the fixture's own, so the scripted answer and the last message
        // belong to one press.
        RecordingUi ui;
        ui.answers = {answer};
        EXPECT_EQ(PressGo(store, ui, form), GoEnd::Refused);
        EXPECT_EQ(ui.LastMessage().text, "File " + App("out.txt") + " exists." + CR + "Replace existing file?");
        EXPECT_EQ(store.LastAnswer, answer);
        EXPECT_EQ(store.StatusCode, -1);
        EXPECT_EQ(ui.LastFocus(), "txtOutput");
        EXPECT_EQ(TempDir::Read(App("out.txt")), "old report");
    }
    ui.answers = {Answer::Yes};
    EXPECT_NE(Press(), GoEnd::Refused);
    EXPECT_EQ(store.Run.ReportPath, App("out.txt"));
    ExpectIdle();
}

// The ending of RESULT.OUT is replaced, giving RESULT.prn and RESULT.txt. Yes to the first
// question must not cover the second file, and No to the second refuses the whole press.
TEST_F(GoTest, BothOutputNamesAreCheckedPrintFileFirst) {
    dir.Write("RESULT.prn", "");
    dir.Write("RESULT.txt", "");
    form.Check2 = true;
    form.txtOutput = "RESULT.OUT";
    ui.answers = {Answer::Yes, Answer::No};
    EXPECT_EQ(Press(), GoEnd::Refused);
    const auto questions = ui.Messages();
    ASSERT_EQ(questions.size(), 2u);
    EXPECT_EQ(questions[0].text, "File " + App("RESULT.prn") + " exists." + CR + "Replace existing file?");
    EXPECT_EQ(questions[1].text, "File " + App("RESULT.txt") + " exists." + CR + "Replace existing file?");
}

TEST_F(GoTest, ATranslationAsksBeforeReplacingTheWorksheetItWrites) {
    dir.Write("out.prn", "a print file the translation never touches");
    dir.Write("out.wk1", "an older worksheet");
    form.Check1 = false;
    form.Check2 = true;
    EnterTranslationMode(store, form);
    ui.answers = {Answer::No};
    EXPECT_EQ(Press(), GoEnd::Refused);
    const auto questions = ui.Messages();
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_EQ(questions[0].text, "File " + App("out.wk1") + " exists." + CR + "Replace existing file?");
    EXPECT_EQ(questions[0].title, "File Confirm");
    EXPECT_EQ(store.LastAnswer, Answer::No);
    EXPECT_EQ(ui.LastFocus(), "txtOutput");
    EXPECT_EQ(TempDir::Read(App("out.wk1")), "an older worksheet");

    // The refused press left the form in translation mode with its output name, so the same form
    // can be pressed again with another answer.
    RecordingUi yes;
    yes.answers = {Answer::Yes};
    EXPECT_EQ(PressGo(store, yes, form), GoEnd::Finished);
    EXPECT_NE(TempDir::Read(App("out.wk1")), "an older worksheet");
    EXPECT_EQ(TempDir::Read(App("out.prn")), "a print file the translation never touches");
}

// For 5000 constraints and 4000 variables the choice of a print file is overruled: Check1 is
// switched on and Check2 off, in the form as well as in the run. This happens before reading, so
// it holds even though the small input then fails.
TEST_F(GoTest, LargeProblemsGetOnlyTheTextReport) {
    SetSize(form.txtLess, form.hsbLess, "5000");
    SetSize(form.txtVars, form.hsbVars, "4000");
    form.Check1 = false;
    form.Check2 = true;
    EXPECT_EQ(Press(), GoEnd::ReadFailed) << "the small file does not fill the sizes";
    EXPECT_TRUE(form.Check1);
    EXPECT_FALSE(form.Check2);
    EXPECT_TRUE(store.Run.ToTextFile);
    EXPECT_FALSE(store.Run.ToPrintFile);
    EXPECT_EQ(store.Run.ReportPath, App("out.txt"));
}

// RowCount is the constraints plus one: 10000 + 10000 + 1383 + 1 = 21384. ColCount is likewise the
// variables plus one. ReadFailed is the expected end because the size check has passed and the
// small file cannot fill such a problem.
TEST_F(GoTest, TheSizeLimitIsInclusive) {
    // RowCount 21384 + VarCount 9999 + GreaterCount 1383 = 32766 goes on.
    SetSize(form.txtLess, form.hsbLess, "10000");
    SetSize(form.txtEqual, form.hsbEqual, "10000");
    SetSize(form.txtGreater, form.hsbGreater, "1383");
    SetSize(form.txtVars, form.hsbVars, "9999");
    EXPECT_EQ(Press(), GoEnd::ReadFailed);
    EXPECT_EQ(store.Run.RowCount, 21384);
    EXPECT_EQ(store.Run.ColCount, 10000);
    ExpectIdle();

    // One variable more brings the sum to 32767 with the same constraints, just past the limit.
    SetSize(form.txtVars, form.hsbVars, "10000");
    RecordingUi refused;
    EXPECT_EQ(PressGo(store, refused, form), GoEnd::Refused);
    EXPECT_EQ(refused.LastMessage().text, "Too many constraints.");
}

// Run in a child process whose address space is too small for the matrix.
bool RefusesWhenMemoryRunsOut(GoTest& t) {
    // 512 MiB for both the soft and the hard limit. The sizes below pass the count check, as 20001
    // + 9999 + 0 = 30000, but ask for about 200 million cells, which at four bytes each would
    // already need 800 MB. The refusal must therefore come from the failed allocation.
    const rlimit limit{512L << 20, 512L << 20};
    setrlimit(RLIMIT_AS, &limit);
    t.SetSize(t.form.txtLess, t.form.hsbLess, "10000");
    t.SetSize(t.form.txtEqual, t.form.hsbEqual, "10000");
    t.SetSize(t.form.txtVars, t.form.hsbVars, "9999");
    const GoEnd end = t.Press();
    const Event& shown = t.ui.LastMessage();
    // The outcome is returned as one value because expectations that fail in a child process are
    // not counted in the parent.
    return end == GoEnd::Refused && t.store.StatusCode == -1 &&
           shown.text == "The problem is too large for the available memory." && shown.title == "OPT - Size Error" &&
           shown.icon == Icon::Critical && t.ui.LastFocus() == "txtLess" && t.store.Data.Empty();
}

TEST_F(GoTest, AFailedAllocationIsReportedAsTooLarge) {
    if (test::UnderAddressSanitizer)
        GTEST_SKIP() << "the address sanitizer reserves more address space than the limit allows";
    // The lowered limit would stay in force for the rest of the process, so the check runs in the
    // child that EXPECT_EXIT creates and reports back through its exit code, 0 for success.
    EXPECT_EXIT(std::exit(RefusesWhenMemoryRunsOut(*this) ? 0 : 1), ::testing::ExitedWithCode(0), "");
}

// The file has 7 rows and 6 columns while the form asks for 8 constraints, so it cannot fill the
// problem. One of the 6 columns is the right-hand side, which leaves 5 variables, and that number
// is put into both the box and the bar.
TEST_F(GoTest, AReaderFailureFitsTheSizeControlsToTheFile) {
    std::string file;
    for (int r = 1; r <= 7; ++r)
        for (int c = 1; c <= 6; ++c) file += std::to_string(r) + "," + std::to_string(c) + ",1\r\n";
    form.txtInput[0] = dir.Write("wide.txt", file);
    SetSize(form.txtLess, form.hsbLess, "8");
    EXPECT_EQ(Press(), GoEnd::ReadFailed);
    EXPECT_EQ(form.hsbVars.Value, 5);
    EXPECT_EQ(form.txtVars, "5");
    EXPECT_EQ(ui.LastMessage().title, "OPT - Data Error");
    EXPECT_EQ(store.StatusCode, 0);
    ExpectIdle();
    EXPECT_EQ(form.FrameEnabled, (std::array<bool, 7>{true, true, true, true, true, true, true}));
    EXPECT_EQ(ui.Captions("SetupForm").back(), "Linear Programming");
    EXPECT_EQ(ui.Count(Event::Type::ProcessEvents), 1);
}

// A file that cannot be read at all says nothing about the problem's size, so the boxes must keep
// 2 and 1, unlike after a file that is merely too small. The third case is well formed, but 1e999
// overflows a double.
TEST_F(GoTest, AReadErrorShowsOnlyItsOwnMessageAndOffersNoSizes) {
    struct Case {
        const char* file;
        std::string bytes;
        const char* title;
    };
    const Case cases[] = {
        {"bad.wk1", "not a worksheet", "OPT - File Error"},
        {"bad.dif", "not a DIF file\r\n", "QUORIN - File Error 1"},
        {"bad.txt", "1,1,1e999\r\n", "OPT - Error"},
    };
    for (const Case& c : cases) {
        RecordingUi ui;
        form.txtInput[0] = dir.Write(c.file, c.bytes);
        EXPECT_EQ(PressGo(store, ui, form), GoEnd::ReadFailed) << c.file;
        const auto shown = ui.Messages();
        ASSERT_EQ(shown.size(), 1u) << c.file << ": " << shown.back().text;
        EXPECT_EQ(shown[0].title, c.title) << c.file << ": " << shown[0].text;
        EXPECT_EQ(form.txtVars, "2") << c.file;
        EXPECT_EQ(form.txtLess, "1") << c.file;
    }
}

// While a run is on, the same button asks for a stop. StatusCode and LastAnswer start at other
// values so that their reset to 0 can be seen. Nothing else may change, as the run in progress is
// still using the form.
TEST_F(GoTest, PressingAbortOnlyRequestsTheStop) {
    form.GoCaption = "Abort";
    form.Running = true;
    store.StatusCode = -1;
    store.LastAnswer = Answer::Yes;
    const SetupFormState before = form;
    EXPECT_EQ(Press(), GoEnd::AbortRequested);
    EXPECT_TRUE(store.AbortRequest);
    EXPECT_EQ(store.StatusCode, 0);
    EXPECT_EQ(store.LastAnswer, 0);
    EXPECT_TRUE(ui.events.empty());
    EXPECT_EQ(form.txtInput, before.txtInput);
    EXPECT_EQ(form.GoCaption, "Abort");
    EXPECT_EQ(refreshes, 0);
}

TEST_F(GoTest, APressWhileTheFilesAreReadIsIgnored) {
    std::vector<GoEnd> nested;
    // Presses the button again from inside the first press, at the moment it processes events,
    // with the same store and form. The expected list has one entry, and that press must neither
    // start a second run nor request an abort.
    ui.onProcessEvents = [&] { nested.push_back(PressGo(store, ui, form)); };
    form.Check2 = true;
    form.Check1 = false;
    EnterTranslationMode(store, form);
    EXPECT_EQ(Press(), GoEnd::Finished);
    EXPECT_EQ(nested, std::vector<GoEnd>{GoEnd::Ignored});
    EXPECT_FALSE(store.AbortRequest);
}

TEST_F(GoTest, ATranslationLeavesTranslationMode) {
    form.Check1 = false;
    form.Check2 = true;
    EnterTranslationMode(store, form);
    std::vector<std::string> captionsDuringRun;
    // Takes the place of the fixture's counter and notes the button's caption at each refresh,
    // since "Abort" is visible only during the run and is back to "GO" by the time Press returns.
    form.Refresh = [&] { captionsDuringRun.push_back(form.GoCaption); };
    EXPECT_EQ(Press(), GoEnd::Finished);
    EXPECT_TRUE(fs::exists(App("out.wk1")));
    EXPECT_EQ(form.txtOutput, "");
    EXPECT_EQ(store.Run.Kind, Kind::LinearProgram);
    EXPECT_EQ(form.Caption, "Linear Programming");
    EXPECT_FALSE(form.CancelVisible);
    EXPECT_EQ(form.Check1Caption, "O&utput to text file");
    EXPECT_EQ(form.FrameEnabled, (std::array<bool, 7>{true, true, true, true, true, true, true}));
    EXPECT_NE(std::find(captionsDuringRun.begin(), captionsDuringRun.end(), "Abort"), captionsDuringRun.end());
    ExpectIdle();
}

// The form asks for 5 constraints, more than the file holds, so reading fails. Translation mode is
// stored as the negated problem kind. It stays that way, with the last three frames disabled and
// the output name kept, so the user can correct the sizes and press again.
TEST_F(GoTest, ATranslationThatCouldNotReadStaysInTranslationMode) {
    form.Check1 = false;
    form.Check2 = true;
    SetSize(form.txtLess, form.hsbLess, "5");
    EnterTranslationMode(store, form);
    EXPECT_EQ(Press(), GoEnd::ReadFailed);
    EXPECT_EQ(store.Run.Kind, -Kind::LinearProgram);
    EXPECT_EQ(form.FrameEnabled, (std::array<bool, 7>{true, true, true, true, false, false, false}));
    EXPECT_EQ(form.Caption, "File Translation");
    EXPECT_EQ(form.txtOutput, "out");
    ExpectIdle();
}


// A linear program of `columns` columns x1.. in one row x1 + x2 + .. <= 1,
// minimising -x1; with `bounded`, each column has an upper bound of 1 (a
// row of its own).
std::string WideMps(int columns, bool bounded) {
    // Only X1 appears in the objective; the other columns have an entry in row ONE alone. With
    // bounds, n columns lead to n + 1 constraints.
    std::string text = "NAME WIDE\nROWS\n N OBJ\n L ONE\nCOLUMNS\n X1 OBJ -1 ONE 1\n";
    for (int j = 2; j <= columns; ++j) text += " X" + std::to_string(j) + " ONE 1\n";
    text += "RHS\n RHS ONE 1\nBOUNDS\n";
    for (int j = 1; bounded && j <= columns; ++j) text += " UP BND X" + std::to_string(j) + " 1\n";
    return text + "ENDATA\n";
}

TEST_F(GoTest, AnMpsModelRunsBeyondTheBarsUsualLimitUpToTheStoresOwn) {
    // 12000 variables: beyond the bars' 10000, within the store.
    form.txtInput[0] = dir.Write("wide.mps", WideMps(12000, false));
    EXPECT_EQ(Press(), GoEnd::Finished) << (ui.Messages().empty() ? "" : ui.Messages()[0].text);
    EXPECT_EQ(form.txtVars, "12000");
    EXPECT_EQ(form.hsbVars.Max, 12000);
    // 17000 variables need 17001 rows besides: beyond the store's limit.
    form.txtInput[0] = dir.Write("wider.mps", WideMps(17000, true));
    // A new output name keeps the replacement question for the earlier report from adding a second
    // message.
    form.txtOutput = "wider";
    RecordingUi wider;
    EXPECT_EQ(PressGo(store, wider, form), GoEnd::Refused);
    ASSERT_EQ(wider.Messages().size(), 1u);
    EXPECT_EQ(wider.Messages()[0].text, "Too many constraints.");
    EXPECT_EQ(wider.Messages()[0].title, "OPT - Size Error");
    // Back to a text file, the bars return to their usual limit.
    form.txtInput[0] = dir.Write("lp.txt", SmallProblem);
    // The MPS model put its own counts into the boxes, so the sizes of the small problem have to
    // be entered again.
    SetSize(form.txtLess, form.hsbLess, "1");
    SetSize(form.txtVars, form.hsbVars, "2");
    form.txtOutput = "small";
    RecordingUi text;
    EXPECT_EQ(PressGo(store, text, form), GoEnd::Finished) << (text.Messages().empty() ? "" : text.Messages()[0].text);
    EXPECT_EQ(form.hsbVars.Max, SizeBarMax);
    EXPECT_EQ(form.hsbLess.Max, SizeBarMax);
}

}  // namespace
}  // namespace opt
