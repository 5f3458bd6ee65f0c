/*
 * Keeps the setup form's record consistent after an edit. Typed numbers are read leniently, forced
 * into their bar's range and written back, so that a size box and its bar agree. Choosing a
 * problem kind rearranges captions, visibility and enabled frames, and translation mode is the
 * same kind with its sign turned. The functions change only the record and the store's kind and
 * never call Show, so the caller has to refresh the window.
 */
#include "run/SetupFormState.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>

namespace opt {

double NumericValue(const std::string& text) {
    std::string compact;
    for (char ch : text)
        if (ch != ' ' && ch != '\t') compact.push_back(ch);
    // Only a plain decimal number counts: no hexadecimal, infinity or NaN.
    std::size_t end = 0;
    if (end < compact.size() && (compact[end] == '+' || compact[end] == '-')) ++end;
    while (end < compact.size() && (std::isdigit(static_cast<unsigned char>(compact[end])) || compact[end] == '.')) ++end;
    // An exponent counts only when a digit follows: "2e3" gives 2000, while "2e" and "2e+" stop
    // before the letter and give 2.
    if (end < compact.size() && (compact[end] == 'e' || compact[end] == 'E')) {
        std::size_t exponent = end + 1;
        if (exponent < compact.size() && (compact[exponent] == '+' || compact[exponent] == '-')) ++exponent;
        if (exponent < compact.size() && std::isdigit(static_cast<unsigned char>(compact[exponent]))) {
            end = exponent;
            while (end < compact.size() && std::isdigit(static_cast<unsigned char>(compact[end]))) ++end;
        }
    }
    const std::string number = compact.substr(0, end);
    if (number.empty()) return 0.0;
    // strtod stops at a second point, so "1.2.3" gives 1.2; a number too large for a double, such
    // as "1e999", comes back infinite and counts as 0.
    const double value = std::strtod(number.c_str(), nullptr);
    return std::isfinite(value) ? value : 0.0;
}

void SetSizeBar(std::string& box, ScrollBarState& bar, int value) {
    bar.Value = std::clamp(value, bar.Min, bar.Max);
    box = std::to_string(bar.Value);
}

void SettleSizeBox(std::string& box, ScrollBarState& bar) {
    double value = NumericValue(box);
    // Limiting the value before the conversion to int keeps that conversion defined for huge
    // input. The bar's own limits come last: "40000" becomes 32767 here and 10000 on a bar with
    // the usual maximum.
    if (value > 32767) value = 32767;
    if (value < -32768) value = -32768;
    SetSizeBar(box, bar, static_cast<int>(std::nearbyint(value)));
}

std::string PowerOfTenText(int n) {
    // The guard also keeps n - 1 from wrapping round to a huge length. For n = 3, two zeros go
    // between "0." and "1".
    if (n <= 0) return "1";
    return "0." + std::string(static_cast<std::size_t>(n - 1), '0') + "1";
}

namespace {
bool SameTolerance(double a, double b) { return std::fabs(a - b) <= 1e-12 * std::max(std::fabs(a), std::fabs(b)); }
}  // namespace

void SetToleranceBar(SetupFormState& form, int n) {
    ScrollBarState& bar = form.hsbTolerance;
    // The bar is reversed: Min (6) is the larger exponent.
    bar.Value = std::clamp(n, std::min(bar.Min, bar.Max), std::max(bar.Min, bar.Max));
    // Text that already means this power stays as typed: "1e-3" is kept when the bar goes to 3.
    if (!SameTolerance(NumericValue(form.txtTolerance), std::pow(10.0, -bar.Value)))
        form.txtTolerance = PowerOfTenText(bar.Value);
}

void SettleToleranceBox(SetupFormState& form) {
    const ScrollBarState& bar = form.hsbTolerance;
    const double smallest = std::pow(10.0, -bar.Min);
    const double largest = std::pow(10.0, -bar.Max);
    const double value = NumericValue(form.txtTolerance);
    // Empty text reads as 0 and is replaced by the smallest tolerance, so the logarithm below gets
    // a positive number.
    if (value < smallest && !SameTolerance(value, smallest)) form.txtTolerance = PowerOfTenText(bar.Min);
    else if (value > largest && !SameTolerance(value, largest)) form.txtTolerance = PowerOfTenText(bar.Max);
    // The truncated exponent is compared with the bar, but the rounded one is set. 0.002 has
    // exponent 2.7: with the bar at 2 it stays as typed, with the bar at 6 it snaps to 0.001.
    const double exponent = std::fabs(-std::log10(NumericValue(form.txtTolerance)));
    // A hair of slack so that 10^-n computed in floating point keeps its decade.
    if (static_cast<int>(exponent + 1e-9) != bar.Value) SetToleranceBar(form, static_cast<int>(std::lround(exponent)));
}

void SelectProblemKind(Store& store, SetupFormState& form, ProblemKind kind) {
    store.Run.Kind = kind;
    form.LessVisible = kind != Kind::Assignment;
    switch (kind) {
    case Kind::LinearProgram:
        form.Label1Caption = "&Less than:";
        form.EqualGreaterVisible = true;
        form.Frame4Caption = "&Number of variables";
        break;
    case Kind::Assignment:
        form.Frame4Caption = "&Number of assignments:";
        break;
    default:
        form.Label1Caption = "Sour&ces:";
        form.EqualGreaterVisible = false;
        form.Frame4Caption = "&Number of sinks:";
        break;
    }
    if (kind == Kind::Transportation) {
        form.Maximize = false;
        form.Frame(5) = false;
    } else {
        form.Frame(5) = true;
    }
    form.Frame(6) = kind == Kind::LinearProgram;
    form.hsbLess.Min = kind == Kind::Transportation ? 1 : 0;
    if (form.hsbLess.Value < form.hsbLess.Min) SetSizeBar(form.txtLess, form.hsbLess, form.hsbLess.Min);
}

void EnterTranslationMode(Store& store, SetupFormState& form) {
    // A second call must not negate the kind again, which would turn it back to a solving kind.
    if (store.Run.Kind < 0) return;
    form.Frame(5) = false;
    form.Frame(6) = false;
    form.Frame(7) = false;
    form.Check3Visible = false;
    form.Check1Caption = "to ASCII *.txt file";
    form.Check2Caption = "to Lotus *.WK1 file";
    form.Caption = "File Translation";
    store.Run.Kind = static_cast<ProblemKind>(-store.Run.Kind);
    form.CancelVisible = true;
}

void LeaveTranslationMode(Store& store, SetupFormState& form) {
    form.Check3Visible = true;
    form.Check1Caption = SetupFormState::TextFileCaption;
    form.Check2Caption = SetupFormState::PrintFileCaption;
    form.Caption = store.SetupCaption;
    // The sign is restored before the test below, which any negative kind would pass.
    if (store.Run.Kind < 0) store.Run.Kind = static_cast<ProblemKind>(-store.Run.Kind);
    form.Frame(5) = store.Run.Kind < 3;
    form.Frame(6) = true;
    form.Frame(7) = true;
    form.CancelVisible = false;
}

}  // namespace opt
