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

QSize RoomView::BitmapSize() const {
  return bitmap_.deviceIndependentSize().toSize();
}

void RoomView::SetBitmapSize(QSize size) {
  size = size.expandedTo(QSize(1, 1));
  const qreal ratio = devicePixelRatioF();
  if (size == BitmapSize() && ratio == bitmap_.devicePixelRatio()) return;
  QImage resized(size * ratio, QImage::Format_RGB32);
  resized.setDevicePixelRatio(ratio);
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

namespace {

QRect Physical(const QRect& logical, qreal ratio) {
  return QRectF(logical.x() * ratio, logical.y() * ratio, logical.width() * ratio,
                logical.height() * ratio)
      .toAlignedRect();
}

}  // namespace

QImage RoomView::Shown() const {
  QImage shown = bitmap_.copy(Physical(rect(), bitmap_.devicePixelRatio()));
  shown.setDevicePixelRatio(bitmap_.devicePixelRatio());
  return shown;
}

void RoomView::paintEvent(QPaintEvent* event) {
  const qreal ratio = bitmap_.devicePixelRatio();
  if (devicePixelRatioF() != ratio)
    QMetaObject::invokeMethod(this, &RoomView::ratioChanged, Qt::QueuedConnection);
  QPainter p(this);
  const QRect area = event->rect();
  p.fillRect(area, Qt::white);
  p.drawImage(QRectF(area), bitmap_, QRectF(Physical(area, ratio)));
}

}  // namespace zumlo::gui
