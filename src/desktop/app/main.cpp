// optwin: the desktop program.
#include <QApplication>
#include <QDir>
#include <cstdio>
#include <memory>

#include "BuildConfig.h"
#include "app/CommandLine.h"
#include "app/MdiFrame.h"
#include "app/StartUp.h"
#include "io/OutputFile.h"

namespace {
int Print(std::FILE* stream, const QString& text, int status) {
    std::fputs(text.toLocal8Bit().constData(), stream);
    return status;
}
}  // namespace

int main(int argc, char** argv) {
    using namespace opt::desktop;
    opt::IgnoreFileSizeSignal();
    // The command line is answered before a window system is needed: --help,
    // --version and a usage error need no display.
    QStringList given;
    for (int i = 1; i < argc; ++i) given << QString::fromLocal8Bit(argv[i]);
    const CommandLine line = ParseCommandLine(given);
    if (line.Help) return Print(stdout, UsageText(), 0);
    if (line.Version) return Print(stdout, VersionLine(), 0);
    if (!line.Error.isEmpty()) return Print(stderr, "optwin: " + line.Error + "\nTry 'optwin --help'.\n", 2);

    QApplication app(argc, argv);
    app.setApplicationName("OPT");
    app.setApplicationVersion(opt::VersionText);
    // Lets the desktop match the windows with the installed menu entry and icon.
    QGuiApplication::setDesktopFileName(opt::ApplicationId);

    StartupOptions options;
    // Bare file names mean files in the folder the program was started from.
    options.appFolder = QDir::currentPath();
    options.programFolder = QCoreApplication::applicationDirPath();
    for (const QString& file : line.Files) options.files << QDir::cleanPath(QDir::current().absoluteFilePath(file));
    const std::unique_ptr<MdiFrame> frame(StartProgram(options).frame);
    return app.exec();
}
