#pragma once
// The difference view: drawn over a picture of the required state, it outlines what the current
// room does differently, as CompareWithRequest finds it. A column whose bricks or colours
// differ is outlined as a box as high as the higher of its two stacks, a cell whose mark
// differs by the square on top of its required stack, the robot's required cell by its square
// and its required direction by an arrow on that square.

#include <vector>

#include "world/difference.h"
#include "render/canvas.h"
#include "render/view.h"
#include "world/world.h"

namespace zumlo {

// The outlines' colour: a clear magenta, one that bricks seldom have.
inline constexpr TColor kDifferenceColor = MakeColor(255, 0, 255);

// Draws the outlines of `differences` over the picture of `required` already on `canvas`.
void DrawDifferences(const std::vector<Difference>& differences, const RoomState& required,
                     const View& view, Canvas& canvas);

}  // namespace zumlo
