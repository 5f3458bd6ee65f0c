/*
 * Sets the contents, fonts and object names of three labels that the caller has created; where
 * they stand is left to the caller.
 */
#include "app/TitleLabels.h"

#include <QApplication>
#include <QLabel>

#include "app/AppCommands.h"
#include "store/UserInterface.h"

namespace opt::desktop {

namespace {
// Starts from the application's font, so a QApplication must exist; the size is a qreal because
// 9.75 and 13.5 are not whole points.
QFont BoldFont(qreal points) {
    QFont font = QApplication::font();
    font.setBold(true);
    font.setPointSizeF(points);
    return font;
}
}  // namespace

void FillTitleLabels(QLabel* picture, QLabel* title, QLabel* version) {
    picture->setObjectName("Image1");
    picture->setPixmap(AppLogo(64));
    picture->setAlignment(Qt::AlignCenter);
    title->setObjectName("Label1");
    title->setTextFormat(Qt::PlainText);
    title->setText(ApplicationTitle);
    title->setFont(BoldFont(13.5));
    title->setAlignment(Qt::AlignCenter);
    version->setObjectName("Label2");
    version->setTextFormat(Qt::PlainText);
    version->setText(QString("Version %1.%2").arg(VersionMajor).arg(VersionMinor));
    version->setFont(BoldFont(9.75));
    version->setAlignment(Qt::AlignCenter);
}

}  // namespace opt::desktop
