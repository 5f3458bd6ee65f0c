// The desktop program's implementation of the core's user interface: real
// modal message boxes, window captions, progress bars and the busy pointer.
// Windows register themselves under their short names so that the core can
// address them ("SetupForm", "Form1", ...).
#pragma once

#include <QHash>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>

#include "store/UserInterface.h"

class QProgressBar;

namespace opt::desktop {

QString ToQt(const std::string& text);
std::string FromQt(const QString& text);

// The least width of a message box whose title bar shows `title` whole.
int MessageBoxWidthFor(const QString& title);

class QtUserInterface : public UserInterface {
public:
    // Windows known to the interface, by name.
    void RegisterWindow(const QString& name, QWidget* window);
    QWidget* Window(const QString& name) const;

    int Message(const std::string& text, const std::string& title, Icon icon, Buttons buttons) override;
    void SetCaption(const std::string& window, const std::string& caption) override;
    void SetProgress(const std::string& window, int percent) override;
    void SetBusy(bool busy) override;
    void Beep() override;
    void Focus(const std::string& window, const std::string& control) override;
    void ProcessEvents() override;
    std::string ChooseDrive(const std::string& outputPath, const std::string& failedDrive) override;
    void ShowResults(int slot, const std::string& reportPath, const std::string& caption) override;

    // Hooks filled by the windows that own these dialogs.
    std::function<std::string(const std::string&, const std::string&)> chooseDrive;
    std::function<void(int, const std::string&, const std::string&)> showResults;

private:
    QHash<QString, QPointer<QWidget>> windows_;
    int busyDepth_ = 0;
};

}  // namespace opt::desktop
