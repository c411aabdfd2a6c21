// zumlo-cli's picture commands, run in-process.
#include <gtest/gtest.h>

#include <QImage>
#include <QXmlStreamReader>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>

#include "app/texts.h"
#include "cli.h"
#include "qt_paths.h"

namespace zumlo::cli {
namespace {

namespace fs = std::filesystem;

class CliPicturesTest : public testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() /
          ("zumlo-cli-pictures-" +
           std::string(testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
           std::to_string(std::random_device()()));
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
  int Run(std::vector<std::string> args) {
    out.str("");
    err.str("");
    return Main(args, out, err);
  }
  QImage Load(const fs::path& file) { return QImage(FromPath(file)); }

  fs::path dir;
  std::ostringstream out, err;
};

TEST_F(CliPicturesTest, RenderWritesTheDefaultRoomAsTheWindowShowsIt) {
  const fs::path png = dir / "room.png";
  ASSERT_EQ(Run({"render", "-o", png.string()}), kExitOk) << err.str();
  QImage image = Load(png);
  ASSERT_FALSE(image.isNull());
  EXPECT_EQ(image.size(), QSize(968, 524));
  EXPECT_EQ(image.pixel(150 + 18 * 30, 262), qRgb(0, 0, 0)) << "the back edge runs from (150, 262)";
  EXPECT_EQ(image.pixel(900, 20), qRgb(255, 255, 255));

  ASSERT_EQ(Run({"render", "--size", "300x201", "-o", png.string()}), kExitOk) << err.str();
  image = Load(png);
  EXPECT_EQ(image.size(), QSize(300, 201));
  EXPECT_EQ(image.pixel(150 + 4 * 30, 100), qRgb(0, 0, 0));
}

// As a high-DPI window's bitmap: twice the pixels each way (or 1.5 times, rounded), the same
// room at the same place.
TEST_F(CliPicturesTest, RenderAtARatioHasItsPixelsAndTheSameLayout) {
  const fs::path one = dir / "one.png", two = dir / "two.png", half = dir / "half.png";
  ASSERT_EQ(Run({"render", "--lang", "en", "-e", "put", "--size", "301x201", "-o", one.string()}),
            kExitOk)
      << err.str();
  ASSERT_EQ(Run({"render", "--lang", "en", "-e", "put", "--size", "301x201", "--ratio", "2", "-o",
                 two.string()}),
            kExitOk)
      << err.str();
  ASSERT_EQ(Run({"render", "--size", "301x201", "--ratio", "1.5", "-o", half.string()}), kExitOk)
      << err.str();
  const QImage a = Load(one), b = Load(two), c = Load(half);
  EXPECT_EQ(b.size(), QSize(602, 402));
  EXPECT_EQ(c.size(), QSize(452, 302));
  EXPECT_EQ(a.pixel(180, 109), qRgb(255, 255, 0)) << "the brick put on (1, 0)";
  EXPECT_EQ(b.pixel(361, 219), qRgb(255, 255, 0));
}

TEST_F(CliPicturesTest, RenderRunsTheLinesFirst) {
  const fs::path png = dir / "room.png";
  ASSERT_EQ(Run({"render", "--lang", "en", "-e", "put", "-o", png.string()}), kExitOk) << err.str();
  EXPECT_EQ(out.str(), "put\n");
  EXPECT_EQ(Load(png).pixel(180, 271), qRgb(255, 255, 0)) << "the brick put on (1, 0)";
  // A failing line is reported and the picture is written all the same.
  fs::remove(png);
  EXPECT_EQ(Run({"render", "--lang", "en", "-e", "take", "-o", png.string()}), kExitRunFailed);
  EXPECT_NE(out.str().find("!!! "), std::string::npos) << out.str();
  EXPECT_TRUE(fs::exists(png));
}

TEST_F(CliPicturesTest, RenderEndsAProgramThatNeverEndsAtTheStepLimit) {
  const fs::path png = dir / "room.png";
  EXPECT_EQ(Run({"render", "-e", "fast repeat 2000000000 times left *repeat", "--max-steps", "1000",
                 "-o", png.string()}),
            kExitRunFailed);
  EXPECT_NE(out.str().find("!!! " + LMsgErrorMaxSteps), std::string::npos) << out.str();
  EXPECT_TRUE(fs::exists(png));
  EXPECT_EQ(Run({"render", "--max-steps", "0", "-o", png.string()}), kExitUsage);
}

const std::string kVeza = std::string(ZUMLO_SOURCE_DIR) + "/tests/data/project/veza.zpf";

TEST_F(CliPicturesTest, RenderWritesAnSvgDrawingWhenTheNameAsksForIt) {
  const fs::path svg = dir / "room.SVG";
  ASSERT_EQ(
      Run({"render", kVeza, "--lang", "sk", "--required", "--size", "400x300", "-o", svg.string()}),
      kExitOk)
      << err.str();
  std::ifstream in(svg, std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  QXmlStreamReader xml(QByteArray::fromStdString(text));
  ASSERT_TRUE(xml.readNextStartElement());
  EXPECT_EQ(xml.name().toString(), QString("svg"));
  EXPECT_EQ(xml.attributes().value("viewBox").toString(), QString("0 0 400 300"));
  int paths = 0;
  QString title;
  while (!xml.atEnd()) {
    if (xml.readNext() != QXmlStreamReader::StartElement) continue;
    if (xml.name() == QString("path")) ++paths;
    if (xml.name() == QString("title")) title = xml.readElementText();
    EXPECT_NE(xml.name().toString(), QString("image"));
  }
  EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
  EXPECT_EQ(title, QString::fromUtf8("Miestnosť: dĺžka 20, šírka 10, výška 10."));
  EXPECT_GE(paths, 3 * 3) << "three faces of each of the three bricks, and the figure";
  // Any other name is a PNG picture, as before.
  const fs::path other = dir / "room.picture";
  ASSERT_EQ(Run({"render", "-o", other.string()}), kExitOk) << err.str();
  EXPECT_EQ(QImage(FromPath(other), "PNG").size(), QSize(968, 524));
}

TEST_F(CliPicturesTest, RenderShowsTheTaskWithItsOriginAndItsRequiredState) {
  const fs::path now = dir / "now.png", required = dir / "required.png";
  ASSERT_EQ(Run({"render", kVeza, "-o", now.string()}), kExitOk) << err.str();
  ASSERT_EQ(Run({"render", kVeza, "--task", "1", "--required", "-o", required.string()}), kExitOk)
      << err.str();
  const QImage a = Load(now), b = Load(required);
  EXPECT_EQ(a.pixel(150 + 18 * 30, 180), qRgb(0, 0, 0)) << "the task's origin is (150, 180)";
  // The required tower on (2, 4) is a brick higher: its third brick is yellow.
  EXPECT_EQ(b.pixel(150, 219), qRgb(255, 255, 0));
  EXPECT_NE(a.pixel(150, 219), qRgb(255, 255, 0));
  EXPECT_EQ(Run({"render", kVeza, "--task", "2", "-o", now.string()}), kExitUsage);
  EXPECT_EQ(Run({"render", (dir / "none.zpf").string(), "-o", now.string()}), kExitUsage);
}

TEST_F(CliPicturesTest, FlowchartDrawsAUserCommandOfTheProject) {
  const fs::path png = dir / "chart.png";
  ASSERT_EQ(Run({"flowchart", kVeza, "--lang", "sk", "--command", "VPRAVO", "-o", png.string()}),
            kExitOk)
      << err.str();
  QImage image = Load(png);
  EXPECT_EQ(image.size(), QSize(800, 600));
  int red = 0;
  for (int y = 10; y < 120; ++y) red += image.pixel(365, y) == qRgb(255, 0, 0);
  EXPECT_GT(red, 60) << "three red boxes, (365, 15) to (435, 110)";
  // Read in English the Slovak definition does not parse: a blank picture.
  ASSERT_EQ(Run({"flowchart", kVeza, "--lang", "en", "--command", "vpravo", "--size", "200x100",
                 "-o", png.string()}),
            kExitOk);
  image = Load(png);
  EXPECT_EQ(image.size(), QSize(200, 100));
  EXPECT_EQ(image.pixel(100, 25), qRgb(255, 255, 255));
  EXPECT_EQ(Run({"flowchart", kVeza, "--command", "nic", "-o", png.string()}), kExitUsage);
  EXPECT_NE(err.str().find("no user command 'nic'"), std::string::npos) << err.str();
  EXPECT_EQ(Run({"flowchart", kVeza, "-o", png.string()}), kExitUsage);
  EXPECT_EQ(Run({"flowchart", "--command", "vpravo", "-o", png.string()}), kExitUsage);
}

TEST_F(CliPicturesTest, RenderRefusesBadArguments) {
  for (const std::vector<std::string>& args : {std::vector<std::string>{"render"},
                                               {"render", "-o"},
                                               {"render", "--size", "0x10", "-o", "x.png"},
                                               {"render", "--size", "10", "-o", "x.png"},
                                               {"render", "--task", "0", "-o", "x.png"},
                                               {"render", "--task", "1", "-o", "x.png"},
                                               {"render", "--bogus", "-o", "x.png"},
                                               {"render", "--lang", "de", "-o", "x.png"},
                                               {"render", "a.zpf", "b.zpf", "-o", "x.png"},
                                               {"render", "--ratio", "0.5", "-o", "x.png"},
                                               {"render", "--ratio", "4.5", "-o", "x.png"},
                                               {"render", "--ratio", "2.", "-o", "x.png"},
                                               {"render", "--ratio", "-2", "-o", "x.png"},
                                               {"render", "--ratio", "1e1", "-o", "x.png"},
                                               {"render", "--size", "4000x4000", "--ratio", "4",
                                                "-o", "x.png"}}) {
    EXPECT_EQ(Run(args), kExitUsage) << args.back();
    EXPECT_FALSE(err.str().empty());
  }
  EXPECT_EQ(Run({"render", "-o", (dir / "no" / "such" / "folder.png").string()}), kExitUsage);
  EXPECT_NE(err.str().find("cannot write"), std::string::npos) << err.str();
  EXPECT_NE(err.str().find(LReasonNoFolder), std::string::npos) << err.str();
}

// render takes the options of run that make sense for a picture and reads them alike: the same
// arguments print the same history, end with the same status and are refused in the same words.
struct SharedOptionCase {
  const char* name;
  std::vector<std::string> args;  // "LINES" stands for a file of typed lines
  int status;
};

// A failure names its row.
void PrintTo(const SharedOptionCase& c, std::ostream* os) {
  *os << c.name;
}

class RenderReadsRunsOptionsTest : public CliPicturesTest,
                                   public testing::WithParamInterface<SharedOptionCase> {
 protected:
  // The arguments of the case, with the file of typed lines written.
  std::vector<std::string> Args() {
    std::vector<std::string> args = GetParam().args;
    for (std::string& arg : args) {
      if (arg != "LINES") continue;
      const fs::path file = dir / "lines.txt";
      std::ofstream(file, std::ios::binary) << "krok\r\nvlavo vlavo\n";
      arg = file.string();
    }
    return args;
  }
};

TEST_P(RenderReadsRunsOptionsTest, AsRunDoes) {
  std::vector<std::string> run = Args(), render = Args();
  run.insert(run.begin(), "run");
  render.insert(render.begin(), "render");
  const fs::path png = dir / "room.png";
  render.insert(render.end(), {"-o", png.string()});

  EXPECT_EQ(Run(run), GetParam().status) << err.str();
  const std::string runOut = out.str(), runErr = err.str();
  EXPECT_EQ(Run(render), GetParam().status) << err.str();
  EXPECT_EQ(out.str(), runOut);
  std::string renderErr = err.str();
  for (std::size_t at; (at = renderErr.find("render")) != std::string::npos;)
    renderErr.replace(at, 6, "run");
  EXPECT_EQ(renderErr, runErr);
  EXPECT_EQ(fs::exists(png), GetParam().status != kExitUsage);
}

INSTANTIATE_TEST_SUITE_P(
    Options, RenderReadsRunsOptionsTest,
    testing::Values(
        SharedOptionCase{"LanguageInCapitals", {"--lang", "SK", "-e", "krok"}, kExitOk},
        SharedOptionCase{"LinesFromAFile", {"--lang", "sk", "-f", "LINES", "-e", "krok"}, kExitOk},
        SharedOptionCase{"Seed", {"--seed", "7", "-e", "if is random then put *if"}, kExitOk},
        SharedOptionCase{
            "StepBoundBeyond32Bits", {"--max-steps", "5000000000", "-e", "step"}, kExitOk},
        SharedOptionCase{
            "StepBoundReached", {"--max-steps=3", "-e", "left left left left"}, kExitRunFailed},
        SharedOptionCase{"UnknownLanguage", {"--lang", "de"}, kExitUsage},
        SharedOptionCase{"BadSeed", {"--seed", "-1"}, kExitUsage},
        SharedOptionCase{"TaskWithoutProject", {"--task", "1", "-e", "step"}, kExitUsage},
        SharedOptionCase{"MissingLinesFile", {"-f", "no-such-lines.txt"}, kExitUsage}),
    [](const testing::TestParamInfo<SharedOptionCase>& info) {
      return std::string(info.param.name);
    });

// Each side may be long, but not both: a picture of a gigabyte is refused before it is made.
TEST_F(CliPicturesTest, HugePicturesAreRefusedWithAMessage) {
  const std::string png = (dir / "huge.png").string();
  for (const char* command : {"render", "flowchart"}) {
    std::vector<std::string> args{command, "--size", "16384x16384", "-o", png};
    if (std::string(command) == "flowchart") {
      args.insert(args.begin() + 1, {kVeza, "--command", "vpravo"});
    }
    EXPECT_EQ(Run(args), kExitUsage) << command;
    EXPECT_NE(err.str().find("bad size '16384x16384'"), std::string::npos) << err.str();
    EXPECT_FALSE(fs::exists(png));
  }
  ASSERT_EQ(Run({"render", "--size", "16384x64", "-o", png}), kExitOk) << err.str();
  EXPECT_EQ(Load(png).size(), QSize(16384, 64));
}

}  // namespace
}  // namespace zumlo::cli
