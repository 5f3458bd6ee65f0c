// Answers the modal windows a window test provokes. While it lives it looks
// for the active modal widget every few milliseconds (its timer also fires
// inside the boxes' own event loops): a message box is recorded and answered
// with the next scripted button, or with OK, Cancel or No when the script is
// empty or the box lacks the scripted button; any other modal window is
// handed to `onDialog`.
#pragma once

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <functional>

namespace opt::desktop::test {

class ModalAnswerer {
public:
    struct Box {
        QString title;
        QString text;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QMessageBox::StandardButtons buttons;
    };

    QList<Box> boxes;
    QList<QMessageBox::StandardButton> answers;
    // Called with any other modal window (a file dialog, the Drive change
    // dialog); it should close the window.
    std::function<void(QWidget*)> onDialog;
    // Called when a message box is shown, before it is answered.
    std::function<void(const Box&)> onBox;

    ModalAnswerer() {
        timer_.setInterval(5);
        QObject::connect(&timer_, &QTimer::timeout, [this] { Poll(); });
        timer_.start();
    }

    QStringList Texts() const {
        QStringList texts;
        for (const Box& box : boxes) texts << box.text;
        return texts;
    }

private:
    void Poll() {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || modal == handled_) return;
        handled_ = modal;
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            const Box seen{box->windowTitle(), box->text(), box->icon(), box->standardButtons()};
            boxes << seen;
            if (onBox) onBox(seen);
            QMessageBox::StandardButton answer = answers.isEmpty() ? QMessageBox::NoButton : answers.takeFirst();
            // A scripted answer the box does not offer (another box came than
            // the one expected) gives way to the usual one, so that the test
            // fails on what it checks instead of waiting for ever.
            if (!(seen.buttons & answer)) {
                if (seen.buttons & QMessageBox::Ok) answer = QMessageBox::Ok;
                else if (seen.buttons & QMessageBox::Cancel) answer = QMessageBox::Cancel;
                else answer = QMessageBox::No;
            }
            QTimer::singleShot(0, box, [box, answer] {
                if (QAbstractButton* button = box->button(answer)) button->click();
            });
        } else if (onDialog) {
            QPointer<QWidget> dialog(modal);
            QTimer::singleShot(0, modal, [this, dialog] {
                if (dialog) onDialog(dialog);
            });
        }
    }

    QTimer timer_;
    QPointer<QWidget> handled_;
};

}  // namespace opt::desktop::test
