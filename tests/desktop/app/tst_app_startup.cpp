// The program as a whole: start-up with and without the help file, the
// calculator search, the frame showing the active child's menus and the
// window list, the end of the program, the splash, the About box, the help
// viewer and the placing of windows.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <cstdlib>

#include "ModalAnswerer.h"
#include "app/AboutBox.h"
#include "app/AppCommands.h"
#include "app/AppContext.h"
#include "app/HelpViewer.h"
#include "app/MdiFrame.h"
#include "app/SplashWindow.h"
#include "app/StartUp.h"
#include "app/StartupFiles.h"
#include "results/ResultsWindows.h"
#include "run/OutputFiles.h"
#include "run/SetupForm.h"

using namespace opt;
using namespace opt::desktop;

namespace {
// A child window that may refuse to close, as a spreadsheet with unsaved changes does.
class StubbornChild : public QWidget {
public:
    bool refuse = true;

protected:
    void closeEvent(QCloseEvent* event) override {
        if (refuse) event->ignore();
        else event->accept();
    }
};

QStringList MenuTitles(QMainWindow* frame) {
    QStringList titles;
    for (QAction* menu : frame->menuBar()->actions()) titles << menu->text();
    return titles;
}
}  // namespace

class AppStartupTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir dir_;

    StartedProgram Start(bool withHelp) {
        const QString program = dir_.filePath(withHelp ? "with-help" : "without-help");
        QDir().mkpath(program);
        if (withHelp) QFile::copy(QString(OPT_SOURCE_DIR) + "/help/opt-help.html", program + "/opt-help.html");
        StartupOptions options;
        options.appFolder = dir_.path();
        options.programFolder = program;
        options.maximised = false;
        return StartProgram(options);
    }

    static void ActivateSetupWindow(const StartedProgram& program) {
        program.frame->Workspace()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(program.setupForm->parentWidget()));
    }

    QAction* FrameMenuItem(MdiFrame* frame, const QString& menuTitle, const QString& item) {
        for (QAction* menu : frame->menuBar()->actions())
            if (menu->text() == menuTitle)
                for (QAction* action : menu->menu()->actions())
                    if (action->text() == item) return action;
        return nullptr;
    }

private slots:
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
        QCOMPARE(children.size(), 2);
        QCOMPARE(children[0]->widget(), program.setupForm);
        QCOMPARE(children[1]->widget()->objectName(), QString("Form1"));
        QCOMPARE(program.frame->Workspace()->activeSubWindow(), children[1]);
        ActivateSetupWindow(program);
        QCOMPARE(AppStore().ActiveWindow, std::string("SetupForm"));
        QCOMPARE(AppStore().MessageTitle, std::string("OPT - Error"));
        QVERIFY(FrameMenuItem(program.frame, "&Help", "&Contents")->isVisible());
        QVERIFY(!QGuiApplication::overrideCursor());
        // The splash is gone once the start-up is over.
        for (QWidget* window : QApplication::topLevelWidgets())
            QVERIFY(!qobject_cast<SplashWindow*>(window) || !window->isVisible());
        delete program.frame;
    }

    void missingHelpFileIsReportedAndContentsHidden() {
        test::ModalAnswerer answerer;
        const StartedProgram program = Start(false);
        QCOMPARE(answerer.boxes.size(), 1);
        QCOMPARE(answerer.boxes[0].text, "Cannot find file " + dir_.filePath("without-help/opt-help.html"));
        QCOMPARE(answerer.boxes[0].title, QString("OPT for Windows 9x"));
        QCOMPARE(answerer.boxes[0].icon, QMessageBox::Information);
        QVERIFY(!AppStartup().HelpFound);
        ActivateSetupWindow(program);
        QVERIFY(!FrameMenuItem(program.frame, "&Help", "&Contents")->isVisible());
        delete program.frame;
    }

    void calculatorIsLookedForOnTheProgramPath() {
        const QString bin = dir_.filePath("bin");
        QDir().mkpath(bin);
        QFile calculator(bin + "/" + CalculatorProgram);
        QVERIFY(calculator.open(QIODevice::WriteOnly));
        calculator.write("#!/bin/sh\n");
        calculator.close();
        calculator.setPermissions(calculator.permissions() | QFileDevice::ExeUser);
        const QByteArray path = qgetenv("PATH");
        qputenv("PATH", dir_.filePath("elsewhere").toLocal8Bit() + ":" + bin.toLocal8Bit());
        test::ModalAnswerer answerer;
        std::string name = CalculatorProgram;
        QVERIFY(LocateFile(name, FileLocation::ProgramSearchPath, "", AppUi()));
        QCOMPARE(name, FromQt(bin + "/" + CalculatorProgram));
        QCOMPARE(WindowsFolder(CalculatorProgram), FromQt(bin + "/"));
        // A missing calculator is not worth a message.
        qputenv("PATH", dir_.filePath("elsewhere").toLocal8Bit());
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
        QTest::newRow("plain") << "/usr/bin" << "/usr/bin/";
        QTest::newRow("slash") << "/usr/bin/" << "/usr/bin/";
        QTest::newRow("backslash") << "C:\\WINDOWS\\" << "C:\\WINDOWS\\";
        QTest::newRow("trailing blanks") << "/opt/app   " << "/opt/app/";
        QTest::newRow("slash then blanks") << "/opt/app/  " << "/opt/app/";
    }

    void trailingSlashes() {
        QFETCH(QString, text);
        QFETCH(QString, result);
        std::string folder = FromQt(text);
        EnsureTrailingSlash(folder);
        QCOMPARE(ToQt(folder), result);
    }

    void frameShowsTheActiveChildsMenusAndTheWindowList() {
        test::ModalAnswerer answerer;
        const StartedProgram program = Start(true);
        int newSheets = 0;
        NewSpreadsheetHook() = [&newSheets] { ++newSheets; };
        ActivateSetupWindow(program);
        QCOMPARE(MenuTitles(program.frame), (QStringList{"&File", "&Window", "&Help"}));

        const QString report = dir_.filePath("report.txt");
        QFile file(report);
        file.open(QIODevice::WriteOnly);
        file.write("Optimum\r\n");
        file.close();
        OpenResultsWindow(AcquireResultsWindow(AppStore()), FromQt(report), "OPT solution in REPORT.TXT");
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
        emit windowMenu->aboutToShow();
        QStringList entries;
        QAction* setupEntry = nullptr;
        for (QAction* action : windowMenu->actions()) {
            entries << action->text();
            if (action->text() == "&1 Linear Programming") setupEntry = action;
        }
        // The setup window, the spreadsheet window, the results window.
        QVERIFY2(entries.contains("&3 OPT solution in REPORT.TXT"), qPrintable(entries.join(", ")));
        QVERIFY(setupEntry);
        setupEntry->trigger();
        QCOMPARE(program.frame->Workspace()->activeSubWindow()->widget(), program.setupForm);
        QCOMPARE(MenuTitles(program.frame), (QStringList{"&File", "&Window", "&Help"}));
        QTest::keyClick(program.frame, Qt::Key_N, Qt::ControlModifier);
        QCOMPARE(newSheets, 1);

        // Closing the results window leaves the setup window's menus.
        program.frame->Workspace()->closeAllSubWindows();
        QApplication::processEvents();
        QCOMPARE(MenuTitles(program.frame), (QStringList{"&File", "&Window", "&Help"}));
        NewSpreadsheetHook() = nullptr;
        delete program.frame;
    }

    void exitAsksEveryChildAndKeepsTheSetupWindow() {
        test::ModalAnswerer answerer;
        const StartedProgram program = Start(true);
        auto* stubborn = new StubbornChild;
        stubborn->setWindowTitle("Spreadsheet 0");
        program.frame->AddChild(stubborn);
        QVERIFY(!program.frame->close());
        QVERIFY(program.frame->isVisible());
        // The spreadsheet window has closed; the setup window and the stubborn one stay.
        QCOMPARE(program.frame->Workspace()->subWindowList().size(), 2);

        stubborn->refuse = false;
        ActivateSetupWindow(program);
        FrameMenuItem(program.frame, "&File", "E&xit")->trigger();
        QVERIFY(!program.frame->isVisible());
        // The setup window was not asked: it goes with the frame.
        QVERIFY(program.setupForm->parentWidget());
        delete program.frame;
    }

    void splashShowsTitleAndVersion() {
        SplashWindow splash;
        QCOMPARE(splash.objectName(), QString("Intro"));
        QCOMPARE(splash.findChild<QLabel*>("Label1")->text(), QString("OPT for Windows 9x"));
        QCOMPARE(splash.findChild<QLabel*>("Label2")->text(), QString("Version 4.0"));
        QCOMPARE(splash.size(), QSize(5940 / 15, 3345 / 15));
        QVERIFY(splash.windowFlags() & Qt::WindowStaysOnTopHint);
        splash.show();
        splash.StopBeingTopmost();
        QVERIFY(!(splash.windowFlags() & Qt::WindowStaysOnTopHint));
        QVERIFY(splash.isVisible());
    }

    void aboutBoxShowsTitleVersionAndClose() {
        test::ModalAnswerer answerer;
        QStringList seen;
        answerer.onDialog = [&seen](QWidget* box) {
            seen << box->windowTitle() << box->findChild<QLabel*>("Label1")->text()
                 << box->findChild<QLabel*>("Label2")->text();
            auto* close = box->findChild<QPushButton*>("butClose");
            seen << close->text() << (close->isDefault() ? "default" : "");
            close->click();
        };
        ShowAboutBox();
        QCOMPARE(seen, (QStringList{"About OPT for Windows 9x", "OPT for Windows 9x", "Version 4.0", "&Close", "default"}));
    }

    void helpViewerOpensTopicsAndItsOwnPage() {
        AppStartup().HelpFilePath = std::string(OPT_SOURCE_DIR) + "/help/opt-help.html";
        ShowHelpContents("results");
        HelpViewer* viewer = AppHelpViewer();
        QVERIFY(viewer->isVisible());
        QCOMPARE(viewer->Browser()->source().fragment(), QString("results"));
        QVERIFY(viewer->Browser()->toPlainText().contains("Results windows and printing"));
        ShowHelpOnHelp();
        QCOMPARE(viewer->windowTitle(), QString("How to use Help"));
        QVERIFY(viewer->Browser()->toPlainText().contains("Back"));
        viewer->close();
    }

    void placeFormCentresOrPlacesAThirdIn_data() {
        QTest::addColumn<int>("divisor");
        QTest::newRow("centred") << 2;
        QTest::newRow("a third in") << 3;
    }

    void placeFormCentresOrPlacesAThirdIn() {
        QFETCH(int, divisor);
        QWidget window;
        window.resize(300, 200);
        window.show();
        PlaceForm(&window, divisor);
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        const QSize outer = window.frameGeometry().size();
        QCOMPARE(window.frameGeometry().topLeft(),
                 screen.topLeft() + QPoint((screen.width() - outer.width()) / divisor,
                                           (screen.height() - outer.height()) / divisor));
        window.showMaximized();
        const QPoint maximised = window.pos();
        PlaceForm(&window, divisor);
        QCOMPARE(window.pos(), maximised);
    }
};

QTEST_MAIN(AppStartupTest)
#include "tst_app_startup.moc"
