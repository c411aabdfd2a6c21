#pragma once
// A canvas that paints into a plain image of 32-bit pixels without any window library: the
// web page's room picture, and the reference the Qt canvas's picture is compared with.
//
//   ImageCanvas canvas(968, 524);        // an RGBA image of its own, white
//   scene.SetCanvas(&canvas);
//   scene.RedrawAll(0);
//   const std::uint8_t* rgba = canvas.Bytes();  // R, G, B, A for each pixel, row by row
//
// Drawing is aliased and follows the Qt canvas's rules on an image, pixel for pixel: a polygon
// fills the pixels whose centres lie inside it and outlines its edges with the pen; a one-pixel
// line lights both of its end pixels; a dotted line lights one pixel and leaves two; a wider
// line has round ends. Texts are written with a small built-in font (the room scene writes
// none). It may also paint into pixels it does not own (`PixelFormat` says how a colour is
// stored), as the Qt canvas does into a QImage's.
//
// With a device pixel ratio above 1 (a high-DPI screen's) the image has that many pixels for
// each of the drawing's (logical) pixels each way, and the drawing is scaled onto them as
// QPainter scales it onto a QImage of that ratio: every line and outline is then a band of the
// pen's width (square ends on one-pixel pens, dots as dashes of one pixel with square ends,
// mitred corners; round ends and corners on wider pens), every fill and clip scaled, so the
// same calls come out sharper with the same layout. At a ratio of 2 everything the room scene
// draws is QPainter's pixel for pixel; at other ratios polygons are, while a one-pixel line
// may differ from QPainter's by a pixel or two at its edges, as may a line at an angle other
// than the room's (horizontal, vertical, diagonal) at any ratio above 1. The font's cells grow
// in whole pixels with the ratio; QPainter's texts are its own.

#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "render/canvas.h"

namespace zumlo {

// How a pixel's 32 bits hold a colour.
enum class PixelFormat : std::uint8_t {
  Rgba,   // bytes R, G, B, A in memory (an HTML canvas's ImageData)
  Argb32  // one native word 0xAARRGGBB (a QImage of Format_RGB32 or ARGB32)
};

class ImageCanvas final : public Canvas {
 public:
  // An image of its own of `width` by `height` pixels (at least 0), white, in RGBA.
  ImageCanvas(std::int32_t width, std::int32_t height);
  // A drawing of `width` by `height` logical pixels on an image of its own, white, in RGBA, of
  // `ratio` (at least 1) times as many pixels each way, rounded.
  ImageCanvas(std::int32_t width, std::int32_t height, double ratio);
  // Paints into `pixels`, rows of `stride` pixels, which must outlive the canvas.
  ImageCanvas(std::uint32_t* pixels, std::int32_t width, std::int32_t height, std::int32_t stride,
              PixelFormat format);
  ImageCanvas(const ImageCanvas&) = delete;
  ImageCanvas& operator=(const ImageCanvas&) = delete;

  // In logical pixels.
  std::int32_t Width() const override { return logicalWidth_; }
  std::int32_t Height() const override { return logicalHeight_; }
  // The image's own size in pixels, and how many of them a logical pixel is each way.
  std::int32_t PixelWidth() const { return width_; }
  std::int32_t PixelHeight() const { return height_; }
  double Ratio() const { return ratio_; }
  void SetPenColor(TColor color) override { penColor_ = color; }
  void SetPenWidth(int width) override { penWidth_ = width < 1 ? 1 : width; }
  void SetPenStyle(PenStyle style) override { penStyle_ = style; }
  void SetBrushColor(TColor color) override { brushColor_ = color; }
  void SetFontSize(int points) override;
  void MoveTo(TPoint p) override { pen_ = p; }
  void LineTo(TPoint p) override;
  void Polygon(std::span<const TPoint> points) override;
  void Polyline(std::span<const TPoint> points) override;
  void Rectangle(const TRect& rect) override;
  void Ellipse(const TRect& rect) override;
  void FillRect(const TRect& rect) override;
  void TextRect(const TRect& rect, std::string_view text) override;
  int TextWidth(std::string_view text) override;
  int TextHeight(std::string_view text) override;
  bool PaintsClosedShapesExactly() const override { return true; }
  bool SetClipRect(const TRect& rect) override;
  void ResetClip() override;

  // Fills the whole image with `color`, whatever the clip.
  void Clear(TColor color);
  // The colour of a pixel inside the image (in the image's own pixels).
  TColor PixelAt(std::int32_t x, std::int32_t y) const;
  // The pixels' bytes, rows of Stride() pixels.
  const std::uint8_t* Bytes() const { return reinterpret_cast<const std::uint8_t*>(pixels_); }
  std::int32_t Stride() const { return stride_; }

  // Paints a convex polygon whose edges are horizontal, vertical or diagonal with a one-pixel
  // solid pen; false (nothing painted) for any other polygon or pen. The Qt canvas paints brick
  // faces this way.
  bool PaintLatticePolygon(std::span<const TPoint> points);

 private:
  std::uint32_t Pack(TColor color) const;
  // Sets one pixel, when inside the image and the clip.
  void Plot(std::int64_t x, std::int64_t y, std::uint32_t colour);
  // Fills the pixels from `from` to `to` (both included) of row `y`, inside the clip.
  void Span(std::int64_t y, std::int64_t from, std::int64_t to, std::uint32_t colour);
  struct Stroke;
  void ThinLine(TPoint a, TPoint b, bool dotted, std::uint32_t colour);
  void StrokeEdge(Stroke& s, TPoint a, TPoint b, int caps, std::uint32_t colour, bool lastOnly);
  void WideLine(TPoint a, TPoint b, std::uint32_t colour);
  void FillPolygon(std::span<const TPoint> points, std::uint32_t colour);
  // Fills the closed outline through `corners` (26.6 fixed point) by the odd-even or the
  // non-zero winding rule.
  void ScanFill(std::span<const std::array<std::int64_t, 2>> corners, bool oddEven,
                std::uint32_t colour);
  void Outline(std::span<const TPoint> points, bool closed);
  // Drawing at a ratio other than 1: a shape in logical coordinates filled in the image's.
  using Corner = std::array<double, 2>;
  void FillScaled(std::span<const Corner> corners, bool oddEven, std::uint32_t colour);
  void StrokeScaled(std::span<const TPoint> points, bool closed, std::uint32_t colour);
  void DashedScaled(TPoint a, TPoint b, std::uint32_t colour);
  void ScaledRect(const TRect& rect, std::int64_t& left, std::int64_t& top, std::int64_t& right,
                  std::int64_t& bottom) const;

  std::vector<std::uint32_t> own_;
  std::uint32_t* pixels_;
  std::int32_t width_;
  std::int32_t height_;
  std::int32_t stride_;
  PixelFormat format_;
  double ratio_ = 1.0;
  std::int32_t logicalWidth_;
  std::int32_t logicalHeight_;
  TColor penColor_ = 0;
  int penWidth_ = 1;
  PenStyle penStyle_ = PenStyle::Solid;
  TColor brushColor_ = MakeColor(255, 255, 255);
  int fontScale_ = 1;
  TPoint pen_;
  // The pixels drawing may change: the image, or the part of it inside the clip.
  std::int64_t clipLeft_ = 0, clipTop_ = 0, clipRight_ = 0, clipBottom_ = 0;
};

}  // namespace zumlo
