#include "render/projection.h"

#include <cmath>
#include <limits>
#include <vector>

namespace zumlo {

namespace {

constexpr double kMin32 = std::numeric_limits<std::int32_t>::min();
constexpr double kMax32 = std::numeric_limits<std::int32_t>::max();

std::int32_t Clamp32(double value) {
  if (!(value >= kMin32)) return std::isnan(value) ? 0 : std::numeric_limits<std::int32_t>::min();
  if (value > kMax32) return std::numeric_limits<std::int32_t>::max();
  return static_cast<std::int32_t>(value);
}

// Nearest integer, halves to the even neighbour, still as a double.
double RoundEven(double value) {
  double lower = std::floor(value);
  double fraction = value - lower;
  if (fraction > 0.5 || (fraction == 0.5 && std::fmod(lower, 2.0) != 0.0)) return lower + 1.0;
  return lower;
}

}  // namespace

std::int32_t RoundHalfEven(double value) {
  if (std::isnan(value)) return 0;
  return Clamp32(RoundEven(value));
}

TPoint Konvertuj(const View& view, const T3DPoint& p) {
  // The offsets are rounded on their own and added to the origin as doubles, so that a far-away
  // point is held at the range's end instead of wrapping round; NaN offsets count as 0.
  double dx = p.X * view.UX.X + p.Y * view.UY.X;
  double dy = p.Z * view.UZ.Y + p.Y * view.UY.Y;
  if (std::isnan(dx)) dx = 0;
  if (std::isnan(dy)) dy = 0;
  return {Clamp32(static_cast<double>(view.O.X) + RoundEven(dx)),
          Clamp32(static_cast<double>(view.O.Y) - RoundEven(dy))};
}

void DrawLine(const View& view, const T3DPoint& p1, const T3DPoint& p2, Canvas& canvas) {
  canvas.MoveTo(Konvertuj(view, p1));
  canvas.LineTo(Konvertuj(view, p2));
}

void DrawRect(const View& view, const T3DPoint& p1, const T3DPoint& p2, const T3DPoint& p3,
              const T3DPoint& p4, Canvas& canvas) {
  const TPoint corners[4] = {Konvertuj(view, p1), Konvertuj(view, p2), Konvertuj(view, p3),
                             Konvertuj(view, p4)};
  canvas.Polygon(corners);
}

void DrawNuhol(const View& view, std::span<const T3DPoint> pts, std::int32_t x0, std::int32_t y0,
               std::int32_t z0, Canvas& canvas, std::int32_t zoomX, std::int32_t zoomY,
               std::int32_t zoomZ) {
  std::vector<TPoint> corners;
  corners.reserve(pts.size());
  for (const T3DPoint& p : pts) {
    T3DPoint room{x0 + zoomX * p.X, y0 + zoomY * p.Y, z0 + zoomZ * p.Z};
    corners.push_back(Konvertuj(view, room));
  }
  canvas.Polygon(corners);
}

void CenterText(std::string_view text, Canvas& canvas, TRect& rect) {
  const std::int64_t width = canvas.TextWidth(text);
  const std::int64_t height = canvas.TextHeight(text);
  // Integer division truncates toward zero, as the centring rule asks.
  std::int64_t left = rect.Left + (std::int64_t{rect.Right} - rect.Left - width) / 2;
  std::int64_t top = rect.Top + (std::int64_t{rect.Bottom} - rect.Top - height) / 2;
  rect.Left = Clamp32(static_cast<double>(left));
  rect.Right = Clamp32(static_cast<double>(left + width));
  rect.Top = Clamp32(static_cast<double>(top));
  rect.Bottom = Clamp32(static_cast<double>(top + height));
}

}  // namespace zumlo
