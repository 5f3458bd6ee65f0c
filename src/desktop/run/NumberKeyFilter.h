// The key filter of the setup window's number boxes: Backspace and the
// digits pass (and the point, for the tolerance box); any other character
// is discarded with a beep. Keys that type nothing (arrows, Delete, Tab,
// Enter, shortcuts) are left alone.
#pragma once

#include <QObject>

namespace opt::desktop {

class NumberKeyFilter : public QObject {
    Q_OBJECT
public:
    NumberKeyFilter(bool allowPoint, QObject* parent);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool allowPoint_;
};

}  // namespace opt::desktop
