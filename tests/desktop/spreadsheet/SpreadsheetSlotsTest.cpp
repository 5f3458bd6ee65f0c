// The eight spreadsheet slots: windows take them in order, a ninth New does
// nothing, closed slots are reused, and after all windows closed the
// numbering starts at 0 again.
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QtTest>

#include "app/AppContext.h"
#include "spreadsheet/SpreadsheetWindow.h"
#include "spreadsheet/SpreadsheetWindows.h"

using namespace opt::desktop;

// Opens, closes and activates spreadsheet windows in a bare QMdiArea and compares the slot table
// with the windows on the screen. The tests form one sequence and have to run in the order
// declared, as no window is cleaned up between them. The first leaves eight windows open, which
// the next two work on; the fourth closes them and opens slots 0 and 1, and the last needs slot 1.
class SpreadsheetSlotsTest : public QObject {
    Q_OBJECT

private:
    QMdiArea* area_ = nullptr;

    int OpenWindows() const { return static_cast<int>(area_->subWindowList().size()); }
    void CloseSlot(int slot) {
        SpreadsheetWindow* window = SpreadsheetInSlot(slot);
        QVERIFY(window);
        window->CloseWindow();
        // The slot may be released only after events have run, so this waits for it. Callers can
        // rely on the slot being free afterwards.
        QTRY_VERIFY(!SpreadsheetInSlot(slot));
    }

private slots:
    void initTestCase() {
        area_ = new QMdiArea;
        area_->resize(1000, 700);
        SetAppWorkspace(area_);
        area_->show();
        QVERIFY(QTest::qWaitForWindowActive(area_));
    }

    void cleanupTestCase() { delete area_; }

    void eightWindowsThenNothing() {
        for (int slot = 0; slot < 8; ++slot) {
            NewSpreadsheet();
            QCOMPARE(AppSheets().Table.CurrentSheet, slot);
            QCOMPARE(SpreadsheetInSlot(slot)->windowTitle(), QString("Spreadsheet  %1").arg(slot));
        }
        QCOMPARE(OpenWindows(), 8);
        NewSpreadsheet();
        QCOMPARE(OpenWindows(), 8);
        QCOMPARE(AppSheets().Table.CurrentSheet, 7);
    }

    void closedSlotIsReusedWithAFreshRecord() {
        // Leaves traces in the old record, so that a reused slot which kept them would fail the
        // checks below.
        SpreadsheetInSlot(5)->Sheet().Record().Changed = true;
        SpreadsheetInSlot(5)->Sheet().Record().FileName = "old.txt";
        CloseSlot(5);
        QVERIFY(AppSheets().Table.Record(5).Closed);
        // The other seven slots are taken, so the new window can go nowhere but slot 5.
        NewSpreadsheet();
        QCOMPARE(OpenWindows(), 8);
        SpreadsheetWindow* reopened = SpreadsheetInSlot(5);
        QVERIFY(reopened);
        QCOMPARE(reopened->windowTitle(), QString("Spreadsheet  5"));
        QVERIFY(!reopened->Sheet().Record().Changed);
        QCOMPARE(reopened->Sheet().Record().FileName, std::string());
        QCOMPARE(area_->activeSubWindow()->widget(), reopened);
        QCOMPARE(AppStore().ActiveWindow, std::string("Form1(5)"));
    }

    void activationFollowsTheActiveWindow() {
        SpreadsheetWindow* two = SpreadsheetInSlot(2);
        two->Sheet().Grid1().SetRows(10);
        area_->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(two->parentWidget()));
        QCOMPARE(AppSheets().Table.CurrentSheet, 2);
        // The count leaves out two of the grid's rows: 10 - 2 = 8. It must follow the window that
        // was activated.
        QCOMPARE(AppStore().SheetRowCount, 8);
        QCOMPARE(AppUi().Window("Form1"), two);
    }

    void numberingStartsAgainOnceAllAreClosed() {
        for (int slot = 0; slot < 8; ++slot) CloseSlot(slot);
        QCOMPARE(OpenWindows(), 0);
        NewSpreadsheet();
        QCOMPARE(AppSheets().Table.CurrentSheet, 0);
        // The table has shrunk from eight slots to one, so it starts afresh instead of reusing
        // closed entries.
        QCOMPARE(AppSheets().Table.SlotCount(), 1);
        NewSpreadsheet();
        QCOMPARE(AppSheets().Table.CurrentSheet, 1);
    }

    void closeRequestMayKeepTheWindowOpen() {
        // A handler that returns false refuses the close, so both the window and its open record
        // must remain.
        FileCommands().closeRequest = [](SpreadsheetWindow&) { return false; };
        SpreadsheetInSlot(1)->CloseWindow();
        QCoreApplication::processEvents();
        QVERIFY(SpreadsheetInSlot(1));
        QVERIFY(!AppSheets().Table.Record(1).Closed);
        // The handler is shared by the program, so it is removed before another close can meet it.
        FileCommands().closeRequest = nullptr;
    }
};

QTEST_MAIN(SpreadsheetSlotsTest)
#include "SpreadsheetSlotsTest.moc"
