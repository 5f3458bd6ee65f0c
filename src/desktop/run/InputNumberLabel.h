// lblInput(k): the number label in front of an input-file box. It can be
// dragged onto another number label; dropping label k on label j swaps the
// two boxes' file names. Only these labels accept the drop.
#pragma once

#include <QLabel>
#include <QPoint>

namespace opt::desktop {

class InputNumberLabel : public QLabel {
    Q_OBJECT
public:
    InputNumberLabel(int index, QWidget* parent);

    int Index() const { return index_; }

    // The drag's data format: the dragged label's index as text.
    static constexpr const char* MimeType = "application/x-opt-input-label";

signals:
    // Label `from` was dropped on this label (`to`).
    void Dropped(int from, int to);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    int index_;
    QPoint pressedAt_;
    bool pressed_ = false;
};

}  // namespace opt::desktop
