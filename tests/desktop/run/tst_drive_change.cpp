// The Drive change dialog: choosing another volume moves the output path
// there, choosing the failed one again is refused, and OK (or Escape)
// ends the dialog with the last choice.
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QStorageInfo>
#include <QTest>

#include "../app/ModalAnswerer.h"
#include "app/AppContext.h"
#include "run/DriveChangeDialog.h"

using namespace opt;
using namespace opt::desktop;

class DriveChangeTest : public QObject {
    Q_OBJECT

private:
    // A disk-full error on /mnt/full/reports/run1.txt, as the recovery leaves it.
    static void FailOnFullVolume() {
        Store& store = AppStore();
        store.FailedDrive = "/mnt/full";
        store.DriveChange.Folder = "/mnt/full/";
        store.DriveChange.Remainder = "reports/run1.txt";
        store.Run.OutputPath = "reports/run1.txt";
    }

private slots:
    // The dialog opens with the first volume other than the failed one
    // chosen; choosing the failed one is refused, another moves the output.
    void choosingAnotherVolumeMovesTheOutput() {
        FailOnFullVolume();
        DriveChangeDialog dialog;
        dialog.SetVolumeSource([] { return QStringList{"/mnt/full", "/mnt/spare", "/mnt/third"}; });
        QStringList prompts;
        QStringList outcomes;
        QWidget* buddy = nullptr;
        test::ModalAnswerer answerer;
        answerer.onDialog = [&](QWidget* shown) {
            QCOMPARE(shown->windowTitle(), QString("Drive change"));
            auto* list = shown->findChild<QComboBox*>("Drive1");
            auto* outcome = shown->findChild<QLabel*>("Label1");
            auto* prompt = shown->findChild<QLabel*>("Label2");
            prompts << prompt->text();
            buddy = prompt->buddy();
            QCOMPARE(list->currentText(), QString("/mnt/spare"));
            QVERIFY(outcome->isVisible());
            outcomes << outcome->text();
            QTest::keyClick(list, Qt::Key_Up);  // the failed volume
            outcomes << outcome->text();
            QTest::keyClick(list, Qt::Key_End);  // the third one
            outcomes << outcome->text();
            QVERIFY(outcome->isVisible());
            shown->findChild<QPushButton*>("Command1")->click();
        };
        QCOMPARE(dialog.Choose(), std::string("/mnt/third"));
        QCOMPARE(prompts, QStringList{"Select a new destination &drive\nfor file reports/run1.txt"});
        QCOMPARE(buddy, static_cast<QWidget*>(dialog.findChild<QComboBox*>("Drive1")));
        QCOMPARE(outcomes, (QStringList{"Output will be filed as\n\n          /mnt/spare/reports/run1.txt",
                                        "Choose a drive other than /mnt/full",
                                        "Output will be filed as\n\n          /mnt/third/reports/run1.txt"}));
        QCOMPARE(AppStore().Run.OutputPath, std::string("/mnt/third/reports/run1.txt"));
        QCOMPARE(AppStore().ActiveWindow, std::string("NewDrive"));
        AppUi().SetBusy(false);
    }

    // OK or Escape at once takes the volume the dialog opened with.
    void escapeTakesTheVolumeChosenAtOpening() {
        FailOnFullVolume();
        DriveChangeDialog dialog;
        dialog.SetVolumeSource([] { return QStringList{"/mnt/full", "/mnt/spare"}; });
        test::ModalAnswerer answerer;
        answerer.onDialog = [](QWidget* shown) { QTest::keyClick(shown, Qt::Key_Escape); };
        QCOMPARE(dialog.Choose(), std::string("/mnt/spare"));
        QVERIFY(!dialog.isVisible());
        QCOMPARE(AppStore().Run.OutputPath, std::string("/mnt/spare/reports/run1.txt"));
        AppUi().SetBusy(false);
    }

    // With no volume but the failed one, that one is chosen and refused;
    // with none at all nothing is chosen and the path keeps no volume.
    void noOtherVolumeToChoose() {
        for (const QStringList& mounted : {QStringList{"/mnt/full/"}, QStringList()}) {
            FailOnFullVolume();
            DriveChangeDialog dialog;
            dialog.SetVolumeSource([mounted] { return mounted; });
            QString outcome;
            test::ModalAnswerer answerer;
            answerer.onDialog = [&outcome](QWidget* shown) {
                auto* label = shown->findChild<QLabel*>("Label1");
                outcome = label->isVisible() ? label->text() : QString();
                shown->findChild<QPushButton*>("Command1")->click();
            };
            QCOMPARE(ToQt(dialog.Choose()), mounted.value(0));
            QCOMPARE(outcome, mounted.isEmpty() ? QString() : QString("Choose a drive other than /mnt/full"));
            QCOMPARE(AppStore().Run.OutputPath, std::string("reports/run1.txt"));
            AppUi().SetBusy(false);
        }
    }

    void listsTheVolumesEachTimeItOpens() {
        FailOnFullVolume();
        DriveChangeDialog dialog;
        QStringList mounted{"/mnt/full"};
        dialog.SetVolumeSource([&mounted] { return mounted; });
        QList<QStringList> listed;
        const auto open = [&dialog, &listed] {
            test::ModalAnswerer answerer;
            answerer.onDialog = [&listed](QWidget* shown) {
                auto* list = shown->findChild<QComboBox*>("Drive1");
                QStringList items;
                for (int i = 0; i < list->count(); ++i) items << list->itemText(i);
                listed << items;
                shown->findChild<QPushButton*>("Command1")->click();
            };
            dialog.Choose();
        };
        open();
        mounted << "/media/stick";  // mounted while the program runs
        open();
        QCOMPARE(listed, (QList<QStringList>{{"/mnt/full"}, {"/mnt/full", "/media/stick"}}));
        AppUi().SetBusy(false);
    }

    void offersTheWritableVolumes() {
        const QStringList volumes = DriveChangeDialog::WritableVolumes();
        // Inside a chroot the mount table describes another root, and the
        // temporary folder's volume is not among the mounted ones.
        const QStorageInfo temp(QDir::tempPath());
        if (!QStorageInfo::mountedVolumes().contains(temp)) QSKIP("the temporary folder's volume is not in the mount table");
        QVERIFY(volumes.contains(temp.rootPath()));
        for (const QString& root : volumes) QVERIFY2(!root.startsWith("/proc"), qPrintable(root));
    }
};

QTEST_MAIN(DriveChangeTest)
#include "tst_drive_change.moc"
