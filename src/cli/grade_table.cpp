#include "grade_table.h"

#include <algorithm>

#include "app/safe_text.h"

namespace zumlo::cli {

std::size_t Width(const std::string& text) {
  return static_cast<std::size_t>(
      std::count_if(text.begin(), text.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

std::string Padded(const std::string& text, std::size_t width) {
  std::string out = text;
  out.append(width > Width(text) ? width - Width(text) : 0, ' ');
  return out;
}

Table::Table(const std::vector<std::string>& pupils, const std::vector<std::string>& tasks) {
  pupilWidth_ = Width("pupil");
  for (const std::string& p : pupils) pupilWidth_ = std::max(pupilWidth_, Width(TerminalText(p)));
  taskWidth_ = Width("task");
  for (const std::string& t : tasks) taskWidth_ = std::max(taskWidth_, Width(TerminalText(t)));
}

std::string Table::Row(const std::string& pupil, const TaskGrade& grade) const {
  return Row(TerminalText(pupil), TerminalText(grade.Task),
             std::string(GradeResultName(grade.Result)),
             grade.Differences ? std::to_string(*grade.Differences) : "-", GradeNote(grade));
}

std::string Table::Row(const std::string& pupil, const std::string& task, const std::string& result,
                       const std::string& differences, const std::string& note) const {
  std::string row = Padded(pupil, pupilWidth_) + "  " + Padded(task, taskWidth_) + "  " +
                    Padded(result, 10) + "  ";
  row += note.empty() ? differences : Padded(differences, 11) + "  " + TerminalText(note);
  return row + "\n";
}

std::string GradeNote(const TaskGrade& grade) {
  if (grade.StateOnly) return "state only";
  std::string note;
  if (grade.Room > 0)
    note = "room " + std::to_string(grade.Room) + " of " + std::to_string(grade.Rooms);
  if (!grade.Limit.empty()) note += (note.empty() ? "" : ": ") + grade.Limit;
  return note;
}

std::string Checked(const TaskGrade& g, bool project) {
  if (g.Result == GradeResult::Unreadable || g.Result == GradeResult::Missing) return {};
  if (g.Result == GradeResult::Stopped && !g.Statements && !g.StateOnly) return {};
  if (g.StateOnly) return "state only";
  return project ? "program" : "lines";
}

std::string SolvedLine(const std::vector<std::string>& tasks,
                       const std::vector<std::size_t>& solved, std::size_t pupils) {
  std::string line = "Solved per task:";
  for (std::size_t t = 0; t < solved.size(); ++t)
    line += (t == 0 ? " " : ", ") + TerminalText(tasks[t]) + ' ' + std::to_string(solved[t]) +
            " of " + std::to_string(pupils);
  return line + '\n';
}

}  // namespace zumlo::cli
