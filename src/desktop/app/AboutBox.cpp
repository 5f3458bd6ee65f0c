/*
 * Builds the About dialog in its constructor: first the window flags, then the labels and the
 * button, last the nested layouts that place them. The texts and the picture come from
 * FillTitleLabels, and the button ends the dialog through accept. Every widget has the dialog as
 * parent and every layout hangs below the outer one, so Qt deletes them all with the dialog.
 */
#include "app/AboutBox.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/AppCommands.h"
#include "app/TitleLabels.h"
#include "store/UserInterface.h"

namespace opt::desktop {

AboutBox::AboutBox(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint) {
    setObjectName("About");
    setWindowTitle(QString("About ") + ApplicationTitle);
    setWindowIcon(AppIcon());
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setWindowFlag(Qt::WindowMinimizeButtonHint, false);
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);

    auto* picture = new QLabel(this);
    auto* title = new QLabel(this);
    auto* version = new QLabel(this);
    FillTitleLabels(picture, title, version);
    auto* close = new QPushButton("&Close", this);
    close->setObjectName("butClose");
    // The default button also answers the Enter key.
    close->setDefault(true);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);

    auto* text = new QVBoxLayout;
    text->addWidget(title);
    text->addWidget(version);
    auto* top = new QHBoxLayout;
    top->addWidget(picture);
    top->addSpacing(12);
    top->addLayout(text, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(close);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 20, 20, 16);
    layout->addLayout(top);
    layout->addSpacing(16);
    layout->addLayout(buttons);
    // The dialog keeps to its layout's size hint, so it follows the length of the texts and the
    // user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

}  // namespace opt::desktop
