// The batch tool's user interface: message boxes go to standard error as
// "TITLE: text", each carriage return printed as a line break; questions are
// answered as the command line says, otherwise No (or Cancel); a report
// shown on screen is printed to standard output. When standard error is a
// terminal, the captions and progress of reading and solving show there as
// one line, with the solver's standing (phase and objective) where it is
// known, rewritten a few times a second and cleared at the end.
#pragma once

#include <chrono>
#include <iosfwd>
#include <optional>
#include <string>

#include "store/SilentUserInterface.h"

namespace opt::batch {

class TerminalUi : public SilentUserInterface {
public:
    // `progressLine`: the messages stream is a terminal that shows the line.
    TerminalUi(std::ostream& messages, std::ostream& reports, bool progressLine = false);
    ~TerminalUi() override;
    TerminalUi(const TerminalUi&) = delete;
    TerminalUi& operator=(const TerminalUi&) = delete;

    // Answer Yes to "Replace existing file?".
    bool ReplaceFiles = false;

    int Message(const std::string& text, const std::string& title, Icon icon, Buttons buttons) override;
    // The caption (the phase and, while solving, the iteration) and the
    // progress percentage go to the progress line when there is one; the
    // pointer is not shown. No other volume is chosen after a full disk: the
    // next attempt uses the path without its volume root.
    void SetCaption(const std::string& window, const std::string& caption) override;
    void SetStanding(const SolverStanding& standing) override;
    void SetProgress(const std::string& window, int percent) override;
    void ShowResults(int slot, const std::string& reportPath, const std::string& caption) override;
    // Clears the progress line (also done at destruction).
    void ClearProgressLine();

private:
    void DrawProgressLine(bool now);

    std::ostream& messages_;
    std::ostream& reports_;
    const bool progressLine_;
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
    std::chrono::steady_clock::time_point drawn_{};
    bool shown_ = false;
    std::string caption_;
    // The standing given for the next caption, and the one shown with the current caption.
    std::optional<SolverStanding> nextStanding_;
    std::optional<SolverStanding> standing_;
    int percent_ = -1;  // -1 while no progress bar is shown
};

}  // namespace opt::batch
