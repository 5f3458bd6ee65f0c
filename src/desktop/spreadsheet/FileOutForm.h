// FileOut: the "File Out" dialog of Save As, a modal window over the core's
// FileOutDialog: the output kinds (ASCII text, DIF, WK1, CSV, XLSX, ODS files,
// and MPS or LP with the linear program's counts and sense), the file
// name with "Browse...", "&Save" and "Cancel". One dialog serves every
// spreadsheet window and stays loaded while hidden.
#pragma once

#include <QDialog>

namespace opt::sheet {
class FileOutDialog;
}

class QCheckBox;
class QLineEdit;

namespace opt::desktop {

class FileOutForm : public QDialog {
    Q_OBJECT
public:
    explicit FileOutForm(QWidget* parent = nullptr);

    // Activates `model` and shows the dialog modally until "&Save" is
    // accepted (or ends in Cancel to the replace question) or the dialog is
    // cancelled.
    void Run(sheet::FileOutDialog& model);

public slots:
    void reject() override;

private:
    void Show();
    void Take();
    // The counts and sense can be edited only while MPS or LP is ticked.
    void EnableLpCounts();
    void Browse();
    void SavePressed();

    sheet::FileOutDialog* model_ = nullptr;
    QCheckBox* check1_ = nullptr;
    QCheckBox* check2_ = nullptr;
    QCheckBox* check3_ = nullptr;
    QCheckBox* check4_ = nullptr;
    QCheckBox* check5_ = nullptr;
    QCheckBox* check6_ = nullptr;
    QCheckBox* check7_ = nullptr;
    QCheckBox* check8_ = nullptr;
    QLineEdit* less_ = nullptr;
    QLineEdit* equal_ = nullptr;
    QLineEdit* greater_ = nullptr;
    QCheckBox* maximize_ = nullptr;
    QLineEdit* output_ = nullptr;
};

// The application's one File Out dialog.
FileOutForm& FileOut();

}  // namespace opt::desktop
