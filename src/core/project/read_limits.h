#pragma once
// Bounds the project reader puts on what a file may ask for, so that no file, however made, can
// exhaust memory or keep the reader busy for long. A file that goes beyond one of them is not
// read further and reported as unreadable. Real projects stay far below every one.

#include <cstdint>

namespace zumlo::read_limits {

// Size of a project file in bytes.
inline constexpr std::uint64_t kMaxFileBytes = 16u << 20;
// Room length and width (the room dialog offers 1 to 50).
inline constexpr std::int32_t kMaxRoomSide = 1000;
// Room height (0 allowed: no brick can then be put).
inline constexpr std::int32_t kMaxRoomH = 1000;
// Cells of all rooms a project holds (the sum of every task's length times width). A cell costs
// three brick cells (six bytes each) and three mark bytes, 21 bytes besides its bricks, so the
// bound's cells take about 84 MB; while a room line is read, the task's former room and the new
// one are held at once, at most 2 x 1,000,000 cells more. The window and zumlo-cli refuse to add
// a task or resize a room beyond this bound, so that whatever they save can be opened again.
inline constexpr std::int64_t kMaxHeldCells = 4'000'000;
// Cells of all the grids made while one file is read. A task's grids are made when it begins (of
// the size carried over) and once more of the size its room lines ask for, so a project within
// kMaxHeldCells makes at most about twice as many; a file that makes its grids again and again
// (room lines between brick lines) is refused at this bound, which keeps reading under a second.
inline constexpr std::int64_t kMaxBuiltCells = 3 * kMaxHeldCells;
// Tasks of one project (also refused beyond in the window).
inline constexpr std::int32_t kMaxTasks = 10'000;
// Rooms of one task, its own counted (also refused beyond in the window and zumlo-cli).
inline constexpr std::int32_t kMaxTaskRooms = 100;
// Bricks of one column, and bricks read in all.
inline constexpr std::int32_t kMaxColumnBricks = 10'000;
inline constexpr std::int64_t kMaxReadBricks = 10'000'000;
// Lines of one user command, and lines of text held in all (command headers, command lines,
// description lines).
inline constexpr std::int32_t kMaxCmdLines = 100'000;
inline constexpr std::int64_t kMaxTextLines = 1'000'000;
// Colour lines of one file.
inline constexpr std::int32_t kMaxColorLines = 1'000;
// The zoom (the zoom dialog offers 1 to 10).
inline constexpr std::int32_t kMinZoom = 1;
inline constexpr std::int32_t kMaxZoom = 1000;

}  // namespace zumlo::read_limits
