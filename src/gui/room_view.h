#pragma once
// Img: the room picture. The scene draws into this widget's persistent bitmap; the widget only
// shows the bitmap's top-left part that fits it. The bitmap has the screen's device pixel ratio,
// so it is sharp on a high-DPI screen while the scene draws in logical pixels.

#include <QImage>
#include <QWidget>

namespace zumlo::gui {

class RoomView : public QWidget {
  Q_OBJECT
 public:
  explicit RoomView(QWidget* parent = nullptr);

  // The bitmap the scene draws on. It may be larger than the widget.
  QImage& Bitmap() { return bitmap_; }
  const QImage& Bitmap() const { return bitmap_; }

  // Gives the bitmap a new size in logical pixels, at the screen's device pixel ratio, keeping
  // the overlapping part of the picture.
  void SetBitmapSize(QSize size);
  // The bitmap's size in logical pixels.
  QSize BitmapSize() const;
  // Fills the part of the bitmap the widget shows.
  void FillClient(const QColor& color);
  // The picture as the widget shows it: the bitmap cut to the widget's size, at its ratio.
  QImage Shown() const;

 signals:
  // The screen's device pixel ratio is no longer the bitmap's: it wants a new size and drawing.
  void ratioChanged();

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QImage bitmap_;
};

}  // namespace zumlo::gui
