// The setup form's state as plain data: what GO reads from the form and
// writes back to it, and the form's own toolkit-free rules (problem type,
// size boxes with their scroll bars, the tolerance box, translation mode).
//
// The window owns one SetupFormState, edits it from its controls, and shows
// it again whenever `Refresh` is called. The problem kind is not held here:
// the problem-type options write `store.Run.Kind` directly, and translation
// mode is a negative kind.
#pragma once

#include <array>
#include <functional>
#include <string>

#include "store/Store.h"

namespace opt {

// The usual upper limit of the size bars, and the widest any bar can be.
constexpr int SizeBarMax = 10000;
constexpr int WidestSizeBar = 32767;

// A scroll bar's range and position. The tolerance bar runs reversed (its
// minimum 6 at the left end), which only matters to the window drawing it.
struct ScrollBarState {
    int Min = 0;
    int Max = SizeBarMax;
    int Value = 0;
};

struct SetupFormState {
    // Option1 "Ma&ximize " selected; otherwise Option2 "&Minimize " is.
    bool Maximize = false;

    // Number boxes and their scroll bars.
    std::string txtLess = "0";
    std::string txtEqual = "0";
    std::string txtGreater = "0";
    std::string txtVars = "2";
    ScrollBarState hsbLess{0, SizeBarMax, 0};
    ScrollBarState hsbEqual{0, SizeBarMax, 0};
    ScrollBarState hsbGreater{0, SizeBarMax, 0};
    ScrollBarState hsbVars{1, SizeBarMax, 2};

    // Error tolerance: the bar holds the exponent n (1..6) of 10^-n.
    std::string txtTolerance = "0.000001";
    ScrollBarState hsbTolerance{6, 1, 6};

    // Files.
    std::array<std::string, 4> txtInput;
    std::string txtOutput;

    // The output boxes' captions in solving mode. The print-file box keeps
    // its access key P in both modes: F would also open the frame's File menu.
    static constexpr const char* TextFileCaption = "O&utput to text file";
    static constexpr const char* PrintFileCaption = "Output to &print file";
    // Check1 text file (translation: ASCII text), Check2 print file
    // (translation: WK1), Check3 screen.
    bool Check1 = true;
    bool Check2 = false;
    bool Check3 = false;
    // Translation: the linear program also as free MPS (optsolve --mps) or
    // as an LP file (optsolve --lp).
    bool MpsOutput = false;
    bool LpOutput = false;
    std::string Check1Caption = TextFileCaption;
    std::string Check2Caption = PrintFileCaption;
    bool Check3Visible = true;
    // "Sensiti&vity ranges": ranges and the solution check in the reports;
    // shown, like Check3, only when solving.
    bool CheckRanges = false;
    // Options > "Follow the written pivoting rules": linear programs are
    // solved by the written rules alone, without the fast path first.
    bool WrittenPivotingRules = false;

    // Frame1 Input Filenames, Frame2 Output to, Frame3 Number of Constraints,
    // Frame4 Number of Variables, Frame5 Objective function, Frame6 Error
    // Tolerance, Frame7 Problem Type: FrameEnabled[k - 1] is Frame k.
    std::array<bool, 7> FrameEnabled{true, true, true, true, true, true, true};
    bool& Frame(int k) { return FrameEnabled[static_cast<std::size_t>(k - 1)]; }

    // Frame3 (and with it txtLess) is hidden for the assignment problem.
    bool LessVisible = true;
    // Label2/txtEqual/hsbEqual and Label3/txtGreater/hsbGreater, hidden for
    // the transportation problem.
    bool EqualGreaterVisible = true;
    std::string Label1Caption = "&Less than:";
    // The frame opens as "&Number of Variables"; choosing the standard problem
    // captions it "&Number of variables".
    std::string Frame4Caption = "&Number of Variables";

    std::string GoCaption = "GO";     // butOK: "GO", or "Abort" while a solver or translator runs
    bool CancelVisible = false;       // butCancel, shown in translation mode
    std::string Caption = "Linear Programming";

    // True from the moment GO starts reading until its tidy-up: the window
    // keeps everything outside the disabled frames (Cancel, menus that start
    // file work) from acting meanwhile.
    bool Running = false;

    // Set by the window: shows the record again. GO calls it after each
    // write-back and before it lets window events through.
    std::function<void()> Refresh;
    void Show() const {
        if (Refresh) Refresh();
    }
};

// The problem-type options (Option3 / Option4 / Option5): kind 1, 2 or 3.
// Sets store.Run.Kind and rearranges the form.
void SelectProblemKind(Store& store, SetupFormState& form, ProblemKind kind);

// The numeric value of a box's text as the form reads it: leading number,
// blanks ignored, 0 when there is none.
double NumericValue(const std::string& text);

// Text change of a number box: above 32767 becomes 32767, then rounded and
// held within the bar's limits; bar and box both take the result.
void SettleSizeBox(std::string& box, ScrollBarState& bar);
// A scroll bar moved to `value` (clamped to its limits): its box follows.
void SetSizeBar(std::string& box, ScrollBarState& bar, int value);

// The tolerance box's text changed: clamped to 10^-6 .. 0.1, and snapped to a
// power of ten when its decade differs from the bar's.
void SettleToleranceBox(SetupFormState& form);
// The tolerance bar moved to exponent `n` (1..6): the box shows 10^-n.
void SetToleranceBar(SetupFormState& form, int n);
// 10^-n as the tolerance box shows it ("0.001").
std::string PowerOfTenText(int n);

// "File &Translation": the form switches to translation mode.
void EnterTranslationMode(Store& store, SetupFormState& form);
// The Cancel button (also GO after a translation): back to solving mode.
void LeaveTranslationMode(Store& store, SetupFormState& form);

}  // namespace opt
