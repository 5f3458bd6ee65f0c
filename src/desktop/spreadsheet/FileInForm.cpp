/*
 * Shows the dialog for the input files and the matrix size as a view of an InputFilesDialog model
 * that the caller owns. Run attaches the model, shows the dialog and detaches the model when it
 * closes; the handlers do nothing while none is attached. User changes go to the model first, and
 * ShowNames or ShowSize then copies its answer back under showing_, so that the copying is not
 * taken for input.
 */
#include "spreadsheet/FileInForm.h"

#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>

#include "app/AppCommands.h"
#include "app/AppContext.h"
#include "app/FitTexts.h"
#include "io/FileDialogs.h"
#include "run/BrowseDialogs.h"
#include "run/InputNumberLabel.h"
#include "spreadsheet/OpenFilesDialog.h"
#include "spreadsheet/SpreadsheetWindows.h"

namespace opt::desktop {

namespace {
using Size = sheet::InputFilesDialog::Size;

QRect TwipsRect(int left, int top, int width, int height) {
    return QRect(Twips(left), Twips(top), Twips(width), Twips(height));
}

// Number labels 1 and 4 and number label 3 explain the dragging.
const char* const LabelTips[] = {"Drag numbers to change the order of files.", "",
                                 "Drag to change the order of files", "Drag numbers to change the order of files."};
}  // namespace

// One dialog is shared by all callers. The QPointer turns null if the dialog is deleted, and the
// next call then creates a new one.
FileInForm& FileIn() {
    static QPointer<FileInForm> dialog;
    if (!dialog) dialog = new FileInForm();
    return *dialog;
}

// The customized window flags leave a title bar without a close button, so the dialog is left
// through its buttons or the keyboard. The object name must be set before RegisterWindow, which is
// given that name.
FileInForm::FileInForm(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName(sheet::InputFilesDialog::WindowName);
    setWindowTitle("Input Files");
    setWindowIcon(AppIcon());
    setModal(true);
    QFont bold = font();
    bold.setBold(true);
    setFont(bold);
    setFixedSize(Twips(5505), Twips(3240));
    AppUi().RegisterWindow(objectName(), this);
    BuildNames();
    BuildSize();

    auto* open = new QPushButton("&Open", this);
    open->setObjectName("butOK");
    open->setDefault(true);
    open->setGeometry(TwipsRect(2280, 2640, 1455, 375));
    connect(open, &QPushButton::clicked, this, &FileInForm::OpenPressed);
    auto* cancel = new QPushButton("Cancel", this);
    cancel->setObjectName("butCancel");
    cancel->setGeometry(TwipsRect(3930, 2640, 1455, 375));
    connect(cancel, &QPushButton::clicked, this, &FileInForm::reject);

    auto* picture = new QLabel(this);
    picture->setObjectName("Picture1");
    picture->setPixmap(AppLogo(32));
    picture->setGeometry(TwipsRect(240, 2580, 480, 480));
}

void FileInForm::BuildNames() {
    auto* frame = new QGroupBox("Input Filenames", this);
    frame->setObjectName("Frame1");
    frame->setGeometry(TwipsRect(120, 60, 3255, 2400));
    for (int k = 0; k < 4; ++k) {
        auto* label = new InputNumberLabel(k, frame);
        label->setToolTip(LabelTips[k]);
        label->setGeometry(TwipsRect(150, 330 + 390 * k, 330, 315));
        auto* box = new QLineEdit(frame);
        box->setObjectName(QString("txtInput(%1)").arg(k));
        box->setGeometry(TwipsRect(480, 300 + 390 * k, 2655, 330));
        label->setBuddy(box);
        names_[static_cast<std::size_t>(k)] = box;
        // The box number k is also the index into the model's NameBoxes.
        connect(box, &QLineEdit::textChanged, this, [this, k](const QString& text) {
            if (model_ && !showing_) model_->NameBoxes[static_cast<std::size_t>(k)] = FromQt(text);
        });
        connect(label, &InputNumberLabel::Dropped, this, [this](int from, int to) {
            if (!model_) return;
            // The model carries out the move, and the boxes are filled from it afterwards rather
            // than swapped here.
            model_->DropLabel(from, to);
            ShowNames();
            names_[static_cast<std::size_t>(from)]->end(false);
            names_[static_cast<std::size_t>(to)]->end(false);
        });
    }
    auto* browse = new QPushButton("Browse...", frame);
    browse->setObjectName("butInput");
    browse->setGeometry(TwipsRect(2040, 1875, 1095, 375));
    connect(browse, &QPushButton::clicked, this, &FileInForm::Browse);
}

void FileInForm::BuildSize() {
    auto* frame = new QGroupBox("Matrix Size", this);
    frame->setObjectName("Frame2");
    frame->setGeometry(TwipsRect(3480, 60, 1905, 2400));
    const struct {
        const char* caption;
        const char* box;
        const char* bar;
        int top;
    } rows[] = {{"&Rows:", "txtRows", "hsbRows", 330}, {"&Columns:", "txtColumns", "hsbColumns", 1230}};
    // The loop index is cast to Size throughout, so the order of the table above, rows and then
    // columns, must match that enumeration as well as sizeBoxes_ and sizeBars_.
    for (int size = 0; size < 2; ++size) {
        const auto& row = rows[size];
        auto* label = new QLabel(row.caption, frame);
        label->setGeometry(TwipsRect(120, row.top, 1005, 330));
        auto* box = new QLineEdit(frame);
        box->setObjectName(row.box);
        box->setAlignment(Qt::AlignRight);
        box->setGeometry(TwipsRect(1140, row.top, 645, 330));
        box->installEventFilter(this);
        label->setBuddy(box);
        auto* bar = new QScrollBar(Qt::Horizontal, frame);
        bar->setObjectName(row.bar);
        bar->setRange(sheet::InputFilesDialog::SmallestSize, sheet::InputFilesDialog::LargestSize);
        bar->setPageStep(sheet::InputFilesDialog::LargeStep);
        bar->setGeometry(TwipsRect(120, row.top + 420, 1665, 255));
        sizeBoxes_[static_cast<std::size_t>(size)] = box;
        sizeBars_[static_cast<std::size_t>(size)] = bar;
        // textEdited reports the user's typing but not setText, so the rewriting done by ShowSize
        // does not come back here.
        connect(box, &QLineEdit::textEdited, this, [this, size](const QString& text) { SizeTyped(size, text); });
        connect(bar, &QScrollBar::valueChanged, this, [this, size](int value) {
            // Unlike textEdited, valueChanged also fires when ShowSize moves the bar, which is why
            // showing_ is tested.
            if (!model_ || showing_) return;
            model_->SetSizeValue(static_cast<Size>(size), value);
            ShowSize();
        });
    }
}

// Blocks until the dialog is closed, and the model must live that long. Activate comes first
// because the boxes are filled from the model, and the texts are fitted once they are in place.
void FileInForm::Run(sheet::InputFilesDialog& model) {
    model_ = &model;
    model.Activate(AppStore(), AppSheets());
    ShowNames();
    ShowSize();
    FitTextsToContents(this);
    PlaceForm(this, 2);
    findChild<QPushButton*>("butInput")->setFocus();
    exec();
    // The dialog outlives this call, so the pointer is dropped before the caller's model can go
    // away.
    model_ = nullptr;
}

// Needs an attached model; the callers make sure of it.
void FileInForm::ShowNames() {
    showing_ = true;
    for (std::size_t k = 0; k < names_.size(); ++k)
        if (names_[k]->text() != ToQt(model_->NameBoxes[k])) names_[k]->setText(ToQt(model_->NameBoxes[k]));
    showing_ = false;
}

void FileInForm::ShowSize() {
    showing_ = true;
    for (int size = 0; size < 2; ++size) {
        const auto index = static_cast<std::size_t>(size);
        const QString text = ToQt(model_->SizeText(static_cast<Size>(size)));
        // Setting the text moves the caret to the end, so a box whose text is already right is
        // left alone.
        if (sizeBoxes_[index]->text() != text) sizeBoxes_[index]->setText(text);
        sizeBars_[index]->setValue(model_->SizeValue(static_cast<Size>(size)));
    }
    showing_ = false;
}

// A changed box is rewritten at once with its value brought into range; the
// caret stays at the end of what the user typed.
void FileInForm::SizeTyped(int size, const QString& text) {
    if (!model_) return;
    model_->SetSizeText(static_cast<Size>(size), FromQt(text));
    ShowSize();
}

void FileInForm::Browse() {
    if (!model_) return;
    // A cancelled file dialog ends here, before the selection is split and the names are replaced.
    if (!OpenDataFilesDialog(this, model_->BrowseFilterIndex())) return;
    Store& store = AppStore();
    // The result is replaced by its split form before the model is asked to show the files.
    SharedDialogResult() = SplitSelectedFiles(store, SharedDialogResult(), AppStartup().MultiSelectSeparator);
    model_->ShowInputFiles(store);
    ShowNames();
    for (QLineEdit* box : names_) box->end(false);
}

void FileInForm::OpenPressed() {
    if (!model_) return;
    const bool accepted = model_->Accept(AppStore(), AppUi(), AppSheets());
    // The names are shown again whether or not the model accepted, since Accept may have changed
    // them. A refusal leaves the dialog open with its model still attached.
    ShowNames();
    if (accepted) accept();
}

// Qt calls this for Escape, and the Cancel button is connected to it, so both tell the model
// before the dialog closes.
void FileInForm::reject() {
    if (model_) model_->Cancel(AppUi(), AppSheets());
    QDialog::reject();
}

bool FileInForm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        // The size boxes take digits and Backspace; any other character beeps.
        const auto* key = static_cast<QKeyEvent*>(event);
        const QString text = key->text();
        // Escape, Return, Tab and Delete can carry a control character as their text, so they are
        // let through by key code before TakesKey judges the character. Arrow keys have no text
        // and pass through the isEmpty test below.
        const bool passes = key->key() == Qt::Key_Escape || key->key() == Qt::Key_Delete || key->key() == Qt::Key_Return ||
                            key->key() == Qt::Key_Enter || key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab;
        if (!text.isEmpty() && !passes && !sheet::InputFilesDialog::TakesKey(text.at(0).unicode())) {
            AppUi().Beep();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace opt::desktop
