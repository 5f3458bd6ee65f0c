// About: the About box. A fixed dialog, centred on the screen, with the
// program's picture, title and version, and a "&Close" button.
#pragma once

#include <QDialog>

namespace opt::desktop {

class AboutBox : public QDialog {
    Q_OBJECT
public:
    explicit AboutBox(QWidget* parent = nullptr);
};

}  // namespace opt::desktop
