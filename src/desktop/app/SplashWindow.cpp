/*
 * Builds a frameless window of fixed size, centred on the primary screen, with a picture and two
 * labels stacked between equal stretches. FillTitleLabels supplies their content, and paintEvent
 * draws the yellow line around them. StopBeingTopmost can be called at any time after that to let
 * other windows come above it.
 */
#include "app/SplashWindow.h"

#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QVBoxLayout>

#include "app/AppCommands.h"
#include "app/TitleLabels.h"

namespace opt::desktop {

namespace {
// The splash's outer size: 5940 by 3345 twips.
constexpr int SplashWidth = Twips(5940);
constexpr int SplashHeight = Twips(3345);
// The width of the frame line Shape1.
constexpr int FrameLineWidth = 2;
}  // namespace

SplashWindow::SplashWindow()
    : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      picture_(new QLabel(this)), title_(new QLabel(this)), version_(new QLabel(this)) {
    setObjectName("Intro");
    setAttribute(Qt::WA_ShowWithoutActivating);
    // The splash does not count as a window that keeps the program running.
    setAttribute(Qt::WA_QuitOnClose, false);
    setAutoFillBackground(true);
    QPalette colours = palette();
    // Background and text colour are taken from the same tooltip pair, so they stay readable
    // together in any colour scheme.
    colours.setColor(QPalette::Window, colours.color(QPalette::ToolTipBase));
    colours.setColor(QPalette::WindowText, colours.color(QPalette::ToolTipText));
    setPalette(colours);
    setFixedSize(SplashWidth, SplashHeight);

    FillTitleLabels(picture_, title_, version_);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 16, 16, 16);
    layout->addStretch();
    layout->addWidget(picture_);
    layout->addSpacing(8);
    layout->addWidget(title_);
    layout->addWidget(version_);
    layout->addStretch();

    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        // The area's own offset is added because a panel at the top or left moves its origin away
        // from 0, 0.
        move(area.x() + (area.width() - width()) / 2, area.y() + (area.height() - height()) / 2);
    }
}

void SplashWindow::StopBeingTopmost() {
    // A second call ends here; otherwise it would show the splash again even if it had been
    // closed.
    if (!(windowFlags() & Qt::WindowStaysOnTopHint)) return;
    setWindowFlag(Qt::WindowStaysOnTopHint, false);
    // Changing the flags hides the window; it comes back where it was.
    show();
}

void SplashWindow::paintEvent(QPaintEvent* event) {
    QWidget::paintEvent(event);
    QPainter painter(this);
    painter.setPen(QPen(Qt::yellow, FrameLineWidth));
    // The pen is centred on the outline, so half its width would fall outside the window. A width
    // of 2 gives an inset of 1 at left and top and 2 at right and bottom.
    const int inset = FrameLineWidth / 2;
    painter.drawRect(rect().adjusted(inset, inset, -inset - 1, -inset - 1));
}

}  // namespace opt::desktop
