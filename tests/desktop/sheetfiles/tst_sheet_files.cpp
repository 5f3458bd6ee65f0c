// The spreadsheet's file commands in real windows: Open with the Input Files
// dialog, Save and Save As with "What to save" and "File Out", the replace
// question, the close request and Exit with two changed windows.
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QtTest>
#include <deque>
#include <functional>

#include "app/AppCommands.h"
#include "app/AppContext.h"
#include "app/MdiFrame.h"
#include "run/InputNumberLabel.h"
#include "spreadsheet/Calculator.h"
#include "spreadsheet/SpreadsheetWindow.h"
#include "spreadsheet/SpreadsheetWindows.h"

using namespace opt;
using namespace opt::desktop;

namespace {

// Answers the modal windows a command opens, one step per window as it
// becomes the active modal window (a dialog that comes back after a message
// box is a new step). Message boxes are recorded. A modal window with no
// step left is closed (Cancel) and counted as unexpected.
class ModalScript : public QObject {
public:
    using Step = std::function<void(QWidget*)>;
    std::deque<Step> steps;
    QStringList boxTexts;
    QStringList boxTitles;
    // Steps left in the queue and windows beyond it are two different failures, so tests compare
    // this with 0 and, where it matters, also check that steps is empty.
    int unexpected = 0;

    ModalScript() {
        QObject::connect(&timer_, &QTimer::timeout, [this] { Poll(); });
        // The timer fires inside the event loop that a modal dialog runs for itself, which is how
        // a step can act while the command under test is still blocked in trigger().
        timer_.start(5);
        // A dialog that hides and shows again (the next command's) is a new step.
        qApp->installEventFilter(this);
    }
    ~ModalScript() override { qApp->removeEventFilter(this); }
    // Steps are used up in the order they were queued. Queue them before starting the command,
    // since the command returns after its modal windows have closed.
    void Then(Step step) { steps.push_back(std::move(step)); }
    // The next message box is answered with `button`.
    void Answer(QMessageBox::StandardButton button) {
        Then([button](QWidget* modal) {
            // The QVERIFY and QCOMPARE macros return from the enclosing function, which here is
            // the step and not the test. The test itself goes on after the command ends.
            auto* box = qobject_cast<QMessageBox*>(modal);
            QVERIFY2(box, qPrintable("expected a message box, got " + modal->objectName()));
            // The box has to offer this standard button, because button() returns null for one it
            // lacks.
            box->button(button)->click();
        });
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // A dialog can hide and show again between two polls. The active modal pointer would then
        // look unchanged, so the hide itself has to clear current_.
        if (event->type() == QEvent::Hide && watched == current_) current_ = nullptr;
        return false;
    }

private:
    void Poll() {
        QWidget* modal = QApplication::activeModalWidget();
        // A dialog whose step is still running (a message box it raised has
        // just closed and the application let events through) is not back yet.
        if (modal && running_.contains(modal)) return;
        if (modal == current_) return;
        // Storing null when no modal window is active matters too: the next window to appear then
        // differs from current_ and gets a step.
        current_ = modal;
        if (!modal) return;
        // Texts are recorded before the queue is looked at, so a box without a step still shows up
        // in boxTexts and helps to explain a failure.
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            boxTexts << box->text();
            boxTitles << box->windowTitle();
        }
        QPointer<QWidget> target(modal);
        if (steps.empty()) {
            ++unexpected;
            QTimer::singleShot(0, modal, [target] {
                if (auto* box = qobject_cast<QMessageBox*>(target.data())) box->reject();
                else if (auto* dialog = qobject_cast<QDialog*>(target.data())) dialog->reject();
            });
            return;
        }
        // The step is copied out because it runs after pop_front() has destroyed the queue's own
        // element.
        Step step = steps.front();
        steps.pop_front();
        // The step runs from a separate single shot so that Poll() returns first. Qt does not fire
        // a timer again while its timeout is being handled, so a step run directly from here would
        // stop the polling, and a message box raised by that step would wait for an answer for
        // ever.
        QTimer::singleShot(0, modal, [this, target, step] {
            if (target) {
                // The raw pointer is taken because the step may destroy the window. Afterwards it
                // is used just as a value to find the entry in running_, which stays valid when
                // target has become null.
                QWidget* const window = target.data();
                running_.append(window);
                step(window);
                running_.removeOne(window);
            }
            // A failed check inside a step leaves its window open: close
            // every modal window so that the command can end.
            if (QTest::currentTestFailed()) {
                // The remaining steps were written for windows that will not come in the expected
                // order now, so they are dropped before the closing starts.
                steps.clear();
                CloseModals();
            }
        });
    }

    // Closes the topmost modal window and schedules itself again, because the window beneath
    // becomes active once control is back in its event loop. The chain ends when no modal window
    // is left. done() is used since a dialog may ignore reject(), as "What to save" is expected to
    // do.
    void CloseModals() {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal) return;
        if (auto* dialog = qobject_cast<QDialog*>(modal)) dialog->done(QDialog::Rejected);
        QTimer::singleShot(0, [this] { CloseModals(); });
    }

    QTimer timer_;
    // As a QPointer it turns null when the window is destroyed, so a new dialog created at the
    // same address is not taken for the old one.
    QPointer<QWidget> current_;
    QList<QWidget*> running_;  // windows whose step is executing
};

// Searches the whole tree below parent, not just direct children. The warning puts the missing
// name in the log before a caller uses the null result.
template <typename T>
T* Child(QWidget* parent, const QString& name) {
    T* child = parent->findChild<T*>(name);
    if (!child) qWarning("no child %s", qPrintable(name));
    return child;
}

// click() runs the button's slots before it returns, so if the button raises a message box, this
// call lasts until that box is closed. A disabled button ignores the click.
void Click(QWidget* dialog, const QString& button) { Child<QPushButton>(dialog, button)->click(); }

}  // namespace

// Qt Test runs the private slots in the order they are declared. The tests share one frame and one
// directory, while init() and cleanup() give each a new spreadsheet window. Because cleanup()
// leaves no window open, the first sheet of a test takes slot 0, and the expected titles and
// messages count on that. The test that closes the frame has to stay at the end.
class SheetFilesTest : public QObject {
    Q_OBJECT

private:
    // Files stay here until the whole run ends, so tests use different file names. A check that a
    // file does not exist would otherwise see what an earlier test left behind.
    QTemporaryDir dir_;
    MdiFrame* frame_ = nullptr;
    // Valid from init() until the window closes. A test that closes it watches it through a
    // QPointer instead.
    SpreadsheetWindow* window_ = nullptr;

    QString File(const QString& name) const { return dir_.filePath(name); }
    // Replaces an existing file and returns its full path, ready to be typed into a dialog. Text
    // mode is not set, so the \r\n line ends reach the disk unchanged on every platform.
    QString Write(const QString& name, const QByteArray& bytes) const {
        QFile file(File(name));
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
        return File(name);
    }
    // A missing file reads as an empty array, so a contains() check on it fails instead of passing
    // by accident.
    QByteArray Read(const QString& name) const {
        QFile file(File(name));
        file.open(QIODevice::ReadOnly);
        return file.readAll();
    }
    sheet::Grid& grid() { return window_->Sheet().Grid1(); }
    // Puts a 3 x 3 block with its headings at grid rows and columns 1 to 3. Index 0 is left alone,
    // which is why the grid needs 4 rows and 4 columns. The number 1 ends up in cell (2, 2) and 4
    // in cell (3, 3).
    void Fill(SpreadsheetWindow* window) {
        sheet::Grid& g = window->Sheet().Grid1();
        g.SetRows(4);
        g.SetCols(4);
        const char* cells[3][3] = {{"", "A", "B"}, {"r1", "1", "2"}, {"r2", "3", "4"}};
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c) g.SetCell(r + 1, c + 1, cells[r][c]);
        // Cells set directly on the grid are not counted on to mark the sheet as changed, so the
        // flag that brings up the save question is set by hand.
        window->Sheet().Record().Changed = true;
        window->Refresh();
    }
    // "File Out" with the kinds ticked and the name typed, then "&Save".
    static ModalScript::Step SaveAs(const QString& name, bool text, bool dif, bool wk1) {
        // Captures by value because the step runs later, when the arguments are gone. Each of the
        // three boxes is set either way, so ticks left by an earlier save have no influence.
        return [=](QWidget* dialog) {
            QCOMPARE(dialog->windowTitle(), QString("File Out"));
            Child<QCheckBox>(dialog, "Check1")->setChecked(text);
            Child<QCheckBox>(dialog, "Check2")->setChecked(dif);
            Child<QCheckBox>(dialog, "Check3")->setChecked(wk1);
            Child<QLineEdit>(dialog, "txtOutput")->setText(name);
            Click(dialog, "butOK");
        };
    }
    static ModalScript::Step Cancel() {
        return [](QWidget* dialog) { Click(dialog, "butCancel"); };
    }
    // "Input Files" with these names, then "&Open".
    static ModalScript::Step OpenNames(const QStringList& names) {
        return [=](QWidget* dialog) {
            QCOMPARE(dialog->windowTitle(), QString("Input Files"));
            // value(k) gives an empty string past the end of the list, so the boxes without a name
            // are cleared of what an earlier Open left in them.
            for (int k = 0; k < 4; ++k)
                Child<QLineEdit>(dialog, QString("txtInput(%1)").arg(k))->setText(names.value(k));
            Click(dialog, "butOK");
        };
    }

private slots:
    void initTestCase() {
        // If a check in initTestCase() fails, Qt Test skips the test functions, so none of them
        // runs without a directory or an active frame.
        QVERIFY(dir_.isValid());
        AppStore().Initialise(FromQt(dir_.path()));
        SetCalculatorProgram(QString());
        frame_ = new MdiFrame;
        frame_->resize(1100, 800);
        frame_->show();
        QVERIFY(QTest::qWaitForWindowActive(frame_));
        InstallSpreadsheetWindows();
    }

    void init() {
        NewSpreadsheet();
        // NewSpreadsheet() returns nothing; the new window is found through the table's current
        // slot.
        window_ = SpreadsheetInSlot(AppSheets().Table.CurrentSheet);
        QVERIFY(window_);
    }

    void cleanup() {
        for (QMdiSubWindow* child : frame_->Workspace()->subWindowList()) {
            // Clearing the flag keeps close() from asking about unsaved data. The test's
            // ModalScript is gone by now, so nobody would answer the question and the run would
            // hang.
            if (auto* sheetWindow = qobject_cast<SpreadsheetWindow*>(child->widget()))
                sheetWindow->Sheet().Record().Changed = false;
            child->close();
        }
        // Closed windows may leave the list only after events have been processed, so this waits
        // for them before the next init() asks for a slot.
        QTRY_VERIFY(frame_->Workspace()->subWindowList().isEmpty());
    }

    // The frame is deleted here and not when it closes, since the last test and the cleanup()
    // after it still use it.
    void cleanupTestCase() { delete frame_; }

    void openLoadsOneFileAsTheSheetsOwn() {
        // Lines are row, column, value, with row 0 and column 0 holding the headings. Rows up to 2
        // and columns up to 3 give "2 x 3". In the grid both indexes are one higher, so
        // "0,3,Gamma" is found in cell (1, 4).
        const QString name = Write("one.txt", "0,1,Alpha\r\n0,2,Beta\r\n0,3,Gamma\r\n1,0,r1\r\n1,1,5\r\n2,3,7\r\n");
        ModalScript script;
        script.Then([&](QWidget* dialog) {
            QCOMPARE(Child<QLineEdit>(dialog, "txtRows")->text(), QString("16"));
            QCOMPARE(Child<QLineEdit>(dialog, "txtColumns")->text(), QString("2"));
            QCOMPARE(dialog->focusWidget(), Child<QWidget>(dialog, "butInput"));
            // OpenNames() builds a step; calling the result at once runs it as the last part of
            // this one.
            OpenNames({name})(dialog);
        });
        window_->Action("mnuOpen")->trigger();
        QCOMPARE(script.unexpected, 0);
        QVERIFY(script.steps.empty());
        QCOMPARE(window_->windowTitle(), name);
        QVERIFY(window_->Action("mnuSave")->isEnabled());
        QCOMPARE(Child<QLabel>(window_, "Label1")->text(), QString("Matrix size: 2 x 3"));
        QCOMPARE(QString::fromStdString(grid().Cell(1, 4)), QString("Gamma"));
        // Loading fills cells but must not count as a change, or closing an untouched sheet would
        // ask to save it.
        QVERIFY(!window_->Sheet().Record().Changed);
        QVERIFY(!QGuiApplication::overrideCursor());

        const QString second = Write("two.txt", "0,1,Delta\r\n1,1,9\r\n");
        script.Then(OpenNames({name, second}));
        window_->Action("mnuOpen")->trigger();
        // A sheet joined from two files has no single file of its own to be written back to, so
        // Save is off and Save As remains.
        QVERIFY(!window_->Action("mnuSave")->isEnabled());
        // The second file is placed to the right of the first: its column 1 follows the three
        // columns of one.txt and becomes column 4, which is grid column 5.
        QCOMPARE(QString::fromStdString(grid().Cell(1, 5)), QString("Delta"));
    }

    // The window under the Input Files dialog is drawn again after the
    // dialog closes and before the load shows its progress bar, so that no
    // trace of the dialog stays on the screen during a long load.
    void theWindowIsRepaintedBeforeTheLoadStarts() {
        const QString name = Write("paint.txt", "0,1,A\r\n1,0,r\r\n1,1,5\r\n");
        // Keeps the order of three events. "painted" is added only directly after "closed", so
        // repeated paints add nothing and a paint that comes after the progress bar is not
        // recorded: the list would then read closed, loading. On an empty list value(-1) gives an
        // empty string, so paints before the dialog closes are ignored.
        struct Recorder : QObject {
            QWidget* sheetWindow = nullptr;
            QStringList order;
            bool eventFilter(QObject* watched, QEvent* event) override {
                const QString name = watched->objectName();
                if (event->type() == QEvent::Hide && name == "FileIn") order << "closed";
                // Drawn by the command itself, not by the dialog's event loop on its way out.
                if (event->type() == QEvent::Paint && watched == sheetWindow && QThread::currentThread()->loopLevel() == 0 &&
                    order.value(order.size() - 1) == "closed")
                    order << "painted";
                if (event->type() == QEvent::Show && name == "ProgressBar1") order << "loading";
                return false;
            }
        } recorder;
        recorder.sheetWindow = window_;
        qApp->installEventFilter(&recorder);
        ModalScript script;
        script.Then(OpenNames({name}));
        window_->Action("mnuOpen")->trigger();
        qApp->removeEventFilter(&recorder);
        // Just the first three entries count; later shows of the progress bar would add more.
        QCOMPARE(recorder.order.mid(0, 3), (QStringList{"closed", "painted", "loading"}));
        QCOMPARE(window_->windowTitle(), name);
    }

    void inputFilesDialogChecksAndArrangesItsBoxes() {
        const QString a = Write("a.txt", "1,1,1\r\n");
        const QString b = Write("b.dif", "");
        ModalScript script;
        script.Then(OpenNames({a, b}));
        script.Answer(QMessageBox::Ok);
        script.Then([&](QWidget* dialog) {
            // The dialog came back after the message box with the focus in the second box, the one
            // whose type does not fit the first.
            QCOMPARE(dialog->focusWidget(), Child<QWidget>(dialog, "txtInput(1)"));
            auto* rows = Child<QLineEdit>(dialog, "txtRows");
            rows->setFocus();
            rows->selectAll();
            // The typed text replaces the selected value. The letter is refused and 5000 is
            // brought down to the limit of 1024, which the scroll bar must follow.
            QTest::keyClicks(rows, "5000x");
            QCOMPARE(rows->text(), QString("1024"));
            QCOMPARE(Child<QScrollBar>(dialog, "hsbRows")->value(), 1024);
            Child<QScrollBar>(dialog, "hsbColumns")->setValue(40);
            QCOMPARE(Child<QLineEdit>(dialog, "txtColumns")->text(), QString("40"));
            QCOMPARE(Child<QLabel>(dialog, "lblInput(0)")->toolTip(),
                     QString("Drag numbers to change the order of files."));
            // Emits the signal a finished drag would send, without moving the mouse. Boxes 0 and 3
            // trade contents: box 3 gets a.txt and box 0 gets the empty text. Had the rows shifted
            // instead, b.dif would have moved up into box 0.
            emit Child<InputNumberLabel>(dialog, "lblInput(3)")->Dropped(3, 0);
            QCOMPARE(Child<QLineEdit>(dialog, "txtInput(0)")->text(), QString());
            QCOMPARE(Child<QLineEdit>(dialog, "txtInput(3)")->text(), a);
            Click(dialog, "butInput");
        });
        script.Then([&](QWidget* modal) {
            auto* files = qobject_cast<QFileDialog*>(modal);
            QVERIFY(files);
            QCOMPARE(files->windowTitle(), QString("Open File(s) ..."));
            // fileNameEdit is the name field inside Qt's own file dialog, so this works only while
            // the program does not use the platform's native one.
            Child<QLineEdit>(files, "fileNameEdit")->setText(a);
            // QFileDialog::accept() is protected while QDialog::accept() is public. The cast gets
            // access, and the virtual call still runs the file dialog's version.
            static_cast<QDialog*>(files)->accept();
        });
        script.Then([&](QWidget* dialog) {  // back in Input Files after browsing
            QCOMPARE(Child<QLineEdit>(dialog, "txtInput(0)")->text(), a);
            // Box 1 held b.dif before browsing. The chosen files replace the whole list; they are
            // not added to it.
            QCOMPARE(Child<QLineEdit>(dialog, "txtInput(1)")->text(), QString());
            Click(dialog, "butCancel");
        });
        window_->Action("mnuOpen")->trigger();
        QCOMPARE(script.boxTexts, QStringList{"Can not mix input files of *.TXT, *.DIF or *.WK1 types."});
        QCOMPARE(script.boxTitles, QStringList{"File Error"});
        QCOMPARE(script.unexpected, 0);
        QVERIFY(script.steps.empty());
        QCOMPARE(window_->windowTitle(), QString("Spreadsheet  0"));
    }

    void saveAsWritesTheKindsTickedAndAsksBeforeReplacing() {
        Fill(window_);
        Write("out.txt", "old");
        ModalScript script;
        // The name is typed without an extension, and each ticked kind adds its own: out.txt and
        // out.wk1.
        script.Then(SaveAs("out", true, false, true));
        script.Answer(QMessageBox::No);  // out.txt exists
        // No leads back to File Out with name and ticks kept, so Save alone repeats the attempt.
        // out.wk1 does not exist yet, which is why each attempt asks one question.
        script.Then([](QWidget* dialog) { Click(dialog, "butOK"); });
        script.Answer(QMessageBox::Yes);
        window_->Action("mnuSaveAs")->trigger();
        QCOMPARE(script.unexpected, 0);
        QVERIFY(script.steps.empty());
        QCOMPARE(script.boxTitles, QStringList({"File Confirm", "File Confirm"}));
        // Grid cell (2, 2) is written as row 1, column 1, because the file counts the headings as
        // 0.
        QVERIFY(Read("out.txt").contains(" 1 , 1 ,1"));
        QVERIFY(QFile::exists(File("out.wk1")));
        QVERIFY(!window_->Sheet().Record().Changed);
        QCOMPARE(window_->windowTitle(), File("out.wk1"));

        // Cancel to the replace question ends Save As: nothing is written.
        window_->Sheet().Record().Changed = true;
        script.Then(SaveAs("out", true, false, false));
        script.Answer(QMessageBox::Cancel);
        const QByteArray before = Read("out.txt");
        // Makes the sheet differ from the file, so that a write in spite of Cancel would show in
        // the comparison.
        grid().SetCell(2, 2, "changed");
        window_->Action("mnuSaveAs")->trigger();
        QCOMPARE(Read("out.txt"), before);
        QVERIFY(window_->Sheet().Record().Changed);
        QVERIFY(!QApplication::activeModalWidget());
    }

    // Ctrl+S writes a sheet back in the kind it was loaded from, also after
    // another window loaded a file of another kind.
    void saveWritesTheSheetsOwnKinds() {
        const QString own = Write("own.txt", "0,1,A\r\n1,0,r1\r\n1,1,5\r\n");
        // Two tuples of two values each: an empty text and "x", then "r" and the number 7.
        const QString other = Write("other.dif", "TABLE\r\n0,1\r\n\"\"\r\nVECTORS\r\n0,2\r\n\"\"\r\nTUPLES\r\n0,2\r\n\"\"\r\n"
                                                 "DATA\r\n0,0\r\n\"\"\r\n-1,0\r\nBOT\r\n1,0\r\n\"\"\r\n1,0\r\n\"x\"\r\n"
                                                 "-1,0\r\nBOT\r\n1,0\r\n\"r\"\r\n0,7\r\nV\r\n-1,0\r\nEOD\r\n");
        ModalScript script;
        script.Then(OpenNames({own}));
        window_->Action("mnuOpen")->trigger();
        SpreadsheetWindow* first = window_;
        NewSpreadsheet();
        SpreadsheetWindow* second = SpreadsheetInSlot(AppSheets().Table.CurrentSheet);
        script.Then(OpenNames({other}));
        second->Action("mnuOpen")->trigger();
        QCOMPARE(second->windowTitle(), other);
        // The kind flags in Run belong to the application, not to a window. This confirms that
        // they now say DIF, without which the save below would prove nothing.
        QVERIFY(AppStore().Run.ToDifFile);

        first->Sheet().Grid1().SetCell(2, 2, "9");
        first->Sheet().Record().Changed = true;
        // With a single cell selected, Save has no block to ask about. The script has no step
        // left, so a dialog here would be counted as unexpected.
        first->Sheet().SelectCell(2, 2);
        first->Action("mnuSave")->trigger();
        QCOMPARE(script.unexpected, 0);
        QVERIFY(Read("own.txt").contains(" 1 , 1 ,9"));
        QVERIFY(!QFile::exists(File("own.dif")));
        QVERIFY(!first->Sheet().Record().Changed);
    }

    void saveWithABlockAsksWhatToSave() {
        Fill(window_);
        // Selects grid rows 2 to 3 and columns 2 to 3, the numbers 1 to 4 without their headings.
        window_->Sheet().SetCurrentAndSelection(2, 2, {2, 3, 2, 3});
        ModalScript script;
        script.Then([](QWidget* dialog) {
            QCOMPARE(dialog->windowTitle(), QString("What to save"));
            QVERIFY(Child<QRadioButton>(dialog, "Option1")->isChecked());
            qobject_cast<QDialog*>(dialog)->reject();  // Esc: the user must choose
            QVERIFY(dialog->isVisible());
            Click(dialog, "Command1");
        });
        script.Then(SaveAs("block", true, false, false));
        window_->Action("mnuSave")->trigger();
        QCOMPARE(script.unexpected, 0);
        // The block is numbered from 0 again and written column by column: 1 and 3 from the first
        // column, then 2 and 4 from the second.
        QCOMPARE(Read("block.txt"), QByteArray(" 0 , 0 ,1\r\n 1 , 0 ,3\r\n 0 , 1 ,2\r\n 1 , 1 ,4\r\n"));
    }

    void fileOutBrowseFollowsTheKindsTicked() {
        ModalScript script;
        script.Then([](QWidget* dialog) {
            Child<QCheckBox>(dialog, "Check1")->setChecked(true);
            Child<QCheckBox>(dialog, "Check2")->setChecked(false);
            Child<QCheckBox>(dialog, "Check3")->setChecked(true);
            Click(dialog, "butBrowse");
        });
        script.Then([&](QWidget* modal) {
            auto* files = qobject_cast<QFileDialog*>(modal);
            QVERIFY(files);
            QCOMPARE(files->windowTitle(), QString("Save File As ..."));
            // With Check1 and Check3 ticked, the browse dialog must offer the kind of Check3, both
            // as filter and as default suffix.
            QCOMPARE(files->selectedNameFilter(), QString("Lotus worksheet (*.wk1 *.WK1)"));
            QCOMPARE(files->defaultSuffix(), QString("wk1"));
            Child<QLineEdit>(files, "fileNameEdit")->setText(File("browsed.wk1"));
            static_cast<QDialog*>(files)->accept();
        });
        script.Then([&](QWidget* dialog) {
            QCOMPARE(Child<QLineEdit>(dialog, "txtOutput")->text(), File("browsed.wk1"));
            Click(dialog, "butCancel");
        });
        window_->Action("mnuSaveAs")->trigger();
        QCOMPARE(script.unexpected, 0);
        QVERIFY(script.steps.empty());
        QCOMPARE(AppStore().StatusCode, std::int16_t(-1));
        // Browsing just fills in the name; no file may appear before File Out is confirmed.
        QVERIFY(!QFile::exists(File("browsed.wk1")));
    }

    void closingAChangedWindowAsksFirst() {
        Fill(window_);
        // Turns null when the window is destroyed, which tells a closed window from one that was
        // kept.
        QPointer<SpreadsheetWindow> window(window_);
        ModalScript script;
        script.Answer(QMessageBox::Cancel);
        window_->CloseWindow();
        QVERIFY(window);
        QCOMPARE(script.boxTexts, QStringList{"Spreadsheet  0 has changed.\n\nSave it now?"});
        QCOMPARE(script.boxTitles, QStringList{"Exit Confirm"});

        script.Answer(QMessageBox::Yes);
        // Yes promises a save. If File Out is then cancelled nothing was saved, so the window has
        // to stay open.
        script.Then(Cancel());  // File Out
        window_->CloseWindow();
        QVERIFY(window);

        script.Answer(QMessageBox::Yes);
        script.Then(SaveAs("closing", false, true, false));
        window_->CloseWindow();
        QTRY_VERIFY(!window);
        QVERIFY(QFile::exists(File("closing.dif")));
        QCOMPARE(script.unexpected, 0);
    }

    // Eight windows, two of them changed: Cancel at the first question keeps
    // all eight, and the application.
    void cancelDuringExitClosesNothing() {
        // init() has already opened slot 0, so seven more make eight.
        for (int k = 1; k < 8; ++k) NewSpreadsheet();
        QCOMPARE(frame_->Workspace()->subWindowList().size(), 8);
        Fill(SpreadsheetInSlot(3));
        Fill(SpreadsheetInSlot(6));
        ModalScript script;
        script.Answer(QMessageBox::Cancel);
        ExitApplication();
        // A close that was wrongly queued would take effect here, before the windows are counted.
        QCoreApplication::processEvents();
        QVERIFY(frame_->isVisible());
        QCOMPARE(frame_->Workspace()->subWindowList().size(), 8);
        // The question comes for slot 3 before slot 6, and Cancel there prevents the second one.
        QCOMPARE(script.boxTexts, QStringList{"Spreadsheet  3 has changed.\n\nSave it now?"});
        for (int slot = 0; slot < 8; ++slot) QVERIFY(!AppSheets().Table.Record(slot).Closed);

        // No to the first, Cancel to the second: still all eight; the next
        // close asks again.
        script.Answer(QMessageBox::No);
        script.Answer(QMessageBox::Cancel);
        ExitApplication();
        QCoreApplication::processEvents();
        QCOMPARE(frame_->Workspace()->subWindowList().size(), 8);
        script.Answer(QMessageBox::Cancel);
        SpreadsheetInSlot(3)->CloseWindow();
        // One question from the first exit, two from the second and one from this close. The
        // earlier No must not have marked sheet 3 as settled.
        QCOMPARE(script.boxTexts.size(), 4);
        QVERIFY(SpreadsheetInSlot(3));
        QCOMPARE(script.unexpected, 0);
    }

    // Last: the frame closes.
    void exitAsksAboutEveryChangedWindow() {
        Fill(window_);
        NewSpreadsheet();
        SpreadsheetWindow* second = SpreadsheetInSlot(AppSheets().Table.CurrentSheet);
        QVERIFY(second && second != window_);
        Fill(second);
        ModalScript script;
        script.Answer(QMessageBox::No);
        script.Answer(QMessageBox::Cancel);
        ExitApplication();
        // Cancel at the second question: nothing closes, not even the window
        // whose question was answered No.
        QVERIFY(frame_->isVisible());
        QCOMPARE(frame_->Workspace()->subWindowList().size(), 2);

        script.Answer(QMessageBox::No);
        script.Answer(QMessageBox::No);
        ExitApplication();
        QTRY_VERIFY(!frame_->isVisible());
        const QStringList expected = {"Spreadsheet  0 has changed.\n\nSave it now?",
                                      "Spreadsheet  0 has changed.\n\nSave it now?",
                                      "Spreadsheet  1 has changed.\n\nSave it now?",
                                      "Spreadsheet  1 has changed.\n\nSave it now?"};
        QStringList asked = script.boxTexts;
        // Sorted because the order of the questions is not what is tested here: two exits ask
        // about both sheets, so each text must occur twice.
        asked.sort();
        QCOMPARE(asked, expected);
        QCOMPARE(script.unexpected, 0);
    }
};

// The moc file has to be included below because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(SheetFilesTest)
#include "tst_sheet_files.moc"
