/*
 * Sorts the arguments into files, flags and a first error in one pass from left to right.
 * Arguments that belong to Qt are recognised by name from the tables below and stepped over
 * together with their values, so a value such as "fusion" is not mistaken for a data file. The
 * texts for help and version are built here too, but nothing is printed.
 */
#include "app/CommandLine.h"

#include "BuildConfig.h"

namespace opt::desktop {

namespace {
// The options QApplication takes out of the command line (with one dash or
// two): those followed by a value, and those without one. A value may also
// follow an '=' ("-style=fusion").
const QStringList QtOptionsWithValue = {"platform", "platformpluginpath", "platformtheme", "plugin", "qwindowgeometry",
                                        "qwindowicon", "qwindowtitle", "session", "display", "geometry", "style",
                                        "stylesheet", "title", "icon", "name", "visual"};
const QStringList QtOptionsAlone = {"reverse", "widgetcount", "sync", "nograb", "dograb", "testability"};
// These count as Qt's only when written with '='; without it they are reported as unknown options.
const QStringList QtOptionsWithEquals = {"qmljsdebugger", "dialogs", "fontengine"};

// How many arguments from `at` are one of Qt's options: 0 when it is none.
int QtOptionLength(const QStringList& args, qsizetype at) {
    QString option = args[at];
    // The caller passes only arguments that start with a dash, so at least one character is there
    // to remove.
    option.remove(0, option.startsWith("--") ? 2 : 1);
    const QString name = option.section('=', 0, 0);
    // With '=' the value is part of the same argument: "-style=fusion" gives 1. An option that
    // takes no value gives 0 here, so "-sync=1" is an unknown option.
    if (option.contains('=')) return QtOptionsWithValue.contains(name) || QtOptionsWithEquals.contains(name) ? 1 : 0;
    if (QtOptionsAlone.contains(name)) return 1;
    // As the last argument the option has no value to skip; counting 1 keeps the length within the
    // list.
    if (QtOptionsWithValue.contains(name)) return at + 1 < args.size() ? 2 : 1;
    return 0;
}
}  // namespace

CommandLine ParseCommandLine(const QStringList& args) {
    CommandLine line;
    bool onlyFiles = false;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& arg = args[i];
        // A lone "-" counts as a file name. This test stands first so that after "--" even
        // "--help" is a file.
        if (onlyFiles || !arg.startsWith('-') || arg == "-") line.Files << arg;
        else if (arg == "--") onlyFiles = true;
        else if (arg == "--help" || arg == "-h") line.Help = true;
        else if (arg == "--version") line.Version = true;
        else if (const int length = QtOptionLength(args, i); length > 0) i += length - 1;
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
