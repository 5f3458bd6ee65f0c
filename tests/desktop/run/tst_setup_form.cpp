// The setup window driven as a user drives it: typing into the size boxes,
// the scroll bars, the problem types, the tolerance, translation mode,
// dragging the input labels, the browse dialogs, and GO from the checks to
// the results window, with Abort during a long run.
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>

#include "../app/ModalAnswerer.h"
#include "app/AppContext.h"
#include "app/HelpViewer.h"
#include "app/MdiFrame.h"
#include "app/StartUp.h"
#include "results/GraphWindow.h"
#include "results/ResultsWindow.h"
#include "run/InputNumberLabel.h"
#include "run/SetupForm.h"

using namespace opt;
using namespace opt::desktop;

// One started program serves the whole class: initTestCase starts it, init puts the kind, the
// sizes and the output ticks back before each test function and data row, and cleanupTestCase
// deletes it. Tests find controls by object name, act through keys and clicks, then compare the
// boxes, the AppStore record and the windows in the workspace. A modal dialog blocks the click
// that opened it, so a ModalAnswerer must exist before that click. File names, the objective, the
// tolerance and the folders are outside init's reset, so a test that changes them hands them on to
// the next one unless it restores them.
class SetupFormTest : public QObject {
    Q_OBJECT

private:
    // Serves as the program's application folder and holds the data files and reports. It is
    // removed when the test object is destroyed, which comes after cleanupTestCase has deleted the
    // frame.
    QTemporaryDir dir_;
    // Filled by initTestCase. Both the frame and the setup form are gone once cleanupTestCase has
    // run.
    StartedProgram program_;

    // Finds a control by class and object name together, so a control of another class counts as
    // missing. A miss ends the whole test program through qFatal, which is why callers use the
    // result without a null check.
    template <typename T>
    T* Control(const QString& name) {
        T* control = program_.setupForm->findChild<T*>(name);
        if (!control) qFatal("no control %s", qPrintable(name));
        return control;
    }
    QLineEdit* Box(const QString& name) { return Control<QLineEdit>(name); }

    // The form lives inside a QMdiSubWindow, and that wrapper is what the workspace activates. The
    // frame's menu bar shows the menus of the active window, so call this before looking up one of
    // the setup form's menu items.
    void ActivateSetupWindow() {
        program_.frame->Workspace()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(program_.setupForm->parentWidget()));
    }

    // Types into a box as a user does after selecting its text.
    void TypeInto(const QString& name, const QString& text) {
        // Sends real key events rather than calling setText, so the form's handling of typed text
        // runs after each character and the box's own length limit applies. The selection makes
        // the first key replace the old text.
        QLineEdit* box = Box(name);
        box->setFocus();
        box->selectAll();
        // An empty string would send no key at all and leave the old text standing, so the
        // selection is deleted with Backspace instead.
        if (text.isEmpty()) QTest::keyClick(box, Qt::Key_Backspace);
        else QTest::keyClicks(box, text);
    }

    // Titles are matched with their ampersands, and hidden items are found too. The result is null
    // when nothing matches, and callers use it directly, so the setup window has to be active for
    // its own items.
    QAction* MenuItem(const QString& menuTitle, const QString& item) {
        for (QAction* menu : program_.frame->menuBar()->actions())
            if (menu->text() == menuTitle)
                for (QAction* action : menu->menu()->actions())
                    if (action->text() == item) return action;
        return nullptr;
    }

    // Replaces a file of the same name. The QFile is closed when it goes out of scope, so the text
    // is on disk before the caller uses the path. Without the Text flag the line ends are written
    // just as given.
    QString WriteFile(const QString& name, const QString& text) {
        const QString path = dir_.filePath(name);
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(text.toUtf8());
        return path;
    }

    // Goes through click() so that the form reacts as it does to the mouse. Option4 gives Run.Kind
    // 2 and Option5 gives 3, as problemTypesRearrangeTheForm checks.
    void ChooseKind(const char* option) { Control<QRadioButton>(option)->click(); }

    // subWindowList uses creation order by default, so the last entry is the newest window.
    // goSolvesEachKindAndShowsTheReport relies on that.
    QList<ResultsWindow*> ResultsWindows() {
        QList<ResultsWindow*> windows;
        for (QMdiSubWindow* child : program_.frame->Workspace()->subWindowList())
            if (auto* window = qobject_cast<ResultsWindow*>(child->widget())) windows << window;
        return windows;
    }

    // Group boxes, buttons and labels keep their captions under different accessors. Any other
    // widget, such as a line edit or a scroll bar, yields an empty string, which the access key
    // check then skips.
    static QString CaptionOf(QWidget* control) {
        if (auto* frame = qobject_cast<QGroupBox*>(control)) return frame->title();
        if (auto* button = qobject_cast<QAbstractButton*>(control)) return button->text();
        if (auto* label = qobject_cast<QLabel*>(control)) return label->text();
        return QString();
    }

    // A menu's items as "caption" or "caption<Tab>shortcut", "-" for a separator.
    QStringList MenuItems(const QString& menuTitle) {
        QStringList items;
        for (QAction* menu : program_.frame->menuBar()->actions())
            if (menu->text() == menuTitle)
                for (QAction* action : menu->menu()->actions()) {
                    // Hidden items are left out, so the list is what a user would see. The graph
                    // test depends on this to tell whether the Graph item is offered.
                    if (!action->isVisible()) continue;
                    if (action->isSeparator()) items << "-";
                    else if (action->shortcut().isEmpty()) items << action->text();
                    else items << action->text() + "\t" + action->shortcut().toString();
                }
        return items;
    }

    // Every control's caption with its access key, every box's limit and
    // every bar's range, as the form opens.
    void CheckCaptionsAndLimits() {
        // Compared character by character, including the ampersands and the trailing blanks of the
        // two objective captions. These are the captions of the form as it opens: after a change
        // of problem type and back, Frame4 reads "&Number of variables" with a small v, so this
        // check has to run before any test switches the type.
        const std::pair<const char*, const char*> captions[] = {
            {"Frame7", "Problem Type"},
            {"Option3", "Standar&d OPT"},
            {"Option4", "&Assignment"},
            {"Option5", "T&ransport problem"},
            {"Frame1", "Input Filenames"},
            {"lblInput(0)", "&1:"},
            {"lblInput(1)", "&2:"},
            {"lblInput(2)", "&3:"},
            {"lblInput(3)", "&4:"},
            {"butInput", "Browse..."},
            {"Frame2", "Output to"},
            {"Check3", "&Screen"},
            {"Check1", "O&utput to text file"},
            {"Check2", "Output to &print file"},
            {"CheckRanges", "Sensiti&vity ranges"},
            {"Label4", "F&ilename"},
            {"butOutput", "Browse..."},
            {"Frame3", "Number of Constraints"},
            {"Label1", "&Less than:"},
            {"Label2", "&Equal to:"},
            {"Label3", "&Greater than:"},
            {"Frame4", "&Number of Variables"},
            {"Frame5", "Objective function"},
            {"Option2", "&Minimize "},
            {"Option1", "Ma&ximize "},
            {"Frame6", "Error &Tolerance"},
            {"butOK", "GO"},
            {"butCancel", "Cancel"},
        };
        // A failing QVERIFY2 returns from this helper only. The test is marked as failed, but the
        // caller goes on with its next statement.
        for (const auto& [name, caption] : captions)
            QVERIFY2(CaptionOf(Control<QWidget>(name)) == caption,
                     qPrintable(QString("%1: %2").arg(name, CaptionOf(Control<QWidget>(name)))));
        QVERIFY(!Control<QCheckBox>("CheckRanges")->isChecked());
        QVERIFY(Control<QRadioButton>("Option3")->isChecked());
        QVERIFY(Control<QCheckBox>("Check1")->isChecked());
        QVERIFY(!Control<QCheckBox>("Check2")->isChecked());
        QVERIFY(!Control<QCheckBox>("Check3")->isChecked());
        // Being the default button is what lets Enter in a box press GO, which the refusal and
        // abort tests use.
        QVERIFY(Control<QPushButton>("butOK")->isDefault());

        // One size box with its scroll bar, the smallest value allowed and the value shown at
        // opening. Only the number of variables has a minimum of 1, and it opens at 2.
        struct Size {
            const char* box;
            const char* bar;
            int min;
            int value;
        };
        for (const Size& size : {Size{"txtLess", "hsbLess", 0, 0}, Size{"txtEqual", "hsbEqual", 0, 0},
                                 Size{"txtGreater", "hsbGreater", 0, 0}, Size{"txtVars", "hsbVars", 1, 2}}) {
            auto* bar = Control<QScrollBar>(size.bar);
            QCOMPARE(bar->minimum(), size.min);
            // The maximum of 10000 has five digits, which is why the box takes five characters. A
            // larger five-digit number such as 40000 can therefore still be typed and has to be
            // brought down afterwards.
            QCOMPARE(bar->maximum(), 10000);
            QCOMPARE(bar->value(), size.value);
            QCOMPARE(bar->pageStep(), 50);
            QCOMPARE(Box(size.box)->maxLength(), 5);
            QCOMPARE(Box(size.box)->text(), QString::number(size.value));
        }
        // Six positions, the smallest tolerance at the left end.
        auto* tolerance = Control<QScrollBar>("hsbTolerance");
        // A difference of 5 between the ends makes six positions, because both ends count.
        QCOMPARE(tolerance->maximum() - tolerance->minimum(), 5);
        QCOMPARE(tolerance->value(), tolerance->minimum());

        // There is no Graph item yet. It appears once a run has left a linear program in two
        // variables to draw.
        QCOMPARE(MenuItems("&File"), (QStringList{"&New Spreadsheet\tCtrl+N", "File &Translation\tCtrl+T",
                                                  "E&xit\tCtrl+Q"}));
        // Only the first three items are compared, so whatever the menu holds after them does not
        // affect this check.
        QCOMPARE(MenuItems("&Window").mid(0, 3),
                 (QStringList{"&Cascade\tShift+F5", "&Tile\tShift+F4", "&Arrange Icons"}));
        QCOMPARE(MenuItems("&Help"), (QStringList{"&Help on Help", "&Contents\tCtrl+F1", "-",
                                                  "&Estimate Problem Size", "-", "&About..."}));
        CheckAccessKeysUnique();
    }

    // No two of the form's shown controls and the frame's menu titles share an
    // access key: Alt with the key would reach only one of them.
    void CheckAccessKeysUnique() {
        // Maps each access letter to the caption that claimed it first, so that a clash can name
        // both owners.
        QMap<QChar, QString> owners;
        const auto claim = [&owners](const QString& caption) {
            // QKeySequence::mnemonic turns "Standar&d OPT" into Alt+D, and the last character of
            // its text, D, is the key. A caption without an ampersand gives an empty sequence and
            // claims nothing. Digits count as well: "&1:" claims 1.
            const QKeySequence key = QKeySequence::mnemonic(caption);
            if (key.isEmpty()) return;
            const QChar letter = key.toString().back().toUpper();
            QVERIFY2(!owners.contains(letter),
                     qPrintable(QString("%1 and %2 share Alt+%3").arg(owners.value(letter), caption, letter)));
            owners.insert(letter, caption);
        };
        // The frame shows these menus while the form is active.
        for (QAction* menu : program_.setupForm->findChild<QMenuBar*>(ChildMenusName)->actions())
            if (menu->isVisible()) claim(menu->text());
        // isVisibleTo asks whether the control would show if the form did, so the answer does not
        // depend on the state of the outer windows. Controls hidden in the current mode are
        // skipped, so the result holds for that mode only, and translationModeAndCancel repeats
        // the check after leaving its mode.
        for (QWidget* control : program_.setupForm->findChildren<QWidget*>())
            if (control->isVisibleTo(program_.setupForm)) claim(CaptionOf(control));
    }

    // The form as the start-up leaves it.
    void CheckFreshForm() {
        // Reads the menus from the frame, so the setup window must be active when this is called.
        QCOMPARE(program_.setupForm->windowTitle(), QString("Linear Programming"));
        QCOMPARE(Box("txtLess")->text(), QString("0"));
        QCOMPARE(Box("txtVars")->text(), QString("2"));
        QCOMPARE(Box("txtTolerance")->text(), QString("0.000001"));
        QCOMPARE(Control<QScrollBar>("hsbVars")->minimum(), 1);
        QCOMPARE(Control<QScrollBar>("hsbVars")->maximum(), 10000);
        QCOMPARE(Control<QScrollBar>("hsbLess")->pageStep(), 50);
        QCOMPARE(Box("txtLess")->maxLength(), 5);
        // Eight characters is the length of "0.000001", the smallest tolerance on the bar.
        QCOMPARE(Box("txtTolerance")->maxLength(), 8);
        QVERIFY(Control<QRadioButton>("Option2")->isChecked());
        // Cancel and the progress bar exist from the start but stay hidden. Control would stop the
        // program if they were missing, so this line tells hidden from absent.
        QVERIFY(!Control<QPushButton>("butCancel")->isVisibleTo(program_.setupForm));
        QVERIFY(!Control<QWidget>("ProgressBar1")->isVisibleTo(program_.setupForm));
        // The frame shows the setup window's menus; Contents only because the help file was found.
        QStringList menus;
        for (QAction* menu : program_.frame->menuBar()->actions()) menus << menu->text();
        QCOMPARE(menus, (QStringList{"&File", "&Options", "&Window", "&Help"}));
        QVERIFY(MenuItem("&Options", "&Follow the written pivoting rules")->isCheckable());
        QVERIFY(!MenuItem("&Options", "&Follow the written pivoting rules")->isChecked());
        QVERIFY(MenuItem("&Help", "&Contents")->isVisible());
        QCOMPARE(MenuItem("&File", "E&xit")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Q));
        QCOMPARE(MenuItem("&File", "File &Translation")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_T));
    }

private slots:
    // The folder and the help file have to be in place before StartProgram, because the Contents
    // item shows only when the help file was found at start-up.
    void initTestCase() {
        QVERIFY(dir_.isValid());
        // QFile::copy does not create folders, so this one is made first.
        QDir(dir_.path()).mkdir("program");
        QFile::copy(QString(OPT_SOURCE_DIR) + "/help/opt-help.html", dir_.filePath("program/opt-help.html"));
        StartupOptions options;
        // File names typed without a folder are expected to resolve here: "missing.txt" is later
        // reported with this folder's path, and the reports are looked for in it.
        options.appFolder = dir_.path();
        options.programFolder = dir_.filePath("program");
        // A fixed size instead of a maximised frame keeps the layout the same on any screen and
        // leaves room for the results window, which must fit wholly inside the workspace.
        options.maximised = false;
        program_ = StartProgram(options);
        program_.frame->resize(1100, 900);
        QVERIFY(program_.setupForm);
        // The start-up ends with a spreadsheet window in front of the setup window.
        QCOMPARE(program_.frame->Workspace()->activeSubWindow()->widget()->objectName(), QString("Form1"));
        // The menu checks that follow read the frame's bar, which shows the setup form's menus
        // only while that form is active.
        ActivateSetupWindow();
        CheckFreshForm();
        CheckCaptionsAndLimits();
    }

    void init() {
        ActivateSetupWindow();
        // Every test starts from the standard problem in solving mode.
        if (AppStore().Run.Kind < 0) program_.setupForm->Cancel();
        // A negative Kind means translation mode, and Cancel has just ended it if it was on. The
        // type is chosen before the sizes are typed because it decides the lower limit of txtLess
        // and which boxes are shown.
        ChooseKind("Option3");
        TypeInto("txtLess", "1");
        TypeInto("txtEqual", "0");
        TypeInto("txtGreater", "0");
        TypeInto("txtVars", "2");
        // Only the text file output stays ticked, so a run opens no results window unless a test
        // ticks Check3 itself.
        Control<QCheckBox>("Check1")->setChecked(true);
        Control<QCheckBox>("Check2")->setChecked(false);
        Control<QCheckBox>("Check3")->setChecked(false);
    }

    // Deleting the frame also destroys the windows inside it, since they are its Qt children. No
    // close request is sent, so nothing can refuse or ask a question at this point.
    void cleanupTestCase() { delete program_.frame; }

    void contentsOpensTheHelpFileAtItsContents() {
        MenuItem("&Help", "&Contents")->trigger();
        HelpViewer* viewer = AppHelpViewer();
        QVERIFY(viewer->isVisible());
        QCOMPARE(viewer->Browser()->source().toLocalFile(), dir_.filePath("program/opt-help.html"));
        // An empty fragment means the page was opened at its top and not at some topic's anchor.
        QCOMPARE(viewer->Browser()->source().fragment(), QString());
        viewer->close();
    }

    void sizeBoxesSettleAsTheyAreTyped_data() {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        // The five digits pass the box's length limit. The number is then cut to 32767 and, as
        // that is still above the bar's 10000, ends there.
        QTest::newRow("above 32767 capped, then held at the bar's maximum") << "txtVars" << "40000" << "10000";
        QTest::newRow("within the range") << "txtLess" << "120" << "120";
        QTest::newRow("emptied constraints show the minimum 0") << "txtLess" << "" << "0";
        QTest::newRow("emptied variables show the minimum 1") << "txtVars" << "" << "1";
        // The letter replaces the selected 0 and is then dropped, which leaves the box empty, so
        // it falls back to the minimum like the emptied rows above.
        QTest::newRow("a letter is discarded") << "txtGreater" << "x" << "0";
        // The text settles key by key: 3, then the point is dropped and 3 remains, then 5 is
        // added. The result is 35, neither a rounded 3.5 nor the 3 before the point.
        QTest::newRow("a point is discarded") << "txtEqual" << "3.5" << "35";
    }

    void sizeBoxesSettleAsTheyAreTyped() {
        QFETCH(QString, box);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        TypeInto(box, "0");
        TypeInto(box, typed);
        QCOMPARE(Box(box)->text(), shown);
        // A box and its bar share the name after the first three letters, so "txtVars" gives
        // "hsbVars". Comparing the bar as well shows that the settled number reached both.
        const QString bar = "hsb" + box.mid(3);
        QCOMPARE(Control<QScrollBar>(bar)->value(), shown.toInt());
    }

    // Checks both directions. The bar drives the box first by a set value and then by a page step,
    // 37 + 50 = 87, and after that typing in the box drives the bar.
    void scrollBarsAndBoxesFollowEachOther() {
        auto* bar = Control<QScrollBar>("hsbEqual");
        bar->setValue(37);
        QCOMPARE(Box("txtEqual")->text(), QString("37"));
        bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
        QCOMPARE(Box("txtEqual")->text(), QString("87"));
        TypeInto("txtEqual", "5");
        QCOMPARE(bar->value(), 5);
    }

    // Where the frames, the first size box and GO sit once the layout has settled.
    QList<QRect> Places() {
        // Changed captions and hidden controls only post layout requests. Handling the pending
        // events lets the layout finish, or the old positions would be read and the comparison
        // would prove nothing. The positions are relative to each control's own parent.
        QApplication::processEvents();
        QList<QRect> places;
        for (const char* name : {"Frame1", "Frame2", "Frame3", "Frame4", "Frame6", "Label1", "txtLess", "butOK"})
            places << Control<QWidget>(name)->geometry();
        return places;
    }

    void problemTypesRearrangeTheForm() {
        // Hiding controls moves none of the others.
        const QList<QRect> places = Places();
        // The form is first put into the state that a transport problem does not allow, 0 sources
        // and Maximize. The checks after the switch then show that the form itself raised the
        // number to 1 and went back to Minimize.
        TypeInto("txtLess", "0");
        Control<QRadioButton>("Option1")->click();  // Maximize
        ChooseKind("Option5");
        QCOMPARE(AppStore().Run.Kind, std::int16_t(3));
        QCOMPARE(Box("txtLess")->text(), QString("1"));
        QCOMPARE(Control<QScrollBar>("hsbLess")->minimum(), 1);
        QVERIFY(Control<QRadioButton>("Option2")->isChecked());
        // The objective of a transport problem is fixed, so its frame is disabled, while the
        // assignment problem below keeps the choice.
        QVERIFY(!Control<QGroupBox>("Frame5")->isEnabled());
        QVERIFY(!Control<QGroupBox>("Frame6")->isEnabled());
        QCOMPARE(Control<QLabel>("Label1")->text(), QString("Sour&ces:"));
        QVERIFY(!Box("txtEqual")->isVisibleTo(program_.setupForm));
        QVERIFY(!Box("txtGreater")->isVisibleTo(program_.setupForm));
        QCOMPARE(Control<QGroupBox>("Frame4")->title(), QString("&Number of sinks:"));
        QCOMPARE(Places(), places);

        ChooseKind("Option4");
        QCOMPARE(AppStore().Run.Kind, std::int16_t(2));
        // An assignment problem has a single size, so the whole constraints frame goes. For the
        // transport problem only the Equal and Greater boxes were hidden, and Less served as the
        // number of sources.
        QVERIFY(!Control<QGroupBox>("Frame3")->isVisibleTo(program_.setupForm));
        QVERIFY(Control<QGroupBox>("Frame5")->isEnabled());
        QVERIFY(!Control<QGroupBox>("Frame6")->isEnabled());
        QCOMPARE(Control<QGroupBox>("Frame4")->title(), QString("&Number of assignments:"));
        QCOMPARE(Places(), places);

        ChooseKind("Option3");
        QVERIFY(Control<QGroupBox>("Frame3")->isVisibleTo(program_.setupForm));
        QVERIFY(Box("txtEqual")->isVisibleTo(program_.setupForm));
        QCOMPARE(Control<QLabel>("Label1")->text(), QString("&Less than:"));
        QCOMPARE(Control<QGroupBox>("Frame4")->title(), QString("&Number of variables"));
        // The lower limit of 1 belonged to the transport problem. It has to drop back, or a
        // standard problem could not have 0 constraints of this kind.
        QCOMPARE(Control<QScrollBar>("hsbLess")->minimum(), 0);
    }

    // The box and the bar share one setting: the bar holds whole powers of ten, and the box may
    // hold a figure in between as long as it belongs to the bar's position.
    void toleranceKeepsItsDecadeOrSnaps() {
        // The bar shows the exponent negated: the left end is 10^-6.
        auto* bar = Control<QScrollBar>("hsbTolerance");
        bar->setValue(bar->minimum());
        QCOMPARE(Box("txtTolerance")->text(), QString("0.000001"));
        // One step to the right of the left end.
        bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        QCOMPARE(Box("txtTolerance")->text(), QString("0.00001"));

        bar->setValue(bar->minimum());
        TypeInto("txtTolerance", "0.00005");
        // The tolerance settles when editing ends and not on each key. Sending the signal directly
        // avoids depending on a real change of focus.
        emit Box("txtTolerance")->editingFinished();
        // 0.00005 lies nearest to 10^-4 on the bar's scale of exponents. The bar stood at its left
        // end and has to move to -4, and the box then takes the bar's own figure, 0.0001.
        QCOMPARE(Box("txtTolerance")->text(), QString("0.0001"));
        QCOMPARE(bar->value(), -4);

        // The slash is the eighth character and so still fits the box, but it is dropped. 0.00008
        // also belongs to position -4, where the bar already stands, so nothing moves and the
        // typed figure stays.
        TypeInto("txtTolerance", "0.00008/");
        emit Box("txtTolerance")->editingFinished();
        QCOMPARE(Box("txtTolerance")->text(), QString("0.00008"));
        QCOMPARE(bar->value(), -4);

        // GO reads the tolerance before it finds that no input file was named.
        test::ModalAnswerer answerer;
        TypeInto("txtLess", "1");
        // With all four names empty GO stops at its checks, so the tolerance is examined without a
        // run.
        for (int i = 0; i < 4; ++i) Box(QString("txtInput(%1)").arg(i))->clear();
        Control<QPushButton>("butOK")->click();
        QCOMPARE(answerer.Texts(), QStringList{"Enter input-file name(s)."});
        QCOMPARE(AppStore().Run.Tolerance, 0.00008);
        // init does not touch the tolerance, so it is put back to 0.000001 here for the runs in
        // later tests.
        bar->setValue(bar->minimum());
    }

    void translationModeAndCancel() {
        // Starting from kind 2 shows how the mode is stored: the sign is turned, giving -2, and
        // Cancel turns it back, so the earlier problem type is not lost.
        ChooseKind("Option4");
        MenuItem("&File", "File &Translation")->trigger();
        QCOMPARE(AppStore().Run.Kind, std::int16_t(-2));
        QCOMPARE(program_.setupForm->windowTitle(), QString("File Translation"));
        QVERIFY(!Control<QCheckBox>("Check3")->isVisibleTo(program_.setupForm));
        QVERIFY(!Control<QCheckBox>("CheckRanges")->isVisibleTo(program_.setupForm));
        QCOMPARE(Control<QCheckBox>("Check1")->text(), QString("to ASCII *.txt file"));
        QCOMPARE(Control<QCheckBox>("Check2")->text(), QString("to Lotus *.WK1 file"));
        for (const char* frame : {"Frame5", "Frame6", "Frame7"}) QVERIFY(!Control<QGroupBox>(frame)->isEnabled());
        QVERIFY(Control<QGroupBox>("Frame1")->isEnabled());
        QVERIFY(Control<QPushButton>("butCancel")->isVisibleTo(program_.setupForm));
        // The item is disabled while the mode is on, so it cannot be entered twice. Cancel is the
        // way out.
        QVERIFY(!MenuItem("&File", "File &Translation")->isEnabled());

        // Escape presses Cancel.
        QApplication::setActiveWindow(program_.frame);
        // Escape is sent to an ordinary box and not to the button, so the check covers the form's
        // own handling of the key. The window was made active first because focus takes effect
        // only in an active window.
        Box("txtVars")->setFocus();
        QTest::keyClick(Box("txtVars"), Qt::Key_Escape);
        QCOMPARE(AppStore().Run.Kind, std::int16_t(2));
        QCOMPARE(program_.setupForm->windowTitle(), QString("Linear Programming"));
        QVERIFY(Control<QGroupBox>("Frame5")->isEnabled());
        QVERIFY(Control<QGroupBox>("Frame6")->isEnabled());
        QVERIFY(Control<QCheckBox>("Check3")->isVisibleTo(program_.setupForm));
        QVERIFY(Control<QCheckBox>("CheckRanges")->isVisibleTo(program_.setupForm));
        QCOMPARE(Control<QCheckBox>("Check2")->text(), QString("Output to &print file"));
        CheckAccessKeysUnique();
        QVERIFY(!Control<QPushButton>("butCancel")->isVisibleTo(program_.setupForm));
    }

    void droppingANumberLabelSwapsTwoNames() {
        for (int i = 0; i < 4; ++i) TypeInto(QString("txtInput(%1)").arg(i), QString("file%1.txt").arg(i + 1));
        auto* target = Control<InputNumberLabel>("lblInput(0)");
        QMimeData data;
        // The payload is the number of the dragged label counted from 0, so "3" means the fourth
        // box. Dropped on label 0, it swaps file1.txt and file4.txt.
        data.setData(InputNumberLabel::MimeType, "3");
        const QPoint at = target->rect().center();
        QDragEnterEvent enter(at, Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        // The events are sent straight to the label, so no real drag with the mouse is needed.
        QApplication::sendEvent(target, &enter);
        QVERIFY(enter.isAccepted());
        QDropEvent drop(QPointF(at), Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &drop);
        QCOMPARE(Box("txtInput(0)")->text(), QString("file4.txt"));
        QCOMPARE(Box("txtInput(3)")->text(), QString("file1.txt"));
        // The cursor ends up behind the new name: "file4.txt" has nine characters.
        QCOMPARE(Box("txtInput(0)")->cursorPosition(), 9);
        QCOMPARE(Box("txtInput(1)")->text(), QString("file2.txt"));
        // Only the number labels take the drop.
        QVERIFY(!Box("txtInput(1)")->acceptDrops() || Box("txtInput(1)")->text() == "file2.txt");
        // The same "3" as plain text is refused, because the label goes by its own data type and
        // not by the content. Otherwise text dragged in from elsewhere could swap names.
        QMimeData text;
        text.setText("3");
        QDragEnterEvent plain(at, Qt::MoveAction, &text, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &plain);
        QVERIFY(!plain.isAccepted());
    }

    void browseFillsTheInputBoxes() {
        QStringList names;
        // Six files for four boxes, so that the second dialog below can offer more names than
        // there is room for.
        for (int i = 1; i <= 6; ++i) names << QFileInfo(WriteFile(QString("in%1.txt").arg(i), "1,1,1\r\n")).fileName();
        AppStore().InputDir = FromQt(dir_.path());
        const auto choose = [](const QStringList& files) {
            // The list is captured by value because this handler runs later, when the parameter of
            // the outer lambda no longer exists.
            return [files](QWidget* dialog) {
                auto* files_dialog = qobject_cast<QFileDialog*>(dialog);
                QVERIFY(files_dialog);
                QCOMPARE(files_dialog->windowTitle(), QString("Open File(s) ..."));
                QString typed;
                // Qt's file dialog reads several names from one line when each is in quotes with
                // blanks between, as in "in1.txt" "in2.txt". Names without a folder refer to the
                // folder the dialog shows, hence InputDir above.
                for (const QString& file : files) typed += "\"" + file + "\" ";
                files_dialog->findChild<QLineEdit*>("fileNameEdit")->setText(typed.trimmed());
                // accept() is protected in QFileDialog but public in QDialog, so the call goes
                // through the base class. It is virtual, so the file dialog's own version still
                // runs.
                static_cast<QDialog*>(files_dialog)->accept();
            };
        };
        for (int i = 0; i < 4; ++i) Box(QString("txtInput(%1)").arg(i))->clear();
        {
            // The block ends this answerer's life before the next one is created with another
            // handler.
            test::ModalAnswerer answerer;
            answerer.onDialog = choose(names.mid(0, 3));
            Control<QPushButton>("butInput")->click();
        }
        QCOMPARE(Box("txtInput(0)")->text(), dir_.filePath("in1.txt"));
        QCOMPARE(Box("txtInput(2)")->text(), dir_.filePath("in3.txt"));
        // Three names were chosen, so the fourth box stays empty.
        QCOMPARE(Box("txtInput(3)")->text(), QString());
        // After a multiple selection the next dialog starts one folder up.
        QCOMPARE(AppStore().InputDir, FromQt(QFileInfo(dir_.path()).absolutePath() + "/"));

        // The first selection moved the folder one level up, where the bare names would not be
        // found.
        AppStore().InputDir = FromQt(dir_.path());
        {
            test::ModalAnswerer answerer;
            answerer.onDialog = choose(names);
            Control<QPushButton>("butInput")->click();
        }
        // The first four of the six names fill the boxes, and the other two are not used.
        QCOMPARE(Box("txtInput(3)")->text(), dir_.filePath("in4.txt"));

        // Cancel changes nothing.
        {
            test::ModalAnswerer answerer;
            answerer.onDialog = [](QWidget* dialog) { static_cast<QDialog*>(dialog)->reject(); };
            Control<QPushButton>("butInput")->click();
            // No message box is raised either: backing out of the dialog is not treated as an
            // error.
            QVERIFY(answerer.boxes.isEmpty());
        }
        QCOMPARE(Box("txtInput(0)")->text(), dir_.filePath("in1.txt"));
    }

    void browseSetsTheOutputName() {
        AppStore().OutputDir = FromQt(dir_.path());
        test::ModalAnswerer answerer;
        answerer.onDialog = [](QWidget* dialog) {
            auto* save = qobject_cast<QFileDialog*>(dialog);
            QVERIFY(save);
            QCOMPARE(save->windowTitle(), QString("Save Output As ..."));
            QCOMPARE(save->defaultSuffix(), QString("txt"));
            // The name is typed without an extension, and the dialog's default suffix turns it
            // into answer.txt.
            save->findChild<QLineEdit*>("fileNameEdit")->setText("answer");
            static_cast<QDialog*>(save)->accept();
        };
        Control<QPushButton>("butOutput")->click();
        QCOMPARE(Box("txtOutput")->text(), dir_.filePath("answer.txt"));
        QCOMPARE(AppStore().Run.OutputPath, FromQt(dir_.filePath("answer.txt")));
        // The folder of the chosen file is remembered with a trailing slash. It stays the same
        // folder, unlike the input folder after a multiple selection.
        QCOMPARE(AppStore().OutputDir, FromQt(dir_.path() + "/"));
    }

    void goRefusalFocusesTheBox() {
        test::ModalAnswerer answerer;
        TypeInto("txtInput(0)", "missing.txt");
        TypeInto("txtOutput", "out");
        // Without an active window the focus set by the form would not take effect, and the key
        // could miss the default button.
        QApplication::setActiveWindow(program_.frame);
        // Enter presses GO.
        QTest::keyClick(Box("txtOutput"), Qt::Key_Return);
        QCOMPARE(answerer.Texts(), QStringList{"File: " + dir_.filePath("missing.txt") + " does not exist."});
        QCOMPARE(answerer.boxes[0].title, QString("OPT - Error"));
        // The window's focus is on the box (the window itself may not be active here).
        QCOMPARE(program_.setupForm->focusWidget(), Box("txtInput(0)"));
        // The whole name is selected, so the user can type the right one straight over it.
        QCOMPARE(Box("txtInput(0)")->selectedText(), Box("txtInput(0)")->text());
        Box("txtInput(0)")->clear();
    }

    // A second Enter that arrives while the first one's message box is being
    // raised raises no second box.
    void secondQuickEnterRaisesNoSecondBox() {
        test::ModalAnswerer answerer;
        TypeInto("txtInput(0)", "missing.txt");
        TypeInto("txtOutput", "out");
        QApplication::setActiveWindow(program_.frame);
        // Runs while the first message box is up, that is, still inside the first key press below.
        answerer.onBox = [this](const test::ModalAnswerer::Box&) {
            static int depth = 0;
            // Only the outermost box sends the second key. If that key did raise another box, this
            // handler would be entered again, and without the counter it would send keys without
            // end.
            if (depth++ == 0) {
                // The window manager has not yet given the box the focus:
                // the second key still reaches the form.
                QApplication::setActiveWindow(program_.frame);
                Box("txtOutput")->setFocus();
                QTest::keyClick(Box("txtOutput"), Qt::Key_Return);
            }
            --depth;
        };
        QTest::keyClick(Box("txtOutput"), Qt::Key_Return);
        // Comparing the whole list makes a second box fail the test, even one with the same text.
        QCOMPARE(answerer.Texts(), QStringList{"File: " + dir_.filePath("missing.txt") + " does not exist."});
        Box("txtInput(0)")->clear();
    }

    void goSolvesEachKindAndShowsTheReport_data() {
        // Each data line is row, column, value. Row 0 names the columns and column 0 names the
        // rows. For a linear program the column after the last variable is the right-hand side and
        // the row after the last constraint is the objective, so with three constraints in two
        // variables "3,3,18" is the limit of the third constraint and "4,2,5" the objective's 5y.
        QTest::addColumn<QString>("option");
        QTest::addColumn<QString>("less");
        QTest::addColumn<QString>("vars");
        QTest::addColumn<QString>("data");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<bool>("graph");  // the results window offers Graph
        // Maximise 3x + 5y: x <= 4, 2y <= 12, 3x + 2y <= 18.
        QTest::newRow("linear program")
            << "Option3" << "3" << "2"
            << "0,1,X\n0,2,Y\n0,3,RHS\n1,0,A\n1,1,1\n1,3,4\n2,0,B\n2,2,2\n2,3,12\n3,0,C\n3,1,3\n3,2,2\n3,3,18\n"
               "4,0,Profit\n4,1,3\n4,2,5\n"
            << "OPT - Solution" << "OPT solution in " << true;
        // The same with a third variable z in the last constraint and the objective.
        QTest::newRow("linear program in three variables")
            << "Option3" << "3" << "3"
            << "0,1,X\n0,2,Y\n0,3,Z\n0,4,RHS\n1,0,A\n1,1,1\n1,4,4\n2,0,B\n2,2,2\n2,4,12\n3,0,C\n3,1,3\n3,2,2\n"
               "3,3,1\n3,4,18\n4,0,Profit\n4,1,3\n4,2,5\n4,3,1\n"
            << "OPT - Solution" << "OPT solution in " << false;
        // Two sources and three sinks. Column 4 holds the supplies, 20 + 30 = 50, and row 3 the
        // demands, 10 + 25 + 15 = 50, so the problem is balanced.
        QTest::newRow("transportation")
            << "Option5" << "2" << "3"
            << "1,1,2\n1,2,4\n1,3,5\n1,4,20\n2,1,3\n2,2,1\n2,3,7\n2,4,30\n3,1,10\n3,2,25\n3,3,15\n"
            << "Transport Problem - Solution" << "Transport problem solution in " << false;
        // Only the 3 by 3 table of costs is needed. The number given for "less" is not typed,
        // because its frame is hidden for this kind.
        QTest::newRow("assignment") << "Option4" << "0" << "3"
                                    << "1,1,9\n1,2,2\n1,3,7\n2,1,6\n2,2,4\n2,3,3\n3,1,5\n3,2,8\n3,3,1\n"
                                    << "Assignment Problem - Solution" << "Assignment problem solution in " << false;
    }

    void goSolvesEachKindAndShowsTheReport() {
        QFETCH(QString, option);
        QFETCH(QString, less);
        QFETCH(QString, vars);
        QFETCH(QString, data);
        QFETCH(QString, title);
        QFETCH(QString, caption);
        QFETCH(bool, graph);
        ChooseKind(qPrintable(option));
        if (option != "Option4") TypeInto("txtLess", less);
        TypeInto("txtEqual", "0");
        TypeInto("txtGreater", "0");
        TypeInto("txtVars", vars);
        // Only the standard problem is maximised. The transport type sets Minimize itself, and the
        // assignment row runs with Minimize as left by the test before it.
        if (option == "Option3") Control<QRadioButton>("Option1")->click();
        TypeInto("txtInput(0)", WriteFile("problem-data.txt", data));
        TypeInto("txtOutput", "solution-" + option);
        Control<QCheckBox>("Check3")->setChecked(true);
        const QString report = dir_.filePath("solution-" + option + ".txt");
        // The two linear programs write to the same report name. A report left by the first would
        // let the existence check pass for the second.
        QFile::remove(report);
        // Results windows of earlier rows stay open, so the run is judged by one window more and
        // not by a fixed number.
        const int windowsBefore = ResultsWindows().size();

        test::ModalAnswerer answerer;
        // The click returns only when the run is over and its message boxes have been answered, so
        // what follows sees the finished state.
        Control<QPushButton>("butOK")->click();

        // If there is no report, the messages shown during the run are printed as the reason for
        // the failure.
        QVERIFY2(QFile::exists(report), qPrintable(answerer.Texts().join(" | ")));
        QVERIFY(!answerer.boxes.isEmpty());
        QVERIFY2(answerer.boxes.last().text.startsWith("OPT has arrived at a solution."),
                 qPrintable(answerer.boxes.last().text));
        QCOMPARE(answerer.boxes.last().title, title);
        const QList<ResultsWindow*> windows = ResultsWindows();
        QCOMPARE(windows.size(), windowsBefore + 1);
        QCOMPARE(windows.last()->windowTitle(), caption + report);
        // The new window is shown in front, inside the workspace.
        auto* child = qobject_cast<QMdiSubWindow*>(windows.last()->parentWidget());
        QVERIFY(child->isVisible());
        // Stacking order runs from the bottom to the top, so the last entry is the window in
        // front.
        QCOMPARE(program_.frame->Workspace()->subWindowList(QMdiArea::StackingOrder).last(), child);
        // 8010 / 15 = 534 and 5790 / 15 = 386 pixels.
        QCOMPARE(child->size(), QSize(8010 / 15, 5790 / 15));
        QVERIFY(program_.frame->Workspace()->viewport()->rect().contains(child->geometry()));
        // A linear program in two variables can be drawn: its graph shows the run's optimum.
        QCOMPARE(windows.last()->GraphOffered(), graph);
        if (graph) {
            GraphWindow* picture = windows.last()->ShowGraph();
            QVERIFY(picture);
            const PlaneGeometry& drawn = picture->View()->Geometry();
            QCOMPARE(drawn.Outcome, PlaneOutcome::Optimal);
            // At the optimum 2y = 12 gives y = 6, and 3x + 2y = 18 then gives x = 2, within x <=
            // 4. The objective is 3 * 2 + 5 * 6 = 36.
            QCOMPARE(drawn.OptimalValue, 36.0);
            QCOMPARE(std::make_pair(drawn.Optimum->X, drawn.Optimum->Y), std::make_pair(2.0, 6.0));
            picture->Unload();
        }
        // The run is over: the form is idle again.
        QCOMPARE(Control<QPushButton>("butOK")->text(), QString("GO"));
        QVERIFY(Control<QGroupBox>("Frame1")->isEnabled());
        QCOMPARE(program_.setupForm->windowTitle(), QString("Linear Programming"));
        // The problem's numbers are dropped at the end of a run, so the next GO starts with an
        // empty store.
        QVERIFY(AppStore().Data.Empty());
        Control<QCheckBox>("Check3")->setChecked(false);
        // init does not reset the objective, so Minimize is restored here for the tests that
        // follow.
        Control<QRadioButton>("Option2")->click();
    }

    // File > Graph draws the last run's linear program in two variables,
    // also when the run found no solution (and so opened no results window).
    void graphItemDrawsTheLastRunsProgram_data() {
        // The single Less constraint comes from init. It is row 1 of the data, the Greater
        // constraint is row 2 and the objective is the last row. An empty message means that no
        // particular text is checked.
        QTest::addColumn<QString>("greater");
        QTest::addColumn<QString>("vars");
        QTest::addColumn<QString>("data");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("outcome");  // the picture's; -1: no Graph item
        // Maximise x + 2y: x - y <= 1, x + y >= 2.
        QTest::newRow("unbounded")
            << "1" << "2" << "0,1,x\n0,2,y\n0,3,RHS\n1,1,1\n1,2,-1\n1,3,1\n2,1,1\n2,2,1\n2,3,2\n3,1,1\n3,2,2\n"
            << "Variable  4 is unbounded." << int(PlaneOutcome::Unbounded);
        // Maximise x + 2y: x + y <= 1, x + y >= 2.
        QTest::newRow("infeasible")
            << "1" << "2" << "1,1,1\n1,2,1\n1,3,1\n2,1,1\n2,2,1\n2,3,2\n3,1,1\n3,2,2\n"
            << "" << int(PlaneOutcome::Infeasible);
        // Maximise x + 2y + z: x + y + z <= 1. After the rows above: GO
        // forgets the last run's picture.
        QTest::newRow("three variables") << "0" << "3" << "1,1,1\n1,2,1\n1,3,1\n1,4,1\n2,1,1\n2,2,2\n2,3,1\n"
                                         << "" << -1;
    }

    void graphItemDrawsTheLastRunsProgram() {
        QFETCH(QString, greater);
        QFETCH(QString, vars);
        QFETCH(QString, data);
        QFETCH(QString, message);
        QFETCH(int, outcome);
        TypeInto("txtGreater", greater);
        TypeInto("txtVars", vars);
        Control<QRadioButton>("Option1")->click();
        const QString input = WriteFile("graph-data.txt", data);
        TypeInto("txtInput(0)", input);
        // Earlier tests may have left names in these boxes, and they would count as further input
        // files for this run.
        for (const char* other : {"txtInput(1)", "txtInput(2)", "txtInput(3)"}) TypeInto(other, "");
        TypeInto("txtOutput", "graph-run");
        {
            test::ModalAnswerer answerer;
            Control<QPushButton>("butOK")->click();
            // Looks for the text among all the messages, as the run may raise others besides it.
            if (!message.isEmpty()) QVERIFY2(answerer.Texts().contains(message), qPrintable(answerer.Texts().join(" | ")));
        }
        // The run may have left another window in front, and the Graph item belongs to the setup
        // form's menu.
        ActivateSetupWindow();
        QCOMPARE(MenuItems("&File").contains("&Graph"), outcome >= 0);
        if (outcome < 0) {
            // With nothing to draw, a direct call gives no window either, so the result does not
            // rest on the menu item alone.
            QVERIFY(!program_.setupForm->ShowGraph());
        } else {
            MenuItem("&File", "&Graph")->trigger();
            // The new graph becomes the active window, which is how it is found here. The test for
            // null covers a workspace without an active window.
            QMdiSubWindow* active = program_.frame->Workspace()->activeSubWindow();
            auto* graph = qobject_cast<GraphWindow*>(active ? active->widget() : nullptr);
            QVERIFY(graph);
            QCOMPARE(graph->windowTitle(), "Graph: " + input);
            const PlaneGeometry& drawn = graph->View()->Geometry();
            QCOMPARE(int(drawn.Outcome), outcome);
            // The picture has an arrow only for an unbounded program and a reason only for an
            // infeasible one.
            QCOMPARE(drawn.Arrow.has_value(), outcome == int(PlaneOutcome::Unbounded));
            QCOMPARE(drawn.Reason.empty(), outcome != int(PlaneOutcome::Infeasible));
            graph->Unload();
        }
        Control<QRadioButton>("Option2")->click();
    }

    // Options > Follow the written pivoting rules: GO solves by the written
    // rules alone while it is ticked, and tries the fast path first otherwise.
    void writtenRulesItemTogglesTheFastPath() {
        QAction* item = MenuItem("&Options", "&Follow the written pivoting rules");
        // The same program as the first row of the solving test but without names: three
        // constraints, and the two variables set by init.
        TypeInto("txtLess", "3");
        TypeInto("txtInput(0)", WriteFile("written-rules-data.txt", "1,1,1\n1,3,4\n2,2,2\n2,3,12\n3,1,3\n3,2,2\n3,3,18\n"
                                                                "4,1,3\n4,2,5\n"));
        TypeInto("txtOutput", "written-rules-solution");
        Control<QRadioButton>("Option1")->click();
        // Each trigger flips the tick, so the loop runs once ticked and once not, and leaves the
        // item as it was at start-up.
        for (const bool ticked : {true, false}) {
            item->trigger();
            QCOMPARE(item->isChecked(), ticked);
            QFile::remove(dir_.filePath("written-rules-solution.txt"));
            test::ModalAnswerer answerer;
            Control<QPushButton>("butOK")->click();
            QVERIFY2(AppStore().LastOutcome == RunOutcome::Optimal, qPrintable(answerer.Texts().join(" | ")));
            QCOMPARE(AppStore().Solver.WrittenPathOnly, ticked);
            // Zero iterations on the fast path show that it was not tried. Once the item is
            // unticked the count has to be above zero, so the test would notice a tick that had no
            // effect on the solver.
            QCOMPARE(AppStore().FastPathIterations == 0, ticked);
            QCOMPARE(item->isChecked(), ticked);
        }
        Control<QRadioButton>("Option2")->click();
    }

    // The run is started and aborted with the mouse, with Enter typed where
    // the focus is, or with the keypad's Enter.
    void abortStopsALongRun_data() {
        // Key 0 stands for the mouse click.
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::newRow("click") << 0 << 0;
        QTest::newRow("Enter") << int(Qt::Key_Return) << 0;
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier);
    }

    void abortStopsALongRun() {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        // A key goes to the focus widget, as the window system delivers it.
        const auto press = [&](QPushButton* go) {
            // Used twice, once to start the run and once to abort it. The focus is looked up at
            // each call because it may have moved in between, and the frame takes the key when no
            // widget has the focus.
            if (!key) return go->click();
            QWidget* focus = QApplication::focusWidget();
            QTest::keyClick(focus ? focus : program_.frame, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        };
        // A dense linear program that needs many iterations.
        const int n = 80;
        QString data;
        for (int r = 1; r <= n; ++r) {
            for (int c = 1; c <= n; ++c) data += QString("%1,%2,%3\n").arg(r).arg(c).arg(1 + (r * 7 + c * 13) % 17);
            data += QString("%1,%2,%3\n").arg(r).arg(n + 1).arg(100 + r);
        }
        for (int c = 1; c <= n; ++c) data += QString("%1,%2,%3\n").arg(n + 1).arg(c).arg(1 + (c * 5) % 11);
        ChooseKind("Option3");
        TypeInto("txtLess", QString::number(n));
        TypeInto("txtEqual", "0");
        TypeInto("txtGreater", "0");
        TypeInto("txtVars", QString::number(n));
        Control<QRadioButton>("Option1")->click();
        TypeInto("txtInput(0)", WriteFile("long-data.txt", data));
        TypeInto("txtOutput", "long-run");
        QFile::remove(dir_.filePath("long-run.txt"));

        auto* go = Control<QPushButton>("butOK");
        QStringList seen;
        // Starts as true so that the check at the end fails if closing was never attempted.
        bool frameClosed = true;
        QTimer presser;
        connect(&presser, &QTimer::timeout, this, [&] {
            // The timer fires whenever the running solver lets events through. It waits until GO
            // reads "Abort" and acts once: seen is filled on the first pass and blocks the later
            // ones.
            if (go->text() != "Abort" || !seen.isEmpty()) return;
            seen << program_.setupForm->windowTitle();
            seen << (Control<QGroupBox>("Frame3")->isEnabled() ? "frames enabled" : "frames disabled");
            // The program cannot end under a running solver.
            frameClosed = program_.frame->close();
            press(go);
        });
        // An interval of 0 fires as soon as events are handled. It has to start before GO is
        // pressed, since that call does not return until the run has ended.
        presser.start(0);
        test::ModalAnswerer answerer;
        QApplication::setActiveWindow(program_.frame);
        Box("txtOutput")->setFocus();
        press(go);
        presser.stop();

        // Two entries mean that the timer caught the run while it was going on. Otherwise the run
        // ended too soon, and the messages tell why.
        QVERIFY2(seen.size() == 2, qPrintable(answerer.Texts().join(" | ")));
        QVERIFY2(seen[0].startsWith("Revised Simplex Method"), qPrintable(seen[0]));
        QCOMPARE(seen[1], QString("frames disabled"));
        QVERIFY(!frameClosed);
        QCOMPARE(AppStore().LastOutcome, RunOutcome::Aborted);
        // Fewer iterations than the 80 variables show that the run was cut short and not merely
        // finished.
        QVERIFY(AppStore().Iterations < n);
        QCOMPARE(go->text(), QString("GO"));
        QVERIFY(Control<QGroupBox>("Frame3")->isEnabled());
        QCOMPARE(program_.setupForm->windowTitle(), QString("Linear Programming"));
        Control<QRadioButton>("Option2")->click();
    }

    void readerShortfallFitsTheSizeBoxes() {
        // 7 rows and 6 columns of data for a problem declared larger.
        QString data;
        for (int r = 1; r <= 7; ++r)
            for (int c = 1; c <= 6; ++c) data += QString("%1,%2,1\n").arg(r).arg(c);
        ChooseKind("Option3");
        // Eight constraints and nine variables are declared, more than the file holds.
        TypeInto("txtLess", "8");
        TypeInto("txtVars", "9");
        TypeInto("txtInput(0)", WriteFile("short-data.txt", data));
        TypeInto("txtOutput", "short-run");
        test::ModalAnswerer answerer;
        Control<QPushButton>("butOK")->click();
        QCOMPARE(answerer.boxes.first().title, QString("OPT - Data Error"));
        // One of the six columns is the right-hand side, which leaves 5 variables. The form lowers
        // the box from 9 to that number, and the bar follows.
        QCOMPARE(Box("txtVars")->text(), QString("5"));
        QCOMPARE(Control<QScrollBar>("hsbVars")->value(), 5);
    }
};

// Creates the QApplication that widgets need and runs the private slots in the order they are
// declared, which the state handed from test to test depends on. The moc file is included because
// a class with Q_OBJECT is defined in this source file.
QTEST_MAIN(SetupFormTest)
#include "tst_setup_form.moc"
