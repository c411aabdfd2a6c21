#include "room_mouse.h"

#include <QMouseEvent>
#include <QWheelEvent>
#include <QWidget>

namespace zumlo::gui {
namespace {

// One notch of a common wheel; finer wheels and touch pads add up to it.
constexpr int kWheelStep = 120;

}  // namespace

RoomMouse::RoomMouse(QWidget* picture, std::function<bool()> active)
    : QObject(picture), picture_(picture), active_(std::move(active)) {
  picture_->installEventFilter(this);
}

void RoomMouse::EndDrag() {
  if (dragging_) picture_->unsetCursor();
  pressed_ = false;
  dragging_ = false;
}

bool RoomMouse::eventFilter(QObject* watched, QEvent* event) {
  if (watched != picture_) return false;
  switch (event->type()) {
    case QEvent::Wheel: {
      auto* wheel = static_cast<QWheelEvent*>(event);
      if (!active_()) {
        wheelAngle_ = 0;
        return true;
      }
      const int angle = wheel->angleDelta().y();
      if (angle == 0) return true;
      // Turning the other way starts counting afresh.
      if ((angle > 0) != (wheelAngle_ > 0)) wheelAngle_ = 0;
      wheelAngle_ += angle;
      const int steps = wheelAngle_ / kWheelStep;
      wheelAngle_ -= steps * kWheelStep;
      if (steps != 0) emit zoomSteps(steps);
      return true;
    }
    case QEvent::MouseButtonPress: {
      auto* mouse = static_cast<QMouseEvent*>(event);
      if (mouse->button() != Qt::LeftButton || !active_()) return false;
      pressed_ = true;
      dragging_ = false;
      pressAt_ = mouse->position().toPoint();
      return true;
    }
    case QEvent::MouseMove: {
      auto* mouse = static_cast<QMouseEvent*>(event);
      if (!pressed_) return false;
      if (!active_() || !(mouse->buttons() & Qt::LeftButton)) {
        EndDrag();
        return false;
      }
      const QPoint offset = mouse->position().toPoint() - pressAt_;
      if (!dragging_) {
        if (offset.manhattanLength() < kClickSlop) return true;
        dragging_ = true;
        picture_->setCursor(Qt::ClosedHandCursor);
        emit dragStarted();
      }
      emit dragged(offset);
      return true;
    }
    case QEvent::MouseButtonRelease: {
      auto* mouse = static_cast<QMouseEvent*>(event);
      if (mouse->button() != Qt::LeftButton || !pressed_) return false;
      EndDrag();
      return true;
    }
    default: return false;
  }
}

}  // namespace zumlo::gui
