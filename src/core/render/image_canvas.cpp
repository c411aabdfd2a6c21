#include "render/image_canvas.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <utility>

#include "render/image_font.h"

namespace zumlo {

namespace {

// Far from the 32-bit ends: corners beyond it are left to the general painters.
constexpr std::int64_t kFar = std::int64_t{1} << 24;

}  // namespace

ImageCanvas::ImageCanvas(std::int32_t width, std::int32_t height)
    : own_(static_cast<std::size_t>(std::max(width, 0)) *
           static_cast<std::size_t>(std::max(height, 0))),
      pixels_(own_.data()),
      width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      stride_(std::max(width, 0)),
      format_(PixelFormat::Rgba),
      logicalWidth_(width_),
      logicalHeight_(height_) {
  ResetClip();
  Clear(MakeColor(255, 255, 255));
}

namespace {

double CheckedRatio(double ratio) {
  return ratio >= 1.0 && ratio <= 16.0 ? ratio : 1.0;
}

std::int32_t Scaled(std::int32_t size, double ratio) {
  return static_cast<std::int32_t>(std::lround(std::max(size, 0) * CheckedRatio(ratio)));
}

}  // namespace

ImageCanvas::ImageCanvas(std::int32_t width, std::int32_t height, double ratio)
    : own_(static_cast<std::size_t>(Scaled(width, ratio)) *
           static_cast<std::size_t>(Scaled(height, ratio))),
      pixels_(own_.data()),
      width_(Scaled(width, ratio)),
      height_(Scaled(height, ratio)),
      stride_(Scaled(width, ratio)),
      format_(PixelFormat::Rgba),
      ratio_(CheckedRatio(ratio)),
      logicalWidth_(std::max(width, 0)),
      logicalHeight_(std::max(height, 0)) {
  ResetClip();
  Clear(MakeColor(255, 255, 255));
}

ImageCanvas::ImageCanvas(std::uint32_t* pixels, std::int32_t width, std::int32_t height,
                         std::int32_t stride, PixelFormat format)
    : pixels_(pixels),
      width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      stride_(stride),
      format_(format),
      logicalWidth_(width_),
      logicalHeight_(height_) {
  ResetClip();
}

std::uint32_t ImageCanvas::Pack(TColor color) const {
  const std::uint32_t r = static_cast<std::uint32_t>(RedOf(color));
  const std::uint32_t g = static_cast<std::uint32_t>(GreenOf(color));
  const std::uint32_t b = static_cast<std::uint32_t>(BlueOf(color));
  if (format_ == PixelFormat::Argb32) return 0xFF000000u | (r << 16) | (g << 8) | b;
  // R, G, B, A in memory order, whatever the machine's byte order.
  std::uint32_t word = 0;
  auto* bytes = reinterpret_cast<std::uint8_t*>(&word);
  bytes[0] = static_cast<std::uint8_t>(r);
  bytes[1] = static_cast<std::uint8_t>(g);
  bytes[2] = static_cast<std::uint8_t>(b);
  bytes[3] = 0xFF;
  return word;
}

TColor ImageCanvas::PixelAt(std::int32_t x, std::int32_t y) const {
  const std::uint32_t word = pixels_[static_cast<std::size_t>(y) * stride_ + x];
  if (format_ == PixelFormat::Argb32)
    return MakeColor((word >> 16) & 0xFF, (word >> 8) & 0xFF, word & 0xFF);
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(&word);
  return MakeColor(bytes[0], bytes[1], bytes[2]);
}

void ImageCanvas::Clear(TColor color) {
  const std::uint32_t word = Pack(color);
  for (std::int32_t y = 0; y < height_; ++y) {
    std::uint32_t* row = pixels_ + static_cast<std::size_t>(y) * stride_;
    std::fill(row, row + width_, word);
  }
}

// A logical rectangle's pixels in the image: its edges scaled and rounded, as QPainter scales a
// clip or a filled rectangle.
void ImageCanvas::ScaledRect(const TRect& rect, std::int64_t& left, std::int64_t& top,
                             std::int64_t& right, std::int64_t& bottom) const {
  if (ratio_ == 1.0) {
    left = rect.Left;
    top = rect.Top;
    right = rect.Right;
    bottom = rect.Bottom;
    return;
  }
  auto scale = [&](std::int32_t v) {
    return static_cast<std::int64_t>(std::floor(v * ratio_ + 0.5));
  };
  left = scale(rect.Left);
  top = scale(rect.Top);
  right = scale(rect.Right);
  bottom = scale(rect.Bottom);
}

bool ImageCanvas::SetClipRect(const TRect& rect) {
  std::int64_t left, top, right, bottom;
  ScaledRect(rect, left, top, right, bottom);
  clipLeft_ = std::max<std::int64_t>(0, left);
  clipTop_ = std::max<std::int64_t>(0, top);
  clipRight_ = std::min<std::int64_t>(width_, right);
  clipBottom_ = std::min<std::int64_t>(height_, bottom);
  return true;
}

void ImageCanvas::ResetClip() {
  clipLeft_ = 0;
  clipTop_ = 0;
  clipRight_ = width_;
  clipBottom_ = height_;
}

void ImageCanvas::Plot(std::int64_t x, std::int64_t y, std::uint32_t colour) {
  if (x < clipLeft_ || x >= clipRight_ || y < clipTop_ || y >= clipBottom_) return;
  pixels_[static_cast<std::size_t>(y) * stride_ + static_cast<std::size_t>(x)] = colour;
}

void ImageCanvas::Span(std::int64_t y, std::int64_t from, std::int64_t to, std::uint32_t colour) {
  if (y < clipTop_ || y >= clipBottom_) return;
  from = std::max(from, clipLeft_);
  to = std::min(to, clipRight_ - 1);
  if (from > to) return;
  std::uint32_t* row = pixels_ + static_cast<std::size_t>(y) * stride_;
  std::fill(row + from, row + to + 1, colour);
}

void ImageCanvas::SetFontSize(int points) {
  // The built-in font's cells grow in whole steps with the size asked for.
  const int pixels = std::max(1, (std::clamp(points, 1, 1000) * 96 + 36) / 72);
  fontScale_ = std::max(1, (pixels + kImageFontHeight / 2) / kImageFontHeight);
}

// ---- Lines ----------------------------------------------------------------------------------
//
// A one-pixel line steps along its longer axis from the first pixel to the last, both included,
// in 26.6 fixed point with the other coordinate in 16.16, as QPainter's cosmetic lines do; a
// line reaching far beyond the image is first cut at one pixel outside it.

namespace {

struct FixedLine {
  double x1, y1, x2, y2;
};

// Cuts the line to the rectangle [xmin, xmax] x [ymin, ymax]; false when nothing is left.
// `endCut` tells whether the second end was moved.
bool ClipLine(FixedLine& l, double xmin, double ymin, double xmax, double ymax, bool& endCut) {
  endCut = false;
  auto cut = [&](double& a1, double& b1, double& a2, double& b2, double lo, double hi) {
    if (a1 < lo) {
      if (a2 <= lo) return false;
      b1 += (b2 - b1) / (a2 - a1) * (lo - a1);
      a1 = lo;
    } else if (a1 > hi) {
      if (a2 >= hi) return false;
      b1 += (b2 - b1) / (a2 - a1) * (hi - a1);
      a1 = hi;
    }
    if (a2 < lo) {
      endCut = true;
      b2 += (b2 - b1) / (a2 - a1) * (lo - a2);
      a2 = lo;
    } else if (a2 > hi) {
      endCut = true;
      b2 += (b2 - b1) / (a2 - a1) * (hi - a2);
      a2 = hi;
    }
    return true;
  };
  if (!cut(l.x1, l.y1, l.x2, l.y2, xmin, xmax)) return false;
  if (!cut(l.y1, l.x1, l.y2, l.x2, ymin, ymax)) return false;
  return true;
}

std::int64_t FixedDiv(std::int64_t x, std::int64_t y) {
  return (x * 65536) / y;
}

}  // namespace

// The state a one-pixel outline keeps from one edge to the next, so that corners get neither a
// pixel twice nor a gap.
struct ImageCanvas::Stroke {
  enum Direction : int {
    None = 0,
    Down = 1,
    Up = 2,
    Right = 4,
    Left = 8,
    Vertical = 3,
    Horizontal = 12
  };
  static constexpr std::int64_t kNoPixel = std::numeric_limits<std::int64_t>::min();
  std::int64_t lastX = kNoPixel, lastY = kNoPixel;
  int lastDir = None;
  bool lastAxisAligned = false;
  bool dotted = false;
};

namespace {

constexpr int kCapBegin = 1, kCapEnd = 2;

int SwapCaps(int caps) {
  return ((caps & kCapBegin) ? kCapEnd : 0) | ((caps & kCapEnd) ? kCapBegin : 0);
}

}  // namespace

void ImageCanvas::ThinLine(TPoint a, TPoint b, bool dotted, std::uint32_t colour) {
  if (a == b) {
    Plot(a.X, a.Y, colour);
    return;
  }
  Stroke stroke;
  stroke.dotted = dotted;
  StrokeEdge(stroke, a, b, kCapBegin | kCapEnd, colour, false);
}

// One edge of a one-pixel line or outline: the pixels along its longer axis, in 26.6 fixed
// point with the other coordinate in 16.16. `caps` include the ends; without them an edge
// covers its first end and not its last. With `lastOnly`, nothing is painted: the stroke only
// learns where the edge would end (the closing edge of an outline, before its first edge).
void ImageCanvas::StrokeEdge(Stroke& s, TPoint a, TPoint b, int caps, std::uint32_t colour,
                             bool lastOnly) {
  // Cut at one pixel outside the image (not the clip), so that a line's pixels do not depend on
  // the clip; cutting the second end forgets the last pixel.
  FixedLine l{double(a.X), double(a.Y), double(b.X), double(b.Y)};
  bool endCut = false;
  if (lastOnly) s.lastX = s.lastY = Stroke::kNoPixel;
  if (!ClipLine(l, -1.0, -1.0, width_ + 1.0, height_ + 1.0, endCut)) {
    s.lastX = Stroke::kNoPixel;
    return;
  }
  if (endCut) s.lastX = Stroke::kNoPixel;
  std::int64_t x1 = static_cast<std::int64_t>(l.x1 * 64.0),
               y1 = static_cast<std::int64_t>(l.y1 * 64.0);
  std::int64_t x2 = static_cast<std::int64_t>(l.x2 * 64.0),
               y2 = static_cast<std::int64_t>(l.y2 * 64.0);
  const bool steep = std::llabs(x2 - x1) < std::llabs(y2 - y1);
  // The longer axis is called y below, the other x; pixels are put back in their places.
  // (A stroke keeps its last pixel as x, y of the image.)
  if (!steep) {
    std::swap(x1, y1);
    std::swap(x2, y2);
  }
  if (y1 == y2) return;
  const int mask = steep ? Stroke::Vertical : Stroke::Horizontal;
  int dir = steep ? Stroke::Down : Stroke::Right;
  bool swapped = false;
  if (y1 > y2) {
    std::swap(y1, y2);
    std::swap(x1, x2);
    swapped = true;
    caps = SwapCaps(caps);
    dir = steep ? Stroke::Up : Stroke::Left;
  }
  const std::int64_t inc = FixedDiv(x2 - x1, y2 - y1);
  std::int64_t x = x1 * 1024;
  // Where the other axis's last pixel was, as this edge names its axes.
  std::int64_t lastX = steep ? s.lastX : s.lastY, lastY = steep ? s.lastY : s.lastX;
  if (lastOnly) {
    std::int64_t y = (y1 + 32) >> 6;
    const std::int64_t ys = (y2 + 32) >> 6;
    s.lastX = s.lastY = Stroke::kNoPixel;
    if (y == ys) return;
    x += ((y * 64) + (inc > 0 ? 32 : 0) - y1) * inc >> 6;
    std::int64_t px, py;
    if (swapped) {
      px = x >> 16;
      py = y;
    } else {
      px = (x + (ys - y - 1) * inc) >> 16;
      py = ys - 1;
    }
    s.lastX = steep ? px : py;
    s.lastY = steep ? py : px;
    s.lastDir = dir;
    s.lastAxisAligned = std::llabs(inc) < (1 << 14);
    return;
  }
  if ((s.lastDir ^ mask) == dir) caps |= swapped ? kCapEnd : kCapBegin;
  if (caps & kCapBegin) {
    y1 -= 32;
    x -= inc >> 1;
  }
  if (caps & kCapEnd) y2 += 32;
  std::int64_t y = (y1 + 32) >> 6;
  std::int64_t ys = (y2 + 32) >> 6;
  const std::int64_t round = inc > 0 ? 32 : 0;
  // A start moved back half a pixel that rounds away from the last edge's end rounds back.
  if ((caps & kCapBegin) && lastY == y + 1) ++y;
  std::int64_t endX = lastX, endY = lastY;
  if (y != ys) {
    x += ((y * 64) + round - y1) * inc >> 6;
    std::int64_t firstX = x >> 16, firstY = y;
    endX = (x + (ys - y - 1) * inc) >> 16;
    endY = ys - 1;
    if (swapped) {
      std::swap(firstX, endX);
      std::swap(firstY, endY);
    }
    const bool axisAligned = std::llabs(inc) < (1 << 14);
    if (s.lastX != Stroke::kNoPixel) {
      if (firstX == lastX && firstY == lastY) {
        // The corner's pixel is the last edge's.
        if (swapped) {
          --ys;
        } else {
          ++y;
          x += inc;
        }
      } else if (s.lastDir != dir &&
                 (((axisAligned && s.lastAxisAligned) && lastX != firstX && lastY != firstY) ||
                  std::llabs(lastX - firstX) > 1 || std::llabs(lastY - firstY) > 1)) {
        // A pixel is missing at the corner.
        if (swapped) {
          ++ys;
        } else {
          --y;
          x -= inc;
        }
      } else if (s.lastDir == dir && std::llabs(s.lastX - (steep ? firstX : firstY)) <= 1 &&
                 std::llabs(s.lastY - (steep ? firstY : firstX)) > 1) {
        // (In the image's own axes, whichever axis the edge steps along.)
        x += inc >> 1;
        endX = swapped ? (x >> 16) : ((x + (ys - y - 1) * inc) >> 16);
      }
    }
    s.lastDir = dir;
    s.lastAxisAligned = axisAligned;
    // Dots: one pixel lit, two left, counted from the line's first end.
    // At least one pixel, even when the corner's pixel was all the edge had: QPainter paints it
    // once more.
    const std::int64_t count = std::max<std::int64_t>(ys - y, 1);
    for (std::int64_t i = 0; i < count; ++i, ++y, x += inc) {
      const std::int64_t fromStart = swapped ? count - 1 - i : i;
      if (s.dotted && fromStart % 3 != 0) continue;
      if (steep)
        Plot(x >> 16, y, colour);
      else
        Plot(y, x >> 16, colour);
    }
  }
  s.lastX = steep ? endX : endY;
  s.lastY = steep ? endY : endX;
}

void ImageCanvas::WideLine(TPoint a, TPoint b, std::uint32_t colour) {
  // The band of the pen's width along the segment, its corners on the 1/64 pixel grid, filled
  // as outlines are; and a round end at each point: the pixels whose centres lie within half
  // the width of it.
  const double r = penWidth_ * ratio_ / 2.0;
  const double ax = a.X * ratio_, ay = a.Y * ratio_, bx = b.X * ratio_, by = b.Y * ratio_;
  const double dx = bx - ax, dy = by - ay, len = std::sqrt(dx * dx + dy * dy);
  if (len > 0) {
    const double nx = -dy * (r / len), ny = dx * (r / len);
    auto grid = [](double v) { return static_cast<std::int64_t>(std::floor(v * 64.0 + 0.5)); };
    const std::array<std::int64_t, 2> corners[4] = {{grid(ax + nx), grid(ay + ny)},
                                                    {grid(bx + nx), grid(by + ny)},
                                                    {grid(bx - nx), grid(by - ny)},
                                                    {grid(ax - nx), grid(ay - ny)}};
    ScanFill(corners, /*oddEven=*/false, colour);
  }
  for (const auto& [cx, cy] : {std::pair{ax, ay}, std::pair{bx, by}}) {
    const std::int64_t reach = static_cast<std::int64_t>(std::ceil(r)) + 1;
    const auto ex0 = static_cast<std::int64_t>(std::floor(cx)),
               ey0 = static_cast<std::int64_t>(std::floor(cy));
    for (std::int64_t y = ey0 - reach; y <= ey0 + reach; ++y) {
      for (std::int64_t x = ex0 - reach; x <= ex0 + reach; ++x) {
        const double ex = x + 0.5 - cx, ey = y + 0.5 - cy;
        if (ex * ex + ey * ey < r * r) Plot(x, y, colour);
      }
    }
  }
}

void ImageCanvas::LineTo(TPoint p) {
  const std::uint32_t colour = Pack(penColor_);
  if (penWidth_ > 1) {
    WideLine(pen_, p, colour);
  } else if (ratio_ != 1.0) {
    if (pen_ == p) {
      // A line of no length, solid or dotted, is a bar as wide as the ratio and one pixel high,
      // as QPainter scales one.
      const double x = p.X, y = p.Y, half = ratio_ / 2.0;
      const Corner bar[4] = {{x - half, y - 0.5}, {x + half, y - 0.5}, {x + half, y + 0.5},
                             {x - half, y + 0.5}};
      FillScaled(bar, false, colour);
    } else if (penStyle_ == PenStyle::Dot) {
      DashedScaled(pen_, p, colour);
    } else {
      const TPoint ends[2] = {pen_, p};
      StrokeScaled(ends, false, colour);
    }
  } else {
    ThinLine(pen_, p, penStyle_ == PenStyle::Dot, colour);
  }
  pen_ = p;
}

void ImageCanvas::Outline(std::span<const TPoint> points, bool closed) {
  const std::uint32_t colour = Pack(penColor_);
  const std::size_t n = points.size();
  if (penWidth_ > 1) {
    const std::size_t segments = closed ? n : n - 1;
    for (std::size_t i = 0; i < segments; ++i) WideLine(points[i], points[(i + 1) % n], colour);
    return;
  }
  if (ratio_ != 1.0) {
    if (penStyle_ == PenStyle::Dot) {
      const std::size_t segments = closed ? n : n - 1;
      for (std::size_t i = 0; i < segments; ++i)
        DashedScaled(points[i], points[(i + 1) % n], colour);
    } else {
      StrokeScaled(points, closed, colour);
    }
    return;
  }
  Stroke s;
  s.dotted = penStyle_ == PenStyle::Dot;
  // An outline starts where its closing edge ends; an open one has both ends included.
  if (closed) {
    // An outline whose last corner repeats its first takes the edge before that as its last.
    const TPoint last = points[n - 1] == points[0] && n > 2 ? points[n - 2] : points[n - 1];
    StrokeEdge(s, last, points[0], 0, colour, /*lastOnly=*/true);
  }
  for (std::size_t i = 0; i + 1 < n; ++i) {
    int caps = 0;
    if (!closed && i == 0) caps |= kCapBegin;
    if (!closed && i + 2 == n) caps |= kCapEnd;
    StrokeEdge(s, points[i], points[i + 1], caps, colour, false);
  }
  if (closed) StrokeEdge(s, points[n - 1], points[0], 0, colour, false);
}

void ImageCanvas::Polyline(std::span<const TPoint> points) {
  if (points.empty()) return;
  if (points.size() == 1) {
    MoveTo(points[0]);
    const TPoint keep = pen_;
    LineTo(points[0]);
    pen_ = keep;
    return;
  }
  Outline(points, false);
}

// ---- Polygons -------------------------------------------------------------------------------

namespace {

// One edge of a filled outline in a row by row scan: the rows whose pixel centres it crosses and
// where, in 16.16 fixed point with half a pixel added (so that the crossing's pixel is its
// integer part), as QPainter's aliased filling reckons it.
struct ScanEdge {
  std::int64_t top, bottom;  // rows, both included
  std::int64_t x;            // at row `top`
  std::int64_t step;         // per row
  int winding;
};

// The edges of the closed outline through `corners` (in 26.6 fixed point).
std::vector<ScanEdge> ScanEdges(std::span<const std::array<std::int64_t, 2>> corners) {
  std::vector<ScanEdge> edges;
  const std::size_t n = corners.size();
  for (std::size_t i = 0; i < n; ++i) {
    auto a = corners[i], b = corners[(i + 1) % n];
    int winding = 1;
    if (a[1] > b[1]) {
      std::swap(a, b);
      winding = -1;
    }
    const std::int64_t top = (a[1] + 32) >> 6, bottom = (b[1] - 32) >> 6;
    if (top > bottom) continue;
    const std::int64_t ax = 32768 + a[0] * 1024;
    if (b[0] == a[0]) {
      edges.push_back({top, bottom, ax, 0, winding});
      continue;
    }
    const double slope = double(b[0] - a[0]) / double(b[1] - a[1]);
    const auto step = static_cast<std::int64_t>(static_cast<std::int32_t>(slope * 65536.0));
    const std::int64_t x = ax + ((step * (top * 65536 + 32768 - a[1] * 1024)) >> 16);
    edges.push_back({top, bottom, x, step, winding});
  }
  return edges;
}

}  // namespace

void ImageCanvas::ScanFill(std::span<const std::array<std::int64_t, 2>> corners, bool oddEven,
                           std::uint32_t colour) {
  const std::vector<ScanEdge> edges = ScanEdges(corners);
  if (edges.empty()) return;
  std::int64_t top = kFar, bottom = -kFar;
  for (const ScanEdge& e : edges) {
    top = std::min(top, e.top);
    bottom = std::max(bottom, e.bottom);
  }
  std::vector<std::pair<std::int64_t, int>> crossings;
  for (std::int64_t y = std::max(top, clipTop_); y <= std::min(bottom, clipBottom_ - 1); ++y) {
    crossings.clear();
    for (const ScanEdge& e : edges) {
      if (y < e.top || y > e.bottom) continue;
      crossings.emplace_back(e.x + (y - e.top) * e.step, e.winding);
    }
    std::sort(crossings.begin(), crossings.end(),
              [](const auto& p, const auto& q) { return p.first < q.first; });
    int winding = 0;
    for (std::size_t i = 0; i + 1 < crossings.size(); ++i) {
      winding += crossings[i].second;
      const bool inside = oddEven ? (i % 2 == 0) : winding != 0;
      if (!inside) continue;
      const std::int64_t from = crossings[i].first >> 16, to = (crossings[i + 1].first >> 16) - 1;
      Span(y, from, to, colour);
    }
  }
}

void ImageCanvas::FillPolygon(std::span<const TPoint> points, std::uint32_t colour) {
  if (ratio_ != 1.0) {
    std::vector<Corner> corners;
    corners.reserve(points.size());
    for (const TPoint& p : points) corners.push_back({double(p.X), double(p.Y)});
    FillScaled(corners, /*oddEven=*/true, colour);
    return;
  }
  std::vector<std::array<std::int64_t, 2>> corners;
  corners.reserve(points.size());
  for (const TPoint& p : points)
    corners.push_back({std::int64_t{p.X} * 64, std::int64_t{p.Y} * 64});
  ScanFill(corners, /*oddEven=*/true, colour);
}

bool ImageCanvas::PaintLatticePolygon(std::span<const TPoint> points) {
  const std::size_t n = points.size();
  if (n < 3 || n > 8 || penWidth_ != 1 || penStyle_ != PenStyle::Solid || ratio_ != 1.0)
    return false;
  // Every edge horizontal, vertical or diagonal, turning one way.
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

  const std::uint32_t brush = Pack(brushColor_);
  const std::uint32_t pen = Pack(penColor_);
  for (std::int64_t y = std::max(top, clipTop_); y <= std::min(bottom, clipBottom_ - 1); ++y) {
    // The pixels whose centres lie inside or on the polygon form one run in each row, and its
    // outline the pixels on its edges.
    std::int64_t left = kFar, right = -kFar;
    std::int64_t marks[8];
    std::size_t count = 0;
    bool edgeRow = false;
    for (std::size_t i = 0; i < n; ++i) {
      const TPoint a = points[i], b = points[(i + 1) % n];
      if (y < std::min(a.Y, b.Y) || y > std::max(a.Y, b.Y)) continue;
      if (a.Y == b.Y) {
        left = std::min<std::int64_t>(left, std::min(a.X, b.X));
        right = std::max<std::int64_t>(right, std::max(a.X, b.X));
        edgeRow = true;
        continue;
      }
      const std::int64_t x =
          a.X + (y - a.Y) * (std::int64_t{b.X} - a.X) / (std::int64_t{b.Y} - a.Y);
      left = std::min(left, x);
      right = std::max(right, x);
      marks[count++] = x;
    }
    if (left > right) continue;
    if (edgeRow) {
      Span(y, left, right, pen);
      continue;
    }
    Span(y, left, right, brush);
    for (std::size_t i = 0; i < count; ++i) Span(y, marks[i], marks[i], pen);
  }
  return true;
}

void ImageCanvas::Polygon(std::span<const TPoint> points) {
  if (points.empty()) return;
  if (PaintLatticePolygon(points)) return;
  FillPolygon(points, Pack(brushColor_));
  Outline(points, true);
}

void ImageCanvas::Rectangle(const TRect& rect) {
  if (rect.Right <= rect.Left || rect.Bottom <= rect.Top) return;
  // Filled and outlined as QPainter does a rectangle (not as a brick face), also where an edge
  // lies beyond the image.
  const TPoint corners[4] = {{rect.Left, rect.Top},
                             {rect.Right - 1, rect.Top},
                             {rect.Right - 1, rect.Bottom - 1},
                             {rect.Left, rect.Bottom - 1}};
  FillPolygon(corners, Pack(brushColor_));
  Outline(corners, true);
}

void ImageCanvas::Ellipse(const TRect& rect) {
  if (rect.Right <= rect.Left || rect.Bottom <= rect.Top) return;
  // The pixels whose centres lie inside the ellipse through the rectangle's edges, and the
  // outline: those inside whose neighbour is outside.
  // (At a ratio, in the image's pixels, the outline as wide as a logical pixel.)
  std::int64_t left, top, right, bottom;
  ScaledRect(rect, left, top, right, bottom);
  const double cx = (left + right) / 2.0, cy = (top + bottom) / 2.0;
  const double rx = (right - left) / 2.0, ry = (bottom - top) / 2.0;
  auto inside = [&](std::int64_t x, std::int64_t y) {
    const double u = (x + 0.5 - cx) / rx, v = (y + 0.5 - cy) / ry;
    return u * u + v * v <= 1.0;
  };
  const std::int64_t w = std::max<std::int64_t>(1, std::lround(ratio_));
  const std::uint32_t brush = Pack(brushColor_), pen = Pack(penColor_);
  for (std::int64_t y = top; y < bottom; ++y) {
    for (std::int64_t x = left; x < right; ++x) {
      if (!inside(x, y)) continue;
      const bool edge =
          !inside(x - w, y) || !inside(x + w, y) || !inside(x, y - w) || !inside(x, y + w);
      Plot(x, y, edge ? pen : brush);
    }
  }
}

void ImageCanvas::FillRect(const TRect& rect) {
  const std::uint32_t brush = Pack(brushColor_);
  std::int64_t left, top, right, bottom;
  ScaledRect(rect, left, top, right, bottom);
  for (std::int64_t y = std::max(top, clipTop_); y < std::min(bottom, clipBottom_); ++y)
    Span(y, left, right - 1, brush);
}

// ---- Scaled drawing -------------------------------------------------------------------------
//
// At a ratio other than 1 a one-pixel pen is a band of one logical pixel's width filled as an
// outline is: along each edge, square ends on an open line's ends, a mitre (or, for a corner
// sharper than 60 degrees, a bevel) on the outer side of each corner.

void ImageCanvas::FillScaled(std::span<const Corner> corners, bool oddEven,
                             std::uint32_t colour) {
  std::vector<std::array<std::int64_t, 2>> fixed;
  fixed.reserve(corners.size());
  for (const Corner& c : corners) {
    const double x = std::clamp(c[0] * ratio_, -double(kFar), double(kFar));
    const double y = std::clamp(c[1] * ratio_, -double(kFar), double(kFar));
    fixed.push_back({static_cast<std::int64_t>(std::floor(x * 64.0 + 0.5)),
                     static_cast<std::int64_t>(std::floor(y * 64.0 + 0.5))});
  }
  ScanFill(fixed, oddEven, colour);
}

namespace {

struct Segment {
  double ax, ay, bx, by, dx, dy;  // ends and unit direction
};

}  // namespace

void ImageCanvas::StrokeScaled(std::span<const TPoint> points, bool closed, std::uint32_t colour) {
  constexpr double h = 0.5;
  std::vector<Segment> segments;
  const std::size_t n = points.size();
  const std::size_t edges = closed ? n : n - 1;
  for (std::size_t i = 0; i < edges; ++i) {
    const TPoint a = points[i], b = points[(i + 1) % n];
    if (a == b) continue;
    const double dx = double(b.X) - a.X, dy = double(b.Y) - a.Y, len = std::hypot(dx, dy);
    segments.push_back({double(a.X), double(a.Y), double(b.X), double(b.Y), dx / len, dy / len});
  }
  if (segments.empty()) {
    // A line of no length: the pen's square.
    const double x = points[0].X, y = points[0].Y;
    const Corner square[4] = {{x - h, y - h}, {x + h, y - h}, {x + h, y + h}, {x - h, y + h}};
    FillScaled(square, false, colour);
    return;
  }
  for (std::size_t i = 0; i < segments.size(); ++i) {
    Segment s = segments[i];
    if (!closed && i == 0) {
      s.ax -= s.dx * h;
      s.ay -= s.dy * h;
    }
    if (!closed && i + 1 == segments.size()) {
      s.bx += s.dx * h;
      s.by += s.dy * h;
    }
    const double nx = -s.dy * h, ny = s.dx * h;
    const Corner band[4] = {
        {s.ax + nx, s.ay + ny}, {s.bx + nx, s.by + ny}, {s.bx - nx, s.by - ny}, {s.ax - nx, s.ay - ny}};
    FillScaled(band, false, colour);
  }
  // The corners between edges.
  const std::size_t joins = closed ? segments.size() : segments.size() - 1;
  for (std::size_t i = 0; i < joins; ++i) {
    const Segment& s1 = segments[i];
    const Segment& s2 = segments[(i + 1) % segments.size()];
    const double cross = s1.dx * s2.dy - s1.dy * s2.dx, dot = s1.dx * s2.dx + s1.dy * s2.dy;
    if (cross == 0 && dot > 0) continue;
    // The outer side: the one the next edge turns away from.
    double n1x = -s1.dy * h, n1y = s1.dx * h, n2x = -s2.dy * h, n2y = s2.dx * h;
    if (n1x * s2.dx + n1y * s2.dy > 0) {
      n1x = -n1x;
      n1y = -n1y;
      n2x = -n2x;
      n2y = -n2y;
    }
    const double vx = s1.bx, vy = s1.by;
    const Corner from{vx + n1x, vy + n1y}, to{vx + n2x, vy + n2y};
    if (1.0 + dot >= 2.0 / 17.0) {
      const double k = 1.0 / (1.0 + dot);
      const Corner wedge[4] = {{vx, vy}, from, {vx + (n1x + n2x) * k, vy + (n1y + n2y) * k}, to};
      FillScaled(wedge, false, colour);
    } else {
      // Too sharp: the mitre cut off where the outer edges reach the limit.
      constexpr double limit = 2.0;
      const Corner cut[5] = {{vx, vy},
                             from,
                             {from[0] + s1.dx * limit, from[1] + s1.dy * limit},
                             {to[0] - s2.dx * limit, to[1] - s2.dy * limit},
                             to};
      FillScaled(cut, false, colour);
    }
  }
}

// Dots: dashes of one logical pixel every three, counted from the line's first end, each with
// square ends.
void ImageCanvas::DashedScaled(TPoint a, TPoint b, std::uint32_t colour) {
  constexpr double h = 0.5;
  const double dx = double(b.X) - a.X, dy = double(b.Y) - a.Y, len = std::hypot(dx, dy);
  if (len == 0) return;
  const double ux = dx / len, uy = dy / len, nx = -uy * h, ny = ux * h;
  // Dashes far outside the image are left out.
  const double reach = std::max(width_, height_) / ratio_ + 4.0;
  for (double start = 0; start < len; start += 3.0) {
    const double end = std::min(start + 1.0, len);
    const double sx = a.X + ux * (start - h), sy = a.Y + uy * (start - h);
    const double ex = a.X + ux * (end + h), ey = a.Y + uy * (end + h);
    if (std::max(sx, ex) < -4.0 || std::max(sy, ey) < -4.0 || std::min(sx, ex) > reach ||
        std::min(sy, ey) > reach)
      continue;
    const Corner dash[4] = {{sx + nx, sy + ny}, {ex + nx, ey + ny}, {ex - nx, ey - ny}, {sx - nx, sy - ny}};
    FillScaled(dash, false, colour);
  }
}

// ---- Texts ----------------------------------------------------------------------------------

int ImageCanvas::TextWidth(std::string_view text) {
  return static_cast<int>(ImageFontGlyphCount(text)) * kImageFontAdvance * fontScale_;
}

int ImageCanvas::TextHeight(std::string_view) {
  return kImageFontLineHeight * fontScale_;
}

void ImageCanvas::TextRect(const TRect& rect, std::string_view text) {
  if (rect.Right <= rect.Left || rect.Bottom <= rect.Top) return;
  const std::uint32_t black = Pack(MakeColor(0, 0, 0));
  const std::int64_t keep[4] = {clipLeft_, clipTop_, clipRight_, clipBottom_};
  std::int64_t left, top, right, bottom;
  ScaledRect(rect, left, top, right, bottom);
  clipLeft_ = std::max<std::int64_t>(clipLeft_, left);
  clipTop_ = std::max<std::int64_t>(clipTop_, top);
  clipRight_ = std::min<std::int64_t>(clipRight_, right);
  clipBottom_ = std::min<std::int64_t>(clipBottom_, bottom);
  // At a ratio the font's cells grow with it, in whole pixels.
  const int scale = std::max(1, static_cast<int>(std::lround(fontScale_ * ratio_)));
  const std::int64_t y = top + (kImageFontLineHeight - kImageFontHeight) / 2 * scale;
  ForEachImageGlyph(text, [&](const std::uint8_t* rows) {
    for (int r = 0; r < kImageFontHeight; ++r) {
      for (int c = 0; c < kImageFontWidth; ++c) {
        if (!(rows[r] & (0x80 >> c))) continue;
        for (int sy = 0; sy < scale; ++sy)
          Span(y + r * scale + sy, left + c * scale, left + (c + 1) * scale - 1, black);
      }
    }
    left += kImageFontAdvance * scale;
  });
  clipLeft_ = keep[0];
  clipTop_ = keep[1];
  clipRight_ = keep[2];
  clipBottom_ = keep[3];
}

}  // namespace zumlo
