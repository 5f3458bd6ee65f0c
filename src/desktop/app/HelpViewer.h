// The help viewer: a window of its own that shows the program's help file,
// with Back, Forward and Contents, and its own page on how to use it.
#pragma once

#include <QMainWindow>

class QTextBrowser;

namespace opt::desktop {

class HelpViewer : public QMainWindow {
    Q_OBJECT
public:
    HelpViewer();

    // The help file at `topic` (an anchor), or at its top when `topic` is empty.
    void ShowFile(const QString& path, const QString& topic);
    // The viewer's page on using the help viewer.
    void ShowHelpOnHelp();

    QTextBrowser* Browser() const { return browser_; }

private:
    QTextBrowser* browser_;
};

// The one help viewer of the program, made on first use.
HelpViewer* AppHelpViewer();

}  // namespace opt::desktop
