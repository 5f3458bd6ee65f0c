/*
 * Shows a sheet::ValueDialog as a modal dialog and keeps the boxes and the values in step. Run
 * binds the values, fills the boxes and waits in exec; meanwhile typing, spin clicks and loss of
 * focus pass the box texts to the values object, and its own texts are shown back. The binding in
 * values_ lasts only as long as Run, so the methods that use it return early when it is null.
 */
#include "spreadsheet/ValueDialogForm.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QToolButton>

#include "app/AppCommands.h"
#include "app/AppContext.h"
#include "app/FitTexts.h"
#include "spreadsheet/ValueDialog.h"

namespace opt::desktop {

namespace {
using Box = sheet::ValueDialog::Box;

QRect TwipsRect(int left, int top, int width, int height) {
    return QRect(Twips(left), Twips(top), Twips(width), Twips(height));
}
}  // namespace

ValueDialogForm& Form2() {
    // The dialog is created at first use without a parent, so no spreadsheet window owns it, and
    // created again should it ever have been deleted.
    static QPointer<ValueDialogForm> dialog;
    if (!dialog) dialog = new ValueDialogForm();
    return *dialog;
}

ValueDialogForm::ValueDialogForm(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName("Form2");
    setWindowIcon(AppIcon());
    setModal(true);
    label1_ = new QLabel(this);
    label1_->setObjectName("Label1");
    text1_ = new QLineEdit("0", this);
    text1_->setObjectName("Text1");
    text1_->setAlignment(Qt::AlignRight);
    spin1_ = MakeSpin("VScroll1", Box::First);
    label2_ = new QLabel(this);
    label2_->setObjectName("Label2");
    text2_ = new QLineEdit("0", this);
    text2_->setObjectName("Text2");
    text2_->setAlignment(Qt::AlignRight);
    spin2_ = MakeSpin("VScroll2", Box::Second);
    ok_ = new QPushButton("O&K", this);
    ok_->setObjectName("butOK");
    ok_->setDefault(true);
    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
    cancel_ = new QPushButton("&Cancel", this);
    cancel_->setObjectName("butCancel");
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
    LayOut();

    for (QLineEdit* box : {text1_, text2_}) {
        box->installEventFilter(this);
        // textEdited reports the user's typing but not setText, so texts put into the boxes by
        // ShowValues do not come back here.
        connect(box, &QLineEdit::textEdited, this, [this, box](const QString& text) {
            if (values_) values_->SetBoxText(box == text1_ ? Box::First : Box::Second, text.toStdString());
        });
    }
}

// Runs again for each use: setting the base sizes first keeps the room made for one use's long
// texts from carrying over to the next.
void ValueDialogForm::LayOut() {
    // 2760 twips wide; high enough for the buttons' row.
    setFixedSize(Twips(2760), Twips(1695));
    label1_->setGeometry(TwipsRect(120, 240, 1215, 375));
    text1_->setGeometry(TwipsRect(1440, 240, 735, 375));
    spin1_->setGeometry(TwipsRect(2160, 240, 375, 375));
    label2_->setGeometry(TwipsRect(120, 720, 1215, 375));
    text2_->setGeometry(TwipsRect(1440, 720, 735, 375));
    spin2_->setGeometry(TwipsRect(2160, 720, 375, 375));
    ok_->setGeometry(TwipsRect(120, 1200, 1095, 375));
    cancel_->setGeometry(TwipsRect(1440, 1200, 1095, 375));
    // The labels and the caption change with each use: the dialog grows
    // where they need more room.
    FitTextsToContents(this);
}

QWidget* ValueDialogForm::MakeSpin(const QString& name, int box) {
    auto* spin = new QWidget(this);
    spin->setObjectName(name);
    auto* up = new QToolButton(spin);
    up->setObjectName(name + "Up");
    up->setArrowType(Qt::UpArrow);
    up->setGeometry(0, 0, Twips(375), Twips(375) / 2);
    auto* down = new QToolButton(spin);
    down->setObjectName(name + "Down");
    down->setArrowType(Qt::DownArrow);
    // The down button takes what the halving leaves over: if Twips(375) were 25 pixels, the up
    // button would get 12 and this one 13, with no gap between them.
    down->setGeometry(0, Twips(375) / 2, Twips(375), Twips(375) - Twips(375) / 2);
    for (QToolButton* button : {up, down}) {
        button->setAutoRepeat(true);
        // Clicking an arrow leaves the focus where it is, so no FocusOut commits the box; Step
        // does that itself.
        button->setFocusPolicy(Qt::NoFocus);
    }
    connect(up, &QToolButton::clicked, this, [this, box] { Step(box, 1); });
    connect(down, &QToolButton::clicked, this, [this, box] { Step(box, -1); });
    return spin;
}

void ValueDialogForm::Run(sheet::ValueDialog& values) {
    values_ = &values;
    setWindowTitle(QString::fromStdString(values.Caption));
    label1_->setText(QString::fromStdString(values.Label1));
    label2_->setText(QString::fromStdString(values.Label2));
    // Must follow the new label texts and caption, since the fitting measures them.
    LayOut();
    ShowValues();
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        // Centres the dialog on the primary screen's available area: 1920 pixels wide with a 320
        // pixel dialog gives 800 to its left.
        move(area.left() + (area.width() - frameGeometry().width()) / 2,
             area.top() + (area.height() - frameGeometry().height()) / 2);
    }
    text1_->setFocus();
    text1_->selectAll();
    if (exec() == QDialog::Accepted) {
        // Enter can accept while the cursor is still in a box, so both texts are handed over
        // before Accept looks at them.
        values.SetBoxText(Box::First, text1_->text().toStdString());
        values.SetBoxText(Box::Second, text2_->text().toStdString());
        values.Accept();
    } else {
        values.Cancel();
    }
    // Shows what Accept or Cancel left in the values; it has to come before the binding is
    // cleared, or it would do nothing.
    ShowValues();
    // The values belong to the caller and may not outlive this call, while the hidden dialog does.
    values_ = nullptr;
}

void ValueDialogForm::ShowValues() {
    if (!values_) return;
    text1_->setText(QString::fromStdString(values_->BoxText(Box::First)));
    text2_->setText(QString::fromStdString(values_->BoxText(Box::Second)));
}

// Stores the typed text, lets LeaveBox work on it, then reads the text back so that the box shows
// whatever LeaveBox made of it.
void ValueDialogForm::CommitBox(int box) {
    if (!values_) return;
    QLineEdit* edit = box == Box::First ? text1_ : text2_;
    values_->SetBoxText(static_cast<Box>(box), edit->text().toStdString());
    values_->LeaveBox(static_cast<Box>(box));
    edit->setText(QString::fromStdString(values_->BoxText(static_cast<Box>(box))));
}

void ValueDialogForm::Step(int box, int delta) {
    if (!values_) return;
    // The step has to start from what the box shows now, not from the value before the typing.
    CommitBox(box);
    if (delta > 0)
        values_->StepUp(static_cast<Box>(box));
    else
        values_->StepDown(static_cast<Box>(box));
    ShowValues();
}

bool ValueDialogForm::eventFilter(QObject* watched, QEvent* event) {
    // The filter is installed on the two boxes only, so whatever is not text1_ is text2_.
    const int box = watched == text1_ ? Box::First : Box::Second;
    if (event->type() == QEvent::FocusOut) {
        // The event still goes on to the base class below, so the box handles its loss of focus as
        // usual.
        CommitBox(box);
    } else if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Esc cancels the dialog, Delete edits and Tab moves to the next
        // control; any other character but digits, Backspace and Enter is refused.
        const QString text = key->text();
        const bool passes = key->key() == Qt::Key_Escape || key->key() == Qt::Key_Delete ||
                            key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab;
        // Keys without text, such as the arrows or Shift alone, pass. Returning true keeps a
        // refused key from reaching the box.
        if (!text.isEmpty() && !passes && !sheet::ValueDialog::TakesKey(text.at(0).unicode())) {
            AppUi().Beep();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace opt::desktop
