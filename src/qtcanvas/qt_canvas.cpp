#include "qt_canvas.h"

#include <QBrush>
#include <QFont>
#include <QFontMetrics>
#include <QPen>
#include <QRect>
#include <QString>
#include <algorithm>

namespace zumlo {

namespace {

QString ToQString(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The pixels of a rectangle whose right and bottom edges lie just outside it.
QRect InnerRect(const TRect& r) {
  return QRect(QPoint(r.Left, r.Top), QPoint(r.Right - 1, r.Bottom - 1));
}

// The rectangle to stroke so that a one-pixel outline stays on those pixels: Qt's outline of a
// rectangle reaches one pixel beyond its right and bottom edges.
QRect OutlineRect(const TRect& r) {
  return QRect(r.Left, r.Top, r.Right - r.Left - 1, r.Bottom - r.Top - 1);
}

}  // namespace

QColor QtCanvas::ToQColor(TColor color) {
  return QColor(RedOf(color), GreenOf(color), BlueOf(color));
}

QtCanvas::QtCanvas(QImage& image)
    : image_(&image),
      size_(qRound(image.deviceIndependentSize().width()),
            qRound(image.deviceIndependentSize().height())),
      painter_(&image) {
  painter_.setRenderHint(QPainter::Antialiasing, false);
  SetFontSize(10);
}

QtCanvas::QtCanvas(QPaintDevice& device, QSize size)
    : image_(nullptr), size_(size), painter_(&device) {
  painter_.setRenderHint(QPainter::Antialiasing, false);
  SetFontSize(10);
}

QtCanvas::~QtCanvas() {
  painter_.end();
}

void QtCanvas::SetPenColor(TColor color) {
  if (color != penColor_) penDirty_ = true;
  penColor_ = color;
}

void QtCanvas::SetPenWidth(int width) {
  width = std::max(width, 1);
  if (width != penWidth_) penDirty_ = true;
  penWidth_ = width;
}

void QtCanvas::SetPenStyle(PenStyle style) {
  if (style != penStyle_) penDirty_ = true;
  penStyle_ = style;
}

void QtCanvas::SetBrushColor(TColor color) {
  if (color != brushColor_) brushDirty_ = true;
  brushColor_ = color;
}

void QtCanvas::SetFontSize(int points) {
  QFont font = painter_.font();
  // Points at 96 pixels per inch, so that a text has the same size in every image.
  font.setPixelSize(std::max(1, (std::clamp(points, 1, 1000) * 96 + 36) / 72));
  painter_.setFont(font);
}

void QtCanvas::ApplyPen() {
  if (!penDirty_) return;
  QPen pen(ToQColor(penColor_));
  pen.setWidth(penWidth_);
  // One-pixel lines keep both end pixels; wider ones get round ends and corners.
  pen.setCapStyle(penWidth_ > 1 ? Qt::RoundCap : Qt::SquareCap);
  pen.setJoinStyle(penWidth_ > 1 ? Qt::RoundJoin : Qt::MiterJoin);
  if (penStyle_ == PenStyle::Dot) pen.setDashPattern({1.0, 2.0});
  painter_.setPen(pen);
  penDirty_ = false;
}

void QtCanvas::ApplyBrush() {
  if (!brushDirty_) return;
  // Brushes of the few colours in use are kept: setting a kept brush shares its data instead of
  // making a new one for every face.
  auto kept = std::find_if(brushes_.begin(), brushes_.end(),
                           [&](const auto& b) { return b.first == brushColor_; });
  if (kept == brushes_.end()) {
    if (brushes_.size() >= 16) brushes_.erase(brushes_.begin());
    brushes_.emplace_back(brushColor_, QBrush(ToQColor(brushColor_)));
    kept = brushes_.end() - 1;
  }
  painter_.setBrush(kept->second);
  brushDirty_ = false;
}

const QPoint* QtCanvas::ToQPoints(std::span<const TPoint> points) {
  points_.resize(points.size());
  for (std::size_t i = 0; i < points.size(); ++i) points_[i] = QPoint(points[i].X, points[i].Y);
  return points_.data();
}

void QtCanvas::MoveTo(TPoint p) {
  penPos_ = QPoint(p.X, p.Y);
}

void QtCanvas::LineTo(TPoint p) {
  ApplyPen();
  QPoint to(p.X, p.Y);
  painter_.drawLine(penPos_, to);
  penPos_ = to;
}

bool QtCanvas::PaintLatticePolygon(std::span<const TPoint> points) {
  if (!image_ || image_->format() != QImage::Format_RGB32 || image_->devicePixelRatio() != 1.0)
    return false;
  if (!direct_) {
    // The painter writes into the image's pixels as they stand; so does the image canvas,
    // without detaching.
    auto* bits = reinterpret_cast<std::uint32_t*>(const_cast<uchar*>(image_->constBits()));
    direct_ = std::make_unique<ImageCanvas>(bits, image_->width(), image_->height(),
                                            static_cast<std::int32_t>(image_->bytesPerLine() / 4),
                                            PixelFormat::Argb32);
  }
  direct_->SetPenColor(penColor_);
  direct_->SetPenWidth(penWidth_);
  direct_->SetPenStyle(penStyle_);
  direct_->SetBrushColor(brushColor_);
  if (clipped_)
    direct_->SetClipRect(clip_);
  else
    direct_->ResetClip();
  return direct_->PaintLatticePolygon(points);
}

void QtCanvas::Polygon(std::span<const TPoint> points) {
  if (points.empty()) return;
  if (PaintLatticePolygon(points)) return;
  ApplyPen();
  ApplyBrush();
  painter_.drawPolygon(ToQPoints(points), static_cast<int>(points.size()));
}

void QtCanvas::Polyline(std::span<const TPoint> points) {
  if (points.empty()) return;
  ApplyPen();
  painter_.drawPolyline(ToQPoints(points), static_cast<int>(points.size()));
}

void QtCanvas::Rectangle(const TRect& rect) {
  if (rect.Right <= rect.Left || rect.Bottom <= rect.Top) return;
  ApplyPen();
  ApplyBrush();
  painter_.drawRect(OutlineRect(rect));
}

void QtCanvas::Ellipse(const TRect& rect) {
  if (rect.Right <= rect.Left || rect.Bottom <= rect.Top) return;
  ApplyPen();
  ApplyBrush();
  painter_.drawEllipse(OutlineRect(rect));
}

void QtCanvas::FillRect(const TRect& rect) {
  if (rect.Right <= rect.Left || rect.Bottom <= rect.Top) return;
  painter_.fillRect(InnerRect(rect), ToQColor(brushColor_));
}

void QtCanvas::TextRect(const TRect& rect, std::string_view text) {
  if (rect.Right <= rect.Left || rect.Bottom <= rect.Top) return;
  // Texts are written in black; the pen is put back for the next line.
  painter_.setPen(QColor(0, 0, 0));
  penDirty_ = true;
  painter_.drawText(InnerRect(rect), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                    ToQString(text));
}

bool QtCanvas::SetClipRect(const TRect& rect) {
  clipped_ = true;
  clip_ = rect;
  painter_.setClipRect(QRect(rect.Left, rect.Top, std::max(0, rect.Right - rect.Left),
                             std::max(0, rect.Bottom - rect.Top)));
  return true;
}

void QtCanvas::ResetClip() {
  clipped_ = false;
  painter_.setClipping(false);
}

int QtCanvas::TextWidth(std::string_view text) {
  return QFontMetrics(painter_.font()).horizontalAdvance(ToQString(text));
}

int QtCanvas::TextHeight(std::string_view) {
  return QFontMetrics(painter_.font()).height();
}

}  // namespace zumlo
