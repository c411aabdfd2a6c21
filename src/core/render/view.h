#pragma once
// The projection state: the screen origin of the room point (0, 0, 0) and the zoom with the
// screen offsets of one room unit along x, y and z (their Y counts upward).

#include <cstdint>

#include "world/world.h"

namespace zumlo {

inline constexpr TPoint DefO{0, 0};
inline constexpr TPoint DefUX{10, 0};
inline constexpr TPoint DefUY{-5, -5};
inline constexpr TPoint DefUZ{0, 5};

// The main window's room picture at its first size (the client area less the history, the input
// line and the task column), and the origin the window gives the room in it at start.
inline constexpr std::int32_t DefRoomImageWidth = 968;
inline constexpr std::int32_t DefRoomImageHeight = 524;
// The origin a room gets in a picture `imageHeight` pixels high: at start, for a new task and
// for zumlo-cli's pictures.
constexpr TPoint DefaultOrigin(std::int32_t imageHeight) {
  return {150, imageHeight / 2};
}
inline constexpr TPoint DefWindowO = DefaultOrigin(DefRoomImageHeight);

struct View {
  TPoint O = DefO;
  std::int32_t Zoom = 3;
  TPoint UX{DefUX.X * 3, DefUX.Y * 3};
  TPoint UY{DefUY.X * 3, DefUY.Y * 3};
  TPoint UZ{DefUZ.X * 3, DefUZ.Y * 3};

  // Sets the zoom and recomputes the three unit vectors from it.
  void SetZoom(std::int32_t zoom) {
    Zoom = zoom;
    UX = {DefUX.X * zoom, DefUX.Y * zoom};
    UY = {DefUY.X * zoom, DefUY.Y * zoom};
    UZ = {DefUZ.X * zoom, DefUZ.Y * zoom};
  }
};

}  // namespace zumlo
