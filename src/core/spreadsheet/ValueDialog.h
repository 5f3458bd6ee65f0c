// Form2, the value dialog that asks for two whole numbers: its caption, two
// labels, two number boxes each with a spin control, and the ranges the
// values must lie in. One dialog serves every spreadsheet window; it keeps
// its values from one use to the next, brought into the new ranges.
//
// A command sets the caption and labels, may preset the values, and lets the
// window show the dialog. Showing it activates it (the ranges of its caption,
// from the sheet's grid); OK or Cancel ends it; hiding puts both ranges back
// to 0 to 1024.
#pragma once

#include <array>
#include <string>

#include "spreadsheet/Grid.h"

namespace opt::sheet {

struct ValueRange {
    int Low = 0;
    int High = 1024;

    friend bool operator==(const ValueRange& a, const ValueRange& b) { return a.Low == b.Low && a.High == b.High; }
};

class ValueDialog {
public:
    enum Box { First = 0, Second = 1 };

    std::string Caption;
    std::string Label1;
    std::string Label2;

    // The ranges of the caption, for the sheet whose command opened the
    // dialog: "Number Format", "Insert", "Delete", "Resize", "Go to". Also
    // clears the cancel mark.
    void Activate(const Grid& grid);

    // A range whose ends are given the wrong way round runs from the smaller
    // to the larger; a spin value outside the new range moves to its nearer end.
    void SetRange(Box box, ValueRange range);
    ValueRange Range(Box box) const { return ranges_[box]; }

    // The spin value. Setting it (by program or by the arrows) keeps it in
    // its range and writes it into its box as a plain number.
    int Value(Box box) const { return values_[box]; }
    void SetValue(Box box, int value);
    void StepUp(Box box) { SetValue(box, values_[box] + 1); }
    void StepDown(Box box) { SetValue(box, values_[box] - 1); }

    // The number box. Only digits, Backspace (8) and Enter (13) may be typed;
    // TakesKey says whether a character code is taken.
    static bool TakesKey(int code);
    const std::string& BoxText(Box box) const { return boxes_[box]; }
    void SetBoxText(Box box, const std::string& text) { boxes_[box] = text; }
    // The whole number in the box (0 when it holds none).
    int BoxValue(Box box) const;
    // A box losing the focus: its number is brought into the range and the
    // spin control takes it.
    void LeaveBox(Box box);

    // OK: both boxes are brought into their ranges. Cancel: the dialog ends
    // cancelled.
    void Accept();
    void Cancel() { cancelled_ = true; }
    bool Cancelled() const { return cancelled_; }

    // The dialog hides: both ranges go back to 0 to 1024.
    void Hide();

private:
    std::array<ValueRange, 2> ranges_{};
    std::array<int, 2> values_{0, 1024};
    std::array<std::string, 2> boxes_{"0", "0"};
    bool cancelled_ = false;
};

}  // namespace opt::sheet
