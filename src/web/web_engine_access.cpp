// The engine for keyboard and screen readers: the room's rows in words, as the window's picture
// describes them.

#include "web/web_engine.h"

#include "world/room_words.h"

namespace zumlo {

std::vector<std::string> WebEngine::RoomRowsLines() const {
  return DescribeRows(session_->world, session_->world.Current, session_->DefColors);
}

}  // namespace zumlo
