#include "room_picture.h"

#include <QBuffer>
#include <QSvgGenerator>

#include "app/safe_text.h"
#include "qt_canvas.h"
#include "qt_paths.h"

namespace zumlo {

namespace {

// Draws `state` onto `canvas`, then gives the scene back its former canvas.
void DrawOnto(RoomScene& scene, Canvas& canvas, const RoomState& state) {
  Canvas* former = scene.GetCanvas();
  scene.SetCanvas(&canvas);
  scene.Draw(state);
  scene.SetCanvas(former);
}

QString FromUtf8(const std::string& text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

std::optional<PictureType> PictureTypeOf(const QString& fileName) {
  if (fileName.endsWith(QLatin1String(".png"), Qt::CaseInsensitive)) return PictureType::Png;
  if (fileName.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive)) return PictureType::Svg;
  return std::nullopt;
}

QImage RoomImage(RoomScene& scene, const RoomState& state, QSize size, qreal ratio) {
  QImage image(size * ratio, QImage::Format_RGB32);
  if (image.isNull()) return image;
  image.setDevicePixelRatio(ratio);
  image.fill(Qt::white);
  QtCanvas canvas(image);
  DrawOnto(scene, canvas, state);
  return image;
}

QByteArray RoomSvg(RoomScene& scene, const RoomState& state, QSize size, const RoomWords& words) {
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  QSvgGenerator svg;
  svg.setOutputDevice(&buffer);
  svg.setSize(size);
  svg.setViewBox(QRect(QPoint(0, 0), size));
  // The canvas writes texts at 96 pixels per inch; the drawing's printed size agrees.
  svg.setResolution(96);
  // The generator writes both as they are: a colour named "<b&w>" must not break the document,
  // nor one holding a character XML forbids (a control character), which is left out.
  svg.setTitle(FromUtf8(XmlText(words.Name)).toHtmlEscaped());
  svg.setDescription(FromUtf8(XmlText(words.Description())).toHtmlEscaped());
  {
    QtCanvas canvas(svg, size);
    DrawOnto(scene, canvas, state);
  }
  return buffer.data();
}

FileReason WriteRoomPicture(RoomScene& scene, const RoomState& state, QSize size, PictureType type,
                            const RoomWords& words, const QString& fileName, qreal ratio) {
  QByteArray bytes;
  if (type == PictureType::Png) {
    const QImage image = RoomImage(scene, state, size, ratio);
    QBuffer buffer(&bytes);
    if (image.isNull() || !buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG"))
      return FileReason::Other;
  } else {
    bytes = RoomSvg(scene, state, size, words);
    if (bytes.isEmpty()) return FileReason::Other;
  }
  return WriteWholeFile(ToPath(fileName), std::string_view(bytes.constData(),
                                                           static_cast<std::size_t>(bytes.size())));
}

}  // namespace zumlo
