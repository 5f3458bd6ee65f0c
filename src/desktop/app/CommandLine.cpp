#include "app/CommandLine.h"

#include "BuildConfig.h"

namespace opt::desktop {

CommandLine ParseCommandLine(const QStringList& args) {
    CommandLine line;
    bool onlyFiles = false;
    for (const QString& arg : args) {
        if (onlyFiles || !arg.startsWith('-')) line.Files << arg;
        else if (arg == "--") onlyFiles = true;
        else if (arg == "--help" || arg == "-h") line.Help = true;
        else if (arg == "--version") line.Version = true;
        else if (line.Error.isEmpty()) line.Error = "unknown option " + arg;
    }
    return line;
}

QString UsageText() {
    return QStringLiteral(R"(Usage: optwin [options] [FILE...]

Starts the OPT desktop program with its setup window and a spreadsheet
window. Each data FILE given (ASCII text .txt, DIF .dif, print file .prn,
Lotus worksheet .wk1, CSV .csv, XLSX .xlsx, ODS .ods) opens in a spreadsheet
window of its own, up to the eight spreadsheet windows the program holds.

Options:
  --help      this text
  --version   the program's name and version
  --          the arguments that follow are file names

Qt's options such as -platform and -style are accepted too.
)");
}

QString VersionLine() { return QStringLiteral("optwin ") + VersionText + '\n'; }

}  // namespace opt::desktop
