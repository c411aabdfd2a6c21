#pragma once
// Pictures of the room to share: the room scene drawn onto a new picture of its own, as a PNG
// bitmap or as an SVG vector drawing (every face and line a shape of its own, through the same
// Qt canvas on a QSvgGenerator), written to a file chosen by its name's extension.

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>
#include <optional>

#include "app/file_io.h"
#include "render/scene.h"
#include "world/room_words.h"
#include "world/world.h"

namespace zumlo {

enum class PictureType { Png, Svg };

// The type a file's name asks for: ".png" or ".svg" at its end, in any letter case.
std::optional<PictureType> PictureTypeOf(const QString& fileName);

// `state` as `scene` draws it onto a new bitmap of `size` logical pixels at device pixel ratio
// `ratio` (a high-DPI window's picture has more pixels, the same layout). The scene draws on the
// canvas it had before once done.
QImage RoomImage(RoomScene& scene, const RoomState& state, QSize size, qreal ratio = 1.0);

// The same drawing as an SVG document of `size` pixels, with the room in words as its title and
// description, so that the drawing tells what it shows.
QByteArray RoomSvg(RoomScene& scene, const RoomState& state, QSize size, const RoomWords& words);

// Draws `state` and writes it to `fileName` as `type`, as projects are saved (WriteWholeFile:
// a file already there is replaced only once the new one is complete); a PNG picture has
// `ratio` times the pixels of `size` each way. Returns why it could not, or FileReason::None;
// a picture that cannot be made is FileReason::Other.
FileReason WriteRoomPicture(RoomScene& scene, const RoomState& state, QSize size, PictureType type,
                            const RoomWords& words, const QString& fileName, qreal ratio = 1.0);

}  // namespace zumlo
