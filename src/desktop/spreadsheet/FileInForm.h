// FileIn: the "Input Files" dialog of the spreadsheet's Open command, a
// modal window over the core's InputFilesDialog: four name boxes with
// draggable number labels and "Browse...", the matrix size as two number
// boxes with scroll bars, "&Open" and "Cancel". One dialog serves every
// spreadsheet window and stays loaded while hidden.
#pragma once

#include <QDialog>
#include <array>

namespace opt::sheet {
class InputFilesDialog;
}

class QLineEdit;
class QScrollBar;

namespace opt::desktop {

class FileInForm : public QDialog {
    Q_OBJECT
public:
    explicit FileInForm(QWidget* parent = nullptr);

    // Activates `model` and shows the dialog modally until "&Open" is
    // accepted or the dialog is cancelled.
    void Run(sheet::InputFilesDialog& model);

public slots:
    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildNames();
    void BuildSize();
    void ShowNames();
    void ShowSize();
    void SizeTyped(int size, const QString& text);
    void Browse();
    void OpenPressed();

    sheet::InputFilesDialog* model_ = nullptr;
    std::array<QLineEdit*, 4> names_{};
    std::array<QLineEdit*, 2> sizeBoxes_{};
    std::array<QScrollBar*, 2> sizeBars_{};
    bool showing_ = false;
};

// The application's one Input Files dialog.
FileInForm& FileIn();

}  // namespace opt::desktop
