/*
 * Puts the File Out widgets over a FileOutDialog model that holds the values and makes the
 * decisions. Run activates the model, Show copies its fields into the widgets, and exec then
 * blocks while the user edits. Browse and SavePressed first call Take, which copies the widgets
 * back, so the model works on what is on the screen. The model is borrowed through model_ for the
 * length of one Run and is null between runs, which is why Browse, SavePressed and reject test it.
 */
#include "spreadsheet/FileOutForm.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <memory>

#include "app/AppCommands.h"
#include "app/AppContext.h"
#include "app/FitTexts.h"
#include "io/FileDialogs.h"
#include "run/FileDialogColumns.h"
#include "spreadsheet/SaveFileOutDialog.h"
#include "spreadsheet/SpreadsheetWindows.h"

namespace opt::desktop {

namespace {
QRect TwipsRect(int left, int top, int width, int height) {
    return QRect(Twips(left), Twips(top), Twips(width), Twips(height));
}

// The save dialog's filters; the system's names are case-sensitive, so each
// takes both cases of its extension.
const QStringList SaveFilters = {"ASCII text (*.txt *.TXT)", "Data Interchange (*.dif *.DIF)",
                                 "Lotus worksheet (*.wk1 *.WK1)", "Comma-separated values (*.csv *.CSV)",
                                 "XLSX workbook (*.xlsx *.XLSX)", "ODS spreadsheet (*.ods *.ODS)",
                                 "MPS linear program (*.mps *.MPS)", "LP model (*.lp *.LP)"};
}  // namespace

// The QPointer turns null if the dialog is ever destroyed, and the next call then builds a new
// one. Callers should ask again each time and not keep the reference.
FileOutForm& FileOut() {
    static QPointer<FileOutForm> dialog;
    if (!dialog) dialog = new FileOutForm();
    return *dialog;
}

// CustomizeWindowHint with only the title hint gives a title bar without a close button. The
// widgets made here belong to their Qt parents, so the member pointers are never deleted by hand.
FileOutForm::FileOutForm(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName(sheet::FileOutDialog::WindowName);
    setWindowTitle("File Out");
    setWindowIcon(AppIcon());
    setModal(true);
    QFont bold = font();
    bold.setBold(true);
    setFont(bold);
    setFixedSize(Twips(2940), Twips(5970));
    // The window is registered under its object name, so setObjectName must come earlier.
    AppUi().RegisterWindow(objectName(), this);

    auto* frame = new QGroupBox("Output to", this);
    frame->setObjectName("Frame1");
    // The check boxes and count boxes below are children of this frame, so their positions count
    // from its corner and not from the dialog's.
    frame->setGeometry(TwipsRect(120, 60, 2700, 4170));
    check1_ = new QCheckBox("&ASCII text file", frame);
    check1_->setObjectName("Check1");
    check1_->setGeometry(TwipsRect(240, 300, 2340, 330));
    check2_ = new QCheckBox("&DIF file", frame);
    check2_->setObjectName("Check2");
    check2_->setToolTip("Choose DIF for export to EXCEL");
    check2_->setGeometry(TwipsRect(240, 690, 2340, 330));
    check3_ = new QCheckBox("&WK1 file(s)", frame);
    check3_->setObjectName("Check3");
    check3_->setToolTip("Use this for backwards compatibility");
    check3_->setGeometry(TwipsRect(240, 1080, 2340, 330));
    check4_ = new QCheckBox("&CSV file", frame);
    check4_->setObjectName("Check4");
    check4_->setToolTip("Comma-separated values, read by every spreadsheet program");
    check4_->setGeometry(TwipsRect(240, 1470, 2340, 330));
    check5_ = new QCheckBox("&XLSX workbook", frame);
    check5_->setObjectName("Check5");
    check5_->setToolTip("Office Open XML workbook of one worksheet");
    check5_->setGeometry(TwipsRect(240, 1860, 2340, 330));
    check6_ = new QCheckBox("&ODS spreadsheet", frame);
    check6_->setObjectName("Check6");
    check6_->setToolTip("OpenDocument spreadsheet of one table");
    check6_->setGeometry(TwipsRect(240, 2250, 2340, 330));
    check7_ = new QCheckBox("&MPS linear program", frame);
    check7_->setObjectName("Check7");
    check7_->setToolTip("The sheet as a linear program in free MPS: give its constraint counts");
    check7_->setGeometry(TwipsRect(240, 2640, 2340, 330));
    check8_ = new QCheckBox("&LP model", frame);
    check8_->setObjectName("Check8");
    check8_->setToolTip("The sheet as a linear program in the LP format: give its constraint counts");
    check8_->setGeometry(TwipsRect(240, 3030, 2340, 330));
    // The counts of the linear program's constraint groups and its sense, for MPS and LP only.
    const struct {
        const char* label;
        const char* name;
        const char* tip;
        int left;
    } counts[] = {{"<=", "txtLess", "Less-than constraints", 240},
                  {"=", "txtEqual", "Equal-to constraints", 1050},
                  {">=", "txtGreater", "Greater-than constraints", 1860}};
    // Runs parallel to counts: entry i of both describes the same box, and the loop fills less_,
    // equal_ and greater_ through these pointers. For i = 1 the label starts at 1050 and its box
    // at 1380, ending at 1830, just before the next label at 1860.
    QLineEdit** boxes[] = {&less_, &equal_, &greater_};
    for (int i = 0; i < 3; ++i) {
        auto* label = new QLabel(counts[i].label, frame);
        label->setGeometry(TwipsRect(counts[i].left, 3420, 300, 330));
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        *boxes[i] = new QLineEdit(frame);
        (*boxes[i])->setObjectName(counts[i].name);
        (*boxes[i])->setToolTip(counts[i].tip);
        (*boxes[i])->setMaxLength(5);
        (*boxes[i])->setGeometry(TwipsRect(counts[i].left + 330, 3420, 450, 330));
    }
    maximize_ = new QCheckBox("Maximi&ze", frame);
    maximize_->setObjectName("CheckMax");
    maximize_->setToolTip("The objective is maximised (else minimised)");
    maximize_->setGeometry(TwipsRect(240, 3810, 2340, 330));
    // Both boxes share one slot that looks at both ticks, so unticking MPS leaves the counts
    // editable while LP is still ticked.
    connect(check7_, &QCheckBox::toggled, this, &FileOutForm::EnableLpCounts);
    connect(check8_, &QCheckBox::toggled, this, &FileOutForm::EnableLpCounts);

    auto* label = new QLabel("&Filename", this);
    label->setObjectName("Label1");
    label->setGeometry(TwipsRect(120, 4320, 2700, 300));
    output_ = new QLineEdit(this);
    output_->setObjectName("txtOutput");
    output_->setGeometry(TwipsRect(120, 4620, 2700, 330));
    // The buddy makes the label's access key, Alt+F, move the focus to the name box.
    label->setBuddy(output_);
    auto* browse = new QPushButton("Browse...", this);
    browse->setObjectName("butBrowse");
    browse->setGeometry(TwipsRect(1725, 5040, 1095, 375));
    connect(browse, &QPushButton::clicked, this, &FileOutForm::Browse);

    auto* save = new QPushButton("&Save", this);
    save->setObjectName("butOK");
    save->setDefault(true);
    save->setGeometry(TwipsRect(120, 5520, 1275, 375));
    connect(save, &QPushButton::clicked, this, &FileOutForm::SavePressed);
    auto* cancel = new QPushButton("Cancel", this);
    cancel->setObjectName("butCancel");
    cancel->setGeometry(TwipsRect(1545, 5520, 1275, 375));
    connect(cancel, &QPushButton::clicked, this, &FileOutForm::reject);
}

// The order matters: Show reads through model_, and Activate has to prepare the fields before they
// are copied. The model must outlive this call, which returns only when the dialog closes; model_
// is then cleared so that no pointer to the caller's object is kept.
void FileOutForm::Run(sheet::FileOutDialog& model) {
    model_ = &model;
    model.Activate(AppStore(), AppSheets());
    Show();
    FitTextsToContents(this);
    PlaceForm(this, 2);
    output_->setFocus();
    // Puts the cursor behind the last character without selecting, so typing adds to the name and
    // does not replace it.
    output_->end(false);
    exec();
    model_ = nullptr;
}

// Mirror image of Take: a field added to one has to be added to the other, or it is lost between
// the screen and the model.
void FileOutForm::Show() {
    check1_->setChecked(model_->Check1);
    check2_->setChecked(model_->Check2);
    check3_->setChecked(model_->Check3);
    check4_->setChecked(model_->Check4);
    check5_->setChecked(model_->Check5);
    check6_->setChecked(model_->Check6);
    check7_->setChecked(model_->Check7);
    check8_->setChecked(model_->Check8);
    less_->setText(ToQt(model_->txtLess));
    equal_->setText(ToQt(model_->txtEqual));
    greater_->setText(ToQt(model_->txtGreater));
    maximize_->setChecked(model_->CheckMax);
    // The toggled signal comes only when a tick changes. If MPS and LP were unticked and stay so,
    // no signal is sent, so the state is set here in any case.
    EnableLpCounts();
    output_->setText(ToQt(model_->txtOutput));
}

// The counts go over as plain text, unparsed, even while their boxes are disabled.
void FileOutForm::Take() {
    model_->Check1 = check1_->isChecked();
    model_->Check2 = check2_->isChecked();
    model_->Check3 = check3_->isChecked();
    model_->Check4 = check4_->isChecked();
    model_->Check5 = check5_->isChecked();
    model_->Check6 = check6_->isChecked();
    model_->Check7 = check7_->isChecked();
    model_->Check8 = check8_->isChecked();
    model_->txtLess = FromQt(less_->text());
    model_->txtEqual = FromQt(equal_->text());
    model_->txtGreater = FromQt(greater_->text());
    model_->CheckMax = maximize_->isChecked();
    model_->txtOutput = FromQt(output_->text());
}

void FileOutForm::EnableLpCounts() {
    const bool enabled = check7_->isChecked() || check8_->isChecked();
    // The casts give the braced list a single element type, as it mixes line edits with a check
    // box. Disabled boxes keep their contents.
    for (QWidget* box : {static_cast<QWidget*>(less_), static_cast<QWidget*>(equal_), static_cast<QWidget*>(greater_),
                         static_cast<QWidget*>(maximize_)})
        box->setEnabled(enabled);
}

// Take runs first, so the model knows the current ticks and name when it is asked for the setup,
// and keeps them even if the file dialog is cancelled.
void FileOutForm::Browse() {
    if (!model_) return;
    Take();
    Store& store = AppStore();
    const sheet::FileOutDialog::BrowseSetup setup = model_->Browse();
    auto dialog = std::make_unique<QFileDialog>(this, sheet::FileOutDialog::BrowseTitle, ToQt(store.OutputDir));
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    SizeColumnsToContents(dialog.get());
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    // The replace question comes with "&Save", for each kind ticked.
    dialog->setOption(QFileDialog::DontConfirmOverwrite);
    dialog->setNameFilters(SaveFilters);
    // FilterIndex counts from 1 and the list from 0: 3 selects the WK1 filter at index 2, and 0 is
    // raised to 1 and selects ASCII text. An index past the end makes value() return an empty
    // string.
    dialog->selectNameFilter(SaveFilters.value(std::max(setup.FilterIndex, 1) - 1));
    dialog->setDefaultSuffix(ToQt(setup.DefaultExtension));
    if (!store.Run.OutputPath.empty()) dialog->selectFile(ToQt(store.Run.OutputPath));
    if (dialog->exec() != QDialog::Accepted) return;
    const QStringList chosen = dialog->selectedFiles();
    const std::string name = chosen.isEmpty() ? std::string() : FromQt(chosen.first());
    // An accepted dialog without a name is reported as an error, and the name box stays as it was.
    if (name.empty()) {
        ReportDialogError(AppUi(), DialogKind::Save, 0, name);
        return;
    }
    model_->BrowseChosen(store, name);
    // The name is read back from the model, not taken from the dialog, so the box shows what
    // BrowseChosen made of it. The ticks are not refreshed here.
    output_->setText(ToQt(model_->txtOutput));
    output_->end(false);
}

void FileOutForm::SavePressed() {
    if (!model_) return;
    Take();
    // The dialog closes only when the model accepts; otherwise it stays open with the user's input
    // intact.
    if (model_->Accept(AppStore(), AppUi(), AppSheets())) accept();
}

// Esc and the Cancel button both arrive here, so the model hears of either before the window
// hides.
void FileOutForm::reject() {
    if (model_) model_->Cancel(AppUi(), AppSheets());
    QDialog::reject();
}

}  // namespace opt::desktop
