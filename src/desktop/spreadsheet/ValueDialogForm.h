// Form2: the modal dialog over the core's ValueDialog, asking for two whole
// numbers, each in a number box with a spin control. One dialog serves every
// spreadsheet window and stays loaded while hidden.
#pragma once

#include <QDialog>

namespace opt::sheet {
class ValueDialog;
}

class QLabel;
class QLineEdit;
class QPushButton;

namespace opt::desktop {

class ValueDialogForm : public QDialog {
    Q_OBJECT
public:
    explicit ValueDialogForm(QWidget* parent = nullptr);

    // Shows the dialog modally for `values` (already activated by the
    // command); "O&K" ends with values.Accept(), "&Cancel" or Esc with
    // values.Cancel().
    void Run(sheet::ValueDialog& values);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ShowValues();
    void CommitBox(int box);
    void Step(int box, int delta);
    QWidget* MakeSpin(const QString& name, int box);
    // Places the controls at their sizes in twips, widened for their texts.
    void LayOut();

    sheet::ValueDialog* values_ = nullptr;
    QLabel* label1_;
    QLabel* label2_;
    QLineEdit* text1_;
    QLineEdit* text2_;
    QWidget* spin1_;
    QWidget* spin2_;
    QPushButton* ok_;
    QPushButton* cancel_;
};

// The application's one value dialog.
ValueDialogForm& Form2();

}  // namespace opt::desktop
