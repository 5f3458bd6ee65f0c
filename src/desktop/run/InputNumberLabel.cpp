/*
 * Makes a number label that is both the source and the target of a drag. A left press arms it, and
 * moving far enough starts a drag carrying the label's index as text. The label it lands on
 * decodes that index and emits Dropped, leaving the exchange of file names to whoever is
 * connected.
 */
#include "run/InputNumberLabel.h"

#include <QApplication>
#include <QDrag>
#include <QDragEnterEvent>
#include <QMimeData>
#include <QPainter>

namespace opt::desktop {

namespace {
// The picture under the pointer while a label is dragged: a small text box.
QPixmap DragIcon() {
    QPixmap icon(32, 16);
    icon.fill(Qt::white);
    QPainter p(&icon);
    p.setPen(Qt::black);
    // An outline one pixel wide covers one pixel more than the size given, so 31 by 15 fills the
    // 32 by 16 picture to its edges.
    p.drawRect(0, 0, 31, 15);
    p.drawLine(4, 4, 4, 11);
    p.drawLine(8, 8, 24, 8);
    return icon;
}

// Gives -1 for missing data, another format or text that is not a number. Callers reject anything
// below 0.
int DraggedIndex(const QMimeData* data) {
    if (!data || !data->hasFormat(InputNumberLabel::MimeType)) return -1;
    bool ok = false;
    const int index = QString::fromLatin1(data->data(InputNumberLabel::MimeType)).toInt(&ok);
    return ok ? index : -1;
}
}  // namespace

InputNumberLabel::InputNumberLabel(int index, QWidget* parent) : QLabel(parent), index_(index) {
    setObjectName(QString("lblInput(%1)").arg(index));
    setProperty("tag", QString::number(index));
    // The index counts from 0 and the label from 1, so index 0 reads "1:" with 1 as its access
    // key.
    setText(QString("&%1:").arg(index + 1));
    setAcceptDrops(true);
}

void InputNumberLabel::mousePressEvent(QMouseEvent* event) {
    pressed_ = event->button() == Qt::LeftButton;
    pressedAt_ = event->position().toPoint();
    QLabel::mousePressEvent(event);
}

void InputNumberLabel::mouseMoveEvent(QMouseEvent* event) {
    if (!pressed_ || !(event->buttons() & Qt::LeftButton) ||
        (event->position().toPoint() - pressedAt_).manhattanLength() < QApplication::startDragDistance()) {
        QLabel::mouseMoveEvent(event);
        return;
    }
    // Disarmed before exec, which blocks until the drag ends and may swallow the button release. A
    // later move then cannot start a second drag without a new press.
    pressed_ = false;
    auto* data = new QMimeData;
    data->setData(MimeType, QByteArray::number(index_));
    auto* drag = new QDrag(this);
    drag->setMimeData(data);
    drag->setPixmap(DragIcon());
    drag->exec(Qt::MoveAction);
}

void InputNumberLabel::dragEnterEvent(QDragEnterEvent* event) {
    if (DraggedIndex(event->mimeData()) >= 0) event->acceptProposedAction();
}

void InputNumberLabel::dragMoveEvent(QDragMoveEvent* event) {
    if (DraggedIndex(event->mimeData()) >= 0) event->acceptProposedAction();
}

void InputNumberLabel::dropEvent(QDropEvent* event) {
    const int from = DraggedIndex(event->mimeData());
    if (from < 0) return;
    event->acceptProposedAction();
    // A label dropped on itself is reported too, with both numbers equal.
    emit Dropped(from, index_);
}

}  // namespace opt::desktop
