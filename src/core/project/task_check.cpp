#include "project/task_check.h"

#include <algorithm>
#include <optional>
#include <set>

#include "app/texts.h"
#include "app/words.h"
#include "session.h"

namespace zumlo {

namespace {

using Clock = std::chrono::steady_clock;

// A host that only remembers how the last run ended.
class CheckHost final : public HeadlessHost {
 public:
  void Forget() { ended_.reset(); }
  void RunEnded(const RunOutcome& outcome) override { ended_ = outcome; }
  const std::optional<RunOutcome>& Ended() const { return ended_; }

 private:
  std::optional<RunOutcome> ended_;
};

// The words of `text`, blank separated.
template <typename F>
void EachWord(std::string_view text, F&& f) {
  std::size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    std::size_t end = i;
    while (end < text.size() && text[end] != ' ' && text[end] != '\t') ++end;
    if (end > i) f(text.substr(i, end - i));
    i = end;
  }
}

// The start state the task's own room is saved with: what the room shows (the current state)
// while no program is recorded, the start state once one is.
const RoomState& OwnStart(const TLevel& level) {
  return level.Program.empty() ? level.Current : level.Orig;
}

}  // namespace

int RoomCountOf(const TLevel& level) {
  return 1 + static_cast<int>(level.Rules.Rooms.size());
}

RoomToRun RoomOf(const TLevel& level, int room) {
  RoomToRun out;
  if (room <= 0) {
    out.RoomX = level.RoomX;
    out.RoomY = level.RoomY;
    out.RoomH = level.RoomH;
    out.Start = OwnStart(level);
    out.Required = level.Request;
    return out;
  }
  const TaskRoom& r = level.Rules.Rooms.at(room - 1);
  out.RoomX = r.RoomX;
  out.RoomY = r.RoomY;
  out.RoomH = r.RoomH;
  out.Start = r.Start;
  out.Required = r.Required;
  out.Hidden = r.Hidden;
  return out;
}

std::string ForbiddenWordIn(const TaskLimits& limits, const CmdList& cmds, std::string_view line) {
  if (limits.Forbidden.empty()) return {};
  std::set<std::string> forbidden;
  for (const std::string& word : limits.Forbidden) {
    forbidden.insert(LowerAscii(word));
    for (std::string& spelling : SpellingsOfWord(word)) forbidden.insert(std::move(spelling));
  }
  std::set<int> read;
  std::vector<std::string> texts{std::string(line)};
  std::string found;
  while (!texts.empty() && found.empty()) {
    const std::string text = std::move(texts.back());
    texts.pop_back();
    EachWord(text, [&](std::string_view word) {
      if (!found.empty()) return;
      std::string lower = LowerAscii(word);
      // A user condition may stand with its mark in a loop or an if.
      if (!lower.empty() && lower[0] == '%') lower.erase(0, 1);
      if (forbidden.count(lower)) {
        found = std::string(word);
        return;
      }
      const int index = cmds.IndexOf(lower);
      if (index >= 0 && read.insert(index).second)
        for (const std::string& l : cmds.Cmd(index).Lines) texts.push_back(l);
    });
  }
  return found;
}

bool UsesOwnCommand(const CmdList& cmds, const std::vector<std::string>& lines) {
  bool uses = false;
  for (const std::string& line : lines)
    EachWord(line, [&](std::string_view word) {
      const int index = cmds.IndexOf(word);
      if (uses || index < 0) return;
      // The definition's words: the command word, the name, its statements, the end word.
      std::vector<std::string> words;
      for (const std::string& l : cmds.Cmd(index).Lines)
        EachWord(l, [&](std::string_view w) { words.push_back(LowerAscii(w)); });
      const std::vector<std::string> head = SpellingsOfWord(LPrikazCmd);
      uses = words.size() > 3 && std::find(head.begin(), head.end(), words[0]) != head.end();
    });
  return uses;
}

bool ReadTaskRules(const std::vector<std::string>& solutionLines, std::uint64_t maxSteps,
                   std::string forbidden, bool ownCommand, std::vector<std::string>& solution,
                   TaskLimits& limits, std::string& refusal) {
  solution.clear();
  for (std::string line : solutionLines) {
    Unspace(line);
    if (!line.empty()) solution.push_back(std::move(line));
  }
  limits = {};
  limits.MaxSteps = maxSteps;
  limits.OwnCommand = ownCommand;
  Unspace(forbidden);
  while (!forbidden.empty()) {
    std::string word = LowerAscii(First(forbidden));
    if (SpellingsOfWord(word).empty()) {
      refusal = FillIn(LTaskNotStatementWord, {word});
      return false;
    }
    if (std::find(limits.Forbidden.begin(), limits.Forbidden.end(), word) == limits.Forbidden.end())
      limits.Forbidden.push_back(std::move(word));
  }
  return true;
}

std::string ForbiddenMessage(std::string_view word) {
  return FillIn(LTaskForbidden, {std::string(word)});
}

std::string MaxStepsMessage(const TaskLimits& limits) {
  return FillIn(LTaskMaxSteps, {std::to_string(limits.MaxSteps)});
}

void CopyCmds(const CmdList& from, CmdList& to) {
  to.Clear();
  for (int i = 0; i < from.Count(); ++i) to.Add(from.Name(i), from.Cmd(i));
}

RoomRun RunInRoom(const RoomToRun& room, const TaskLimits& limits, const CmdList& cmds,
                  const TColorStringList& colors, const std::vector<std::string>& lines,
                  const RoomRunBounds& bounds) {
  RoomRun run;
  Session s;
  CheckHost host;
  s.interpreter.SetHost(host);
  // Nobody can step back here.
  s.interpreter.SetStepBack(false);
  CopyCmds(cmds, s.cmdList);
  s.DefColors = colors;
  World& w = s.world;
  w.RoomX = room.RoomX;
  w.RoomY = room.RoomY;
  w.RoomH = room.RoomH;
  w.Current = DeepCopy(room.Start);
  w.Orig = DeepCopy(room.Start);
  w.Request = DeepCopy(room.Required);
  s.project.Levels.at(0).Rules.Limits = limits;
  s.random.Seed(bounds.Seed);
  const std::string stepsMessage = limits.MaxSteps != 0 ? MaxStepsMessage(limits) : std::string();

  Interpreter& interpreter = s.interpreter;
  const std::uint64_t before = interpreter.Passes();
  const Clock::time_point deadline = Clock::now() + bounds.Timeout;
  interpreter.SetDeadline(deadline);
  for (const std::string& line : lines) {
    if (line.find_first_not_of(' ') == std::string::npos) continue;
    const std::uint64_t used = interpreter.Passes() - before;
    if (used >= bounds.MaxSteps || Clock::now() >= deadline) {
      run.Ended = RoomRun::End::Bound;
      run.Message = used >= bounds.MaxSteps ? LMsgErrorMaxSteps : LMsgErrorTimeBound;
      break;
    }
    const std::string word = ForbiddenWordIn(limits, s.cmdList, line);
    if (!word.empty()) {
      run.Ended = RoomRun::End::Limit;
      run.Message = ForbiddenMessage(word);
      run.Limit = "forbidden " + LowerAscii(word);
      break;
    }
    interpreter.SetStepLimit(bounds.MaxSteps - used);
    host.Forget();
    s.TypeLine(line);
    interpreter.RunToEnd();
    const RunOutcome outcome = host.Ended().value_or(RunOutcome{});
    if (outcome.End == RunEnd::Finished || outcome.End == RunEnd::Stopped) continue;
    if (outcome.End == RunEnd::Failed) {
      if (!stepsMessage.empty() && outcome.Message == stepsMessage) {
        run.Ended = RoomRun::End::Limit;
        run.Message = outcome.Message;
        run.Limit = "max-steps " + std::to_string(limits.MaxSteps);
        break;
      }
      ++run.Failures;
      if (run.Message.empty()) run.Message = outcome.Message;
      if (!bounds.StopAtError) continue;
      run.Ended = RoomRun::End::Error;
      break;
    }
    run.Ended = RoomRun::End::Bound;
    run.Message = outcome.Message;
    break;
  }
  interpreter.SetDeadline(std::nullopt);
  interpreter.SetStepLimit(0);
  run.Statements = interpreter.Passes() - before;
  run.Made = w.Current;
  run.Differences = CompareStates(w.Current, w.Request);
  return run;
}

ProgramCheck CheckProgram(const Session& live) {
  ProgramCheck out;
  const Project& project = live.project;
  const TLevel& task = project.Levels.at(project.LevelID);
  out.Rooms = RoomCountOf(task);
  if (!task.Rules.Any()) {
    out.Solved = true;
    return out;
  }
  const TaskLimits& limits = task.Rules.Limits;
  if (limits.OwnCommand && !UsesOwnCommand(live.cmdList, task.Program)) {
    out.Message = LTaskOwnCommand;
    return out;
  }
  RoomRunBounds bounds;
  bounds.MaxSteps = kCheckMaxSteps;
  bounds.Timeout = kCheckTimeout;
  bounds.StopAtError = false;
  for (int r = 0; r < out.Rooms; ++r) {
    RoomToRun room = RoomOf(task, r);
    // A room whose required state is its start asks for nothing, as the window's check says.
    if (CompareStates(room.Start, room.Required).empty()) continue;
    RoomRun run = RunInRoom(room, limits, live.cmdList, live.DefColors, task.Program, bounds);
    if (run.Solved()) continue;
    const std::string number = std::to_string(r + 1), rooms = std::to_string(out.Rooms);
    if (run.Ended == RoomRun::End::Limit || run.Ended == RoomRun::End::Bound)
      out.Message = FillIn(LTaskRoomFailed, {number, rooms, run.Message});
    else if (r == 0)
      out.Message = LTaskNotFromStart;
    else
      out.Message =
          FillIn(room.Hidden ? LTaskWrongInHiddenRoom : LTaskWrongInRoom, {number, rooms});
    out.Room = r;
    out.CanShow = r > 0 && !room.Hidden;
    out.Shown = std::move(room);
    out.Run = std::move(run);
    return out;
  }
  out.Solved = true;
  return out;
}

void PutFailedRoom(const ProgramCheck& check, World& world) {
  world.RoomX = check.Shown.RoomX;
  world.RoomY = check.Shown.RoomY;
  world.RoomH = check.Shown.RoomH;
  world.Current = check.Run.Made;
  world.Request = check.Shown.Required;
  world.Orig = check.Shown.Start;
}

std::string FailedRoomTitle(const ProgramCheck& check) {
  return FillIn(LTaskRoomResult, {std::to_string(check.Room + 1), std::to_string(check.Rooms)});
}

bool MakeRequiredRooms(Session& session, std::string& message) {
  Project& project = session.project;
  const int shown = project.RoomID;
  project.StoreCurrentTask();
  TLevel& task = project.Levels.at(project.LevelID);
  if (task.Rules.Solution.empty()) {
    message = LTaskNoSolution;
    return false;
  }
  RoomRunBounds bounds;
  bounds.StopAtError = true;
  const int rooms = RoomCountOf(task);
  bool ok = true;
  for (int r = 0; r < rooms && ok; ++r) {
    const RoomToRun room = RoomOf(task, r);
    const RoomRun run = RunInRoom(room, task.Rules.Limits, session.cmdList, session.DefColors,
                                  task.Rules.Solution, bounds);
    if (run.Ended != RoomRun::End::Finished || run.Failures > 0) {
      message =
          FillIn(LTaskSolutionFailed, {std::to_string(r + 1), std::to_string(rooms), run.Message});
      ok = false;
      break;
    }
    if (r == 0)
      task.Request = run.Made;
    else
      task.Rules.Rooms[r - 1].Required = run.Made;
  }
  if (ok) message = FillIn(LTaskRoomsMade, {std::to_string(rooms)});
  // The room shown again, as now stored.
  project.LoadLevel(project.LevelID);
  if (shown > 0) project.SelectRoom(shown);
  return ok;
}

}  // namespace zumlo
