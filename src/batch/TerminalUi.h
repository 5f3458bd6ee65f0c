// The batch tool's user interface: message boxes go to standard error as
// "TITLE: text", each carriage return printed as a line break; questions are
// answered as the command line says, otherwise No (or Cancel); a report
// shown on screen is printed to standard output.
#pragma once

#include <iosfwd>
#include <string>

#include "store/SilentUserInterface.h"

namespace opt::batch {

class TerminalUi : public SilentUserInterface {
public:
    TerminalUi(std::ostream& messages, std::ostream& reports) : messages_(messages), reports_(reports) {}

    // Answer Yes to "Replace existing file?".
    bool ReplaceFiles = false;

    int Message(const std::string& text, const std::string& title, Icon icon, Buttons buttons) override;
    // Captions, progress and the pointer are not shown. No other volume is
    // chosen after a full disk: the next attempt uses the path without its
    // volume root.
    void ShowResults(int slot, const std::string& reportPath, const std::string& caption) override;

private:
    std::ostream& messages_;
    std::ostream& reports_;
};

}  // namespace opt::batch
