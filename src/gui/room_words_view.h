#pragma once
// The room picture for screen readers: the room in words as the picture's accessible name and
// description (the whole room, one line for each row, as zumlo-cli describe prints it), and the
// picture's accessible role (a graphic).

#include <QWidget>

#include <string>
#include <vector>

namespace zumlo::gui {

// Gives `picture` (the room picture, RoomView) the first of `lines` (DescribeRoomLines) as its
// name and the others, one a line, as its description. Qt tells
// assistive technologies of each text that changes (QAccessible::NameChanged,
// DescriptionChanged); texts that stay as they were are not set again, so a redraw that changes
// nothing is not announced. The first call also makes every room picture present itself as a
// graphic.
void ShowRoomWords(QWidget& picture, const std::vector<std::string>& lines);

}  // namespace zumlo::gui
