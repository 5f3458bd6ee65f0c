// The program's picture: a feasible region with its optimal corner, drawn
// rather than loaded so that it is always there.
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include "app/AppCommands.h"

namespace opt::desktop {

QPixmap AppLogo(int size) {
    QPixmap picture(size, size);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal s = size;
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 128));
    p.drawRoundedRect(QRectF(0, 0, s, s), s * 0.12, s * 0.12);

    // The feasible region.
    const QPolygonF region({QPointF(0.18 * s, 0.82 * s), QPointF(0.18 * s, 0.40 * s), QPointF(0.42 * s, 0.22 * s),
                            QPointF(0.78 * s, 0.36 * s), QPointF(0.84 * s, 0.82 * s)});
    p.setBrush(QColor(255, 255, 160));
    p.setPen(QPen(Qt::white, qMax<qreal>(1.0, s / 32)));
    p.drawPolygon(region);

    // The optimal corner and the direction of improvement.
    p.setPen(QPen(QColor(220, 0, 0), qMax<qreal>(1.5, s / 16), Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(0.40 * s, 0.62 * s), QPointF(0.72 * s, 0.40 * s));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(220, 0, 0));
    p.drawEllipse(QPointF(0.78 * s, 0.36 * s), s * 0.08, s * 0.08);
    return picture;
}

QIcon AppIcon() {
    static const QIcon icon = [] {
        QIcon made;
        for (int size : {16, 24, 32, 48, 64}) made.addPixmap(AppLogo(size));
        return made;
    }();
    return icon;
}

}  // namespace opt::desktop
