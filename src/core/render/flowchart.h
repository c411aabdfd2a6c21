#pragma once
// The flowchart of a user command: plain statements as boxes, a repeat statement as an ellipse
// with its count, a while statement as a box pointing right with its condition, an if statement
// as a diamond with the true branch to its right and the false branch to its left. A loop's body
// is drawn in the right half of the strip and joins back; every nesting level has a colour of its
// own. The statements are only read, never run.
//
// The window shows a canvas of its own (800 x 600 at first) and, for each drawing, sets its
// caption to Caption:
//
//   QImage image(800, 600, QImage::Format_RGB32);
//   zumlo::QtCanvas canvas(image);
//   zumlo::TFlowchart chart(canvas, session.globals.ErrorMsg);
//   chart.DrawCmd(name, statements);  // statements: GetPrikaz of the command's lines
//   window.setWindowTitle(QString::fromStdString(chart.Caption));

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "app/colors.h"
#include "render/canvas.h"

namespace zumlo {

class TFlowchart {
 public:
  // Width and height of a statement box.
  static constexpr std::int32_t CmdWidth = 70;
  static constexpr std::int32_t CmdHeight = 25;
  // Pen colours of the nesting levels; level L uses Colors[L mod 16].
  static constexpr std::array<TColor, 16> Colors{
      0x0000FF, 0x008000, 0x00FFFF, 0xFF0000, 0xFFFFFF, 0x808080, 0xFF00FF, 0x808000,
      0x800000, 0x000080, 0x00FF00, 0x008080, 0x800080, 0xC0C0C0, 0xFFFF00, 0x000000};
  // Bodies nested deeper than this are not drawn: the drawing stops there as at a statement
  // that does not parse (a strip that deep is far narrower than a pixel anyway).
  static constexpr int MaxDepth = 1000;

  // Draws on `canvas`; the statement parsers leave their messages in `errorMsg`, which is not
  // shown.
  TFlowchart(Canvas& canvas, std::string& errorMsg) : canvas_(canvas), errorMsg_(errorMsg) {}

  // Clears the whole canvas to white and draws the statements `cmd` under the caption `cmdName`.
  void DrawCmd(std::string_view cmdName, std::string cmd);
  // Draws the statement sequence `cmd` at nesting level `iter` in the strip from x = `left` to
  // x = `right`, from CmdTop down, and leaves CmdTop below what it drew.
  void DrawPrikaz(int iter, std::string_view cmd, std::int32_t left, std::int32_t right);

  // The caption of the last drawing (the command's name).
  std::string Caption;
  // The y of the next free line.
  std::int32_t CmdTop = 0;
  // True while the drawing may go on; a statement that does not parse clears it.
  bool OK = true;

 private:
  void DrawOpakuj(int iter, std::string_view& cmd, std::int32_t left, std::int32_t right);
  void DrawKym(int iter, std::string_view& cmd, std::int32_t left, std::int32_t right);
  void DrawAk(int iter, std::string_view& cmd, std::int32_t left, std::int32_t right);
  void DrawStatement(std::string_view word, std::int32_t left, std::int32_t right);
  void Line(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2);
  void LineOn(std::int32_t x, std::int32_t y);
  void JoinDot(std::int32_t x, std::int32_t y);
  // Writes `text` centred in `box`; returns the box the text took.
  TRect WriteCentred(std::string_view text, TRect box);
  void LevelColour(int iter);

  Canvas& canvas_;
  std::string& errorMsg_;
};

}  // namespace zumlo
