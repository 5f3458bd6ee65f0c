#include "run/FileDialogColumns.h"

#include <QFileDialog>
#include <QHeaderView>
#include <QTreeView>

namespace opt::desktop {

namespace {
// Room for a file name beside the other columns, in characters.
constexpr int NameColumnCharacters = 32;
// The columns after the name: size, type, date.
constexpr int DetailColumns = 3;
}  // namespace

void SizeColumnsToContents(QFileDialog* dialog) {
    auto* list = dialog->findChild<QTreeView*>();
    if (!list) return;
    QHeaderView* header = list->header();
    header->setStretchLastSection(false);
    header->setSectionResizeMode(0, QHeaderView::Stretch);
    for (int column = 1; column <= DetailColumns; ++column)
        header->setSectionResizeMode(column, QHeaderView::ResizeToContents);
    // The widest date and size the dialog will show, so that the first
    // folder read does not leave the dialog too narrow for them.
    const QFontMetrics metrics = list->fontMetrics();
    const int least = metrics.horizontalAdvance(QString(NameColumnCharacters, 'x')) +
                      metrics.horizontalAdvance(QLocale().toString(QDateTime(QDate(2000, 12, 28), QTime(23, 59)),
                                                                   QLocale::ShortFormat)) +
                      metrics.horizontalAdvance("1023.99 KiB Folder txt File") + 120;
    if (dialog->width() < least) dialog->resize(least, dialog->height());
}

}  // namespace opt::desktop
