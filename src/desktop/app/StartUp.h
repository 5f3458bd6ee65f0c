// The program's start-up: the frame, the splash, the shared store, the
// search for the help file and the calculator, the setup window and the
// first spreadsheet window, in that order; then the data files the program
// was started with.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class QMdiSubWindow;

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

// Where the workspace holds both whole, the setup window and the first
// spreadsheet window stand apart, so that neither hides the other: side by
// side where the width allows (a third of the free width before, between and
// after them; the setup window centred in height, the spreadsheet a third of
// the free height from the top), else the setup window above the spreadsheet
// (a third of the free height before, between and after them; the setup
// window centred in width, the spreadsheet a third of the free width from the
// left). In a smaller workspace both keep their places.
void PlaceStartupWindows(QMdiSubWindow* setup, QMdiSubWindow* sheet);

// The spreadsheet windows of the data files the program was started with, in
// the order they opened: a cascade from the first one's place, each window a
// title bar lower (and, as far as the room allows, further right) than the
// one before, so that every title bar shows. It keeps to the room the first
// window stands in beside or below the setup window, so never over it, while
// that room holds it; a longer cascade, or one in a workspace without such
// room, may cover the setup window but not its title bar. All stay inside
// the workspace.
void CascadeStartupSheets(QMdiSubWindow* setup, const QList<QMdiSubWindow*>& sheets);

}  // namespace opt::desktop
