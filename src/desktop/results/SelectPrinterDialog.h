// "Select Printer": the results windows' choice of where reports print. It
// lists the printers installed and "PDF file", which prints into the file
// named in the box below the list ("Browse..." picks one). The choice takes
// effect with OK; Cancel changes nothing. Nothing is printed here.
#pragma once

#include <QDialog>
#include <QStringList>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace opt::desktop {

struct PrinterChoice {
    QString Printer;  // an installed printer's name; empty for "PDF file"
    QString PdfPath;  // the PDF file, kept whichever is chosen
};

class SelectPrinterDialog : public QDialog {
    Q_OBJECT
public:
    // The list holds `printers` and "PDF file"; `current` is preselected
    // ("PDF file" when its printer is not installed). A relative PDF file
    // name is taken in `folder`.
    SelectPrinterDialog(QWidget* parent, const QStringList& printers, const PrinterChoice& current,
                        const QString& folder);

    PrinterChoice Chosen() const;

    // OK: refused, with a message, while "PDF file" is chosen without a name
    // or with a name in a folder that does not exist (the message names it).
    void accept() override;

private:
    bool PdfChosen() const;
    void ChoiceChanged();
    void Browse();

    QListWidget* choices_;
    QLabel* pdfLabel_;
    QLineEdit* pdfFile_;
    QPushButton* browse_;
    QString folder_;
};

}  // namespace opt::desktop
