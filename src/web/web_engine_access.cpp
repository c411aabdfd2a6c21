// The engine for keyboard and screen readers: the room's rows and the show-task picture in
// words, as the window's pictures describe them.

#include "web/web_engine.h"

#include "project/solution_check.h"
#include "world/difference.h"
#include "world/room_words.h"

namespace zumlo {

std::vector<std::string> WebEngine::RoomRowsLines() const {
  return DescribeRows(session_->world, session_->world.Current, session_->DefColors);
}

std::vector<std::string> WebEngine::RequestWordsLines() const {
  return DescribeRoomLines(session_->world, session_->world.Request, session_->DefColors);
}

std::vector<std::string> WebEngine::RequestDifferenceTexts() const {
  return DifferenceTexts(CompareWithRequest(session_->world), session_->DefColors);
}

}  // namespace zumlo
