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
  const std::size_t n = points.size();
  if (n < 3 || n > 8 || penWidth_ != 1 || penStyle_ != PenStyle::Solid) return false;
  if (!image_ || image_->format() != QImage::Format_RGB32 || image_->devicePixelRatio() != 1.0)
    return false;
  // Far from the 32-bit ends, every edge horizontal, vertical or diagonal, turning one way.
  constexpr std::int64_t kFar = 1 << 24;
  int turn = 0;
  std::int64_t top = kFar, bottom = -kFar;
  for (std::size_t i = 0; i < n; ++i) {
    const TPoint a = points[i], b = points[(i + 1) % n], c = points[(i + 2) % n];
    if (a.X < -kFar || a.X > kFar || a.Y < -kFar || a.Y > kFar) return false;
    const std::int64_t dx = std::int64_t{b.X} - a.X, dy = std::int64_t{b.Y} - a.Y;
    if ((dx == 0 && dy == 0) || (dx != 0 && dy != 0 && dx != dy && dx != -dy)) return false;
    const std::int64_t cross = dx * (std::int64_t{c.Y} - b.Y) - dy * (std::int64_t{c.X} - b.X);
    const int sign = cross > 0 ? 1 : cross < 0 ? -1 : 0;
    if (sign == 0 || (turn != 0 && sign != turn)) return false;
    turn = sign;
    top = std::min<std::int64_t>(top, a.Y);
    bottom = std::max<std::int64_t>(bottom, a.Y);
  }
  // A convex polygon turning one way may still wind round twice; its turns then add up to more
  // than one full turn, which the exterior angles of these edges (multiples of 45 degrees) show.
  int eighths = 0;
  auto direction = [](std::int64_t dx, std::int64_t dy) {
    const int sx = (dx > 0) - (dx < 0), sy = (dy > 0) - (dy < 0);
    constexpr int kIndex[3][3] = {{5, 4, 3}, {6, -1, 2}, {7, 0, 1}};
    return kIndex[sx + 1][sy + 1];
  };
  for (std::size_t i = 0; i < n; ++i) {
    const TPoint a = points[i], b = points[(i + 1) % n], c = points[(i + 2) % n];
    const int d1 = direction(std::int64_t{b.X} - a.X, std::int64_t{b.Y} - a.Y);
    const int d2 = direction(std::int64_t{c.X} - b.X, std::int64_t{c.Y} - b.Y);
    eighths += ((d2 - d1) * turn + 8) % 8;
  }
  if (eighths != 8) return false;

  std::int64_t clipLeft = 0, clipTop = 0, clipRight = image_->width(),
               clipBottom = image_->height();
  if (clipped_) {
    clipLeft = std::max<std::int64_t>(clipLeft, clip_.Left);
    clipTop = std::max<std::int64_t>(clipTop, clip_.Top);
    clipRight = std::min<std::int64_t>(clipRight, clip_.Right);
    clipBottom = std::min<std::int64_t>(clipBottom, clip_.Bottom);
  }
  const QRgb brush = qRgb(RedOf(brushColor_), GreenOf(brushColor_), BlueOf(brushColor_));
  const QRgb pen = qRgb(RedOf(penColor_), GreenOf(penColor_), BlueOf(penColor_));
  // The painter writes into the image's pixels as they stand; so does this, without detaching.
  uchar* bits = const_cast<uchar*>(image_->constBits());
  const qsizetype stride = image_->bytesPerLine();
  auto span = [&](QRgb* row, std::int64_t from, std::int64_t to, QRgb colour) {
    from = std::max(from, clipLeft);
    to = std::min(to, clipRight - 1);
    if (from <= to) std::fill(row + from, row + to + 1, colour);
  };
  for (std::int64_t y = std::max(top, clipTop); y <= std::min(bottom, clipBottom - 1); ++y) {
    QRgb* row = reinterpret_cast<QRgb*>(bits + y * stride);
    // The pixels whose centres lie inside or on the polygon form one run in each row, and its
    // outline the pixels on its edges.
    std::int64_t left = kFar, right = -kFar;
    std::int64_t marks[8];
    std::size_t count = 0;
    for (std::size_t i = 0; i < n; ++i) {
      const TPoint a = points[i], b = points[(i + 1) % n];
      if (y < std::min(a.Y, b.Y) || y > std::max(a.Y, b.Y)) continue;
      if (a.Y == b.Y) {
        left = std::min<std::int64_t>(left, std::min(a.X, b.X));
        right = std::max<std::int64_t>(right, std::max(a.X, b.X));
        continue;
      }
      const std::int64_t x =
          a.X + (y - a.Y) * (std::int64_t{b.X} - a.X) / (std::int64_t{b.Y} - a.Y);
      left = std::min(left, x);
      right = std::max(right, x);
      marks[count++] = x;
    }
    if (left > right) continue;
    bool edgeRow = false;
    for (std::size_t i = 0; i < n; ++i) {
      if (points[i].Y == y && points[(i + 1) % n].Y == y) edgeRow = true;
    }
    if (edgeRow) {
      span(row, left, right, pen);
      continue;
    }
    span(row, left, right, brush);
    for (std::size_t i = 0; i < count; ++i) span(row, marks[i], marks[i], pen);
  }
  return true;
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
