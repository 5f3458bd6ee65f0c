/*
 * Lets the user pick an installed printer or a PDF file, and hands the choice back as a
 * PrinterChoice. The constructor fills the list and selects a row, and from then on the current
 * row decides whether the PDF box and its button are enabled. OK and a double click both pass
 * through accept, which checks the PDF name before the dialog closes. The caller reads the result
 * through Chosen, which accept and Browse also use, so all three resolve a relative name the same
 * way.
 */
#include "results/SelectPrinterDialog.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <memory>

#include "app/AppCommands.h"
#include "app/AppContext.h"
#include "io/FileNames.h"
#include "run/FileDialogColumns.h"
#include "store/MessageTexts.h"

namespace opt::desktop {

namespace {
// Added after the printers, and recognised by its place at the end of the list, not by this text.
constexpr const char* PdfChoice = "PDF file";
// The list is as high as this many entries, and scrolls beyond them.
constexpr int ShownChoices = 5;
constexpr int PathBoxWidth = 360;
}  // namespace

SelectPrinterDialog::SelectPrinterDialog(QWidget* parent, const QStringList& printers, const PrinterChoice& current,
                                         const QString& folder)
    : QDialog(parent), choices_(new QListWidget(this)), pdfLabel_(new QLabel("PDF &file name:", this)),
      pdfFile_(new QLineEdit(this)), browse_(new QPushButton("&Browse...", this)), folder_(folder) {
    setObjectName("SelectPrinter");
    setWindowTitle("Select Printer");
    setWindowIcon(AppIcon());
    // A fixed dialog: its title bar holds the title and the close button only.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(true);

    auto* listLabel = new QLabel("&Print on:", this);
    listLabel->setBuddy(choices_);
    choices_->setObjectName("lstPrinters");
    choices_->addItems(printers);
    choices_->addItem(PdfChoice);
    // Row 0 exists even with no printers installed, because the PDF entry has already been added.
    const int row = choices_->sizeHintForRow(0);
    // The frame is counted at top and bottom: rows 20 pixels high and a frame of 1 give 20 * 5 + 2
    // = 102.
    choices_->setFixedHeight(row * ShownChoices + 2 * choices_->frameWidth());
    // With printers A and B, a current printer B gives row 1. An empty name, or one not in the
    // list, gives -1 and so falls to the last row, 2, the PDF entry.
    const int chosen = current.Printer.isEmpty() ? -1 : static_cast<int>(printers.indexOf(current.Printer));
    choices_->setCurrentRow(chosen >= 0 ? chosen : choices_->count() - 1);

    pdfLabel_->setBuddy(pdfFile_);
    pdfFile_->setObjectName("txtPdfFile");
    pdfFile_->setText(current.PdfPath);
    pdfFile_->setMinimumWidth(PathBoxWidth);
    browse_->setObjectName("butBrowse");
    // Without this the button would act as the default while it has the focus, and Enter would
    // open the file dialog instead of confirming.
    browse_->setAutoDefault(false);

    auto* ok = new QPushButton("OK", this);
    ok->setObjectName("butOK");
    ok->setDefault(true);
    auto* cancel = new QPushButton("Cancel", this);
    cancel->setObjectName("butCancel");
    cancel->setAutoDefault(false);

    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(16, 16, 16, 16);
    layout->addWidget(listLabel, 0, 0, 1, 2);
    layout->addWidget(choices_, 1, 0, 1, 2);
    layout->addWidget(pdfLabel_, 2, 0, 1, 2);
    layout->addWidget(pdfFile_, 3, 0);
    layout->addWidget(browse_, 3, 1);
    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(0, 8, 0, 0);
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons, 4, 0, 1, 2);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(choices_, &QListWidget::currentRowChanged, this, &SelectPrinterDialog::ChoiceChanged);
    // A double click counts as OK and gets the same checks, since accept is virtual and overridden
    // here.
    connect(choices_, &QListWidget::itemDoubleClicked, this, &SelectPrinterDialog::accept);
    connect(browse_, &QPushButton::clicked, this, &SelectPrinterDialog::Browse);
    connect(ok, &QPushButton::clicked, this, &SelectPrinterDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &SelectPrinterDialog::reject);
    // The row was selected before the signal was connected, so the enabled state has to be set
    // once by hand.
    ChoiceChanged();
    choices_->setFocus();
}

// Goes by position, so the PDF entry must stay the last row. Anything added after it would be
// taken for the PDF choice.
bool SelectPrinterDialog::PdfChosen() const { return choices_->currentRow() == choices_->count() - 1; }

void SelectPrinterDialog::ChoiceChanged() {
    const bool pdf = PdfChosen();
    pdfLabel_->setEnabled(pdf);
    pdfFile_->setEnabled(pdf);
    browse_->setEnabled(pdf);
}

// Reads the widgets afresh at each call. The PDF path is filled in even when a printer is chosen,
// so the name is not lost between uses. A relative name is joined to the folder: "a.pdf" in
// "/home/u" gives "/home/u/a.pdf". An empty name stays empty instead of turning into the folder
// itself.
PrinterChoice SelectPrinterDialog::Chosen() const {
    PrinterChoice choice;
    if (!PdfChosen()) choice.Printer = choices_->currentItem()->text();
    const QString name = ToQt(SystemPath(FromQt(pdfFile_->text().trimmed())));
    choice.PdfPath = name.isEmpty() || QDir::isAbsolutePath(name) ? name : QDir(folder_).filePath(name);
    return choice;
}

void SelectPrinterDialog::accept() {
    // A name of blanks only counts as empty, as Chosen trims it too. For a printer the PDF box is
    // not checked at all.
    if (PdfChosen() && pdfFile_->text().trimmed().isEmpty()) {
        AppUi().Message("Enter a PDF file name.", "OPT - File Error", Icon::Warning, Buttons::Ok);
        pdfFile_->setFocus();
        return;
    }
    // The PDF file is written when the report is printed: its folder must
    // be there by then, and is not made on a guess from a mistyped name.
    if (const QString folder = QFileInfo(Chosen().PdfPath).path(); PdfChosen() && !QFileInfo(folder).isDir()) {
        AppUi().Message(FromQt("The folder " + folder + " does not exist.") + CR +
                            "Choose a PDF file name in a folder that exists.",
                        "OPT - File Error", Icon::Warning, Buttons::Ok);
        pdfFile_->setFocus();
        // The whole name is selected so that typing replaces it at once.
        pdfFile_->selectAll();
        return;
    }
    // The base version closes the dialog with the Accepted result. The refusals above return
    // before it, which keeps the dialog open.
    QDialog::accept();
}

void SelectPrinterDialog::Browse() {
    const PrinterChoice current = Chosen();
    // The parent would otherwise keep each file dialog until this one is destroyed; the unique_ptr
    // frees it on every return.
    std::unique_ptr<QFileDialog> dialog(new QFileDialog(this, "Print to PDF File", folder_));
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    // The replace question comes when the report is printed.
    dialog->setOption(QFileDialog::DontConfirmOverwrite);
    dialog->setNameFilters({"PDF file (*.pdf *.PDF)", "All files (*)"});
    // A name typed without an extension gets this one: "report" becomes "report.pdf".
    dialog->setDefaultSuffix("pdf");
    SizeColumnsToContents(dialog.get());
    if (!current.PdfPath.isEmpty()) dialog->selectFile(current.PdfPath);
    // Cancel leaves the text in the box as it was.
    if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty()) return;
    pdfFile_->setText(dialog->selectedFiles().first());
}

}  // namespace opt::desktop
