#pragma once
// The table zumlo-cli grade prints, shared by grading and by joining the CSV files of a class
// graded in parts: a row for each pupil and task, and the line of how many solved each task.

#include <cstddef>
#include <string>
#include <vector>

#include "grading.h"

namespace zumlo::cli {

// Characters of UTF-8 text, as a terminal lines them up.
std::size_t Width(const std::string& text);
std::string Padded(const std::string& text, std::size_t width);

// The results of one pupil, one row per task, as the table prints them.
class Table {
 public:
  Table(const std::vector<std::string>& pupils, const std::vector<std::string>& tasks);
  std::string Header() const { return Row("pupil", "task", "result", "differences", "note"); }
  // Names are shown with their control characters written out, so that none forges a row.
  std::string Row(const std::string& pupil, const TaskGrade& grade) const;

 private:
  std::string Row(const std::string& pupil, const std::string& task, const std::string& result,
                  const std::string& differences, const std::string& note) const;
  std::size_t pupilWidth_ = 0;
  std::size_t taskWidth_ = 0;
};

// The first line of the CSV file: the columns of every row.
inline constexpr const char* kGradeCsvHeader =
    "pupil,task,result,differences,statements,message,room,rooms,limit,checked\r\n";

// The table's note of a grade: the room that came out wrong in a task of several rooms ("room 2
// of 3"), the limit broken, or "state only".
std::string GradeNote(const TaskGrade& grade);

// How the task was checked, the CSV's last column: "program", "state only", "lines", or nothing
// when it was not (the file could not be read, the task is missing, a bound ended the grading
// before any run).
std::string Checked(const TaskGrade& grade, bool project);

// "Solved per task: NAME n of PUPILS, ..." and the line's end.
std::string SolvedLine(const std::vector<std::string>& tasks,
                       const std::vector<std::size_t>& solved, std::size_t pupils);

}  // namespace zumlo::cli
