// The program as a whole: start-up with and without the help file, the
// help file found in a build tree or an installed layout, data files given
// on the command line, the command line itself, the calculator search, the frame showing the active child's menus and the
// window list, the end of the program, the splash, the About box, the help
// viewer and the placing of windows.
#include <QApplication>
#include <QDir>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QFile>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QClipboard>
#include <QLineEdit>
#include <QScreen>
#include <QScrollBar>
#include <QTimer>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <cstdlib>

#include "BuildConfig.h"
#include "ModalAnswerer.h"
#include "app/AboutBox.h"
#include "app/AppCommands.h"
#include "app/AppContext.h"
#include "app/CommandLine.h"
#include "app/HelpViewer.h"
#include "app/MdiFrame.h"
#include "app/SplashWindow.h"
#include "app/StartUp.h"
#include "app/StartupFiles.h"
#include "io/OutputFiles.h"
#include "results/ResultsWindows.h"
#include "run/SetupForm.h"
#include "spreadsheet/SpreadsheetWindow.h"
#include "spreadsheet/SpreadsheetWindows.h"

using namespace opt;
using namespace opt::desktop;

namespace {
// A child window that may refuse to close, as a spreadsheet with unsaved changes does.
class StubbornChild : public QWidget {
public:
    // Set to false by a test when the window is to let the program end.
    bool refuse = true;

protected:
    // Ignoring the event makes close() return false and keeps the window open, which is how one
    // child can stop the whole frame from closing.
    void closeEvent(QCloseEvent* event) override {
        if (refuse) event->ignore();
        else event->accept();
    }
};

// Gives the titles in menu bar order with their '&' marks, so callers compare both the order and
// the access keys.
QStringList MenuTitles(QMainWindow* frame) {
    QStringList titles;
    for (QAction* menu : frame->menuBar()->actions()) titles << menu->text();
    return titles;
}
}  // namespace

// Qt Test runs the private slots in the order they are declared. The tests share one temporary
// folder and the program's global store, so a test that starts the program deletes the frame at
// its end, and files left by one test are still there for the next.
class AppStartupTest : public QObject {
    Q_OBJECT

private:
    // The folder is removed together with the test object, after the last test.
    QTemporaryDir dir_;

    // Starts the program without data files, from a folder that has the help file beside it or
    // from one that has not. Create the ModalAnswerer before the call: a message box during the
    // start-up waits for an answer, and nobody else gives one.
    StartedProgram Start(bool withHelp) {
        const QString program = dir_.filePath(withHelp ? "with-help" : "without-help");
        QDir().mkpath(program);
        // QFile::copy does not overwrite. From the second start on it fails and the copy made
        // earlier serves, so the result is not checked.
        if (withHelp) QFile::copy(QString(OPT_SOURCE_DIR) + "/help/opt-help.html", program + "/opt-help.html");
        StartupOptions options;
        options.appFolder = dir_.path();
        options.programFolder = program;
        // A frame that is not maximised can be given the exact size a test needs.
        options.maximised = false;
        return StartProgram(options);
    }

    // The program started from the temporary folder with data files on its
    // command line, its help file next to it.
    StartedProgram StartWithFiles(const QStringList& files) {
        StartupOptions options;
        options.appFolder = dir_.path();
        options.programFolder = QString(OPT_SOURCE_DIR) + "/help";
        options.maximised = false;
        options.files = files;
        return StartProgram(options);
    }

    // The spreadsheet windows in the order they opened: caption and the
    // first data row as text.
    static QStringList SpreadsheetContents(const StartedProgram& program) {
        // Row 2 is the first row below the headings, so a window gives text such as "lp.txt |
        // Labour hours 2". The setup window is a child too, but the cast yields null for it and it
        // is passed over.
        QStringList contents;
        for (QMdiSubWindow* child : program.frame->Workspace()->subWindowList(QMdiArea::CreationOrder))
            if (auto* window = qobject_cast<SpreadsheetWindow*>(child->widget())) {
                const sheet::Grid& grid = window->Sheet().Grid1();
                contents << window->windowTitle() + " | " + ToQt(grid.Cell(2, 1)) + " " + ToQt(grid.Cell(2, 2));
            }
        return contents;
    }

    static void ActivateSetupWindow(const StartedProgram& program) {
        // The workspace activates sub-windows, not their contents, so the form's parent is the
        // window to hand over.
        program.frame->Workspace()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(program.setupForm->parentWidget()));
    }

    // A results window on a one-line report, captioned "OPT solution in REPORT.TXT".
    void OpenReport() {
        const QString report = dir_.filePath("report.txt");
        QFile file(report);
        file.open(QIODevice::WriteOnly);
        file.write("Optimum\r\n");
        // Closing writes the buffered text out before the results window reads the file.
        file.close();
        OpenResultsWindow(AcquireResultsWindow(AppStore()), FromQt(report), "OPT solution in REPORT.TXT");
    }

    // Finds an item by the exact texts of menu and item, '&' included. The frame shows the menus
    // of the active child, so the right window must be active before the call.
    QAction* FrameMenuItem(MdiFrame* frame, const QString& menuTitle, const QString& item) {
        for (QAction* menu : frame->menuBar()->actions())
            if (menu->text() == menuTitle)
                for (QAction* action : menu->menu()->actions())
                    if (action->text() == item) return action;
        // Callers use the result without a check, so a misspelt text ends in a null pointer and
        // not in a failed comparison.
        return nullptr;
    }

private slots:
    // When this first function fails, Qt Test runs none of the tests, so they can rely on the
    // folder.
    void initTestCase() { QVERIFY(dir_.isValid()); }

    void startsWithTheSetupWindowInTheFrame() {
        test::ModalAnswerer answerer;
        const StartedProgram program = Start(true);
        QVERIFY(answerer.boxes.isEmpty());
        QCOMPARE(program.frame->objectName(), QString("MDIForm1"));
        QCOMPARE(program.frame->windowTitle(), QString("Linear Programming"));
        QCOMPARE(AppStore().SetupCaption, std::string("Linear Programming"));
        QCOMPARE(AppStore().Run.Kind, std::int16_t(1));
        QCOMPARE(AppStore().Results.Top(), std::int16_t(-1));
        QVERIFY(AppStartup().HelpFound);
        QCOMPARE(AppStartup().HelpFilePath, FromQt(dir_.filePath("with-help/opt-help.html")));
        QCOMPARE(AppStore().AppFolder, FromQt(dir_.path()));
        QCOMPARE(AppWorkspace(), program.frame->Workspace());
        // The setup window, then one spreadsheet window in front of it.
        const QList<QMdiSubWindow*> children = program.frame->Workspace()->subWindowList(QMdiArea::CreationOrder);
        // Creation order puts the setup window at index 0 and the first spreadsheet window at 1.
        // Other tests here rely on the same positions.
        QCOMPARE(children.size(), 2);
        QCOMPARE(children[0]->widget(), program.setupForm);
        QCOMPARE(children[1]->widget()->objectName(), QString("Form1"));
        QCOMPARE(program.frame->Workspace()->activeSubWindow(), children[1]);
        // The spreadsheet window is in front after the start. Activating the setup window is what
        // puts its name and its message title in the store and its menus in the frame.
        ActivateSetupWindow(program);
        QCOMPARE(AppStore().ActiveWindow, std::string("SetupForm"));
        QCOMPARE(AppStore().MessageTitle, std::string("OPT - Error"));
        QVERIFY(FrameMenuItem(program.frame, "&Help", "&Contents")->isVisible());
        // No wait cursor may be left over from the start-up.
        QVERIFY(!QGuiApplication::overrideCursor());
        // The splash is gone once the start-up is over.
        for (QWidget* window : QApplication::topLevelWidgets())
            QVERIFY(!qobject_cast<SplashWindow*>(window) || !window->isVisible());
        // The setup form and the other children belong to the frame and go with it.
        delete program.frame;
    }

    void missingHelpFileIsReportedAndContentsHidden() {
        test::ModalAnswerer answerer;
        // The search also looks in a folder named help next to the program's own, as the table of
        // the next test shows. No such folder may therefore be created in the temporary folder, or
        // the file would be found after all.
        const StartedProgram program = Start(false);
        QCOMPARE(answerer.boxes.size(), 1);
        QCOMPARE(answerer.boxes[0].text, "Cannot find file " + dir_.filePath("without-help/opt-help.html"));
        QCOMPARE(answerer.boxes[0].title, QString("OPT for Windows 9x"));
        QCOMPARE(answerer.boxes[0].icon, QMessageBox::Information);
        QVERIFY(!AppStartup().HelpFound);
        // The Help menu looked at next is the setup window's, so that window has to be active.
        ActivateSetupWindow(program);
        QVERIFY(!FrameMenuItem(program.frame, "&Help", "&Contents")->isVisible());
        delete program.frame;
    }

    // Where the help file is looked for: beside the program, in its help
    // folder, in the shared folder of an installed program, in the source
    // tree above a build folder; the first folder that holds it wins.
    void helpFileIsFoundWhereTheProgramWasBuiltOrInstalled_data() {
        // Qt Test calls the function ending in _data first and then runs the test once for each
        // row. Both columns here are paths relative to a temporary folder.
        QTest::addColumn<QString>("programFolder");
        QTest::addColumn<QString>("helpFolder");
        QTest::newRow("beside the program") << "alone/bin" << "alone/bin";
        QTest::newRow("help folder of the program") << "sub/bin" << "sub/bin/help";
        QTest::newRow("installed") << "usr/bin" << "usr/bin/" + QString(DataFolderFromPrograms);
        QTest::newRow("source tree of the build") << "source/build" << "source/help";
    }

    void helpFileIsFoundWhereTheProgramWasBuiltOrInstalled() {
        QFETCH(QString, programFolder);
        QFETCH(QString, helpFolder);
        // A new folder for each row, so that the help file exists in one of the searched places
        // only.
        QTemporaryDir layout;
        QVERIFY(QDir().mkpath(layout.filePath(programFolder)));
        QVERIFY(QDir().mkpath(layout.filePath(helpFolder)));
        QVERIFY(QFile::copy(QString(OPT_SOURCE_DIR) + "/help/opt-help.html",
                            layout.filePath(helpFolder) + "/opt-help.html"));
        // The expected path is cleaned because the installed row may reach its folder through ".."
        // parts. The folder found must come back in the same cleaned form.
        const QString expected = QDir::cleanPath(layout.filePath(helpFolder) + "/opt-help.html");
        QCOMPARE(ToQt(HelpFolder(FromQt(layout.filePath(programFolder)))) + "/opt-help.html", expected);

        // The second half checks that the start-up itself finds the same file, and that it shows
        // no message on the way.
        test::ModalAnswerer answerer;
        StartupOptions options;
        options.appFolder = dir_.path();
        options.programFolder = layout.filePath(programFolder);
        options.maximised = false;
        const StartedProgram program = StartProgram(options);
        QCOMPARE(answerer.Texts(), QStringList());
        QVERIFY(AppStartup().HelpFound);
        QCOMPARE(ToQt(AppStartup().HelpFilePath), expected);
        delete program.frame;
    }

    void commandLineTakesFilesHelpAndVersion_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<bool>("help");
        QTest::addColumn<bool>("version");
        QTest::addColumn<QString>("error");
        QTest::newRow("nothing") << QStringList() << QStringList() << false << false << "";
        QTest::newRow("files in order") << QStringList{"b.dif", "/data/a.txt"} << QStringList{"b.dif", "/data/a.txt"}
                                        << false << false << "";
        // An option may stand anywhere among the names, and the names around it are still
        // collected.
        QTest::newRow("version among files") << QStringList{"a.txt", "--version"} << QStringList{"a.txt"} << false << true
                                             << "";
        QTest::newRow("help, short") << QStringList{"-h"} << QStringList() << true << false << "";
        // The "--" is dropped, and everything after it is a name even with a leading dash, so
        // --version does not ask for the version here.
        QTest::newRow("after --, names only") << QStringList{"--", "--version", "-x.txt"}
                                              << QStringList{"--version", "-x.txt"} << false << false << "";
        // Only the first unknown option is reported, not --bad, and reading goes on after it: the
        // file name and --help are both taken.
        QTest::newRow("unknown option, help still seen")
            << QStringList{"--frobnicate", "a.txt", "--bad", "--help"} << QStringList{"a.txt"} << true << false
            << "unknown option --frobnicate";
        QTest::newRow("unknown option") << QStringList{"--bogus"} << QStringList() << false << false
                                        << "unknown option --bogus";
        // Options such as -platform and -stylesheet take the next argument with them, so
        // "offscreen" and "s.qss" are not files. -style=fusion carries its value itself, and
        // -widgetcount has none, so b.txt after it stays a file.
        QTest::newRow("Qt's options and their values")
            << QStringList{"-platform", "offscreen", "a.txt", "-style=fusion", "--reverse", "--qwindowtitle", "T",
                           "-widgetcount", "b.txt", "-stylesheet", "s.qss"}
            << QStringList{"a.txt", "b.txt"} << false << false << "";
        QTest::newRow("a lone dash is a name") << QStringList{"-"} << QStringList{"-"} << false << false << "";
    }

    void commandLineTakesFilesHelpAndVersion() {
        QFETCH(QStringList, args);
        const CommandLine line = ParseCommandLine(args);
        QTEST(line.Files, "files");
        QTEST(line.Help, "help");
        QTEST(line.Version, "version");
        QTEST(line.Error, "error");
        // The line ends in a newline, ready to be printed as it is.
        QCOMPARE(VersionLine(), QString("optwin %1.%2\n").arg(VersionMajor).arg(VersionMinor));
    }

    // optwin a.txt b.dif ...: the start-up's spreadsheet window takes the
    // first file, each other file opens a window of its own; a file that
    // cannot be opened gets File > Open's message and leaves no window
    // behind.
    void filesOnTheCommandLineOpenInSpreadsheetWindows() {
        test::ModalAnswerer answerer;
        // The example files are read where they lie in the source tree, and the test saves nothing
        // back to them.
        const QString examples = QString(OPT_SOURCE_DIR) + "/examples/";
        const QString missing = dir_.filePath("missing.txt");
        // The missing file stands first, in the middle and last. As the first it must leave the
        // start-up's window free for lp.txt, and as the last it must not take the active place
        // from assignment.wk1.
        const StartedProgram program = StartWithFiles(
            {missing, examples + "lp.txt", examples + "transport.dif", missing, examples + "assignment.wk1", missing});
        // One message for each time the file is named, so the same text comes three times.
        QCOMPARE(answerer.Texts(), QStringList(3, "File: " + missing + " does not exist."));
        QCOMPARE(answerer.boxes[0].icon, QMessageBox::Warning);
        QTest::qWait(0);  // closed windows go
        // Three windows for six names: the failed ones have left no empty window behind.
        QCOMPARE(SpreadsheetContents(program),
                 (QStringList{examples + "lp.txt | Labour hours 2", examples + "transport.dif | Plant A 4",
                              examples + "assignment.wk1 | Ann 9"}));
        // The last file's window is the active one; its File > Save writes back to the file.
        QMdiSubWindow* activeChild = program.frame->Workspace()->activeSubWindow();
        QVERIFY(activeChild);
        auto* active = qobject_cast<SpreadsheetWindow*>(activeChild->widget());
        QVERIFY(active);
        QCOMPARE(active->windowTitle(), examples + "assignment.wk1");
        QVERIFY(active->Action("mnuSave")->isEnabled());
        // Loading fills the cells but must not count as a change, or closing an untouched file
        // would ask to save it.
        QVERIFY(!active->Sheet().Record().Changed);
        delete program.frame;
    }

    // optwin FILE...: the first file's window stands beside the setup
    // window where there is room, the others follow it in a cascade: none
    // goes over the setup window where the first does not, every title bar
    // shows, and all stay inside the workspace.
    void filesOpenInACascadeThatShowsEveryTitleBar_data() {
        // The rows cover frames that can hold the cascade clear of the setup window and frames
        // that cannot. Eight files is the most that can be open.
        QTest::addColumn<QSize>("frameSize");
        QTest::addColumn<int>("files");
        // Whether the room below (or beside) the setup window holds the whole cascade.
        QTest::addColumn<bool>("apart");
        QTest::newRow("1280 by 1024, three files") << QSize(1280, 1024) << 3 << true;
        QTest::newRow("1280 by 1024, eight files") << QSize(1280, 1024) << 8 << false;
        QTest::newRow("1600 by 1200, eight files") << QSize(1600, 1200) << 8 << true;
        QTest::newRow("1024 by 768, three files") << QSize(1024, 768) << 3 << false;
        QTest::newRow("1024 by 768, eight files") << QSize(1024, 768) << 8 << false;
    }

    void filesOpenInACascadeThatShowsEveryTitleBar() {
        QFETCH(QSize, frameSize);
        QFETCH(int, files);
        QFETCH(bool, apart);
        test::ModalAnswerer answerer;
        QStringList names;
        for (int i = 1; i <= files; ++i) {
            names << dir_.filePath(QString("cascade%1.txt").arg(i));
            // The files of the previous row are still in the shared folder and would make the copy
            // fail. Removing a file that is not there yet does no harm, so that result goes
            // unchecked.
            QFile::remove(names.back());
            QVERIFY(QFile::copy(QString(OPT_SOURCE_DIR) + "/examples/lp.txt", names.back()));
        }
        const StartedProgram program = StartWithFiles(names);
        MdiFrame* frame = program.frame;
        // As the start-up places them in a workspace of this size.
        frame->resize(frameSize);
        // The workspace gets its new size only when the layout events are handled, and the placing
        // below works from that size.
        QApplication::processEvents();
        {
            QList<QMdiSubWindow*> sheets = frame->Workspace()->subWindowList(QMdiArea::CreationOrder);
            // The setup window was created first, and taking it out leaves just the spreadsheet
            // windows in the order of their files.
            QMdiSubWindow* setupWindow = sheets.takeFirst();
            PlaceForm(setupWindow, 2);
            for (QMdiSubWindow* sheet : sheets) PlaceForm(sheet, 3);
            // The order counts. PlaceForm gives every window its basic place, this call moves the
            // first pair apart where both fit, and the cascade then lines the others up behind the
            // first spreadsheet window.
            PlaceStartupWindows(setupWindow, sheets.first());
            CascadeStartupSheets(setupWindow, sheets);
        }
        QCOMPARE(answerer.Texts(), QStringList());
        const QList<QMdiSubWindow*> children = frame->Workspace()->subWindowList(QMdiArea::CreationOrder);
        QCOMPARE(children.size(), files + 1);
        const QRect setup = children[0]->geometry();
        // Child geometries are measured from the corner of the viewport, so the free area starts
        // at (0, 0).
        const QRect space(QPoint(0, 0), frame->Workspace()->viewport()->size());
        // The contents begin below the title bar, so the y of the inner widget is the height of
        // that bar.
        const QRect setupTitleBar(setup.topLeft(), QSize(setup.width(), children[0]->widget()->y()));
        for (int k = 1; k < children.size(); ++k) {
            const QRect sheet = children[k]->geometry();
            QVERIFY2(space.contains(sheet), qPrintable(QString("window %1 at %2,%3").arg(k).arg(sheet.x()).arg(sheet.y())));
            // Where the room is too small a window may lie over the setup window, but the next
            // check still keeps it off the title bar.
            if (apart) QVERIFY2(!sheet.intersects(setup), qPrintable(QString("window %1 over the setup window").arg(k)));
            QVERIFY2(!sheet.intersects(setupTitleBar), qPrintable(QString("window %1 over the setup window's title").arg(k)));
            // Its title bar is covered by none of the windows opened after it.
            const QRect titleBar(sheet.topLeft(), QSize(sheet.width(), children[k]->widget()->y()));
            // Only later windows need a look, since each window opens in front of those before it.
            for (int later = k + 1; later < children.size(); ++later)
                QVERIFY2(!children[later]->geometry().intersects(titleBar),
                         qPrintable(QString("window %1 covers the title bar of window %2").arg(later).arg(k)));
        }
        delete frame;
    }

    void filesBeyondTheEighthWindowAreNamedInAMessage() {
        test::ModalAnswerer answerer;
        QStringList files;
        // Two files more than the eight windows allowed.
        for (int i = 1; i <= 10; ++i) {
            files << dir_.filePath(QString("sheet%1.txt").arg(i));
            QFile::remove(files.back());
            QVERIFY(QFile::copy(QString(OPT_SOURCE_DIR) + "/examples/lp.txt", files.back()));
        }
        const StartedProgram program = StartWithFiles(files);
        // One message names both files that were left out, the ninth and the tenth, at indexes 8
        // and 9.
        QCOMPARE(answerer.Texts(), QStringList{"Only 8 spreadsheet windows can be open. Not opened:\n" + files[8] +
                                               "\n" + files[9]});
        const QStringList contents = SpreadsheetContents(program);
        QCOMPARE(contents.size(), 8);
        // The first eight open in the order given, each with its own caption although the contents
        // are alike.
        for (int i = 0; i < 8; ++i) QCOMPARE(contents[i], files[i] + " | Labour hours 2");
        delete program.frame;
    }

    void calculatorIsLookedForOnTheProgramPath() {
        const QString bin = dir_.filePath("bin");
        QDir().mkpath(bin);
        QFile calculator(bin + "/" + CalculatorProgram);
        QVERIFY(calculator.open(QIODevice::WriteOnly));
        calculator.write("#!/bin/sh\n");
        calculator.close();
        // The owner's right to execute is added, so that the file counts as a program on the path.
        calculator.setPermissions(calculator.permissions() | QFileDevice::ExeUser);
        // The path belongs to the whole process and is put back before the test ends.
        const QByteArray path = qgetenv("PATH");
        // The folder named first does not exist, so the search has to go on to the second entry.
        qputenv("PATH", dir_.filePath("elsewhere").toLocal8Bit() + ":" + bin.toLocal8Bit());
        test::ModalAnswerer answerer;
        // The name is both input and output: a successful search replaces it with the full path,
        // and a failed one leaves it as it was.
        std::string name = CalculatorProgram;
        QVERIFY(LocateFile(name, FileLocation::ProgramSearchPath, "", AppUi()));
        QCOMPARE(name, FromQt(bin + "/" + CalculatorProgram));
        // The folder comes back with its slash, and as an empty text when the program is not
        // found.
        QCOMPARE(WindowsFolder(CalculatorProgram), FromQt(bin + "/"));
        // A missing calculator is not worth a message.
        qputenv("PATH", dir_.filePath("elsewhere").toLocal8Bit());
        // Set again, because the first search has put the full path into it.
        name = CalculatorProgram;
        QVERIFY(!LocateFile(name, FileLocation::ProgramSearchPath, "", AppUi()));
        QCOMPARE(name, std::string(CalculatorProgram));
        QCOMPARE(WindowsFolder(CalculatorProgram), std::string());
        qputenv("PATH", path);
        QVERIFY(answerer.boxes.isEmpty());
    }

    void trailingSlashes_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("result");
        // Blanks at the end are dropped before the last character is judged, so "/opt/app/  " does
        // not end up with two slashes. A backslash counts as a slash too and is kept.
        QTest::newRow("plain") << "/usr/bin" << "/usr/bin/";
        QTest::newRow("slash") << "/usr/bin/" << "/usr/bin/";
        QTest::newRow("backslash") << "C:\\WINDOWS\\" << "C:\\WINDOWS\\";
        QTest::newRow("trailing blanks") << "/opt/app   " << "/opt/app/";
        QTest::newRow("slash then blanks") << "/opt/app/  " << "/opt/app/";
    }

    void trailingSlashes() {
        QFETCH(QString, text);
        QFETCH(QString, result);
        // The function changes the text in place, so it works on a copy of its own.
        std::string folder = FromQt(text);
        EnsureTrailingSlash(folder);
        QCOMPARE(ToQt(folder), result);
    }

    void frameShowsTheActiveChildsMenusAndTheWindowList() {
        test::ModalAnswerer answerer;
        const StartedProgram program = Start(true);
        int newSheets = 0;
        // The counter stands in for opening a window, so Ctrl+N can be observed without adding a
        // child. It refers to a local variable, which is why the hook is emptied before the test
        // returns.
        NewSpreadsheetHook() = [&newSheets] { ++newSheets; };
        ActivateSetupWindow(program);
        QCOMPARE(MenuTitles(program.frame), (QStringList{"&File", "&Options", "&Window", "&Help"}));

        // The new results window becomes the active one, and Edit takes the place of Options in
        // the menu bar.
        OpenReport();
        QCOMPARE(MenuTitles(program.frame), (QStringList{"&File", "&Edit", "&Window", "&Help"}));

        // Only the active child's shortcuts act: Ctrl+N belongs to the setup window.
        QApplication::setActiveWindow(program.frame);
        QTest::keyClick(program.frame, Qt::Key_N, Qt::ControlModifier);
        QCOMPARE(newSheets, 0);

        // The Window menu lists the open windows; choosing one activates it.
        QMenu* windowMenu = nullptr;
        for (QAction* menu : program.frame->menuBar()->actions())
            if (menu->text() == "&Window") windowMenu = menu->menu();
        QVERIFY(windowMenu);
        // Emitting the signal by hand lets the window list be filled without the menu popping up
        // and waiting.
        emit windowMenu->aboutToShow();
        QStringList entries;
        QAction* setupEntry = nullptr;
        for (QAction* action : windowMenu->actions()) {
            entries << action->text();
            // The entries carry a number as access key, then the caption. The setup window is the
            // first and the results window the third.
            if (action->text() == "&1 Linear Programming") setupEntry = action;
        }
        // The setup window, the spreadsheet window, the results window.
        QVERIFY2(entries.contains("&3 OPT solution in REPORT.TXT"), qPrintable(entries.join(", ")));
        QVERIFY(setupEntry);
        setupEntry->trigger();
        QCOMPARE(program.frame->Workspace()->activeSubWindow()->widget(), program.setupForm);
        QCOMPARE(MenuTitles(program.frame), (QStringList{"&File", "&Options", "&Window", "&Help"}));
        // The same key as before, but now the setup window is active and its New answers.
        QTest::keyClick(program.frame, Qt::Key_N, Qt::ControlModifier);
        QCOMPARE(newSheets, 1);

        // Closing the results window leaves the setup window's menus.
        program.frame->Workspace()->closeAllSubWindows();
        // The closing and the change of the active window are completed by pending events, and the
        // menus follow the active window.
        QApplication::processEvents();
        QCOMPARE(MenuTitles(program.frame), (QStringList{"&File", "&Options", "&Window", "&Help"}));
        NewSpreadsheetHook() = nullptr;
        delete program.frame;
    }

    void exitAsksEveryChildAndKeepsTheSetupWindow() {
        test::ModalAnswerer answerer;
        const StartedProgram program = Start(true);
        auto* stubborn = new StubbornChild;
        stubborn->setWindowTitle("Spreadsheet 0");
        program.frame->AddChild(stubborn);
        // The frame asks its children in turn, and one refusal is enough for close() to return
        // false.
        QVERIFY(!program.frame->close());
        QVERIFY(program.frame->isVisible());
        // The spreadsheet window has closed; the setup window and the stubborn one stay.
        QCOMPARE(program.frame->Workspace()->subWindowList().size(), 2);

        stubborn->refuse = false;
        // Exit is taken from the setup window's File menu, so that window has to be active.
        ActivateSetupWindow(program);
        FrameMenuItem(program.frame, "&File", "E&xit")->trigger();
        QVERIFY(!program.frame->isVisible());
        // The setup window was not asked: it goes with the frame.
        QVERIFY(program.setupForm->parentWidget());
        delete program.frame;
    }

    // Ctrl+C never ends the program, whatever has the focus; Ctrl+Q is Exit
    // in the setup and results windows, and asks every window as Exit does.
    void ctrlQExitsAndCtrlCNeverDoes() {
        test::ModalAnswerer answerer;
        const StartedProgram program = Start(true);
        ActivateSetupWindow(program);
        QCOMPARE(FrameMenuItem(program.frame, "&File", "E&xit")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Q));
        QApplication::setActiveWindow(program.frame);
        // The key goes to four different controls in turn, because the control with the focus sees
        // it before the frame does.
        for (const char* name : {"Check1", "Option3", "txtLess", "butOK"}) {
            auto* control = program.setupForm->findChild<QWidget*>(name);
            control->setFocus();
            QTest::keyClick(control, Qt::Key_C, Qt::ControlModifier);
            QVERIFY2(program.frame->isVisible(), name);
        }
        // Ctrl+C has closed no child either: the setup window and the spreadsheet window are both
        // there.
        QCOMPARE(program.frame->Workspace()->subWindowList().size(), 2);

        OpenReport();
        QWidget* box = program.frame->Workspace()->activeSubWindow()->widget()->findChild<QWidget*>("ResultsBox");
        box->setFocus();
        // Everything is selected first, since copying without a selection would leave the
        // clipboard as it was.
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(box, Qt::Key_C, Qt::ControlModifier);
        // The file ends its line with CR LF, and the copied text has a plain newline.
        QCOMPARE(QApplication::clipboard()->text(), QString("Optimum\n"));
        QVERIFY(program.frame->isVisible());

        // A window that refuses to close keeps the program running.
        auto* stubborn = new StubbornChild;
        stubborn->setWindowTitle("Spreadsheet 0");
        program.frame->AddChild(stubborn);
        // The stubborn window has just been added, and the shortcut to be tried is the setup
        // window's.
        ActivateSetupWindow(program);
        QTest::keyClick(program.setupForm->findChild<QWidget*>("Check1"), Qt::Key_Q, Qt::ControlModifier);
        // Ctrl+Q meets the refusal in the same way as Exit, so both the frame and the stubborn
        // window stay.
        QVERIFY(program.frame->isVisible());
        QVERIFY(stubborn->isVisible());
        stubborn->refuse = false;
        QTest::keyClick(program.setupForm->findChild<QWidget*>("Check1"), Qt::Key_Q, Qt::ControlModifier);
        QVERIFY(!program.frame->isVisible());
        delete program.frame;
    }

    // F1 opens the help at the topic of the window it is pressed in.
    void f1OpensTheHelpAtTheWindowsTopic() {
        test::ModalAnswerer answerer;
        const StartedProgram program = Start(true);
        QApplication::setActiveWindow(program.frame);
        // By creation order index 0 is the setup window and index 1 the spreadsheet window. Each
        // is paired with the anchor in the help page where F1 must land.
        const QList<QMdiSubWindow*> children = program.frame->Workspace()->subWindowList(QMdiArea::CreationOrder);
        const std::pair<QMdiSubWindow*, QString> windows[] = {{children[0], "setup"}, {children[1], "spreadsheet"}};
        for (const auto& [child, topic] : windows) {
            program.frame->Workspace()->setActiveSubWindow(child);
            // Any text field of the window will do: what counts is that the key is pressed inside
            // it.
            QWidget* focus = child->widget()->findChild<QLineEdit*>();
            QVERIFY(focus);
            focus->setFocus();
            QTest::keyClick(focus, Qt::Key_F1);
            HelpViewer* viewer = AppHelpViewer();
            QVERIFY2(viewer->isVisible(), qPrintable(topic));
            // The topic is the part of the address after '#', and the path checked next does not
            // contain it.
            QCOMPARE(viewer->Browser()->source().fragment(), topic);
            QVERIFY(viewer->Browser()->source().toLocalFile().endsWith("opt-help.html"));
            // Closed in every round, so that its being visible in the next one can only come from
            // that round's key.
            viewer->close();
        }
        delete program.frame;
    }

    void splashShowsTitleAndVersion() {
        SplashWindow splash;
        QCOMPARE(splash.objectName(), QString("Intro"));
        QCOMPARE(splash.findChild<QLabel*>("Label1")->text(), QString("OPT for Windows 9x"));
        QCOMPARE(splash.findChild<QLabel*>("Label2")->text(), QString("Version 4.0"));
        // That is 396 by 223 pixels.
        QCOMPARE(splash.size(), QSize(5940 / 15, 3345 / 15));
        QVERIFY(splash.windowFlags() & Qt::WindowStaysOnTopHint);
        splash.show();
        splash.StopBeingTopmost();
        QVERIFY(!(splash.windowFlags() & Qt::WindowStaysOnTopHint));
        // Qt hides a window when its flags are changed, so this checks that the splash has been
        // shown again afterwards.
        QVERIFY(splash.isVisible());
    }

    void aboutBoxShowsTitleVersionAndClose() {
        test::ModalAnswerer answerer;
        QStringList seen;
        // The box holds up the call that opens it until it is closed. The handler must therefore
        // be in place beforehand and has to read the labels and press Close by itself.
        answerer.onDialog = [&seen](QWidget* box) {
            seen << box->windowTitle() << box->findChild<QLabel*>("Label1")->text()
                 << box->findChild<QLabel*>("Label2")->text();
            auto* close = box->findChild<QPushButton*>("butClose");
            seen << close->text() << (close->isDefault() ? "default" : "");
            close->click();
        };
        // Returns only after the handler has clicked Close, so the list is complete when it is
        // compared.
        ShowAboutBox();
        QCOMPARE(seen, (QStringList{"About OPT for Windows 9x", "OPT for Windows 9x", "Version 4.0", "&Close", "default"}));
    }

    void helpViewerOpensTopicsAndItsOwnPage() {
        // No program is started in this test, so the path that the start-up would have found is
        // set by hand.
        AppStartup().HelpFilePath = std::string(OPT_SOURCE_DIR) + "/help/opt-help.html";
        ShowHelpContents("results");
        HelpViewer* viewer = AppHelpViewer();
        QVERIFY(viewer->isVisible());
        QCOMPARE(viewer->Browser()->source().fragment(), QString("results"));
        QVERIFY(viewer->Browser()->toPlainText().contains("Results windows and printing"));
        // The second page goes into the same viewer, so the pointer taken above stays in use.
        ShowHelpOnHelp();
        QCOMPARE(viewer->windowTitle(), QString("How to use Help"));
        QVERIFY(viewer->Browser()->toPlainText().contains("Back"));
        viewer->close();
    }

    void placeFormCentresOrPlacesAThirdIn_data() {
        QTest::addColumn<int>("divisor");
        // The divisor splits the free space: 2 leaves half of it before the window, 3 leaves a
        // third.
        QTest::newRow("centred") << 2;
        QTest::newRow("a third in") << 3;
    }

    void placeFormCentresOrPlacesAThirdIn() {
        QFETCH(int, divisor);
        QWidget window;
        window.resize(300, 200);
        // Shown before it is measured, because the frame around a window counts in the placing and
        // is known only once the window is on the screen.
        window.show();
        PlaceForm(&window, divisor);
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        const QSize outer = window.frameGeometry().size();
        // With 1280 pixels of width and a window of 300 the free space is 980, so the left edge
        // lies 490 in for divisor 2 and 326 for divisor 3, the division dropping the rest.
        QCOMPARE(window.frameGeometry().topLeft(),
                 screen.topLeft() + QPoint((screen.width() - outer.width()) / divisor,
                                           (screen.height() - outer.height()) / divisor));
        window.showMaximized();
        const QPoint maximised = window.pos();
        // A maximised window must be left where it is, since moving it would push part of it off
        // the screen.
        PlaceForm(&window, divisor);
        QCOMPARE(window.pos(), maximised);
    }

    // A message box is wide enough for its whole title, however short its text.
    void messageBoxesAreWideEnoughForTheirTitles_data() {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("shown");
        QTest::newRow("error") << "OPT - Error" << "OPT - Error";
        QTest::newRow("solution") << "Transport Problem - Solution" << "Transport Problem - Solution";
        QTest::newRow("conversion") << "QUORIN - Conversion error" << "QUORIN - Conversion error";
        // Without a title the box shows the program's name, and the width is measured for that.
        QTest::newRow("no title") << "" << "OPT for Windows 9x";
    }

    void messageBoxesAreWideEnoughForTheirTitles() {
        QFETCH(QString, title);
        QFETCH(QString, shown);
        test::ModalAnswerer answerer;
        int width = 0;
        // Measured while the box is open, because it is gone once Message returns.
        answerer.onBox = [&width](const test::ModalAnswerer::Box&) { width = QApplication::activeModalWidget()->width(); };
        // The text is a single letter, so the width can only come from the title.
        AppUi().Message("x", FromQt(title), Icon::Warning, Buttons::Ok);
        QCOMPARE(answerer.boxes.size(), 1);
        QCOMPARE(answerer.boxes[0].title, shown);
        QFont bold = QFontDatabase::systemFont(QFontDatabase::TitleFont);
        bold.setBold(true);
        // The width must exceed that of the title alone in bold, as the title bar needs room for
        // more than the text.
        QVERIFY(MessageBoxWidthFor(shown) > QFontMetrics(bold).horizontalAdvance(shown));
        QVERIFY2(width >= MessageBoxWidthFor(shown), qPrintable(QString("%1 < %2").arg(width).arg(MessageBoxWidthFor(shown))));
    }

    // In a workspace that holds both, the setup window and the first
    // spreadsheet window stand side by side, whole and apart; in a smaller
    // one they keep the places PlaceForm gave them.
    void startupWindowsStandApartWhereTheyFit_data() {
        QTest::addColumn<QSize>("frameSize");
        QTest::addColumn<bool>("apart");
        QTest::newRow("1280 by 1024") << QSize(1280, 1024) << true;
        QTest::newRow("1600 by 1200") << QSize(1600, 1200) << true;
        QTest::newRow("1920 by 1080") << QSize(1920, 1080) << true;
        // Too small for both windows side by side, so this row expects no move at all.
        QTest::newRow("800 by 600") << QSize(800, 600) << false;
    }

    void startupWindowsStandApartWhereTheyFit() {
        QFETCH(QSize, frameSize);
        QFETCH(bool, apart);
        test::ModalAnswerer answerer;
        const StartedProgram program = Start(true);
        program.frame->resize(frameSize);
        QApplication::processEvents();
        const QList<QMdiSubWindow*> children = program.frame->Workspace()->subWindowList(QMdiArea::CreationOrder);
        QMdiSubWindow* setup = children[0];
        QMdiSubWindow* sheet = children[1];
        // Both windows get their basic places for the new size first, since these are what a
        // workspace that is too small has to keep.
        PlaceForm(setup, 2);
        PlaceForm(sheet, 3);
        // Noted between the two calls, to tell a pair that was moved from one that was left alone.
        const QPoint setupPlaced = setup->pos();
        const QPoint sheetPlaced = sheet->pos();
        PlaceStartupWindows(setup, sheet);
        const QRect space(QPoint(0, 0), program.frame->Workspace()->viewport()->size());
        if (apart) {
            QVERIFY2(space.contains(setup->geometry()), qPrintable(QString("%1").arg(setup->x())));
            QVERIFY(space.contains(sheet->geometry()));
            // Being inside is not enough: the two frames may not overlap by a single pixel.
            QVERIFY2(!setup->geometry().intersects(sheet->geometry()),
                     qPrintable(QString("%1 wide, %2 and %3 in %4").arg(setup->width()).arg(setup->x()).arg(sheet->x()).arg(space.width())));
        } else {
            QCOMPARE(setup->pos(), setupPlaced);
            QCOMPARE(sheet->pos(), sheetPlaced);
        }
        delete program.frame;
    }

    // Tile with the setup window, two spreadsheet windows and a results
    // window: every window wholly inside the workspace, without scroll bars,
    // the setup window first and covered by none, the buttons of every title
    // bar showing; where there is room (a spreadsheet window is at least 600
    // pixels wide) they stand apart.
    void tileKeepsEveryWindowInside_data() {
        QTest::addColumn<QSize>("frameSize");
        QTest::addColumn<bool>("apart");
        QTest::newRow("1280 by 1024") << QSize(1280, 1024) << true;
        QTest::newRow("1024 by 768") << QSize(1024, 768) << false;
        // Maximised under a window manager: its title bar and the screen's edges take some height.
        QTest::newRow("1024 by 768, maximised") << QSize(1024, 746) << false;
    }

    void tileKeepsEveryWindowInside() {
        // The strip at the right end of a title bar, in pixels, that must stay free for the
        // window's buttons.
        constexpr int ButtonsWidth = 80;
        QFETCH(QSize, frameSize);
        QFETCH(bool, apart);
        test::ModalAnswerer answerer;
        const StartedProgram program = Start(true);
        program.frame->resize(frameSize);
        QApplication::processEvents();
        // With the setup window and the start-up's spreadsheet window this makes three, and the
        // report makes four.
        OpenNewSpreadsheet();
        OpenReport();
        const QList<QMdiSubWindow*> children = program.frame->Workspace()->subWindowList(QMdiArea::CreationOrder);
        QCOMPARE(children.size(), 4);
        // Scattered first, some of them partly outside.
        children[1]->move(900, 700);
        // The windows begin outside the right, bottom and left edges or too large, so Tile has to
        // bring them back and not merely leave them.
        children[2]->move(-100, 500);
        children[3]->resize(900, 700);
        QApplication::processEvents();
        // The results window was opened last and is active, so this is its Tile. The one in the
        // setup window's menu arranges nothing.
        FrameMenuItem(program.frame, "&Window", "&Tile")->trigger();
        QApplication::processEvents();
        QMdiArea* area = program.frame->Workspace();
        const QRect space(QPoint(0, 0), area->viewport()->size());
        // This order runs from the back to the front, so a higher index means nearer to the
        // viewer.
        const QList<QMdiSubWindow*> stacking = area->subWindowList(QMdiArea::StackingOrder);
        // The workspace shows a scroll bar when a child reaches beyond it, and none may be left
        // after tiling.
        QVERIFY(!area->horizontalScrollBar()->isVisible());
        QVERIFY(!area->verticalScrollBar()->isVisible());
        for (QMdiSubWindow* child : children) {
            const QRect place = child->geometry();
            QVERIFY2(space.contains(place), qPrintable(QString("%1 at %2,%3 %4x%5 in %6x%7")
                                                           .arg(child->windowTitle()).arg(place.x()).arg(place.y())
                                                           .arg(place.width()).arg(place.height())
                                                           .arg(space.width()).arg(space.height())));
            // The right end of the title bar, with the window's buttons.
            const QRect titleBar(place.topRight() - QPoint(ButtonsWidth, 0), QSize(ButtonsWidth, child->widget()->y()));
            for (QMdiSubWindow* other : children) {
                if (other == child) continue;
                // The setup window at index 0 may never be met by another window. The others are
                // held apart only in the rows with enough room.
                if (apart || other == children[0])
                    QVERIFY2(!place.intersects(other->geometry()),
                             qPrintable(child->windowTitle() + " meets " + other->windowTitle()));
                // Every title bar's buttons show: no window in front meets them.
                if (stacking.indexOf(other) > stacking.indexOf(child))
                    QVERIFY2(!titleBar.intersects(other->geometry()),
                             qPrintable(other->windowTitle() + " covers the title bar of " + child->windowTitle()));
            }
        }
        // The setup window keeps its size, in the top left corner.
        QCOMPARE(children[0]->pos(), QPoint(0, 0));
        delete program.frame;
    }

    // The setup window's Cascade and Tile arrange nothing. Tile from another
    // window arranges them all and keeps the fixed-size setup window inside
    // the workspace.
    void tileKeepsFixedSizeWindowsInsideTheFrame() {
        test::ModalAnswerer answerer;
        const StartedProgram program = Start(true);
        program.frame->resize(1000, 800);
        QApplication::processEvents();
        // Takes the places in creation order, which does not depend on the active window, so two
        // lists can be compared entry by entry.
        const auto geometries = [&program] {
            QList<QRect> places;
            for (QMdiSubWindow* child : program.frame->Workspace()->subWindowList(QMdiArea::CreationOrder))
                places << child->geometry();
            return places;
        };
        // With the setup window active, the two commands chosen below are its own.
        ActivateSetupWindow(program);
        const QList<QRect> before = geometries();
        FrameMenuItem(program.frame, "&Window", "&Tile")->trigger();
        FrameMenuItem(program.frame, "&Window", "&Cascade")->trigger();
        QCOMPARE(geometries(), before);

        QMdiSubWindow* setup = qobject_cast<QMdiSubWindow*>(program.setupForm->parentWidget());
        // Equal limits mean the window cannot be resized to fit a tile, so it can be kept inside
        // only by moving it.
        QVERIFY(setup->minimumSize() == setup->maximumSize());
        // The spreadsheet window first: the setup window gets the right-hand tile.
        const QList<QMdiSubWindow*> children = program.frame->Workspace()->subWindowList(QMdiArea::CreationOrder);
        // Now the menus are those of the spreadsheet window, whose Tile does arrange the windows.
        program.frame->Workspace()->setActiveSubWindow(children[1]);
        FrameMenuItem(program.frame, "&Window", "&Tile")->trigger();
        // Shows that Tile has acted. Without this the check below could pass on windows that never
        // moved.
        QVERIFY(geometries() != before);
        const QRect space(QPoint(0, 0), program.frame->Workspace()->viewport()->size());
        QVERIFY2(space.contains(setup->geometry()),
                 qPrintable(QString("%1,%2 %3x%4 in %5x%6")
                                .arg(setup->x()).arg(setup->y()).arg(setup->width()).arg(setup->height())
                                .arg(space.width()).arg(space.height())));
        delete program.frame;
    }
};

// The macro supplies main with a QApplication and runs the slots. The .moc file after it is needed
// because a class with Q_OBJECT is declared in this source file and not in a header.
QTEST_MAIN(AppStartupTest)
#include "tst_app_startup.moc"
