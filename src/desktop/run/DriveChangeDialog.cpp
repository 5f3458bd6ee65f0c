#include "run/DriveChangeDialog.h"

#include <QComboBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QStorageInfo>
#include <QVBoxLayout>
#include <unistd.h>

#include "app/AppCommands.h"
#include "app/AppContext.h"
#include "app/MdiFrame.h"
#include "io/OutputFiles.h"
#include "io/Volumes.h"

namespace opt::desktop {

namespace {
// File systems of the kernel's own that never hold user files.
bool IsSystemFileSystem(const QByteArray& type) {
    static const QList<QByteArray> system = {"proc",     "sysfs",       "devtmpfs", "devpts",    "cgroup",
                                             "cgroup2",  "securityfs",  "debugfs",  "tracefs",   "pstore",
                                             "bpf",      "mqueue",      "hugetlbfs", "autofs",   "configfs",
                                             "fusectl",  "binfmt_misc", "efivarfs", "rpc_pipefs", "nsfs"};
    return system.contains(type);
}

QString Lines(QString text) { return text.replace('\r', '\n'); }
}  // namespace

DriveChangeDialog::DriveChangeDialog(QWidget* parent)
    : QDialog(parent), prompt_(new QLabel(this)), volumes_(new QComboBox(this)), outcome_(new QLabel(this)),
      ok_(new QPushButton("O&K", this)) {
    setObjectName("NewDrive");
    setWindowTitle("Drive change");
    setWindowIcon(AppIcon());
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setWindowFlag(Qt::WindowMinimizeButtonHint, false);
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    setModal(true);

    prompt_->setObjectName("Label2");
    prompt_->setText("Select a new destination &drive");
    prompt_->setBuddy(volumes_);
    volumes_->setObjectName("Drive1");
    volumes_->setMinimumWidth(320);
    outcome_->setObjectName("Label1");
    outcome_->setText("Output will be filed as");
    outcome_->setTextFormat(Qt::PlainText);
    outcome_->hide();
    ok_->setObjectName("Command1");
    ok_->setDefault(true);
    ok_->setAutoDefault(true);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 16, 16, 16);
    layout->addWidget(prompt_);
    layout->addWidget(volumes_);
    layout->addWidget(outcome_);
    layout->addWidget(ok_, 0, Qt::AlignHCenter);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(volumes_, &QComboBox::activated, this, &DriveChangeDialog::VolumeChosen);
    connect(ok_, &QPushButton::clicked, this, &DriveChangeDialog::Confirm);
}

QStringList DriveChangeDialog::WritableVolumes() {
    QStringList roots;
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        if (!volume.isValid() || !volume.isReady() || volume.isReadOnly()) continue;
        if (IsSystemFileSystem(volume.fileSystemType())) continue;
        const QString root = volume.rootPath();
        if (::access(root.toLocal8Bit().constData(), W_OK) != 0) continue;
        if (!roots.contains(root)) roots << root;
    }
    roots.sort();
    return roots;
}

void DriveChangeDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    Store& store = AppStore();
    store.ActiveWindow = "NewDrive";
    // Paths are shown as they are, never in upper case: names differ by case
    // on this system, so an upper-cased path would name another file.
    // The prompt keeps its access key; an ampersand of the path shows as itself.
    prompt_->setText(Lines(ToQt("Select a new destination &drive" + CR + "for file ") +
                           ToQt(store.Run.OutputPath).replace('&', "&&")));
    outcome_->hide();
    // The volume chosen as the dialog opens is taken at once, as a choice
    // made in the list is.
    if (volumes_->currentIndex() >= 0) VolumeChosen(volumes_->currentIndex());
    volumes_->setFocus();
}

void DriveChangeDialog::VolumeChosen(int index) {
    outcome_->hide();
    if (index < 0) return;
    chosen_ = volumes_->itemText(index);
    outcome_->setText(Lines(ToQt(ChooseOutputVolume(AppStore(), FromQt(chosen_)))));
    outcome_->show();
}

void DriveChangeDialog::Confirm() {
    outcome_->setText(QString());
    // The writer is about to write again.
    AppUi().SetBusy(true);
    accept();
}

void DriveChangeDialog::reject() { Confirm(); }

std::string DriveChangeDialog::Choose() {
    chosen_.clear();
    volumes_->clear();
    const QStringList volumes = volumeSource_();
    volumes_->addItems(volumes);
    // The first volume other than the one that failed; that one only when
    // there is no other.
    const QString failed = ToQt(WithTrailingSlash(AppStore().FailedDrive));
    int first = volumes.isEmpty() ? -1 : 0;
    for (int k = 0; k < volumes.size(); ++k)
        if (ToQt(WithTrailingSlash(FromQt(volumes[k]))) != failed) {
            first = k;
            break;
        }
    volumes_->setCurrentIndex(first);
    adjustSize();
    PlaceForm(this, 2);
    exec();
    return FromQt(chosen_);
}

void InstallDriveChangeDialog() {
    AppUi().chooseDrive = [](const std::string&, const std::string&) {
        static QPointer<DriveChangeDialog> dialog;
        if (!dialog) dialog = new DriveChangeDialog(AppFrame());
        return dialog->Choose();
    };
}

}  // namespace opt::desktop
