// The batch tool's user interface: message boxes go to standard error as
// "TITLE: text", each carriage return printed as a line break; questions are
// answered as the command line says, otherwise No (or Cancel); a report
// shown on screen is printed to standard output.
#pragma once

#include <iosfwd>
#include <string>

#include "run/UserInterface.h"

namespace opt::batch {

class TerminalUi : public UserInterface {
public:
    TerminalUi(std::ostream& messages, std::ostream& reports) : messages_(messages), reports_(reports) {}

    // Answer Yes to "Replace existing file?".
    bool ReplaceFiles = false;

    int Message(const std::string& text, const std::string& title, Icon icon, Buttons buttons) override;
    void SetCaption(const std::string&, const std::string&) override {}
    void SetProgress(const std::string&, int) override {}
    void SetBusy(bool) override {}
    void Beep() override {}
    void Focus(const std::string&, const std::string&) override {}
    void ProcessEvents() override {}
    // No other volume is chosen: the next attempt uses the path without its volume root.
    std::string ChooseDrive(const std::string&, const std::string&) override { return ""; }
    void ShowResults(int slot, const std::string& reportPath, const std::string& caption) override;

private:
    std::ostream& messages_;
    std::ostream& reports_;
};

}  // namespace opt::batch
