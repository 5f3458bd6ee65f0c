// A real spreadsheet window in the frame: typing, the edit box, frozen
// titles, the value dialog's ranges, the clipboard, the layout.
#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QTemporaryDir>
#include <QTreeView>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QtTest>
#include <functional>

#include "app/AppContext.h"
#include "app/FitTexts.h"
#include "app/MdiFrame.h"
#include "run/BrowseDialogs.h"
#include "run/FileDialogColumns.h"
#include "spreadsheet/Calculator.h"
#include "spreadsheet/SheetGridView.h"
#include "spreadsheet/SheetTableModel.h"
#include "spreadsheet/SpreadsheetWindow.h"
#include "spreadsheet/SpreadsheetWindows.h"
#include "spreadsheet/ValueDialogForm.h"

using namespace opt::desktop;
namespace sheet = opt::sheet;

namespace {

// Runs `answer` on the next modal window (a message box or Form2) as soon as
// it shows, from the event loop of its exec().
void WhenModalShows(std::function<void(QWidget*)> answer) {
    // The timer has no parent and polls every 10 ms until a modal window is visible, then answers
    // it and deletes itself. Arm it before the call that opens the modal, because that call does
    // not return until the modal is closed. If no modal follows, the timer keeps polling and
    // answers the next one that appears, even in a later test.
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, answer] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible()) return;
        // Stopped before the answer runs, because the answer may process events and a second
        // timeout would answer twice. The deletion is deferred since this lambda, with its copy of
        // the answer, belongs to the timer's own connection.
        timer->stop();
        timer->deleteLater();
        answer(modal);
    });
    timer->start();
}

// Answers the next value dialog with two typed values and OK (or Cancel).
void AnswerForm2(const QString& first, const QString& second, bool ok = true,
                 std::function<void(QWidget*)> inspect = {}) {
    // Captured by value, as this function returns long before the dialog shows. What the inspect
    // callback itself captures by reference stays alive because the caller is still blocked in
    // trigger().
    WhenModalShows([=](QWidget* dialog) {
        // Inspection comes before the boxes are filled, so it sees the dialog as the command
        // opened it.
        if (inspect) inspect(dialog);
        auto* text1 = dialog->findChild<QLineEdit*>("Text1");
        auto* text2 = dialog->findChild<QLineEdit*>("Text2");
        text1->setText(first);
        text2->setText(second);
        dialog->findChild<QPushButton*>(ok ? "butOK" : "butCancel")->click();
    });
}

// Closes the next message box, keeping its text and title.
void CloseMessageBox(QString* text, QString* title) {
    // Only the two pointers are copied, so the strings they point to must outlive the message box.
    // The tests keep them as locals around the blocking trigger().
    WhenModalShows([=](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        QVERIFY(box);
        *text = box->text();
        *title = box->windowTitle();
        box->close();
    });
}

}  // namespace

// Every test drives a real sheet window through mouse, keys and menu actions. One frame serves the
// whole run, while init() opens a new sheet for each test and cleanup() closes whatever windows
// are left. Rows and columns are in grid numbering: row 0 and column 0 hold the numbers, row 1 and
// column 1 the titles, and data starts at 2, so a new 16 x 2 matrix is a grid of 18 rows and 4
// columns. Commands that open a dialog block, so their answer is armed first.
class SpreadsheetWindowTest : public QObject {
    Q_OBJECT

private:
    // Created in initTestCase(), shared by all tests and deleted in cleanupTestCase().
    MdiFrame* frame_ = nullptr;
    // Set anew by each init(). Tests that open further sheets leave it on the first one.
    SpreadsheetWindow* window_ = nullptr;

    sheet::Sheet& sheet() { return window_->Sheet(); }
    sheet::Grid& grid() { return window_->Sheet().Grid1(); }
    SheetGridView& view() { return window_->GridView(); }
    // The value dialog names its first box Text1 as well, so the search starts at the sheet window
    // here and at the dialog in the modal answers.
    QLineEdit* editBox() { return window_->findChild<QLineEdit*>("Text1"); }
    void Click(int gridRow, int gridCol) {
        const QModelIndex index = view().Model().IndexOf(gridRow, gridCol);
        // Scrolling comes first because the click goes to viewport coordinates: the centre of a
        // cell that is out of sight would lie outside the viewport.
        view().scrollTo(index);
        QTest::mouseClick(view().viewport(), Qt::LeftButton, {}, view().visualRect(index).center());
    }
    // Reads the model's display text, not the stored cell, and the two can differ: a cell holding
    // "  12 " is shown as "12".
    QString Shown(int gridRow, int gridCol) {
        return view().Model().data(view().Model().IndexOf(gridRow, gridCol), Qt::DisplayRole).toString();
    }

private slots:
    void initTestCase() {
        // Set once before the frame exists. Both the hidden butCalc in the first test and the
        // warning in calculatorThatCannotStartWarns() depend on this setting.
        SetCalculatorProgram(QString());
        frame_ = new MdiFrame;
        frame_->resize(1100, 800);
        frame_->show();
        // Focus and shortcuts work only in an active window, so nothing may be clicked or typed
        // before this succeeds.
        QVERIFY(QTest::qWaitForWindowActive(frame_));
    }

    void init() {
        // A closed dialog does not always give the activation back.
        frame_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(frame_));
        // The new sheet's slot becomes the current one, and the next line turns that slot into the
        // window. Nothing may open or activate another sheet in between.
        NewSpreadsheet();
        window_ = SpreadsheetInSlot(AppSheets().Table.CurrentSheet);
        QVERIFY(window_);
        // The clipboard outlives the sheets. Without this, a text copied by one test would reach
        // the next, and pasteWithAnEmptyClipboardWarns() would find something to paste.
        QGuiApplication::clipboard()->clear();
    }

    void cleanup() {
        // subWindowList() returns its own list, so closing windows while walking it does not
        // disturb the loop.
        for (QMdiSubWindow* child : frame_->Workspace()->subWindowList()) child->close();
        QCoreApplication::processEvents();
        // A closed window may leave the workspace only after more events have run, so this waits.
        // A window that stays open fails the test here rather than upsetting the next one.
        QTRY_VERIFY(frame_->Workspace()->subWindowList().isEmpty());
    }

    void cleanupTestCase() { delete frame_; }

    void newWindowShowsAnEmptySheet() {
        QCOMPARE(window_->windowTitle(), QString("Spreadsheet  0"));
        QCOMPARE(window_->findChild<QLabel*>("Label1")->text(), QString("Matrix size: 16 x 2"));
        QVERIFY(window_->findChild<QProgressBar*>("ProgressBar1")->isHidden());
        QVERIFY(window_->findChild<QToolButton*>("butCalc")->isHidden());  // no calculator program
        // The model leaves out the fixed numbering row and column: 18 - 1 = 17 rows and 4 - 1 = 3
        // columns. The title row and column are still ordinary cells at this point.
        QCOMPARE(view().Model().rowCount(), 17);
        QCOMPARE(view().Model().columnCount(), 3);
        // Section 0 is the title column, so the section number equals the number shown: section 2
        // shows "2", and row section 16, the last of 17, shows "16".
        QCOMPARE(view().Model().headerData(2, Qt::Horizontal, Qt::DisplayRole).toString(), QString("2"));
        QCOMPARE(view().Model().headerData(16, Qt::Vertical, Qt::DisplayRole).toString(), QString("16"));
        auto* menus = window_->findChild<QMenuBar*>(ChildMenusName);
        QVERIFY(menus && menus->isHidden());
        QVERIFY(!window_->Action("mnuUndo")->isEnabled());
        QCOMPARE(window_->Action("mnuSaveAs")->shortcut(), QKeySequence("Ctrl+A"));
        QCOMPARE(AppStore().MessageTitle, std::string("Spreadsheet Error"));
        // The frame shows the active window's menus.
        QStringList shown;
        for (QAction* menu : frame_->menuBar()->actions()) shown << menu->text();
        QCOMPARE(shown, QStringList({"&File", "&Edit", "&Options", "&Window", "&Help"}));
    }

    void menusCarryTheirCaptionsAndShortcuts() {
        // Each menu's items in order: caption, then "|" and the shortcut; "-"
        // for a separator; a submenu's items follow its caption, indented.
        std::function<QStringList(const QMenu*, const QString&)> items = [&](const QMenu* menu, const QString& indent) {
            // The lambda calls itself for submenus through the std::function it captures by
            // reference, which a plain auto lambda could not do. Each level adds two spaces, so
            // items under Freeze Titles end up with four.
            QStringList listed;
            for (const QAction* action : menu->actions()) {
                if (action->isSeparator()) {
                    listed << indent + "-";
                    continue;
                }
                QString item = indent + action->text();
                if (!action->shortcut().isEmpty()) item += "|" + action->shortcut().toString();
                listed << item;
                if (action->menu()) listed << items(action->menu(), indent + "  ");
            }
            return listed;
        };
        QStringList shown;
        for (const QAction* menu : window_->findChild<QMenuBar*>(ChildMenusName)->actions())
            shown << menu->text() << items(menu->menu(), "  ");
        // The comparison covers order, separators and the "&" access keys as well, so moving or
        // renaming any menu item means changing this list.
        const QStringList expected = {
            "&File", "  &New|Ctrl+N", "  &Open|Ctrl+O", "  &Save|Ctrl+S", "  Save &As|Ctrl+A", "  &Close",
            "  E&xit|Ctrl+Q",
            "&Edit", "  &Copy|Ctrl+C", "  C&ut|Ctrl+X", "  &Paste|Ctrl+V", "  &Delete", "  -", "  &Erase", "  -",
            "  &Undo|Ctrl+U", "  -", "  &Go to|Ctrl+G", "  -", "  C&alculator|F9",
            "&Options", "  &Freeze Titles", "    Column &Headings|Ctrl+H", "    Row S&tubs|Ctrl+T",
            "    &Both|Ctrl+B", "  -", "  &Insert row(s) cols(s)|Ctrl+I", "  &Delete row(s) col(s)|Ctrl+D",
            "  &Resize|Ctrl+R", "  -", "  &Number Format", "    &Scientific", "    &Decimal", "    &No formatting",
            "  -", "  Disable &Undo",
            "&Window", "  &Cascade|Shift+F5", "  &Tile|Shift+F4", "  &Arrange Icons",
            "&Help", "  &Help on Help", "  &Contents|Ctrl+F1", "  &About",
        };
        QCOMPARE(shown, expected);
        // The action's name is passed as the failure message, as the loop would otherwise not tell
        // which of the four failed.
        for (const char* tick : {"mnuHeadings", "mnuStubs", "mnuBoth", "mnuDisableUndo"})
            QVERIFY2(window_->Action(tick)->isCheckable() && !window_->Action(tick)->isChecked(), tick);
        QVERIFY(!window_->Action("mnuUndo")->isEnabled());
    }

    void typingFillsTheSelectionAndEnterMovesOn() {
        Click(2, 2);
        QTest::keyClick(&view(), Qt::Key_Down, Qt::ShiftModifier);
        QTest::keyClick(&view(), Qt::Key_Down, Qt::ShiftModifier);
        // The block reads first row, last row, first column, last column. Two Shift+Down steps
        // stretch it from row 2 to row 4, while the current row stays at 2, where the selection
        // began.
        QCOMPARE(grid().Selection(), (sheet::CellBlock{2, 4, 2, 2}));
        QCOMPARE(grid().Row(), 2);
        // Each key goes to every cell of the selection and continues the text typed so far: "7",
        // then "75" in rows 2 to 4.
        QTest::keyClicks(&view(), "75");
        for (int row = 2; row <= 4; ++row) QCOMPARE(Shown(row, 2), QString("75"));
        // Backspace also works on the whole selection, cutting "75" to "7". Row 3 is checked
        // because it is selected without being the current cell.
        QTest::keyClick(&view(), Qt::Key_Backspace);
        QCOMPARE(Shown(3, 2), QString("7"));
        // Enter goes one column to the right in the same row, from (2, 2) to (2, 3), and the
        // view's current index must follow the grid.
        QTest::keyClick(&view(), Qt::Key_Return);
        QCOMPARE(grid().Col(), 3);
        QCOMPARE(view().currentIndex(), view().Model().IndexOf(2, 3));
        QVERIFY(sheet().Record().Changed);
        QVERIFY(window_->Action("mnuUndo")->isEnabled());
        // Undo reaches back to the cell that was current while typing, (2, 2), although Enter has
        // since moved on. The other filled cells keep their text, so row 3 still shows "7".
        window_->Action("mnuUndo")->trigger();
        QCOMPARE(Shown(2, 2), QString(""));
        QCOMPARE(Shown(3, 2), QString("7"));
    }

    void rejectedKeysChangeNothing() {
        Click(2, 2);
        // The accepted "4" proves that the keys reach the cell, so the unchanged text afterwards
        // means that the three signs were refused.
        QTest::keyClicks(&view(), "4");
        QTest::keyClicks(&view(), "*/!");
        QCOMPARE(Shown(2, 2), QString("4"));
    }

    void editBoxMirrorsTheCurrentCell() {
        // SetCell() writes straight to the grid without marking the sheet as changed, so Refresh()
        // is needed to bring the window up to date. Many tests prepare their cells this way.
        grid().SetCell(3, 2, "  12 ");
        window_->Refresh();
        Click(3, 2);
        QCOMPARE(editBox()->text(), QString("  12 "));
        QCOMPARE(Shown(3, 2), QString("12"));
        QVERIFY(!sheet().Record().Changed);
        // Focus that arrives in the box selects its text, so the typed " 99 " replaces "  12 "
        // instead of being added to it.
        editBox()->setFocus();
        QVERIFY(editBox()->hasSelectedText());
        QTest::keyClicks(editBox(), " 99 ");
        QCOMPARE(Shown(3, 2), QString("99"));
        QVERIFY(sheet().Record().Changed);
        // Typing in the grid, arrow keys and Enter: the edit box follows the current cell.
        Click(4, 2);
        QTest::keyClicks(&view(), "5");
        QCOMPARE(editBox()->text(), QString("5"));
        // Back on row 3 the box shows "99", not " 99 ": the spaces typed in the box were not kept,
        // whereas those written by SetCell() were.
        QTest::keyClick(&view(), Qt::Key_Up);
        QCOMPARE(editBox()->text(), QString("99"));
        QTest::keyClick(&view(), Qt::Key_Down);
        // Down returns to (4, 2) and Enter goes on to (4, 3), which is empty, so the box must
        // become empty too.
        QTest::keyClick(&view(), Qt::Key_Return);
        QCOMPARE(grid().Col(), 3);
        QCOMPARE(editBox()->text(), QString(""));
        // Editing in the box now edits the cell that is current, not the one before.
        editBox()->setFocus();
        QTest::keyClicks(editBox(), "8");
        QCOMPARE(Shown(4, 3), QString("8"));
        QCOMPARE(Shown(4, 2), QString("5"));
    }

    // Alt, Ctrl and Meta combinations are for menus and access keys: they
    // never type into a cell, whatever has just happened to the focus.
    void modifiedKeysNeverTypeIntoACell() {
        grid().SetCell(2, 2, "12");
        window_->Refresh();
        Click(2, 2);
        // Backspace and Return are included because they act without typing a character: a
        // Backspace taken as plain would turn "12" into "1", and a Return would move to column 3.
        const struct {
            Qt::Key key;
            Qt::KeyboardModifiers modifiers;
        } keys[] = {{Qt::Key_Q, Qt::AltModifier},     {Qt::Key_Z, Qt::AltModifier},
                    {Qt::Key_N, Qt::AltModifier},     {Qt::Key_K, Qt::ControlModifier},
                    {Qt::Key_W, Qt::MetaModifier},    {Qt::Key_5, Qt::AltModifier | Qt::ShiftModifier},
                    {Qt::Key_Backspace, Qt::AltModifier}, {Qt::Key_Return, Qt::ControlModifier}};
        for (const auto& k : keys) {
            QTest::keyClick(&view(), k.key, k.modifiers);
            QCOMPARE(Shown(2, 2), QString("12"));
        }
        QCOMPARE(grid().Col(), 2);
        QVERIFY(!sheet().Record().Changed);
        // The result is "q" and not "12q": the first plain key on a cell just arrived at replaces
        // its text.
        QTest::keyClicks(&view(), "q");  // a plain key still types
        QCOMPARE(Shown(2, 2), QString("q"));
    }

    // A mouse click that brings the focus into the edit box selects its whole
    // text, so that typing replaces it; a later click places the caret.
    void clickIntoTheEditBoxSelectsItsText() {
        grid().SetCell(3, 2, "123");
        window_->Refresh();
        Click(3, 2);
        QVERIFY(view().hasFocus());
        // The click lands near the left edge, where it would normally just put the caret at the
        // start of the text. The whole text must be selected all the same.
        QTest::mouseClick(editBox(), Qt::LeftButton, {}, QPoint(4, editBox()->height() / 2));
        QVERIFY(editBox()->hasFocus());
        QCOMPARE(editBox()->selectedText(), QString("123"));
        QTest::keyClicks(editBox(), "7");
        QCOMPARE(Shown(3, 2), QString("7"));
        // The box already has the focus this time, so the click must only place the caret and
        // select nothing.
        QTest::mouseClick(editBox(), Qt::LeftButton, {}, QPoint(2, editBox()->height() / 2));
        QVERIFY(!editBox()->hasSelectedText());
    }

    // Scrolled to its end, the grid still starts at a whole column and row,
    // with the number and heading of each shown.
    void scrollingShowsWholeColumnsAndRows() {
        // Large enough for both scroll bars to have a range to move over.
        grid().SetRows(60);
        grid().SetCols(40);
        window_->Refresh();
        for (QScrollBar* bar : {view().horizontalScrollBar(), view().verticalScrollBar()}) {
            // Visits the end, one step before it, a place near the start, and the end again from
            // far away. The last value also leaves both bars at their maximum, which the check of
            // the last column below relies on.
            for (int value : {bar->maximum(), bar->maximum() - 1, 3, bar->maximum()}) {
                bar->setValue(value);
                QHeaderView* header =
                    bar == view().horizontalScrollBar() ? view().horizontalHeader() : view().verticalHeader();
                // The bar counts sections, not pixels: at value 3 the header's offset must be
                // exactly where section 3 begins, so that no column or row is cut at the leading
                // edge.
                QCOMPARE(header->offset(), header->sectionPosition(value));
                QCOMPARE(header->logicalIndexAt(0), value);
            }
        }
        // The last column and row are reachable and shown whole.
        QHeaderView* columns = view().horizontalHeader();
        const int last = columns->count() - 1;
        // Checks the far edge: with the bar at its end, the right side of the last column may not
        // pass the viewport's width.
        QVERIFY(columns->sectionViewportPosition(last) + columns->sectionSize(last) <= view().viewport()->width());
    }

    // The numbering column fits the largest row number after a Resize, and a
    // number format leaves every heading whole.
    void numbersAndHeadingsAreNeverCut() {
        // Resize comes first, because Go to accepts only rows within the present size: 1000 would
        // be out of range in a sheet of 16 rows.
        AnswerForm2("1024", "1024");
        window_->Action("mnuResize")->trigger();
        AnswerForm2("1000", "3");
        window_->Action("mnuGoto")->trigger();
        // The style keeps this margin on both sides of a header text, hence the doubled margin in
        // the width checks.
        const int margin = view().style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, &view());
        QVERIFY(view().verticalHeader()->width() >= view().fontMetrics().horizontalAdvance("1024") + 2 * margin);

        // Row 1 is the title row, so Column Headings moves this text into the header, where
        // section 0 must be wide enough for it.
        grid().SetCell(1, 1, "A rather long column heading");
        window_->Action("mnuHeadings")->trigger();
        // Neither of these two formats opens the value dialog, so no answer is armed. Number
        // Format with decimals would need one.
        for (const char* format : {"mnuScientific", "mnuNoFormat"}) {
            window_->Action(format)->trigger();
            QVERIFY2(view().horizontalHeader()->sectionSize(0) >=
                         view().fontMetrics().horizontalAdvance("A rather long column heading") + 2 * margin,
                     format);
        }
    }

    // Worksheet widths count digits of the window's font, without the margins
    // a cell keeps around its text.
    void digitWidthIsTheFontsWithoutCellMargins() {
        // Worksheet widths are in twips, 15 to a pixel: a digit 7 pixels wide gives 105.
        QCOMPARE(sheet().FontTextWidth("9"), window_->fontMetrics().horizontalAdvance("9") * 15);
        QVERIFY(sheet().TextWidth("9") > sheet().FontTextWidth("9"));
    }

    void deleteKeyEmptiesTheSelectionOrOnlyTheCurrentCell() {
        grid().SetCell(2, 2, "a");
        grid().SetCell(3, 2, "b");
        window_->Refresh();
        Click(2, 2);
        // Rows 2 and 3 are selected, but the focus then goes to the edit box, where Delete applies
        // only to the current cell (2, 2). The same key pressed in the grid further down empties
        // both.
        QTest::keyClick(&view(), Qt::Key_Down, Qt::ShiftModifier);
        editBox()->setFocus();
        QTest::keyClick(editBox(), Qt::Key_Delete);
        QCOMPARE(Shown(2, 2), QString(""));
        QCOMPARE(Shown(3, 2), QString("b"));
        grid().SetCell(2, 2, "a");
        view().setFocus();
        QTest::keyClick(&view(), Qt::Key_Delete);
        QCOMPARE(Shown(2, 2), QString(""));
        QCOMPARE(Shown(3, 2), QString(""));
    }

    void freezingTitlesMovesThemIntoTheHeaders() {
        grid().SetCell(1, 2, "Cost");
        grid().SetCell(2, 1, "x1");
        window_->Refresh();
        // Both header sizes are taken before freezing, as the checks only ask that each header
        // grows once it holds titles.
        const int headerHeight = view().horizontalHeader()->height();
        const int headerWidth = view().verticalHeader()->width();
        window_->Action("mnuHeadings")->trigger();
        QVERIFY(window_->Action("mnuHeadings")->isChecked());
        QCOMPARE(view().Model().rowCount(), 16);
        QVERIFY(view().horizontalHeader()->height() > headerHeight);
        // With the headings already frozen, adding the stubs amounts to both, so the tick has to
        // appear on Both. The model then loses the title column too, going from 3 columns to 2.
        window_->Action("mnuStubs")->trigger();
        QVERIFY(window_->Action("mnuBoth")->isChecked());
        QCOMPARE(view().Model().columnCount(), 2);
        QVERIFY(view().verticalHeader()->width() > headerWidth);
        // A new sheet starts on (1, 1). That cell now belongs to the frozen titles, so the current
        // cell moves to the first one outside them.
        QCOMPARE(view().currentIndex(), view().Model().IndexOf(2, 2));
        // Choosing the ticked item again releases both kinds of title and leaves just the
        // numbering row and column fixed.
        window_->Action("mnuBoth")->trigger();
        QCOMPARE(grid().FixedRows(), 1);
        QCOMPARE(grid().FixedCols(), 1);
        QVERIFY(!window_->Action("mnuBoth")->isChecked());
    }

    void valueDialogRangesFollowTheCaption() {
        struct Case {
            const char* item;
            const char* caption;
            sheet::ValueRange first, second;
        };
        // The ranges follow from a 16 x 2 matrix that may grow to 1024 each way: Insert allows
        // 1024 - 16 = 1008 rows and 1024 - 2 = 1022 columns, Delete no more than there are, and Go
        // to only what exists. The ranges for Resize and Number Format do not depend on the
        // present size.
        const Case cases[] = {
            {"mnuInsert", "Insert", {0, 1008}, {0, 1022}},
            {"mnuDeleteRowsCols", "Delete", {0, 16}, {0, 2}},
            {"mnuResize", "Resize", {1, 1024}, {1, 1024}},
            {"mnuGoto", "Go to", {1, 16}, {1, 2}},
            {"mnuDecimal", "Number Format", {4, 16}, {0, 16}},
        };
        for (const Case& c : cases) {
            QString caption;
            sheet::ValueRange first;
            sheet::ValueRange second;
            // Every dialog is cancelled, so the sheet keeps its size and the next case starts from
            // the same numbers. The ranges are read while the dialog is open, because Form2 is
            // shared by all the commands.
            AnswerForm2("0", "0", false, [&](QWidget* dialog) {
                caption = dialog->windowTitle();
                first = AppSheets().Form2.Range(sheet::ValueDialog::First);
                second = AppSheets().Form2.Range(sheet::ValueDialog::Second);
            });
            window_->Action(c.item)->trigger();
            QCOMPARE(caption, QString(c.caption));
            QVERIFY2(first == c.first && second == c.second, c.caption);
        }
        // Still 16 + 2 rows and 2 + 2 columns, so no cancelled command touched the sheet.
        QCOMPARE(grid().Rows(), 18);
        QCOMPARE(grid().Cols(), 4);
    }

    void valueDialogRefusesLettersAndClampsOnOk() {
        QString afterLetters;
        WhenModalShows([&](QWidget* dialog) {
            auto* text1 = dialog->findChild<QLineEdit*>("Text1");
            // Emptied first so that the result shows only the typed keys: "3" is taken and "x"
            // refused.
            text1->clear();
            QTest::keyClicks(text1, "3x");
            afterLetters = text1->text();
            auto* text2 = dialog->findChild<QLineEdit*>("Text2");
            text2->setText("5000");
            // Return on the dialog stands for OK, and this is where the value beyond the range is
            // brought back to the limit.
            QTest::keyClick(dialog, Qt::Key_Return);
        });
        window_->Action("mnuInsert")->trigger();
        QCOMPARE(afterLetters, QString("3"));
        // 18 + 3 inserted rows. The status line leaves out the numbering and title rows, so 21
        // grid rows read as 19.
        QCOMPARE(grid().Rows(), 21);
        QCOMPARE(grid().Cols(), 1026);  // 5000 became the upper end, 1022 columns
        QCOMPARE(window_->findChild<QLabel*>("Label1")->text(), QString("Matrix size: 19 x 1024"));
    }

    // Every label shows whole beside its box, and the caption whole in the
    // title bar, whatever the captions and labels of the command.
    void valueDialogShowsItsTextsWhole() {
        for (const char* item : {"mnuGoto", "mnuDecimal", "mnuInsert"}) {
            bool whole = false;
            QString seen;
            WhenModalShows([&](QWidget* dialog) {
                // Results are only collected here and checked after trigger() returns. A failing
                // QVERIFY would leave the lambda before Cancel is clicked, and the dialog would
                // stay open.
                whole = dialog->width() >= CaptionWidth(dialog->windowTitle());
                seen = dialog->windowTitle();
                for (const char* name : {"Label1", "Label2"}) {
                    // Each label is paired with the box of the same number. It must be at least as
                    // wide as its text needs and end to the left of its box, and the box must end
                    // inside the dialog.
                    auto* label = dialog->findChild<QLabel*>(name);
                    auto* box = dialog->findChild<QLineEdit*>(name == QString("Label1") ? "Text1" : "Text2");
                    whole = whole && label->width() >= label->sizeHint().width() &&
                            label->geometry().right() < box->x() && box->geometry().right() < dialog->width();
                }
                dialog->findChild<QPushButton*>("butCancel")->click();
            });
            window_->Action(item)->trigger();
            QVERIFY2(whole, qPrintable(seen));
        }
    }

    // The Open and Save dialogs show Size, Type and Date whole, as wide as
    // what they hold in the folder shown.
    void fileDialogColumnsFitTheirContents() {
        // A file with a long name and a size of several digits gives the columns real contents to
        // fit. The folder and the file are removed when the test ends.
        QTemporaryDir folder;
        QFile file(folder.filePath("a rather long data file name.txt"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(123456, 'x'));
        file.close();
        QFileDialog dialog(nullptr, "Open File(s) ...", folder.path());
        // Qt's own dialog is needed, because a native one has no tree view whose columns could be
        // set or measured.
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setViewMode(QFileDialog::Detail);
        SizeColumnsToContents(&dialog);
        dialog.show();
        auto* list = dialog.findChild<QTreeView*>();
        QVERIFY(list);
        // The folder is read in the background, so its rows appear some time after show().
        QTRY_VERIFY(list->model()->rowCount(list->rootIndex()) > 0);
        QHeaderView* header = list->header();
        // Column 0 is the name, which only has to show the beginning of a long one. Columns 1 to 3
        // hold Size, Type and Date and must fit in full, with time allowed for the widths to
        // settle.
        for (int column = 1; column <= 3; ++column) {
            QCOMPARE(header->sectionResizeMode(column), QHeaderView::ResizeToContents);
            const QModelIndex cell = list->model()->index(0, column, list->rootIndex());
            QTRY_VERIFY(header->sectionSize(column) >= list->sizeHintForIndex(cell).width());
        }
        QVERIFY(header->sectionSize(0) >= list->fontMetrics().horizontalAdvance("a rather long data file"));
        dialog.close();
    }

    void tabMovesBetweenTheValueBoxes() {
        QWidget* focusAfterTab = nullptr;
        QWidget* text2 = nullptr;
        WhenModalShows([&](QWidget* dialog) {
            auto* text1 = dialog->findChild<QLineEdit*>("Text1");
            text2 = dialog->findChild<QLineEdit*>("Text2");
            text1->setFocus();
            QTest::keyClick(text1, Qt::Key_Tab);
            // Noted before the dialog closes, and compared only after trigger() has returned.
            focusAfterTab = dialog->focusWidget();
            dialog->findChild<QPushButton*>("butCancel")->click();
        });
        window_->Action("mnuGoto")->trigger();
        QVERIFY(text2);
        QCOMPARE(focusAfterTab, text2);
    }

    void goToAndInsertThroughTheDialog() {
        // The dialog counts matrix rows and columns from 1, while the grid has a title row and
        // column ahead of them, so 5 and 1 lead to grid cell (6, 2).
        AnswerForm2("5", "1");
        window_->Action("mnuGoto")->trigger();
        QCOMPARE(grid().Row(), 6);
        QCOMPARE(grid().Col(), 2);
        QCOMPARE(view().currentIndex(), view().Model().IndexOf(6, 2));
        grid().SetCell(6, 2, "moved");
        // Two rows and no columns are inserted at the current row 6, so its text moves down to row
        // 8 and the model grows from 17 rows to 19.
        AnswerForm2("2", "0");
        window_->Action("mnuInsert")->trigger();
        QCOMPARE(Shown(8, 2), QString("moved"));
        QCOMPARE(Shown(6, 2), QString(""));
        QCOMPARE(view().Model().rowCount(), 19);
    }

    void shortcutsReachTheMenusAlsoFromTheEditBox() {
        Click(2, 2);
        QString caption;
        AnswerForm2("0", "0", false, [&](QWidget* dialog) { caption = dialog->windowTitle(); });
        // The shortcut opens the dialog inside this call, which returns only when the armed Cancel
        // has closed it.
        QTest::keyClick(&view(), Qt::Key_G, Qt::ControlModifier);
        QCOMPARE(caption, QString("Go to"));

        frame_->activateWindow();  // the offscreen platform leaves it inactive after a dialog
        QVERIFY(QTest::qWaitForWindowActive(frame_));
        grid().SetCell(2, 2, "before");
        window_->Refresh();
        Click(2, 2);
        editBox()->setFocus();
        // The focus selected "before", so the typed text replaces it. A single undo then takes
        // back all five letters at once.
        QTest::keyClicks(editBox(), "after");
        QCOMPARE(Shown(2, 2), QString("after"));
        QTest::keyClick(editBox(), Qt::Key_U, Qt::ControlModifier);  // Undo, not the box's own key
        QCOMPARE(Shown(2, 2), QString("before"));
    }

    void copyAndPasteThroughTheSystemClipboard() {
        grid().SetCell(2, 1, "a");
        grid().SetCell(2, 2, "b");
        grid().SetCell(3, 1, "c");
        grid().SetCell(3, 2, "d");
        window_->Refresh();
        Click(2, 1);
        QTest::mouseClick(view().viewport(), Qt::LeftButton, Qt::ShiftModifier,
                          view().visualRect(view().Model().IndexOf(3, 2)).center());
        window_->Action("mnuCopy")->trigger();
        // Cells are separated by tabs and rows by CR LF, with nothing after the last row.
        QCOMPARE(QGuiApplication::clipboard()->text(), QString("a\tb\r\nc\td"));

        QGuiApplication::clipboard()->setText("1\t2\r\n3\t4\r\n");
        // Grid row 17 and column 3 are the last ones, so the 2 x 2 block starting at (16, 2) just
        // fits. The line end after "4" must not add another row.
        Click(16, 2);
        window_->Action("mnuPaste")->trigger();
        QCOMPARE(Shown(16, 2), QString("1"));
        QCOMPARE(Shown(16, 3), QString("2"));
        QCOMPARE(Shown(17, 2), QString("3"));
        QCOMPARE(grid().Rows(), 18);  // the rest is dropped
        // One undo empties the whole pasted block, checked at its first and last cell.
        window_->Action("mnuUndo")->trigger();
        QCOMPARE(Shown(16, 2), QString(""));
        QCOMPARE(Shown(17, 3), QString(""));
    }

    // Choosing a sheet by its title bar or in the Window menu acts as a click
    // on its current cell: the keys go to the grid, not to the edit box the
    // user left it in.
    void activationPutsTheKeysOnTheGrid() {
        SpreadsheetWindow* first = window_;
        NewSpreadsheet();
        SpreadsheetWindow* second = SpreadsheetInSlot(AppSheets().Table.CurrentSheet);
        QVERIFY(second && second != first);
        auto* firstChild = qobject_cast<QMdiSubWindow*>(first->parentWidget());
        auto* secondChild = qobject_cast<QMdiSubWindow*>(second->parentWidget());
        // Tiled so that neither title bar is covered and both can be clicked.
        frame_->Workspace()->tileSubWindows();
        // Leaves the keys in the given sheet's edit box with the caret at the start of its text,
        // so that each activation below has to move the focus out of a box.
        auto typeInEditBox = [this](SpreadsheetWindow* w) {
            frame_->Workspace()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(w->parentWidget()));
            auto* box = w->findChild<QLineEdit*>("Text1");
            box->setFocus();
            QTRY_VERIFY(box->hasFocus());
            box->setCursorPosition(0);
        };
        // The title bar.
        typeInEditBox(first);
        // A point 6 pixels below the top edge, halfway across, lies on the title bar and not on
        // the sheet itself.
        QTest::mouseClick(secondChild, Qt::LeftButton, {}, QPoint(secondChild->width() / 2, 6));
        QTRY_COMPARE(frame_->Workspace()->activeSubWindow(), secondChild);
        QCOMPARE(QApplication::focusWidget(), &second->GridView());
        typeInEditBox(second);
        QTest::mouseClick(firstChild, Qt::LeftButton, {}, QPoint(firstChild->width() / 2, 6));
        QTRY_COMPARE(frame_->Workspace()->activeSubWindow(), firstChild);
        QCOMPARE(QApplication::focusWidget(), &first->GridView());
        // The key goes to whichever widget holds the focus, not to the grid by name, so the text
        // in (1, 1), a new sheet's current cell, proves where typing really lands.
        QTest::keyClicks(QApplication::focusWidget(), "7");
        QCOMPARE(QString::fromStdString(first->Sheet().Grid1().Cell(1, 1)), QString("7"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        QCOMPARE(first->Sheet().Grid1().Row(), 2);

        // The Window menu.
        typeInEditBox(first);
        QMenu* windowMenu = nullptr;
        for (QAction* menu : frame_->menuBar()->actions())
            if (menu->text() == "&Window") windowMenu = menu->menu();
        QVERIFY(windowMenu);
        // The menu is never popped up here, so its signal is sent by hand to let the list of
        // windows be brought up to date before it is searched.
        emit windowMenu->aboutToShow();
        QAction* entry = nullptr;
        // Only the end of the caption is compared, which leaves room for something in front of the
        // window's title.
        for (QAction* action : windowMenu->actions())
            if (action->text().endsWith(second->windowTitle())) entry = action;
        QVERIFY(entry);
        entry->trigger();
        QTRY_COMPARE(frame_->Workspace()->activeSubWindow(), secondChild);
        QCOMPARE(QApplication::focusWidget(), &second->GridView());
    }

    // A block pasted with Ctrl+V while the edit box has the focus (the caret
    // at the start of its text) goes into the grid from the current cell,
    // not into one cell in front of its text.
    void aBlockPastedIntoTheEditBoxLandsInTheGrid() {
        grid().SetCell(3, 2, "Labour hours");
        window_->Refresh();
        Click(3, 2);
        editBox()->setFocus();
        // Home drops the selection that came with the focus and puts the caret before the text,
        // where an ordinary paste would insert the block.
        QTest::keyClick(editBox(), Qt::Key_Home);
        QGuiApplication::clipboard()->setText("k1\tk2\nk3\tk4\n");
        QTest::keyClick(editBox(), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(Shown(3, 2), QString("k1"));
        QCOMPARE(Shown(3, 3), QString("k2"));
        QCOMPARE(Shown(4, 2), QString("k3"));
        QCOMPARE(Shown(4, 3), QString("k4"));
        // The focus may return to the grid a little later than the paste, hence the wait. The
        // current cell is now the last pasted one, (4, 3), so the box shows "k4".
        QTRY_VERIFY(view().hasFocus());
        QCOMPARE(editBox()->text(), QString("k4"));

        // The box's own paste (its menu, the middle button) does the same.
        Click(6, 2);
        grid().SetCell(6, 2, "x");
        window_->Refresh();
        editBox()->setFocus();
        QGuiApplication::clipboard()->setText("m1\tm2\r\nm3\tm4");
        // Calls the box's paste directly, without the Ctrl+V shortcut, so both ways in have to
        // recognise a block.
        editBox()->paste();
        QCOMPARE(Shown(6, 2), QString("m1"));
        QCOMPARE(Shown(7, 3), QString("m4"));
        QCOMPARE(editBox()->text(), QString("m4"));
    }

    // After a paste the highlight shows the pasted block with the current
    // cell on its last cell, the edit box shows that cell, and the view has
    // it in sight.
    void highlightCurrentCellAndEditBoxAgreeAfterAPaste() {
        // Gives the block room to run well beyond the rows in sight, so that the view has to
        // scroll to show its end.
        grid().SetRows(300);
        window_->Refresh();
        QString block;
        // arg() replaces both %1 marks, giving "a0" and "b0" up to "a59" and "b59". Starting at
        // row 2, the 60 lines end at 2 + 59 = 61.
        for (int r = 0; r < 60; ++r) block += QString("a%1\tb%1\r\n").arg(r);
        QGuiApplication::clipboard()->setText(block);
        Click(2, 2);
        QTest::keyClick(&view(), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(Shown(61, 3), QString("b59"));
        const QModelIndex last = view().Model().IndexOf(61, 3);
        QCOMPARE(view().currentIndex(), last);
        QModelIndexList selected = view().selectionModel()->selectedIndexes();
        // 60 rows of 2 columns, all of them selected.
        QCOMPARE(selected.size(), 120);
        QVERIFY(selected.contains(view().Model().IndexOf(2, 2)));
        QVERIFY(selected.contains(last));
        QCOMPARE(editBox()->text(), QString("b59"));
        QVERIFY(view().viewport()->rect().contains(view().visualRect(last)));
        // Typing goes where the user sees the current cell.
        QTest::keyClick(&view(), Qt::Key_Return);
        // Had the current cell stayed where the paste began, the row would be 2 here.
        QCOMPARE(grid().Row(), 61);
    }

    // One Ctrl+Z (or Ctrl+U) takes back each command that empties,
    // reformats or reshapes cells.
    void oneUndoRestoresTheCellsAfterEachCommand() {
        struct Case {
            const char* item;
            QString first, second;
        };
        // A case without a first value belongs to a command that opens no dialog, and no answer
        // may be armed for it, or the answer would go to a later case's dialog.
        const Case cases[] = {
            {"mnuDelete"}, {"mnuCut"}, {"mnuErase"}, {"mnuScientific"}, {"mnuDecimal", "4", "0"},
            {"mnuInsert", "2", "1"}, {"mnuDeleteRowsCols", "2", "1"},
        };
        for (const Case& c : cases) {
            // All cases run on the same sheet, so the cells are written afresh each time.
            grid().SetCell(2, 2, "0.3");
            grid().SetCell(3, 2, "0.123456");
            grid().SetCell(3, 3, "Cost");
            // Erase asks whether to save a changed sheet, and with no answer armed for that box
            // the test would hang.
            sheet().Record().Changed = false;
            window_->Refresh();
            Click(2, 2);
            QTest::mouseClick(view().viewport(), Qt::LeftButton, Qt::ShiftModifier,
                              view().visualRect(view().Model().IndexOf(3, 3)).center());
            if (!c.first.isEmpty()) AnswerForm2(c.first, c.second);
            window_->Action(c.item)->trigger();
            // Makes sure that the command did something. Otherwise the checks after the undo would
            // pass without proving anything.
            QVERIFY2(Shown(2, 2) != "0.3" || Shown(3, 2) != "0.123456", c.item);
            frame_->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(frame_));
            view().setFocus();
            QTest::keyClick(&view(), Qt::Key_Z, Qt::ControlModifier);
            QCOMPARE(Shown(2, 2), QString("0.3"));
            QCOMPARE(Shown(3, 2), QString("0.123456"));
            QCOMPARE(Shown(3, 3), QString("Cost"));
            // Insert and Delete change the size as well, so undo has to bring back the rows, the
            // columns and the status line together with the text.
            QCOMPARE(grid().Rows(), 18);
            QCOMPARE(grid().Cols(), 4);
            QCOMPARE(window_->findChild<QLabel*>("Label1")->text(), QString("Matrix size: 16 x 2"));
        }
    }

    // F2 takes the keys into the edit box with the caret at the end; there
    // Escape puts the cell's text back and Enter keeps the new one, both
    // returning to the grid.
    void f2EscapeAndEnterMoveBetweenGridAndEditBox() {
        grid().SetCell(2, 2, "Cost");
        window_->Refresh();
        Click(2, 2);
        QTest::keyClick(&view(), Qt::Key_F2);
        QVERIFY(editBox()->hasFocus());
        // Unlike a click or setFocus(), F2 selects nothing and puts the caret behind the last
        // letter, at 4 for "Cost", so that typing adds to the text.
        QVERIFY(!editBox()->hasSelectedText());
        QCOMPARE(editBox()->cursorPosition(), 4);
        QTest::keyClicks(editBox(), "s");
        // The cell follows each key at once, so Escape has to restore the old text, not merely
        // drop what was typed. It also takes back the changed mark.
        QCOMPARE(Shown(2, 2), QString("Costs"));
        QTest::keyClick(editBox(), Qt::Key_Escape);
        QCOMPARE(Shown(2, 2), QString("Cost"));
        QCOMPARE(editBox()->text(), QString("Cost"));
        QVERIFY(view().hasFocus());
        QVERIFY(!sheet().Record().Changed);

        QTest::keyClick(&view(), Qt::Key_F2);
        QTest::keyClicks(editBox(), "ly");
        QTest::keyClick(editBox(), Qt::Key_Return);
        QCOMPARE(Shown(2, 2), QString("Costly"));
        QVERIFY(view().hasFocus());
        // Enter in the box returns to the same cell, whereas Enter in the grid would have gone on
        // to column 3.
        QCOMPARE(grid().Col(), 2);
    }

    // The status line shows the whole size of a large sheet.
    void statusLineShowsTheWholeSize() {
        // Two more than the matrix each way, for the numbering and the titles, which gives 30000 x
        // 3000. ShowMatrixSize() is called because the size was set directly on the grid.
        grid().SetRows(30002);
        grid().SetCols(3002);
        sheet().ShowMatrixSize();
        window_->Refresh();
        auto* label = window_->findChild<QLabel*>("Label1");
        QCOMPARE(label->text(), QString("Matrix size: 30000 x 3000"));
        QVERIFY(label->width() >= label->sizeHint().width());
        // The long text must push the edit box aside instead of running under it, and the box must
        // still keep some width.
        QVERIFY(label->geometry().right() < editBox()->x());
        QVERIFY(editBox()->width() > 0);
    }

    // Eight maximised sheets restored, opened while the first was maximised:
    // every one shows its grid, edit box and Close button.
    void restoringEightMaximisedSheetsShowsEveryWindow() {
        qobject_cast<QMdiSubWindow*>(window_->parentWidget())->showMaximized();
        QCoreApplication::processEvents();
        // Seven more sheets join the one from init(), each opened while a maximised window is in
        // front.
        for (int k = 1; k < 8; ++k) {
            NewSpreadsheet();
            QCoreApplication::processEvents();
        }
        const QList<QMdiSubWindow*> children = frame_->Workspace()->subWindowList();
        QCOMPARE(children.size(), 8);
        frame_->Workspace()->activeSubWindow()->showNormal();
        QCoreApplication::processEvents();
        for (QMdiSubWindow* child : children) {
            frame_->Workspace()->setActiveSubWindow(child);
            child->showNormal();
            QCoreApplication::processEvents();
            auto* w = qobject_cast<SpreadsheetWindow*>(child->widget());
            QVERIFY(w);
            // The cast gives all three entries the same pointer type, which the braced list needs
            // in order to be looped over.
            for (QWidget* control : {static_cast<QWidget*>(&w->GridView()), w->findChild<QWidget*>("Text1"),
                                     w->findChild<QWidget*>("butClose")}) {
                QVERIFY2(control->isVisible(), qPrintable(child->windowTitle()));
                QVERIFY2(control->width() > 20 && control->height() > 10, qPrintable(child->windowTitle()));
                // Visible is not enough: a control laid out for the maximised size could still
                // reach beyond the restored window.
                QVERIFY2(w->rect().contains(control->geometry()), qPrintable(child->windowTitle()));
            }
        }
    }

    // Maximising and restoring a sheet leaves the keys where they were.
    void maximisingAndRestoringKeepTheKeysOnTheGrid() {
        Click(2, 2);
        QVERIFY(view().hasFocus());
        auto* child = qobject_cast<QMdiSubWindow*>(window_->parentWidget());
        child->showMaximized();
        QCoreApplication::processEvents();
        child->showNormal();
        QCoreApplication::processEvents();
        QTRY_VERIFY(view().hasFocus());
        // Sent to the current focus widget, so moving from row 2 to row 3 shows that the grid
        // truly has the keys, not just that it reports the focus.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        QCOMPARE(grid().Row(), 3);
    }

    // Another sheet activated while the keys are on this one's grid keeps
    // them, and stays in front: the deactivated window takes nothing back.
    void activatingAnotherSheetKeepsItInFrontWithTheKeys() {
        Click(2, 2);
        QVERIFY(view().hasFocus());
        NewSpreadsheet();
        SpreadsheetWindow* second = SpreadsheetInSlot(AppSheets().Table.CurrentSheet);
        QVERIFY(second && second != window_);
        auto* secondChild = qobject_cast<QMdiSubWindow*>(second->parentWidget());
        frame_->Workspace()->setActiveSubWindow(secondChild);
        // The second round runs whatever was queued during the first, when a late focus change
        // could still bring the old sheet back to the front.
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        QCOMPARE(frame_->Workspace()->activeSubWindow(), secondChild);
        QVERIFY(second->isAncestorOf(QApplication::focusWidget()));
    }

    void cutLeavesTheTextOnTheClipboard() {
        grid().SetCell(2, 2, "cut me");
        window_->Refresh();
        Click(2, 2);
        window_->Action("mnuCut")->trigger();
        QCOMPARE(QGuiApplication::clipboard()->text(), QString("cut me"));
        QCOMPARE(Shown(2, 2), QString(""));
    }

    void pasteWithAnEmptyClipboardWarns() {
        QString text;
        QString title;
        // This relies on init() having emptied the clipboard. The answer is armed first because
        // the warning blocks trigger().
        CloseMessageBox(&text, &title);
        window_->Action("mnuPaste")->trigger();
        QCOMPARE(text, QString("Cannot retrieve Clipboard text."));
        QCOMPARE(title, QString("OPT for Windows 9x"));
        QVERIFY(!sheet().Record().Changed);
    }

    void calculatorThatCannotStartWarns() {
        grid().SetCell(2, 2, "42");
        window_->Refresh();
        Click(2, 2);
        QString text;
        QString title;
        CloseMessageBox(&text, &title);
        window_->Action("mnuCalculator")->trigger();
        QCOMPARE(text, QString("Could not open ZODAVOV5.EXE."));
        QCOMPARE(title, QString("Spreadsheet Error"));
        // The current cell's text is put on the clipboard even though the program could not be
        // started.
        QCOMPARE(QGuiApplication::clipboard()->text(), QString("42"));
    }

    void eraseAsksAboutAChangedSheet() {
        Click(2, 2);
        QTest::keyClicks(&view(), "9");
        QString text;
        QString title;
        CloseMessageBox(&text, &title);  // closing the box answers Cancel
        window_->Action("mnuErase")->trigger();
        QCOMPARE(text, QString("The file has changed.\n\nSave it now?"));
        QCOMPARE(title, QString("Confirm"));
        QCOMPARE(Shown(2, 2), QString("9"));
        QVERIFY(AppSheets().DialogCancelled);
        // This flag is shared by all sheets and outlives the window, so it is reset for the tests
        // that follow.
        AppSheets().DialogCancelled = false;
    }

    void eraseForgetsTheOpenDialogsName() {
        SharedDialogResult() = "/data/last.wk1";
        grid().SetCell(2, 2, "x");
        // An unchanged sheet is erased without a question, so no answer is needed here.
        sheet().Record().Changed = false;
        window_->Action("mnuErase")->trigger();
        QCOMPARE(Shown(2, 2), QString(""));
        QCOMPARE(SharedDialogResult(), std::string());
    }

    void layoutFollowsTheWindowSize() {
        auto* child = qobject_cast<QMdiSubWindow*>(window_->parentWidget());
        QVERIFY(child);
        child->resize(800, 500);
        QTRY_COMPARE(child->size(), QSize(800, 500));
        // The layout is computed in twips, 15 to a pixel, from the inner size plus a fixed amount
        // each way, and divided back with the fraction dropped. An inner width of 592 pixels gives
        // 592 * 15 + 120 = 9000, which puts the Close button at (9000 - 1575) / 15 = 495 and makes
        // the grid 579 wide.
        const int width = window_->width() * 15 + 120;
        const int height = window_->height() * 15 + 390;
        auto* close = window_->findChild<QPushButton*>("butClose");
        QCOMPARE(close->x(), (width - 1575) / 15);
        QCOMPARE(view().width(), (width - 315) / 15);
        QCOMPARE(view().height(), (height - 1120) / 15);
        QCOMPARE(editBox()->y(), (120 + height - 1120 + 120) / 15);
        QCOMPARE(window_->findChild<QLabel*>("Label1")->y(), editBox()->y());
        // Never narrower than 9000 twips nor lower than 4096 in the normal state.
        child->resize(300, 150);
        // 9000 / 15 = 600, and 4096 / 15 = 273.07, cut to 273.
        QTRY_COMPARE(child->size(), QSize(600, 273));
    }

    void progressBarTakesTheStatusLinesPlace() {
        // The bar is addressed by the sheet's window name. A value from the percentage scale shows
        // it in place of the status line, and -1 puts the status line back.
        AppUi().SetProgress(sheet().WindowName(), 40);
        auto* bar = window_->findChild<QProgressBar*>("ProgressBar1");
        QVERIFY(bar->isVisible());
        QCOMPARE(bar->value(), 40);
        QVERIFY(window_->findChild<QLabel*>("Label1")->isHidden());
        AppUi().SetProgress(sheet().WindowName(), -1);
        QVERIFY(bar->isHidden());
        QVERIFY(window_->findChild<QLabel*>("Label1")->isVisible());
    }
};

// Creates the QApplication and runs the private slots in the order they are declared, with init()
// and cleanup() around each test. The moc output is included below because the Q_OBJECT class is
// defined in a source file rather than a header.
QTEST_MAIN(SpreadsheetWindowTest)
#include "SpreadsheetWindowTest.moc"
