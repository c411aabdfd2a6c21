#include "render/flowchart.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "app/texts.h"
#include "case_name.h"
#include "recording_canvas.h"

namespace zumlo {
namespace {

using testing_support::Drawn;
using testing_support::RecordingCanvas;

constexpr TColor kRed = TFlowchart::Colors[0];
constexpr TColor kGreen = TFlowchart::Colors[1];

class FlowchartTest : public testing::Test {
 protected:
  FlowchartTest() { SetLang(TLang::LANG_SK); }
  ~FlowchartTest() override { SetLang(TLang::LANG_EN); }

  void Draw(const std::string& statements) { chart.DrawCmd("mojprikaz", statements); }
  std::vector<Drawn> Of(Drawn::Kind kind) const {
    std::vector<Drawn> out;
    std::copy_if(canvas.drawn.begin(), canvas.drawn.end(), std::back_inserter(out),
                 [&](const Drawn& d) { return d.kind == kind; });
    return out;
  }
  std::vector<std::string> Texts() const {
    std::vector<std::string> out;
    for (const Drawn& d : Of(Drawn::Kind::Text)) out.push_back(d.text);
    return out;
  }
  bool HasLine(TPoint a, TPoint b, TColor pen) const {
    return std::any_of(canvas.drawn.begin(), canvas.drawn.end(), [&](const Drawn& d) {
      return d.kind == Drawn::Kind::Line && d.points == std::vector<TPoint>{a, b} && d.pen == pen;
    });
  }

  RecordingCanvas canvas{700, 600};
  std::string errorMsg;
  TFlowchart chart{canvas, errorMsg};
};

TEST_F(FlowchartTest, PlainStatementsAreBoxesOneBelowTheOther) {
  Draw("krok vlavo");
  ASSERT_EQ(canvas.drawn.size(), 1u + 2u * 4u);
  EXPECT_EQ(canvas.drawn[0].kind, Drawn::Kind::FillRect);
  EXPECT_EQ(canvas.drawn[0].rect, (TRect{0, 0, 700, 600}));
  EXPECT_EQ(canvas.drawn[0].brush, 0xFFFFFF);
  EXPECT_EQ(chart.Caption, "mojprikaz");
  const auto boxes = Of(Drawn::Kind::Rectangle);
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].rect, (TRect{315, 15, 385, 40}));
  EXPECT_EQ(boxes[1].rect, (TRect{315, 50, 385, 75}));
  for (const Drawn& d : canvas.drawn) {
    if (d.kind == Drawn::Kind::FillRect || d.kind == Drawn::Kind::Text) continue;
    EXPECT_EQ(d.pen, kRed);
    EXPECT_EQ(d.penWidth, 2);
    EXPECT_EQ(d.brush, 0xFFFFFF);
  }
  EXPECT_TRUE(HasLine({350, 10}, {350, 15}, kRed));
  EXPECT_TRUE(HasLine({350, 75}, {350, 80}, kRed));
  EXPECT_EQ(Texts(), (std::vector<std::string>{"krok", "vlavo"}));
  // "krok" is 28 x 13, centred in the box shrunk by one pixel.
  EXPECT_EQ(Of(Drawn::Kind::Text)[0].rect, (TRect{336, 21, 364, 34}));
  EXPECT_EQ(Of(Drawn::Kind::Text)[0].fontSize, 10);
  EXPECT_EQ(chart.CmdTop, 80);
  EXPECT_TRUE(chart.OK);
}

TEST_F(FlowchartTest, RepeatIsAnEllipseWithItsBodyToTheRight) {
  Draw("opakuj 3 krat krok *opakuj");
  const auto ellipses = Of(Drawn::Kind::Ellipse);
  ASSERT_EQ(ellipses.size(), 2u);
  EXPECT_EQ(ellipses[0].rect, (TRect{315, 10, 385, 35}));
  EXPECT_EQ(ellipses[0].pen, kRed);
  EXPECT_EQ(ellipses[0].brush, 0xFFFFFF);
  EXPECT_EQ(Texts(), (std::vector<std::string>{"3", "krok"}));
  const auto boxes = Of(Drawn::Kind::Rectangle);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].rect, (TRect{490, 32, 560, 57}));
  EXPECT_EQ(boxes[0].pen, kGreen);
  EXPECT_TRUE(HasLine({385, 22}, {525, 22}, kRed));
  EXPECT_TRUE(HasLine({525, 22}, {525, 27}, kRed));
  EXPECT_TRUE(HasLine({525, 62}, {350, 62}, kRed));
  EXPECT_TRUE(HasLine({350, 35}, {350, 67}, kRed));
  // The join dot is black, and the brush is white again afterwards.
  EXPECT_EQ(ellipses[1].rect, (TRect{347, 59, 353, 65}));
  EXPECT_EQ(ellipses[1].brush, 0x000000);
  EXPECT_EQ(chart.CmdTop, 67);
}

struct KymCase {
  const char* statements;
  std::vector<std::string> texts;
  // Where the sign goes: centred between the point's left end and 11 pixels past the condition.
  TRect sign;
};
void PrintTo(const KymCase& c, std::ostream* os) {
  *os << '"' << c.statements << '"';
}

class FlowchartKymTest : public FlowchartTest, public testing::WithParamInterface<KymCase> {};

TEST_P(FlowchartKymTest, ShowsTheConditionAndItsSign) {
  Draw(GetParam().statements);
  EXPECT_EQ(Texts(), GetParam().texts);
  ASSERT_EQ(Of(Drawn::Kind::Text).size(), 3u);
  EXPECT_EQ(Of(Drawn::Kind::Text)[1].rect, GetParam().sign);
  EXPECT_EQ(Of(Drawn::Kind::Text)[1].fontSize, 10);
  const auto outlines = Of(Drawn::Kind::Polyline);
  ASSERT_EQ(outlines.size(), 1u);
  EXPECT_EQ(
      outlines[0].points,
      (std::vector<TPoint>{{315, 10}, {373, 10}, {384, 22}, {373, 35}, {315, 35}, {315, 10}}));
  // A while element does not move down by the stub after its join dot.
  EXPECT_EQ(chart.CmdTop, 62);
}

INSTANTIATE_TEST_SUITE_P(
    Signs, FlowchartKymTest,
    testing::Values(
        KymCase{"kym je stena rob vlavo *kym", {"stena", "+", "vlavo"}, {369, 16, 376, 29}},
        KymCase{"kym nie je stena rob vlavo *kym", {"stena", "-", "vlavo"}, {369, 16, 376, 29}},
        // A condition wider than its box pushes the sign to the right.
        KymCase{"kym je MojaPodm rob vlavo *kym", {"%mojapodm", "+", "vlavo"}, {376, 16, 383, 29}}),
    [](const auto& info) { return testing_support::CaseName(info.index, info.param.statements); });

TEST_F(FlowchartTest, IfIsADiamondWithBranchesRightAndLeft) {
  Draw("ak je tehla tak zober inak poloz *ak");
  const auto outlines = Of(Drawn::Kind::Polyline);
  ASSERT_EQ(outlines.size(), 1u);
  EXPECT_EQ(outlines[0].pen, kRed);
  EXPECT_EQ(outlines[0].points,
            (std::vector<TPoint>{{350, 10}, {385, 35}, {350, 60}, {315, 35}, {350, 10}}));
  const auto texts = Of(Drawn::Kind::Text);
  ASSERT_EQ(Texts(), (std::vector<std::string>{"tehla", "+", "zober", "-", "poloz"}));
  EXPECT_EQ(texts[1].rect, (TRect{385, 22, 392, 35}));
  EXPECT_EQ(texts[1].fontSize, 12);
  EXPECT_EQ(texts[3].rect, (TRect{301, 22, 308, 35}));
  EXPECT_EQ(texts[2].fontSize, 10);
  const auto boxes = Of(Drawn::Kind::Rectangle);
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].rect, (TRect{490, 45, 560, 70}));
  EXPECT_EQ(boxes[1].rect, (TRect{140, 45, 210, 70}));
  EXPECT_EQ(boxes[0].pen, kGreen);
  EXPECT_EQ(boxes[1].pen, kGreen);
  // Each branch ends with a line on to the centre; then the join below the diamond.
  EXPECT_TRUE(HasLine({525, 75}, {350, 75}, kRed));
  EXPECT_TRUE(HasLine({175, 75}, {350, 75}, kRed));
  EXPECT_TRUE(HasLine({350, 60}, {350, 80}, kRed));
  EXPECT_EQ(chart.CmdTop, 80);
}

struct WordsCase {
  const char* statements;
  std::vector<std::string> boxes;
  bool ok;
};
void PrintTo(const WordsCase& c, std::ostream* os) {
  *os << '"' << c.statements << '"';
}

class FlowchartWordsTest : public FlowchartTest, public testing::WithParamInterface<WordsCase> {};

TEST_P(FlowchartWordsTest, DrawsTheseBoxes) {
  Draw(GetParam().statements);
  EXPECT_EQ(Texts(), GetParam().boxes);
  EXPECT_EQ(Of(Drawn::Kind::Rectangle).size(), GetParam().boxes.size());
  EXPECT_EQ(chart.OK, GetParam().ok);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FlowchartWordsTest,
    testing::Values(
        // Keywords are compared exactly: a capital makes every word a box of its own.
        WordsCase{"Opakuj 2 krat krok *opakuj", {"Opakuj", "2", "krat", "krok", "*opakuj"}, true},
        WordsCase{"presun 3 4", {"presun", "3", "4"}, true},
        // A statement that does not parse stops the drawing there.
        WordsCase{"krok opakuj 2 krat krok", {"krok"}, false},
        WordsCase{"krok ak je stena vlavo *ak zober", {"krok"}, false}, WordsCase{"", {}, true}),
    [](const auto& info) { return testing_support::CaseName(info.index, info.param.statements); });

TEST_F(FlowchartTest, NestingLevelsCycleThroughSixteenColours) {
  std::string statements = "krok ";
  for (int i = 0; i < 16; ++i) statements = "opakuj 2 krat " + statements + "*opakuj ";
  Draw(statements);
  const auto boxes = Of(Drawn::Kind::Rectangle);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].pen, TFlowchart::Colors[0]);
  const auto ellipses = Of(Drawn::Kind::Ellipse);
  EXPECT_EQ(ellipses[4].pen, 0xFFFFFF) << "the fifth level is white";
}

TEST_F(FlowchartTest, EnclosingElementsCloseAfterAFailureInside) {
  Draw("opakuj 2 krat krok kym je stena vlavo *opakuj");
  EXPECT_FALSE(chart.OK);
  EXPECT_EQ(Texts(), (std::vector<std::string>{"2", "krok"}));
  EXPECT_EQ(Of(Drawn::Kind::Ellipse).size(), 2u) << "the repeat's join dot is still drawn";
  EXPECT_FALSE(errorMsg.empty());
}

TEST_F(FlowchartTest, VeryDeepNestingStopsWithoutCrashing) {
  std::string statements;
  for (int i = 0; i < 3000; ++i) statements += "opakuj 1 krat ";
  statements += "krok ";
  for (int i = 0; i < 3000; ++i) statements += "*opakuj ";
  Draw(statements);
  EXPECT_FALSE(chart.OK);
  EXPECT_TRUE(Of(Drawn::Kind::Rectangle).empty());
}

}  // namespace
}  // namespace zumlo
