#pragma once
// The drawing surface that the room scene and the flowchart draw on. It keeps a pen (colour,
// width, style), a brush colour, a font size and a pen position, like a window's canvas: the
// drawing calls use whatever was set last. A Qt implementation draws on a QImage; tests record.

#include <cstdint>
#include <span>
#include <string_view>

#include "app/colors.h"
#include "world/world.h"

namespace zumlo {

enum class PenStyle : std::uint8_t { Solid, Dot };

// A rectangle of screen pixels; Right and Bottom lie just outside it, so a rectangle from
// (10, 10) to (50, 30) is 40 pixels wide and 20 high.
struct TRect {
  std::int32_t Left = 0;
  std::int32_t Top = 0;
  std::int32_t Right = 0;
  std::int32_t Bottom = 0;
  friend bool operator==(const TRect&, const TRect&) = default;
};

class Canvas {
 public:
  virtual ~Canvas() = default;

  // Size of the drawing surface in pixels.
  virtual std::int32_t Width() const = 0;
  virtual std::int32_t Height() const = 0;

  virtual void SetPenColor(TColor color) = 0;
  virtual void SetPenWidth(int width) = 0;
  virtual void SetPenStyle(PenStyle style) = 0;
  virtual void SetBrushColor(TColor color) = 0;
  // Font size in points; the family is the platform's default.
  virtual void SetFontSize(int points) = 0;

  // Moves the pen without drawing.
  virtual void MoveTo(TPoint p) = 0;
  // Draws a line with the pen from its position to `p`, both ends included; the pen ends at `p`.
  virtual void LineTo(TPoint p) = 0;
  // A closed polygon filled with the brush and outlined with the pen. Does not move the pen.
  virtual void Polygon(std::span<const TPoint> points) = 0;
  // An open outline through the points in order, not filled. Does not move the pen.
  virtual void Polyline(std::span<const TPoint> points) = 0;
  // A rectangle and an ellipse inside `rect`, filled with the brush and outlined with the pen.
  virtual void Rectangle(const TRect& rect) = 0;
  virtual void Ellipse(const TRect& rect) = 0;
  // Fills `rect` with the brush, without outline.
  virtual void FillRect(const TRect& rect) = 0;
  // Writes `text` (UTF-8) with its top-left corner at the rectangle's, cut off at its edges.
  virtual void TextRect(const TRect& rect, std::string_view text) = 0;
  virtual int TextWidth(std::string_view text) = 0;
  virtual int TextHeight(std::string_view text) = 0;

  // True when a filled, outlined polygon with integer corners paints exactly the pixels of its
  // closed area (outline included), and a one-pixel line exactly the pixels on it, fully covering
  // what was there. The room scene then leaves out brick faces that later faces cover; on any
  // other canvas it draws every face.
  virtual bool PaintsClosedShapesExactly() const { return false; }

  // Limits every drawing call to the pixels of `rect` until ResetClip, leaving each pixel inside
  // it as the unclipped call paints it. False when the canvas cannot clip; nothing changes then.
  virtual bool SetClipRect(const TRect& rect) {
    (void)rect;
    return false;
  }
  virtual void ResetClip() {}
};

}  // namespace zumlo
