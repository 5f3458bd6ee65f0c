// The program's start-up: the frame, the splash, the shared store, the
// search for the help file and the calculator, the setup window and the
// first spreadsheet window, in that order; then the data files the program
// was started with.
#pragma once

#include <QString>
#include <QStringList>

namespace opt::desktop {

class MdiFrame;
class SetupForm;

struct StartupOptions {
    // The application folder: bare input and output names mean files here.
    QString appFolder;
    // The folder of the program, where the help file is looked for.
    QString programFolder;
    // Show the frame maximised (a test may want it at its own size).
    bool maximised = true;
    // Data files to open in spreadsheet windows once the program has started.
    QStringList files;
};

struct StartedProgram {
    MdiFrame* frame = nullptr;
    SetupForm* setupForm = nullptr;
};

// Runs the start-up. The frame is owned by the caller.
StartedProgram StartProgram(const StartupOptions& options);

}  // namespace opt::desktop
