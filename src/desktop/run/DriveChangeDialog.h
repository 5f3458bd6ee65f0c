// NewDrive: the Drive change dialog. After a disk-full error the user picks
// another mounted, writable volume for the output; the output path is moved
// to that volume with the folders below the volume root kept.
#pragma once

#include <QDialog>
#include <QStringList>
#include <functional>
#include <string>

class QComboBox;
class QLabel;
class QPushButton;

namespace opt::desktop {

class DriveChangeDialog : public QDialog {
    Q_OBJECT
public:
    explicit DriveChangeDialog(QWidget* parent = nullptr);

    // Shows the dialog modally for the store's output path and failed volume,
    // with the first volume other than the failed one chosen. Returns the
    // root of the volume chosen last, or an empty text when none was chosen
    // (the list was empty).
    std::string Choose();

    // Where the list's volumes (root folders) come from: asked each time the
    // dialog opens, so that a volume mounted meanwhile is offered. By default
    // WritableVolumes.
    void SetVolumeSource(std::function<QStringList()> source) { volumeSource_ = std::move(source); }

    // The mounted volumes the current user can write to, as root folders.
    static QStringList WritableVolumes();

    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void VolumeChosen(int index);
    void Confirm();

    QLabel* prompt_;
    QComboBox* volumes_;
    QLabel* outcome_;
    QPushButton* ok_;
    QString chosen_;
    std::function<QStringList()> volumeSource_ = &WritableVolumes;
};

// Routes UserInterface::ChooseDrive of the program's interface to the one
// Drive change dialog, which stays loaded between disk-full errors.
void InstallDriveChangeDialog();

}  // namespace opt::desktop
