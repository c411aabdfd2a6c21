#pragma once
// The oblique projection of room points onto the screen and the primitives that draw lines and
// polygons given in room coordinates. The primitives draw with the canvas's current pen and brush
// and never change them.

#include <cstdint>
#include <span>
#include <string_view>

#include "render/canvas.h"
#include "render/view.h"
#include "world/world.h"

namespace zumlo {

// Rounds to the nearest integer, halves to the even neighbour, and keeps the result inside the
// 32-bit range (NaN gives 0).
std::int32_t RoundHalfEven(double value);

// The screen point of a room point:
//   X = O.X + round(X * UX.X + Y * UY.X),  Y = O.Y - round(Z * UZ.Y + Y * UY.Y).
// Positions beyond the 32-bit range are held at its ends.
TPoint Konvertuj(const View& view, const T3DPoint& point3);

// A line from `p1` to `p2` with the current pen.
void DrawLine(const View& view, const T3DPoint& p1, const T3DPoint& p2, Canvas& canvas);
// The closed polygon p1-p2-p3-p4, filled with the brush and outlined with the pen.
void DrawRect(const View& view, const T3DPoint& p1, const T3DPoint& p2, const T3DPoint& p3,
              const T3DPoint& p4, Canvas& canvas);
// A filled, outlined polygon of local points: each becomes the room point
// (x0 + zoomX * X, y0 + zoomY * Y, z0 + zoomZ * Z) before it is projected.
void DrawNuhol(const View& view, std::span<const T3DPoint> pts, std::int32_t x0, std::int32_t y0,
               std::int32_t z0, Canvas& canvas, std::int32_t zoomX, std::int32_t zoomY,
               std::int32_t zoomZ);

// Replaces `rect` by the box of the text's width and height (as the canvas measures it) centred
// in it; a text larger than the box overhangs both sides. Draws nothing.
void CenterText(std::string_view text, Canvas& canvas, TRect& rect);

}  // namespace zumlo
