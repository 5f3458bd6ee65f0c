/*
 * Widens controls whose text does not fit, moves their neighbours to the right and then widens the
 * form to match. FitChildren asks NeededWidth for each control, and NeededWidth calls FitChildren
 * again for a group box, so nested frames are fitted from the inside out. Widths only grow, and
 * heights and vertical positions stay as they are.
 */
#include "app/FitTexts.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStyle>
#include <algorithm>

namespace opt::desktop {

namespace {

// Room a frame keeps around its title, and a form beyond its controls.
constexpr int FrameTitleRoom = 24;
constexpr int FormMargin = 8;

QString WithoutAccessKey(QString text) {
    // Drops each '&' that no other '&' follows: "&Close" becomes "Close", and "A && B" becomes "A
    // & B", as it is shown on the screen.
    text.remove(QRegularExpression("&(?!&)"));
    return text;
}

QList<QWidget*> ChildControls(QWidget* parent) {
    QList<QWidget*> controls;
    for (QObject* object : parent->children()) {
        auto* control = qobject_cast<QWidget*>(object);
        // isHidden tells only of controls hidden on their own account; isVisible would also leave
        // out the children of a form not yet shown.
        if (control && !control->isWindow() && !control->isHidden()) controls << control;
    }
    std::sort(controls.begin(), controls.end(), [](QWidget* a, QWidget* b) { return a->x() < b->x(); });
    return controls;
}

int ContentsRight(QWidget* parent) {
    int right = 0;
    // QRect's right() is x + width - 1, so 1 is added to get the edge just past the control.
    for (QWidget* control : ChildControls(parent)) right = std::max(right, control->geometry().right() + 1);
    return right;
}

void FitChildren(QWidget* parent);

// The width a control needs to show its text whole; 0 for controls without text.
int NeededWidth(QWidget* control) {
    const QFontMetrics metrics = control->fontMetrics();
    if (auto* label = qobject_cast<QLabel*>(control))
        return label->text().isEmpty() ? 0 : label->sizeHint().width();
    if (qobject_cast<QCheckBox*>(control) || qobject_cast<QRadioButton*>(control))
        return control->sizeHint().width();
    if (auto* button = qobject_cast<QPushButton*>(control)) {
        const int margin = control->style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, control) +
                           control->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, control);
        return metrics.horizontalAdvance(WithoutAccessKey(button->text())) + 2 * margin;
    }
    if (auto* frame = qobject_cast<QGroupBox*>(control)) {
        // The free room at the right must be measured before the children move. With a width of
        // 200 and contents up to 190 it is 10; if the contents grow to 220, the frame needs 230.
        const int before = ContentsRight(frame);
        const int room = frame->width() - before;
        // Asking for a frame's width thus already rearranges its children.
        FitChildren(frame);
        return std::max(metrics.horizontalAdvance(WithoutAccessKey(frame->title())) + FrameTitleRoom,
                        ContentsRight(frame) + std::max(room, 0));
    }
    return 0;
}

void FitChildren(QWidget* parent) {
    const QList<QWidget*> controls = ChildControls(parent);
    for (QWidget* control : controls) {
        const int needed = NeededWidth(control);
        if (needed <= control->width()) continue;
        const int delta = needed - control->width();
        // The old edge decides who moves. A control at x 10 grows from 50 to 70: the old right is
        // 59, so a control at x 80 goes to 100, whatever its row, while one at x 10 below it
        // stays.
        const int oldRight = control->geometry().right();
        control->resize(needed, control->height());
        for (QWidget* other : controls)
            if (other != control && other->x() > oldRight) other->move(other->x() + delta, other->y());
    }
}

}  // namespace

int CaptionWidth(const QString& caption) {
    QFont titleFont = QApplication::font();
    titleFont.setBold(true);
    const QFontMetrics metrics(titleFont);
    // The icon on one side and up to three buttons on the other, each about as wide as the bar is high.
    return metrics.horizontalAdvance(caption) + 4 * (metrics.height() + 8) + 2 * FormMargin;
}

void FitTextsToContents(QWidget* form) {
    // Taken before the fitting, so that the form keeps its right margin, but at least FormMargin.
    const int room = std::max(form->width() - ContentsRight(form), FormMargin);
    FitChildren(form);
    // The form's present width is among the candidates, so it never shrinks.
    const int width = std::max({form->width(), ContentsRight(form) + room, CaptionWidth(form->windowTitle())});
    if (width == form->width()) return;
    // A form of fixed width would hold resize to its old limits, so both limits are raised
    // together.
    if (form->minimumWidth() == form->maximumWidth())
        form->setFixedWidth(width);
    else
        form->resize(width, form->height());
}

}  // namespace opt::desktop
