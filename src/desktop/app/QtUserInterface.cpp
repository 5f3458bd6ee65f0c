#include "app/QtUserInterface.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QLabel>
#include <QProgressBar>

#include "app/AppCommands.h"

namespace opt::desktop {

QString ToQt(const std::string& text) { return QString::fromStdString(text); }
std::string FromQt(const QString& text) { return text.toStdString(); }

void QtUserInterface::RegisterWindow(const QString& name, QWidget* window) { windows_[name] = window; }

QWidget* QtUserInterface::Window(const QString& name) const {
    auto it = windows_.find(name);
    return it == windows_.end() ? nullptr : it->data();
}

int MessageBoxWidthFor(const QString& title) {
    // Title bars draw in the system's title font, often bold; besides the
    // title they hold the window's icon and its buttons.
    constexpr int TitleBarRoom = 160;
    QFont font = QFontDatabase::systemFont(QFontDatabase::TitleFont);
    font.setBold(true);
    return QFontMetrics(font).horizontalAdvance(title) + TitleBarRoom;
}

int QtUserInterface::Message(const std::string& text, const std::string& title, Icon icon, Buttons buttons) {
    QMessageBox box(QApplication::activeWindow());
    // Lines of a message are separated by carriage returns.
    QString body = ToQt(text);
    body.replace(QChar('\r'), QChar('\n'));
    box.setText(body);
    box.setWindowTitle(title.empty() ? QString(ApplicationTitle) : ToQt(title));

    switch (icon) {
    case Icon::Critical: box.setIcon(QMessageBox::Critical); break;
    case Icon::Question: box.setIcon(QMessageBox::Question); break;
    case Icon::Warning: box.setIcon(QMessageBox::Warning); break;
    case Icon::Information: box.setIcon(QMessageBox::Information); break;
    case Icon::None: break;
    }
    switch (buttons) {
    case Buttons::Ok: box.setStandardButtons(QMessageBox::Ok); break;
    case Buttons::OkCancel: box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel); break;
    case Buttons::YesNoCancel:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        break;
    case Buttons::YesNo: box.setStandardButtons(QMessageBox::Yes | QMessageBox::No); break;
    case Buttons::RetryCancel: box.setStandardButtons(QMessageBox::Retry | QMessageBox::Cancel); break;
    }
    // The window manager shortens a title the box is too narrow for: the
    // box is made wide enough for the whole title. (The box rebuilds its
    // layout as its parts are set, so the room is added last.)
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
        grid->addItem(new QSpacerItem(MessageBoxWidthFor(box.windowTitle()), 0, QSizePolicy::Minimum),
                      grid->rowCount(), 0, 1, grid->columnCount());
    // A modal box shows the normal pointer while it waits.
    const bool wasBusy = QGuiApplication::overrideCursor() != nullptr;
    if (wasBusy) QGuiApplication::setOverrideCursor(Qt::ArrowCursor);
    const int result = box.exec();
    if (wasBusy) QGuiApplication::restoreOverrideCursor();
    // The command that asked may go on for long (a load after the save question).
    box.hide();
    RepaintFrame();
    switch (result) {
    case QMessageBox::Yes: return Answer::Yes;
    case QMessageBox::No: return Answer::No;
    case QMessageBox::Cancel: return Answer::Cancel;
    case QMessageBox::Retry: return Answer::Retry;
    case QMessageBox::Ok: return Answer::Ok;
    default: return buttons == Buttons::Ok ? Answer::Ok : (buttons == Buttons::YesNo ? Answer::No : Answer::Cancel);
    }
}

void QtUserInterface::SetCaption(const std::string& window, const std::string& caption) {
    if (QWidget* w = Window(ToQt(window))) w->setWindowTitle(ToQt(caption));
}

void QtUserInterface::SetProgress(const std::string& window, int percent) {
    QWidget* w = Window(ToQt(window));
    if (!w) return;
    auto* bar = w->findChild<QProgressBar*>("ProgressBar1");
    if (!bar) return;
    if (percent < 0) {
        bar->hide();
    } else {
        bar->setValue(percent);
        bar->show();
        // A load or save keeps the event loop waiting: the bar, and the
        // status line it hides, are drawn now.
        if (bar->isVisible()) {
            QRect area = bar->geometry();
            if (auto* label = w->findChild<QLabel*>("Label1")) area |= label->geometry();
            bar->parentWidget()->repaint(area);
        }
    }
}

void QtUserInterface::SetBusy(bool busy) {
    if (busy) {
        if (busyDepth_++ == 0) QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    } else {
        while (busyDepth_ > 0) {
            --busyDepth_;
            QGuiApplication::restoreOverrideCursor();
        }
    }
}

void QtUserInterface::Beep() { QApplication::beep(); }

void QtUserInterface::Focus(const std::string& window, const std::string& control) {
    QWidget* w = Window(ToQt(window));
    if (!w) return;
    auto* target = w->findChild<QWidget*>(ToQt(control));
    if (!target) return;
    target->setFocus(Qt::OtherFocusReason);
    if (auto* edit = qobject_cast<QLineEdit*>(target)) edit->selectAll();
}

void QtUserInterface::ProcessEvents() { QCoreApplication::processEvents(); }

std::string QtUserInterface::ChooseDrive(const std::string& outputPath, const std::string& failedDrive) {
    return chooseDrive ? chooseDrive(outputPath, failedDrive) : std::string();
}

void QtUserInterface::ShowResults(int slot, const std::string& reportPath, const std::string& caption) {
    if (showResults) showResults(slot, reportPath, caption);
}

}  // namespace opt::desktop
