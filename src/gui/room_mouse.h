#pragma once
// The room picture under the mouse: the wheel asks for zoom steps and a drag with the left
// button asks to move the room by the mouse's way from where the button went down. A click
// that stays within a few pixels is no drag and asks for nothing. Watches the picture's events
// without taking the picture's place.

#include <QObject>
#include <QPoint>
#include <functional>

class QWidget;

namespace zumlo::gui {

class RoomMouse : public QObject {
  Q_OBJECT
 public:
  // The mouse does nothing while `active` says no (during a run).
  RoomMouse(QWidget* picture, std::function<bool()> active);

  // A press and a move closer than this (in pixels, along both axes added) are a click.
  static constexpr int kClickSlop = 3;

 signals:
  // Zoom in (positive) or out by this many steps of the wheel.
  void zoomSteps(int steps);
  // A drag began; `offset` follows, the whole way from the press.
  void dragStarted();
  void dragged(QPoint offset);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void EndDrag();

  QWidget* picture_;
  std::function<bool()> active_;
  bool pressed_ = false;
  bool dragging_ = false;
  QPoint pressAt_;
  int wheelAngle_ = 0;
};

}  // namespace zumlo::gui
