// optwin: the desktop program.
#include <QApplication>
#include <QDir>
#include <memory>

#include "app/MdiFrame.h"
#include "app/StartUp.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    app.setApplicationName("OPT");
    opt::desktop::StartupOptions options;
    // Bare file names mean files in the folder the program was started from.
    options.appFolder = QDir::currentPath();
    options.programFolder = QCoreApplication::applicationDirPath();
    const std::unique_ptr<opt::desktop::MdiFrame> frame(opt::desktop::StartProgram(options).frame);
    return app.exec();
}
