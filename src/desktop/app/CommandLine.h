// The command line of optwin: data files to open in spreadsheet windows,
// --help and --version. Qt's own options (-platform, -style, ...) are left
// to QApplication: the command line is parsed before any window system is
// needed, so that a mistyped option is told without a display.
#pragma once

#include <QString>
#include <QStringList>

namespace opt::desktop {

struct CommandLine {
    bool Help = false;
    bool Version = false;
    // Data files, in the order given.
    QStringList Files;
    // The first usage error; empty when there is none.
    QString Error;
};

// Parses the arguments after the program name. Everything after "--" is a
// file name; Qt's options and their values are skipped. Parsing goes on
// after an error, so --help and --version are seen wherever they stand.
CommandLine ParseCommandLine(const QStringList& args);

// The text of optwin --help and optwin --version.
QString UsageText();
QString VersionLine();

}  // namespace opt::desktop
