#include "render/flowchart.h"

#include <algorithm>

#include "app/texts.h"
#include "lang/parsers.h"
#include "app/words.h"
#include "render/projection.h"

namespace zumlo {

namespace {

constexpr TColor kWhite = 0xFFFFFF;
constexpr TColor kBlack = 0x000000;
constexpr std::int32_t kHalfWidth = TFlowchart::CmdWidth / 2;    // 35
constexpr std::int32_t kHalfHeight = TFlowchart::CmdHeight / 2;  // 12
constexpr std::int32_t kDiamondHeight = 2 * TFlowchart::CmdHeight;
constexpr std::int32_t kStub = 5;
constexpr int kTextSize = 10;
constexpr int kSignSize = 12;
// Below this the drawing stops: nothing there can be on a canvas, and the y stays far from
// overflowing.
constexpr std::int32_t kFarBelow = std::int32_t{1} << 28;

// A body read in place: the view itself when its words are single-spaced, else a tidied copy
// kept in `store`.
std::string_view Body(const BodyView& body, std::string& store) {
  if (body.Clean) return body.Text;
  store = BodyText(body);
  return store;
}

}  // namespace

void TFlowchart::DrawCmd(std::string_view cmdName, std::string cmd) {
  CmdTop = 10;
  OK = true;
  Caption = std::string(cmdName);
  canvas_.SetPenWidth(2);
  canvas_.SetPenStyle(PenStyle::Solid);
  canvas_.SetFontSize(kTextSize);
  canvas_.SetPenColor(kWhite);
  canvas_.SetBrushColor(kWhite);
  canvas_.FillRect({0, 0, canvas_.Width(), canvas_.Height()});
  DrawPrikaz(0, cmd, 0, canvas_.Width());
}

void TFlowchart::LevelColour(int iter) {
  canvas_.SetPenColor(Colors[iter % Colors.size()]);
}

void TFlowchart::Line(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
  canvas_.MoveTo({x1, y1});
  canvas_.LineTo({x2, y2});
}

void TFlowchart::LineOn(std::int32_t x, std::int32_t y) {
  canvas_.LineTo({x, y});
}

void TFlowchart::JoinDot(std::int32_t x, std::int32_t y) {
  canvas_.SetBrushColor(kBlack);
  canvas_.Ellipse({x - 3, y - 3, x + 3, y + 3});
  canvas_.SetBrushColor(kWhite);
}

TRect TFlowchart::WriteCentred(std::string_view text, TRect box) {
  CenterText(text, canvas_, box);
  canvas_.TextRect(box, text);
  return box;
}

void TFlowchart::DrawPrikaz(int iter, std::string_view cmd, std::int32_t left, std::int32_t right) {
  if (iter > MaxDepth) {
    OK = false;
    return;
  }
  LevelColour(iter);
  while (OK && !cmd.empty() && CmdTop < kFarBelow) {
    const std::string_view word = FirstWord(cmd);
    if (word == LOpakujCmd) {
      DrawOpakuj(iter, cmd, left, right);
    } else if (word == LKymCmd) {
      DrawKym(iter, cmd, left, right);
    } else if (word == LAkCmd) {
      DrawAk(iter, cmd, left, right);
    } else {
      DrawStatement(word, left, right);
    }
  }
}

// An ellipse with the count, the body to the right, a line back and a join dot.
void TFlowchart::DrawOpakuj(int iter, std::string_view& cmd, std::int32_t left,
                            std::int32_t right) {
  const OpakujView info = ScanOpakuj(cmd, OK, errorMsg_);
  if (!OK) return;
  const std::int32_t mid = (left + right) / 2, midR = (mid + right) / 2;
  const std::int32_t t = CmdTop;
  const TRect shape{mid - kHalfWidth, t, mid + kHalfWidth, t + CmdHeight};
  canvas_.Ellipse(shape);
  WriteCentred(std::to_string(info.Pocet), shape);
  Line(mid + kHalfWidth, t + kHalfHeight, midR, t + kHalfHeight);
  LineOn(midR, t + kHalfHeight + kStub);
  CmdTop = t + kHalfHeight + kStub;
  std::string store;
  DrawPrikaz(iter + 1, Body(info.Commands, store), mid, right);
  LevelColour(iter);
  Line(midR, CmdTop, mid, CmdTop);
  Line(mid, t + CmdHeight, mid, CmdTop + kStub);
  JoinDot(mid, CmdTop);
  CmdTop += kStub;
}

// A box pointing right with the condition and its sign, the body to the right, a line back.
void TFlowchart::DrawKym(int iter, std::string_view& cmd, std::int32_t left, std::int32_t right) {
  const KymView info = ScanKym(cmd, OK, errorMsg_);
  if (!OK) return;
  const std::int32_t mid = (left + right) / 2, midR = (mid + right) / 2;
  const std::int32_t t = CmdTop;
  const TPoint outline[] = {{mid - kHalfWidth, t},
                            {mid + 23, t},
                            {mid + 34, t + kHalfHeight},
                            {mid + 23, t + CmdHeight},
                            {mid - kHalfWidth, t + CmdHeight},
                            {mid - kHalfWidth, t}};
  canvas_.Polyline(outline);
  const TRect c = WriteCentred(info.Cond, {mid - kHalfWidth, t, mid + 23, t + CmdHeight});
  WriteCentred(info.Je ? "+" : "-", {mid + 23, c.Top, c.Right + 11, c.Bottom});
  Line(mid + kHalfWidth, t + kHalfHeight, midR, t + kHalfHeight);
  LineOn(midR, t + kHalfHeight + kStub);
  CmdTop = t + kHalfHeight + kStub;
  std::string store;
  DrawPrikaz(iter + 1, Body(info.Commands, store), mid, right);
  LevelColour(iter);
  Line(midR, CmdTop, mid, CmdTop);
  Line(mid, t + CmdHeight, mid, CmdTop + kStub);
  JoinDot(mid, CmdTop);
}

// A diamond with the condition; the true branch to the right, the false one to the left, both
// beginning at the same height and joining below the lower of the two.
void TFlowchart::DrawAk(int iter, std::string_view& cmd, std::int32_t left, std::int32_t right) {
  const AkView info = ScanAk(cmd, OK, errorMsg_);
  if (!OK) return;
  const std::int32_t mid = (left + right) / 2, midR = (mid + right) / 2, midL = (left + mid) / 2;
  const std::int32_t t = CmdTop;
  const TPoint diamond[] = {{mid, t},
                            {mid + kHalfWidth, t + CmdHeight},
                            {mid, t + kDiamondHeight},
                            {mid - kHalfWidth, t + CmdHeight},
                            {mid, t}};
  canvas_.Polyline(diamond);
  WriteCentred(info.Cond, {mid - kHalfWidth, t, mid + kHalfWidth, t + kDiamondHeight});
  std::string trueStore, falseStore;
  const std::string_view trueCmd = Body(info.TrueCmd, trueStore);
  const std::string_view falseCmd = Body(info.FalseCmd, falseStore);
  std::int32_t firstEnd = t;
  if (!trueCmd.empty()) {
    canvas_.SetFontSize(kSignSize);
    const std::int32_t w = canvas_.TextWidth("+"), h = canvas_.TextHeight("+");
    canvas_.TextRect({mid + kHalfWidth, t + CmdHeight - h, mid + kHalfWidth + w, t + CmdHeight},
                     "+");
    canvas_.SetFontSize(kTextSize);
    Line(mid + kHalfWidth, t + CmdHeight, midR, t + CmdHeight);
    LineOn(midR, t + CmdHeight + kStub);
    CmdTop = t + CmdHeight + kStub;
    DrawPrikaz(iter + 1, trueCmd, mid, right);
    LevelColour(iter);
    LineOn(mid, CmdTop);
    firstEnd = CmdTop;
  }
  if (!falseCmd.empty()) {
    CmdTop = t;
    canvas_.SetFontSize(kSignSize);
    const std::int32_t w = canvas_.TextWidth("-"), h = canvas_.TextHeight("+");
    const std::int32_t x = mid - kHalfWidth - 2 * w;
    canvas_.TextRect({x, t + CmdHeight - h, x + w, t + CmdHeight}, "-");
    canvas_.SetFontSize(kTextSize);
    Line(mid - kHalfWidth, t + CmdHeight, midL, t + CmdHeight);
    LineOn(midL, t + CmdHeight + kStub);
    CmdTop = t + CmdHeight + kStub;
    DrawPrikaz(iter + 1, falseCmd, left, mid);
    LevelColour(iter);
    LineOn(mid, CmdTop);
  }
  CmdTop = std::max(CmdTop, firstEnd);
  Line(mid, t + kDiamondHeight, mid, CmdTop + kStub);
  CmdTop += kStub;
}

// A box with the word, joined by a stub above and below.
void TFlowchart::DrawStatement(std::string_view word, std::int32_t left, std::int32_t right) {
  const std::int32_t mid = (left + right) / 2;
  const std::int32_t t = CmdTop;
  Line(mid, t, mid, t + kStub);
  canvas_.Rectangle({mid - kHalfWidth, t + kStub, mid + kHalfWidth, t + kStub + CmdHeight});
  WriteCentred(
      word, {mid - kHalfWidth + 1, t + kStub + 1, mid + kHalfWidth - 1, t + kStub + CmdHeight - 1});
  Line(mid, t + kStub + CmdHeight, mid, t + 2 * kStub + CmdHeight);
  CmdTop = t + 2 * kStub + CmdHeight;
}

}  // namespace zumlo
