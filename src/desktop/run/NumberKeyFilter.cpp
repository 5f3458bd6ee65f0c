/*
 * Stops a key press whose one printable character the number box does not take, and beeps; other
 * events go on to the box.
 */
#include "run/NumberKeyFilter.h"

#include <QKeyEvent>

#include "app/AppContext.h"

namespace opt::desktop {

NumberKeyFilter::NumberKeyFilter(bool allowPoint, QObject* parent) : QObject(parent), allowPoint_(allowPoint) {}

bool NumberKeyFilter::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return QObject::eventFilter(watched, event);
    const QString text = static_cast<QKeyEvent*>(event)->text();
    // Arrows and function keys have no text, so size 0 leaves them to the box.
    if (text.size() != 1) return false;
    const QChar ch = text.at(0);
    // Control characters (Backspace, Enter, Tab, Ctrl+ combinations) pass.
    if (ch.unicode() < 0x20 || ch.unicode() == 0x7f) return false;
    if ((ch >= '0' && ch <= '9') || (allowPoint_ && ch == '.')) return false;
    AppUi().Beep();
    return true;
}

}  // namespace opt::desktop
