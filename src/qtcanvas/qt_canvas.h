#pragma once
// The canvas of the core drawn with Qt onto a QImage, for the window and for picture files, or
// through a painter on any other paint device, such as a QSvgGenerator for vector drawings.
//
//   QImage image(968, 524, QImage::Format_RGB32);
//   {
//     zumlo::QtCanvas canvas(image);  // paints into `image` while it lives
//     scene.SetCanvas(&canvas);
//     scene.RedrawAll(0);
//   }
//   image.save("room.png");
//
// A painter is active on the image for the canvas's whole life; the raster engine writes straight
// into the image, so it may be shown (QPainter::drawImage, QPixmap::fromImage) at any time. Do not
// resize or replace the image while the canvas lives: make a new canvas for a new image.
// Coordinates are the image's logical pixels: on an image whose device pixel ratio is above 1
// (a high-DPI screen's) the same drawing comes out sharper, with the same layout.
// Drawing is aliased, so a polygon paints exactly its closed area. Convex polygons whose edges
// are horizontal, vertical or diagonal (the room's brick faces) are painted straight into an
// RGB32 image by the core's image canvas, pixel for pixel as QPainter paints them, only faster
// (the image canvas paints every shape of the room as QPainter does, which a test shows). Texts are
// black, in the default font family, at 96 pixels per inch whatever the image says. On another
// device the same calls are made, but the canvas does not promise exact pixels, so the scene draws
// every face there.

#include <QBrush>
#include <QColor>
#include <QImage>
#include <QPaintDevice>
#include <QPainter>
#include <QPoint>
#include <QSize>
#include <memory>
#include <utility>
#include <vector>

#include "render/canvas.h"
#include "render/image_canvas.h"

namespace zumlo {

class QtCanvas final : public Canvas {
 public:
  explicit QtCanvas(QImage& image);
  // Paints on `device` (which must be ready for a painter) a drawing of `size` pixels.
  QtCanvas(QPaintDevice& device, QSize size);
  ~QtCanvas() override;
  QtCanvas(const QtCanvas&) = delete;
  QtCanvas& operator=(const QtCanvas&) = delete;

  // In logical pixels: an image with a device pixel ratio of 2 has twice the pixels each way,
  // and the drawing is scaled onto them.
  std::int32_t Width() const override { return size_.width(); }
  std::int32_t Height() const override { return size_.height(); }
  void SetPenColor(TColor color) override;
  void SetPenWidth(int width) override;
  void SetPenStyle(PenStyle style) override;
  void SetBrushColor(TColor color) override;
  void SetFontSize(int points) override;
  void MoveTo(TPoint p) override;
  void LineTo(TPoint p) override;
  void Polygon(std::span<const TPoint> points) override;
  void Polyline(std::span<const TPoint> points) override;
  void Rectangle(const TRect& rect) override;
  void Ellipse(const TRect& rect) override;
  void FillRect(const TRect& rect) override;
  void TextRect(const TRect& rect, std::string_view text) override;
  int TextWidth(std::string_view text) override;
  int TextHeight(std::string_view text) override;
  bool PaintsClosedShapesExactly() const override { return image_ != nullptr; }
  bool SetClipRect(const TRect& rect) override;
  void ResetClip() override;

  static QColor ToQColor(TColor color);

 private:
  void ApplyPen();
  void ApplyBrush();
  const QPoint* ToQPoints(std::span<const TPoint> points);
  // Paints a convex polygon with horizontal, vertical and diagonal edges and a one-pixel solid
  // pen into the image's pixels through the core's image canvas; false (nothing painted) for
  // any other polygon or image.
  bool PaintLatticePolygon(std::span<const TPoint> points);

  // The image painted on, or none on another device.
  QImage* image_;
  QSize size_;
  QPainter painter_;
  TColor penColor_ = 0;
  int penWidth_ = 1;
  PenStyle penStyle_ = PenStyle::Solid;
  TColor brushColor_ = MakeColor(255, 255, 255);
  bool penDirty_ = true;
  bool brushDirty_ = true;
  QPoint penPos_;
  bool clipped_ = false;
  TRect clip_;
  std::vector<QPoint> points_;
  std::unique_ptr<ImageCanvas> direct_;
  std::vector<std::pair<TColor, QBrush>> brushes_;
};

}  // namespace zumlo
