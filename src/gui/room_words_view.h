#pragma once
// The room picture for screen readers: the room in words as the picture's accessible name and
// description, and the picture's accessible role (a graphic).

#include <QWidget>

#include "world/room_words.h"

namespace zumlo::gui {

// Gives `picture` (the room picture, RoomView) the room's name and description. Qt tells
// assistive technologies of each text that changes (QAccessible::NameChanged,
// DescriptionChanged); texts that stay as they were are not set again, so a redraw that changes
// nothing is not announced. The first call also makes every room picture present itself as a
// graphic.
void ShowRoomWords(QWidget& picture, const RoomWords& words);

}  // namespace zumlo::gui
