#include "room_view.h"

#include <QPaintEvent>
#include <QPainter>

namespace zumlo::gui {

RoomView::RoomView(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("Img"));
  setAttribute(Qt::WA_OpaquePaintEvent);
  bitmap_ = QImage(1, 1, QImage::Format_RGB32);
  bitmap_.fill(Qt::white);
}

void RoomView::SetBitmapSize(QSize size) {
  size = size.expandedTo(QSize(1, 1));
  if (size == bitmap_.size()) return;
  QImage resized(size, QImage::Format_RGB32);
  resized.fill(Qt::white);
  QPainter p(&resized);
  p.drawImage(0, 0, bitmap_);
  p.end();
  bitmap_ = std::move(resized);
}

void RoomView::FillClient(const QColor& color) {
  QPainter p(&bitmap_);
  p.fillRect(rect(), color);
}

QImage RoomView::Shown() const {
  return bitmap_.copy(rect());
}

void RoomView::paintEvent(QPaintEvent* event) {
  QPainter p(this);
  const QRect area = event->rect();
  p.fillRect(area, Qt::white);
  p.drawImage(area.topLeft(), bitmap_, area);
}

}  // namespace zumlo::gui
