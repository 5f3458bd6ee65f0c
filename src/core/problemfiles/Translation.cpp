/*
 * Writes the problem held in the store as a text file, a series of worksheets, an MPS file and an
 * LP file, in that order and as the run's switches ask. The writers build their names from the
 * shared OutputPath, stripping the previous extension and adding their own. A write error unwinds
 * to the loop in Run, which calls the recovery and starts again at the failed phase, judged by the
 * ending of OutputPath. The list of new files is kept in step with these retries and shown at the
 * end.
 */
#include "problemfiles/Translation.h"

#include <algorithm>
#include <chrono>
#include <vector>

#include "datafiles/DecimalText.h"
#include "datafiles/LpFile.h"
#include "datafiles/TextDataFile.h"
#include "datafiles/Wk1File.h"
#include "io/FileChecks.h"
#include "io/FileIo.h"
#include "io/FileNames.h"
#include "io/OutputFiles.h"
#include "problemfiles/MpsProblem.h"
#include "store/Progress.h"

namespace opt {

namespace {

const char* const SetupWindow = "SetupForm";
constexpr int StubWidth = 20;
constexpr int ColumnWidth = 12;

// A label as written: its 16 characters, a never-set character (code 0) as a blank.
std::string WrittenLabel(const Label& label) {
    std::string text = label;
    std::replace(text.begin(), text.end(), '\0', ' ');
    return text;
}

// DirectoryPart keeps its separator, so its length is where the name starts: "C:\OUT\DATA2" gives
// "DATA2".
std::string FileNamePart(const std::string& path) { return path.substr(DirectoryPart(path).size()); }

// The files one translation has written, in order: the text file, the
// worksheets, the MPS file.
enum class Phase { Text, Worksheets, Mps, Lp };
// Kind lets a retry drop the entries of the phases it is about to repeat, so no file is listed
// twice.
struct NewFile {
    Phase Kind;
    std::string Name;
};

// One object serves one translation: newFiles_ and seriesName_ must outlive a failed attempt,
// because the next attempt in Run builds on them.
class Translator {
public:
    Translator(Store& store, UserInterface& ui) : store_(store), ui_(ui) {}

    void Run();

private:
    void WriteTextFile();
    bool WriteWorksheets();
    void WriteWorksheet(const std::string& name, int firstColumn, int lastColumn);
    // `text` is a plain function pointer, so only lambdas without captures can be passed.
    void WriteModelFile(Phase phase, const char* extension, std::string (*text)(const LpStandardForm&));
    void ShowProgress(int done, int total) {
        // A negative result means there is nothing new to show, and the window is left alone.
        const int percent = progress_.Update(done, total);
        if (percent >= 0) ui_.SetProgress(SetupWindow, percent);
    }
    void HideProgress() {
        ui_.SetProgress(SetupWindow, 100);
        ui_.SetProgress(SetupWindow, -1);
    }
    // After a recovered write error: the series keeps its file name unless the
    // recovery gave the file a name of its own.
    void FollowRecovery(const std::string& failedPath);

    Store& store_;
    UserInterface& ui_;
    ProgressRule progress_;
    std::vector<NewFile> newFiles_;
    std::string seriesName_;  // file name of the worksheet series' base, once known
};

void Translator::WriteTextFile() {
    RunSettings& run = store_.Run;
    progress_.Reset();
    ui_.SetProgress(SetupWindow, 0);
    StripExtension(store_);
    run.OutputPath += ".txt";
    newFiles_.push_back({Phase::Text, run.OutputPath});
    OutputFile file(SystemPath(run.OutputPath));
    ui_.SetCaption(SetupWindow, "Saving " + run.OutputPath + "... ");
    for (int r = 1; r <= run.RowCount; ++r)
        file.WriteLine(LabelFormLine(r, 0, WrittenLabel(store_.RowLabels[static_cast<std::size_t>(r)])));
    for (int c = 1; c <= run.ColCount; ++c)
        file.WriteLine(LabelFormLine(0, c, WrittenLabel(store_.ColumnLabels[static_cast<std::size_t>(c)])));
    for (int r = 1; r <= run.RowCount; ++r) {
        // Zeros are left out, so a reader of the file has to take a missing cell as 0. Row 0 and
        // column 0 are used by the labels written above.
        for (int c = 1; c <= run.ColCount; ++c) {
            const double value = store_.Data(r, c);
            if (value != 0) file.WriteLine(ValueFormLine(r, c, value));
        }
        ShowProgress(r, run.RowCount);
    }
    // Closed explicitly so that a failure to flush the last bytes is thrown and reaches the
    // recovery in Run.
    file.Close();
    HideProgress();
}

// Puts store columns firstColumn..lastColumn on one sheet, with the column labels in sheet row 0
// and the row labels repeated in sheet column 0 of each file.
void Translator::WriteWorksheet(const std::string& name, int firstColumn, int lastColumn) {
    const RunSettings& run = store_.Run;
    // Started anew for each file, since column widths belong to one worksheet. ColCount + 1
    // entries cover the stub and the highest sheet column, which never exceeds ColCount.
    Wk1WidthFlags widthWritten = NewWidthWritten(run.ColCount + 1);
    store_.FormatCode = "F2";
    OutputFile file(SystemPath(name));
    ui_.SetCaption(SetupWindow, "Saving " + name + "... ");
    PutWk1Bof(file, Wk1TranslatorVersion);
    for (int r = 1; r <= run.RowCount; ++r)
        PutWk1Label(file, static_cast<std::int16_t>(r), 0, StubWidth,
                    WrittenLabel(store_.RowLabels[static_cast<std::size_t>(r)]), widthWritten);
    for (int c = firstColumn; c <= lastColumn; ++c) {
        // Sheet columns restart at 1 in each file: in the second, with firstColumn 255, store
        // column 255 goes to 1 and column 508 to 254.
        const auto f = static_cast<std::int16_t>(c - firstColumn + 1);
        PutWk1Label(file, 0, f, ColumnWidth, WrittenLabel(store_.ColumnLabels[static_cast<std::size_t>(c)]),
                    widthWritten);
        for (int r = 1; r <= run.RowCount; ++r) {
            const double value = store_.Data(r, c);
            if (value != 0)
                PutWk1Number(file, static_cast<std::int16_t>(r), f, ColumnWidth, widthWritten, value, store_.FormatCode);
        }
        // Measured against all columns of the problem, so the bar runs on across the series
        // instead of restarting with each file.
        ShowProgress(c, run.ColCount);
    }
    PutWk1Eof(file);
    file.Close();
}

// False, with nothing written, when the user would not have the files after
// the first of the series replaced.
bool Translator::WriteWorksheets() {
    RunSettings& run = store_.Run;
    StripExtension(store_);
    // After a failure OutputPath names the sheet that failed, say DATA2, and numbering from that
    // would give wrong names. The remembered base DATA is put back, while the folder is taken from
    // the current path in case the recovery changed it.
    if (!seriesName_.empty()) run.OutputPath = DirectoryPart(run.OutputPath) + seriesName_;
    const std::string base = run.OutputPath;
    seriesName_ = FileNamePart(base);
    std::vector<std::string> later;
    // Rounds up: 600 columns give (600 + 253) / 254 = 3 files, so `later` gets the names of the
    // second and third. The first is left out because the checks before the run already ask about
    // it.
    const int files = std::min(WorksheetFiles, (run.ColCount + WorksheetColumns - 1) / WorksheetColumns);
    for (int count = 2; count <= files; ++count) later.push_back(WorksheetSeriesName(base, count) + ".wk1");
    if (!ConfirmReplacing(store_, ui_, later)) return false;
    progress_.Reset();
    ui_.SetProgress(SetupWindow, 0);
    int firstColumn = 1;
    int lastColumn = 0;
    for (int count = 1;; ++count) {
        // Reached only when nine full sheets, 9 * 254 = 2286 columns, were not enough; exactly
        // 2286 columns leave through the test below without this warning.
        if (count > WorksheetFiles) {
            ui_.Message("Saved" + SignedNumberText(lastColumn) + " columns in 9 files.  Will save no more.",
                        "QUORIN - Worksheets", Icon::Warning);
            break;
        }
        // The cast gives std::min two arguments of the same type. The last sheet may be narrower:
        // with 600 columns the third holds 509 to 600.
        lastColumn = std::min(firstColumn + WorksheetColumns - 1, static_cast<int>(run.ColCount));
        run.OutputPath = WorksheetSeriesName(base, count) + ".wk1";
        newFiles_.push_back({Phase::Worksheets, run.OutputPath});
        WriteWorksheet(run.OutputPath, firstColumn, lastColumn);
        if (lastColumn >= run.ColCount) break;
        firstColumn = lastColumn + 1;
    }
    HideProgress();
    return true;
}

// The linear program as a model file NAME + `extension` holding `text` of
// its standard form: free MPS (the counts give its row groups) or LP.
void Translator::WriteModelFile(Phase phase, const char* extension, std::string (*text)(const LpStandardForm&)) {
    RunSettings& run = store_.Run;
    ui_.SetProgress(SetupWindow, 0);
    StripExtension(store_);
    run.OutputPath += extension;
    newFiles_.push_back({phase, run.OutputPath});
    ui_.SetCaption(SetupWindow, "Saving " + run.OutputPath + "... ");
    OutputFile file(SystemPath(run.OutputPath));
    // The whole text is built in memory and written at once, so the bar has no steps between 0 and
    // the end.
    file.Write(text(StoreStandardForm(store_)));
    file.Close();
    HideProgress();
}

// Clearing the name makes WriteWorksheets take its base from the new OutputPath. A change of
// folder alone keeps the series name.
void Translator::FollowRecovery(const std::string& failedPath) {
    const std::string& path = store_.Run.OutputPath;
    if (FileNamePart(path) != FileNamePart(failedPath)) seriesName_.clear();
}

void Translator::Run() {
    RunSettings& run = store_.Run;
    bool textPending = run.ToTextFile;
    bool worksheetsPending = run.ToPrintFile;
    bool mpsPending = run.ToMpsFile;
    for (;;) {
        try {
            if (textPending) WriteTextFile();
            textPending = false;
            // A refusal ends the translation without the completion message; a text file written
            // before it stays on disk.
            if (worksheetsPending && !WriteWorksheets()) {
                store_.StatusCode = -1;
                ui_.SetBusy(false);
                return;
            }
            worksheetsPending = false;
            if (mpsPending) WriteModelFile(Phase::Mps, ".mps", [](const LpStandardForm& form) { return FreeMpsText(MpsModelOf(form)); });
            mpsPending = false;
            if (run.ToLpFile) WriteModelFile(Phase::Lp, ".lp", [](const LpStandardForm& form) { return LpText(form); });
            break;
        } catch (const RunTimeError& error) {
            // The recovery call takes no error argument, so the number is left in StatusCode.
            // Other exceptions pass through to the caller.
            store_.StatusCode = static_cast<std::int16_t>(error.Number());
        }
        // The open file was closed as the error left its writer.
        HideProgress();
        // Copied before the recovery, which may change OutputPath; FollowRecovery needs both
        // names.
        const std::string failedPath = run.OutputPath;
        RecoverOutputError(store_, ui_);
        // Zero has the opposite of its usual sense here: it means giving up, and is turned into -1
        // for the caller. Any other value means another attempt.
        if (store_.StatusCode == 0) {
            store_.StatusCode = -1;
            ui_.SetBusy(false);
            return;
        }
        store_.StatusCode = 0;
        // Start again at the phase of the file that failed; the files of that
        // phase listed so far are written anew and listed again.
        const std::string failed = LastThreeUpper(run.OutputPath);
        // The ending ".lp" has just three characters, so the point is part of the comparison,
        // unlike "TXT" and "MPS".
        const bool lpFailed = failed == ".LP";
        textPending = failed == "TXT";
        // Phases after the failed one are pending too: a text failure leaves worksheets and MPS to
        // do, an MPS failure skips the worksheets already finished.
        worksheetsPending = failed != "MPS" && !lpFailed && run.ToPrintFile;
        mpsPending = !lpFailed && run.ToMpsFile;
        newFiles_.erase(std::remove_if(newFiles_.begin(), newFiles_.end(),
                                       [&](const NewFile& file) {
                                           switch (file.Kind) {
                                           // LP is the last phase, so whichever file failed, it
                                           // has yet to be written.
                                           case Phase::Lp: return true;
                                           case Phase::Mps: return mpsPending;
                                           case Phase::Worksheets: return worksheetsPending;
                                           default: return textPending;
                                           }
                                       }),
                        newFiles_.end());
        if (!textPending) FollowRecovery(failedPath);
    }
    std::string list;
    for (const NewFile& file : newFiles_) list += file.Name + CR;
    ui_.Message("OPT has finished file translation." + CR + "The new file(s) is (are) in:" + CR + list,
                "OPT - File Translation", Icon::Information);
    store_.StatusCode = 0;
    ui_.SetBusy(false);
}

}  // namespace

std::string WorksheetSeriesName(const std::string& base, int count) {
    if (count <= 1) return base;
    const std::string folder = DirectoryPart(base);
    const std::string name = base.substr(folder.size());
    // Gives a single digit only up to 9, the limit WorksheetFiles sets.
    const char digit = static_cast<char>('0' + count);
    std::string numbered = name;
    // For sheet 2, RESULTS1 becomes RESULTS2 and DATA becomes DATA2. A base already called
    // RESULTS2 would be unchanged, so it becomes RESULTS22.
    if (name.size() >= 8) numbered[7] = digit;
    if (name.size() < 8 || numbered == name) numbered = name + digit;
    return folder + numbered;
}

void TranslateProblemFiles(Store& store, UserInterface& ui) {
    const auto start = std::chrono::steady_clock::now();
    Translator(store, ui).Run();
    // Added to the total rather than assigned; the caller subtracts the growth of Times.Write from
    // its own measured time to get the solving time.
    store.Times.Write += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace opt
