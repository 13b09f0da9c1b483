#pragma once
#include <QComboBox>

// A drop-down list of the editors and the port window. The mouse wheel chooses only in a list that
// holds the keyboard focus: a wheel that merely passes over a closed list would otherwise rewrite
// the image or the port without the user seeing it, so it goes on to the window behind, and so do
// the notches of a turn of the wheel that began by scrolling something else. The list
// opens as a scrolling popup of at most MaxRows rows, so a long tone list stays on the screen.
class ClosedList : public QComboBox {
    Q_OBJECT
  public:
    static constexpr int MaxRows = 20;
    explicit ClosedList(QWidget* parent = nullptr);

  protected:
    void wheelEvent(QWheelEvent* event) override;
};
