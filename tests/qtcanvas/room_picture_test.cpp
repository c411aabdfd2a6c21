// Pictures of the room to share: the SVG drawing holds the scene's every polygon and line as a
// vector shape of its own, the PNG is the scene's bitmap, and the file type follows the name.

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <map>

#include "qt_canvas.h"
#include "render/figure.h"
#include "render/recording_canvas.h"
#include "render/scene.h"
#include "room_picture.h"

namespace zumlo {
namespace {

using testing_support::Drawn;
using testing_support::RecordingCanvas;

// The number of elements of each name in an SVG document; "!" counts the errors of reading it.
std::map<QString, int> ElementCounts(const QByteArray& svg) {
  std::map<QString, int> counts;
  QXmlStreamReader xml(svg);
  while (!xml.atEnd())
    if (xml.readNext() == QXmlStreamReader::StartElement) ++counts[xml.name().toString()];
  if (xml.hasError()) ++counts["!"];
  return counts;
}

QString ElementText(const QByteArray& svg, const QString& name) {
  QXmlStreamReader xml(svg);
  while (xml.readNextStartElement() || !xml.atEnd())
    if (xml.isStartElement() && xml.name() == name) return xml.readElementText();
  return {};
}

class RoomPictureTest : public testing::Test {
 protected:
  RoomPictureTest() {
    FreshWorld(world, /*resetLimit=*/true);
    view.O = {150, 262};
    SetZumloFigure(world, ReadZumloPtsFile(ZUMLO_SOURCE_DIR "/pics/zumlo.pts").Graphic);
    (*world.Current.Bricks)[3][4] = {MakeColor(200, 30, 30), kYellow, kYellow};
    (*world.Current.Bricks)[4][4] = {MakeColor(30, 90, 220)};
    (*world.Current.Marks)[4][4] = true;
    (*world.Current.Marks)[7][2] = true;
    world.Current.Zumlo.Pos = {3, 3};
  }

  World world;
  Globals globals;
  View view;
  RoomScene scene{world, globals, view};
};

TEST_F(RoomPictureTest, SvgHoldsEveryPolygonAndLineOfTheSceneAsAShape) {
  ASSERT_TRUE(world.Current.Zumlo.Graphic) << "the figure is drawn too";
  RecordingCanvas recorded(600, 400);
  scene.SetCanvas(&recorded);
  scene.RedrawAll(0);
  std::map<Drawn::Kind, int> kinds;
  for (const Drawn& d : recorded.drawn) ++kinds[d.kind];
  ASSERT_GT(kinds[Drawn::Kind::Polygon], 30);

  QImage shown(600, 400, QImage::Format_RGB32);
  QtCanvas window(shown);
  scene.SetCanvas(&window);
  const RoomWords words{"Room of 20 by 10 cells, height 10.", {"Zumlo stands", "& so on <here>."}};
  const QByteArray svg = RoomSvg(scene, world.Current, QSize(600, 400), words);
  EXPECT_EQ(scene.GetCanvas(), &window) << "the scene gets its own canvas back";

  std::map<QString, int> elements = ElementCounts(svg);
  EXPECT_EQ(elements["!"], 0) << svg.left(400).constData();
  EXPECT_EQ(elements["svg"], 1);
  EXPECT_EQ(elements["path"], kinds[Drawn::Kind::Polygon]) << "one closed shape per polygon";
  EXPECT_EQ(elements["polyline"], kinds[Drawn::Kind::Line] + kinds[Drawn::Kind::Polyline]);
  EXPECT_EQ(elements["rect"], kinds[Drawn::Kind::FillRect]);
  EXPECT_EQ(elements["image"], 0) << "a drawing, not a bitmap";
  EXPECT_EQ(ElementText(svg, "title"), QString("Room of 20 by 10 cells, height 10."));
  EXPECT_EQ(ElementText(svg, "desc"), QString("Zumlo stands & so on <here>."));

  QXmlStreamReader root(svg);
  ASSERT_TRUE(root.readNextStartElement());
  EXPECT_EQ(root.attributes().value("viewBox").toString(), QString("0 0 600 400"));
}

// A colour's name comes from a file: characters XML forbids are left out, invalid UTF-8 is
// replaced, markup is escaped, and the document stays well-formed.
TEST_F(RoomPictureTest, SvgOfAColourNamedWithControlCharactersIsWellFormed) {
  TColorStringList colors;
  colors.AddColor(std::string("red\x01\x1b[2K\x0b<&>\xff\xef\xbf\xbe"), MakeColor(30, 90, 220));
  world.Current.Zumlo.Pos = {4, 3};
  world.Current.Zumlo.Orientation = 3;  // facing the stack at (4, 4)
  const RoomWords words = DescribeRoom(world, world.Current, colors);
  ASSERT_NE(words.Description().find('\x1b'), std::string::npos) << "the name reaches the words";
  const QByteArray svg = RoomSvg(scene, world.Current, QSize(300, 200), words);
  std::map<QString, int> elements = ElementCounts(svg);
  EXPECT_EQ(elements["!"], 0) << svg.left(600).constData();
  EXPECT_EQ(elements["desc"], 1);
  const QString desc = ElementText(svg, "desc");
  EXPECT_TRUE(desc.contains(QString::fromUtf8("red[2K<&>\xEF\xBF\xBD"))) << desc.toStdString();
}

TEST_F(RoomPictureTest, PngIsTheScenesBitmapAndTheTypeFollowsTheName) {
  QTemporaryDir dir;
  const RoomWords words = DescribeRoom(world, world.Current, TColorStringList());
  const QString png = dir.filePath("room.PNG");
  ASSERT_EQ(WriteRoomPicture(scene, world.Current, QSize(500, 300), PictureType::Png, words, png),
            FileReason::None);
  QImage expected(500, 300, QImage::Format_RGB32);
  {
    QtCanvas canvas(expected);
    scene.SetCanvas(&canvas);
    scene.RedrawAll(0);
    scene.SetCanvas(nullptr);
  }
  EXPECT_EQ(QImage(png).convertToFormat(QImage::Format_RGB32), expected);
  EXPECT_EQ(RoomImage(scene, world.Current, QSize(500, 300)), expected);
  // At a device pixel ratio of 2, as a high-DPI window's bitmap: the same layout, twice the
  // pixels each way.
  QImage sharp(QSize(500, 300) * 2, QImage::Format_RGB32);
  sharp.setDevicePixelRatio(2);
  {
    QtCanvas canvas(sharp);
    scene.SetCanvas(&canvas);
    scene.RedrawAll(0);
    scene.SetCanvas(nullptr);
  }
  const QImage doubled = RoomImage(scene, world.Current, QSize(500, 300), 2);
  EXPECT_EQ(doubled.size(), QSize(1000, 600));
  EXPECT_EQ(doubled, sharp);

  const QString svg = dir.filePath("room.svg");
  ASSERT_EQ(WriteRoomPicture(scene, world.Current, QSize(500, 300), PictureType::Svg, words, svg),
            FileReason::None);
  QFile file(svg);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(ElementCounts(file.readAll())["!"], 0);

  EXPECT_EQ(WriteRoomPicture(scene, world.Current, QSize(500, 300), PictureType::Png, words,
                             dir.filePath("no-such-folder/room.png")),
            FileReason::NoFolder);

  const std::pair<const char*, std::optional<PictureType>> names[] = {
      {"room.png", PictureType::Png},  {"Room.SvG", PictureType::Svg},
      {"a.svg.png", PictureType::Png}, {"room.jpg", std::nullopt},
      {"svg", std::nullopt},           {"", std::nullopt},
  };
  for (const auto& [name, type] : names) EXPECT_EQ(PictureTypeOf(name), type) << name;
}

}  // namespace
}  // namespace zumlo
