/*
 * Builds the two-choice question and runs it as a local dialog, so each call starts again from
 * "Selected Range".
 */
#include "spreadsheet/Form3Dialog.h"

#include <QPushButton>
#include <QRadioButton>

#include "app/AppCommands.h"
#include "app/FitTexts.h"

namespace opt::desktop {

namespace {
QRect TwipsRect(int left, int top, int width, int height) {
    return QRect(Twips(left), Twips(top), Twips(width), Twips(height));
}
}  // namespace

Form3Dialog::Form3Dialog(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName("Form3");
    setWindowTitle("What to save");
    setWindowIcon(AppIcon());
    setModal(true);
    QFont bold = font();
    bold.setBold(true);
    setFont(bold);
    setFixedSize(Twips(4035), Twips(1050));

    auto* selected = new QRadioButton("Selected Range", this);
    selected->setObjectName("Option1");
    selected->setGeometry(TwipsRect(120, 120, 2400, 330));
    // Radio buttons with the same parent exclude each other, so exactly one is on from here
    // onwards, and whole_ alone is enough to read the answer.
    selected->setChecked(true);
    whole_ = new QRadioButton("Whole Spreadsheet", this);
    whole_->setObjectName("Option2");
    whole_->setGeometry(TwipsRect(120, 540, 2400, 330));
    auto* ok = new QPushButton("&OK", this);
    ok->setObjectName("Command1");
    ok->setDefault(true);
    ok->setGeometry(TwipsRect(2760, 300, 1095, 375));
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}

bool Form3Dialog::AskWholeSheet() {
    Form3Dialog dialog;
    FitTextsToContents(&dialog);
    PlaceForm(&dialog, 2);
    // The result code is not needed: reject() does nothing, so exec returns through "&OK", and the
    // choice is read from the button while the dialog still exists.
    dialog.exec();
    return dialog.whole_->isChecked();
}

}  // namespace opt::desktop
