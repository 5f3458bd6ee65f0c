// FileOut: the "File Out" dialog of Save As, a modal window over the core's
// FileOutDialog: the output kinds (ASCII text, DIF, WK1, CSV, XLSX, ODS files), the file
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
    void Browse();
    void SavePressed();

    sheet::FileOutDialog* model_ = nullptr;
    QCheckBox* check1_ = nullptr;
    QCheckBox* check2_ = nullptr;
    QCheckBox* check3_ = nullptr;
    QCheckBox* check4_ = nullptr;
    QCheckBox* check5_ = nullptr;
    QCheckBox* check6_ = nullptr;
    QLineEdit* output_ = nullptr;
};

// The application's one File Out dialog.
FileOutForm& FileOut();

}  // namespace opt::desktop
