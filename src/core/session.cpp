#include "session.h"

#include "app/texts.h"
#include "app/words.h"
#include "project/task_check.h"

namespace zumlo {

bool Session::TypeLine(std::string line, const std::function<void(const std::string&)>& beforeRun) {
  Unspace(line);
  if (line.empty()) return false;
  interpreter.Host().AppendTypedLine(line);
  if (beforeRun) beforeRun(line);
  globals.ShowGraphic = true;
  globals.WasChanged = true;
  // In pupil mode the line becomes part of the task's program, and the task's limits hold.
  const bool pupil = !interpreter.Admin();
  const TaskLimits& limits = project.Levels.at(project.LevelID).Rules.Limits;
  if (pupil) project.RecordLine(line);
  if (pupil) {
    const std::string word = ForbiddenWordIn(limits, cmdList, line);
    if (!word.empty()) {
      // Refused before anything runs, reported as a failed run.
      const std::string message = ForbiddenMessage(word);
      RunHost& host = interpreter.Host();
      host.AppendHistory("!!! " + message + ". !!!");
      host.RunEnded({RunEnd::Failed, message});
      host.ShowErrorDialog(LErrorMsgRuntime, message);
      return true;
    }
  }
  const bool bounded = pupil && limits.MaxSteps != 0;
  interpreter.SetTaskStepLimit(bounded ? limits.MaxSteps : 0,
                               bounded ? MaxStepsMessage(limits) : std::string());
  interpreter.RunCommand(line);
  return true;
}

}  // namespace zumlo
