#pragma once
// A canvas that records what is drawn, with the pen and brush in use, for checking the exact
// primitives. Texts measure `charWidth` per byte and `textHeight` high.

#include <cstdio>
#include <string>
#include <vector>

#include "render/canvas.h"

namespace zumlo::testing_support {

struct Drawn {
  enum class Kind { Line, Polygon, Polyline, Rectangle, Ellipse, FillRect, Text } kind;
  std::vector<TPoint> points;  // a line's two ends, or the corners
  TRect rect;                  // rectangles, ellipses, fills and texts
  std::string text;
  TColor pen = 0;
  int penWidth = 1;
  PenStyle penStyle = PenStyle::Solid;
  TColor brush = 0;
  int fontSize = 0;
};

class RecordingCanvas : public Canvas {
 public:
  RecordingCanvas(std::int32_t width = 968, std::int32_t height = 524)
      : width_(width), height_(height) {}

  std::int32_t Width() const override { return width_; }
  std::int32_t Height() const override { return height_; }
  void SetPenColor(TColor c) override { pen_ = c; }
  void SetPenWidth(int w) override { penWidth_ = w; }
  void SetPenStyle(PenStyle s) override { penStyle_ = s; }
  void SetBrushColor(TColor c) override { brush_ = c; }
  void SetFontSize(int points) override { fontSize_ = points; }
  void MoveTo(TPoint p) override { pos_ = p; }
  void LineTo(TPoint p) override {
    Add(Drawn::Kind::Line).points = {pos_, p};
    pos_ = p;
  }
  void Polygon(std::span<const TPoint> pts) override {
    Add(Drawn::Kind::Polygon).points.assign(pts.begin(), pts.end());
  }
  void Polyline(std::span<const TPoint> pts) override {
    Add(Drawn::Kind::Polyline).points.assign(pts.begin(), pts.end());
  }
  void Rectangle(const TRect& r) override { Add(Drawn::Kind::Rectangle).rect = r; }
  void Ellipse(const TRect& r) override { Add(Drawn::Kind::Ellipse).rect = r; }
  void FillRect(const TRect& r) override { Add(Drawn::Kind::FillRect).rect = r; }
  void TextRect(const TRect& r, std::string_view text) override {
    Drawn& d = Add(Drawn::Kind::Text);
    d.rect = r;
    d.text = std::string(text);
  }
  int TextWidth(std::string_view text) override {
    return charWidth * static_cast<int>(text.size());
  }
  int TextHeight(std::string_view) override { return textHeight; }

  TPoint PenPos() const { return pos_; }
  std::vector<Drawn> drawn;
  int charWidth = 7;
  int textHeight = 13;

 private:
  Drawn& Add(Drawn::Kind kind) {
    drawn.push_back(Drawn{kind, {}, {}, {}, pen_, penWidth_, penStyle_, brush_, fontSize_});
    return drawn.back();
  }

  std::int32_t width_, height_;
  TColor pen_ = 0;
  int penWidth_ = 1;
  PenStyle penStyle_ = PenStyle::Solid;
  TColor brush_ = 0;
  int fontSize_ = 0;
  TPoint pos_;
};

inline std::string Describe(const TPoint& p) {
  return "(" + std::to_string(p.X) + "," + std::to_string(p.Y) + ")";
}

}  // namespace zumlo::testing_support
