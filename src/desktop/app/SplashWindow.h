// Intro: the splash window shown while the program starts. No border, not in
// the task bar, centred, kept above the other windows without taking the
// focus, with the program's picture, title and version inside a yellow frame
// line.
#pragma once

#include <QWidget>

class QLabel;

namespace opt::desktop {

class SplashWindow : public QWidget {
    Q_OBJECT
public:
    SplashWindow();

    // Lets the windows below come to the front, so that messages shown
    // during the start-up are seen.
    void StopBeingTopmost();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QLabel* picture_;
    QLabel* title_;
    QLabel* version_;
};

}  // namespace opt::desktop
