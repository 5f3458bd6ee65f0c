// Form3: "What to save", the modal question of a save command when a block
// of cells is selected: "Selected Range" (chosen when it opens) or "Whole
// Spreadsheet", and "&OK". It has no Cancel: the user must choose.
#pragma once

#include <QDialog>

class QRadioButton;

namespace opt::desktop {

class Form3Dialog : public QDialog {
    Q_OBJECT
public:
    explicit Form3Dialog(QWidget* parent = nullptr);

    // Shows a fresh dialog modally; true when "Whole Spreadsheet" was chosen.
    static bool AskWholeSheet();

public slots:
    // Esc and the close box do not end the dialog.
    void reject() override {}

private:
    QRadioButton* whole_ = nullptr;
};

}  // namespace opt::desktop
