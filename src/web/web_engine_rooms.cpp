// The page's tasks checked as the window checks them: after a finished run that left the room
// as required, the program recorded with the task runs on every room of it (CheckProgram); the
// history tells "Task solved." or the room it came out wrong in, the check mark follows, and
// show-task draws a failed room the pupil may see. Also the task names of a course chapter.

#include <utility>

#include "app/texts.h"
#include "project/solution_check.h"
#include "render/difference_view.h"
#include "web/web_engine.h"
#include "world/room_words.h"

namespace zumlo {

void WebEngine::TaskRunEnded(const RunOutcome& outcome) {
  Session& s = *session_;
  RunHost& host = s.interpreter.Host();
  failedCheck_.reset();
  if (outcome.End != RunEnd::Finished || s.interpreter.Admin()) return;
  const TaskCheck check = CheckTask(s.world);
  // A task whose own room asks for nothing may still ask for something in its other rooms.
  const Project& project = s.project;
  if (check == TaskCheck::NoGoal && project.Levels.at(project.LevelID).Rules.Rooms.empty()) return;
  bool solved = false;
  if (check != TaskCheck::Unsolved) {
    ProgramCheck all = CheckProgram(s);
    solved = all.Solved;
    if (!solved) {
      host.AppendHistory(all.Message);
      if (all.CanShow) {
        failedCheck_ = std::move(all);
        failedTask_ = project.LevelID;
      }
    }
  }
  if (solved) host.AppendHistory(LTaskSolved);
  // The mark follows the last check: a room changed away from the solution loses it.
  if (project.LevelListCount() > 0) MarkSolved(project.LevelID, solved);
}

void WebEngine::MarkSolved(std::int32_t task, bool solved) {
  if (task < 0) return;
  if (solved_.size() <= static_cast<std::size_t>(task)) solved_.resize(task + 1, false);
  solved_[task] = solved;
}

std::vector<bool> WebEngine::SolvedMarks() const {
  std::vector<bool> marks = solved_;
  marks.resize(static_cast<std::size_t>(session_->project.LevelListCount()), false);
  return marks;
}

bool WebEngine::TaskSolved() const {
  return CheckTask(session_->world) == TaskCheck::Solved;
}

int WebEngine::ShowTask() {
  Session& s = *session_;
  request_ = std::make_unique<ImageCanvas>(canvas_->Width(), canvas_->Height(), canvas_->Ratio());
  // The failed room, drawn by a session of its own of the room's size at the page's view; or
  // the task's room, by the page's scene.
  std::unique_ptr<Session> failed;
  const World* world = &s.world;
  RoomScene* scene = &s.scene;
  std::vector<Difference> differences;
  if (failedCheck_ && failedTask_ == s.project.LevelID) {
    const ProgramCheck& check = *failedCheck_;
    failed = std::make_unique<Session>();
    failed->view = s.view;
    PutFailedRoom(check, failed->world);
    world = &failed->world;
    scene = &failed->scene;
    differences = check.Run.Differences;
    requestTitle_ = FailedRoomTitle(check);
  } else {
    differences = CompareWithRequest(s.world);
    requestTitle_ = s.project.RequestCaption(s.interpreter.Admin());
  }
  const bool shown = s.globals.ShowGraphic;
  s.globals.ShowGraphic = true;
  scene->SetCanvas(request_.get());
  scene->Draw(world->Request);
  scene->SetCanvas(failed ? nullptr : canvas_.get());
  s.globals.ShowGraphic = shown;
  DrawDifferences(differences, world->Request, s.view, *request_);
  // In words, as the window tells the picture and its count to screen readers.
  requestWords_ = DescribeRoomLines(*world, world->Request, s.DefColors);
  requestDifferences_ = DifferenceTexts(differences, s.DefColors);
  return static_cast<int>(differences.size());
}

const std::uint8_t* WebEngine::RequestPixels() const {
  // Handed out at the room picture's size only: one of an older size (the page resized or its
  // pixel ratio changed since) would be read beyond its end.
  if (!request_ || request_->PixelWidth() != canvas_->PixelWidth() ||
      request_->PixelHeight() != canvas_->PixelHeight())
    return nullptr;
  return request_->Bytes();
}

std::vector<std::string> WebEngine::TaskNamesOf(const std::string& bytes,
                                                const std::string& fileName) {
  Session aside;
  const FileOutcome outcome = aside.project.OtvorText(bytes, fileName);
  const FileMessage message = FileStatusMessage(outcome.Status);
  std::vector<std::string> names;
  if (message.Title && message.Text) return names;
  for (int i = 0; i < aside.project.LevelListCount(); ++i)
    names.push_back(aside.project.LevelListItem(i));
  return names;
}

}  // namespace zumlo
