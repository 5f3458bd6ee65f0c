// The core's one channel to the user. The desktop program implements it with
// Qt windows, the batch tool with the terminal, and the tests with a recording
// fake. Window and control names are the short names the windows carry
// ("SetupForm", "txtVars", "txtInput(0)", "Check1", "Form1", ...).
#pragma once

#include <string>

namespace opt {

// Message box icons, with the values the message-box convention gives them.
enum class Icon { None = 0, Critical = 16, Question = 32, Warning = 48, Information = 64 };

// Button sets of a message box.
enum class Buttons { Ok = 0, OkCancel = 1, YesNoCancel = 3, YesNo = 4, RetryCancel = 5 };

// Answer codes of a message box.
namespace Answer {
constexpr int Ok = 1;
constexpr int Cancel = 2;
constexpr int Retry = 4;
constexpr int Yes = 6;
constexpr int No = 7;
}  // namespace Answer

// Where a solver stands at an iteration. Phase 1: it seeks a feasible point,
// and Value is the sum of the infeasibilities it drives to zero. Phase 2:
// Value is the objective function's value, in the sense of the problem.
// Phase 0: a solver that does not tell its phases; Value is its objective.
struct SolverStanding {
    int Phase = 0;
    double Value = 0;
};

// The application's title, shown by a message box that has no title of its own.
inline const char* const ApplicationTitle = "OPT for Windows 9x";

class UserInterface {
public:
    virtual ~UserInterface() = default;

    // A modal message box. Lines are separated by a carriage return (char 13).
    // An empty title shows ApplicationTitle. Returns the answer code.
    virtual int Message(const std::string& text, const std::string& title, Icon icon,
                        Buttons buttons = Buttons::Ok) = 0;

    // Caption of a named window ("SetupForm", "Form1", a results window, ...).
    virtual void SetCaption(const std::string& window, const std::string& caption) = 0;

    // A solver's standing at the iteration whose caption comes next, where the
    // solver knows it (it costs the solver nothing). It belongs to that one
    // caption. Only the batch tool's progress line shows it.
    virtual void SetStanding(const SolverStanding&) {}

    // Progress bar of a named window: percent 0..100 shows and sets it, -1 hides it.
    virtual void SetProgress(const std::string& window, int percent) = 0;

    // The hourglass (true) or the normal pointer (false).
    virtual void SetBusy(bool busy) = 0;

    virtual void Beep() = 0;

    // Focus on a named control of a window, with its whole text selected.
    virtual void Focus(const std::string& window, const std::string& control) = 0;

    // Lets the window system process pending events (paint, the Abort button).
    virtual void ProcessEvents() = 0;

    // The Drive change dialog: the user picks another mounted volume for the
    // output after a disk-full error. Returns the chosen volume's root folder
    // ("/media/usb/"), or an empty text when the dialog was closed without a
    // choice. The core rewrites the output path from the answer.
    virtual std::string ChooseDrive(const std::string& outputPath, const std::string& failedDrive) = 0;

    // Opens results window `slot` on a report file, with its caption.
    virtual void ShowResults(int slot, const std::string& reportPath, const std::string& caption) = 0;
};

}  // namespace opt
