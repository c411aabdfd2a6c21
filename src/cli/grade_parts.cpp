#include "grade_parts.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <map>
#include <ostream>

#include "app/safe_text.h"
#include "cli.h"
#include "grade_table.h"
#include "app/file_io.h"
#include "grading.h"

namespace zumlo::cli {

namespace {

// A part CSV holds at most what a grading of the largest class writes.
constexpr std::uint64_t kMaxPartBytes = std::uint64_t{1} << 32;

std::optional<std::uint64_t> Digits(std::string_view text) {
  std::uint64_t n = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, n);
  if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
  return n;
}

std::filesystem::path PathOf(const std::string& name) {
  return std::filesystem::path(std::u8string(name.begin(), name.end()));
}

// One row of a part: the pupil's place, the class's size, the row as the whole class's CSV has
// it (without its line end) and the fields the table shows.
struct PartRow {
  std::uint64_t Place = 0;
  std::uint64_t Of = 0;
  std::string Raw;
  std::string Pupil, Task, Result, Differences;
  // The room, the task's rooms, the limit and how the task was checked, for the table's note.
  std::string Room, Rooms, Limit, Checked;
  std::size_t Part = 0;
};

// A field as the CSV writer's text was before it: unquoted, and without the apostrophe put in
// front of what a spreadsheet would run.
std::string Unquoted(std::string_view field) {
  std::string text;
  if (field.size() >= 2 && field.front() == '"' && field.back() == '"') {
    for (std::size_t i = 1; i + 1 < field.size(); ++i) {
      text += field[i];
      if (field[i] == '"') ++i;
    }
  } else {
    text = field;
  }
  if (text.size() >= 2 && text[0] == '\'' && std::string_view("=+-@\t\r").find(text[1]) !=
                                                 std::string_view::npos)
    text.erase(0, 1);
  return text;
}

// The records of `bytes` after the header, each with its fields as written (quotes kept) and its
// text; false when a quote is not closed or a record does not end in CR LF.
bool Records(std::string_view bytes, std::vector<std::pair<std::vector<std::string_view>,
                                                           std::string_view>>& records) {
  std::size_t i = 0;
  while (i < bytes.size()) {
    const std::size_t start = i;
    std::vector<std::string_view> fields;
    for (;;) {
      const std::size_t fieldStart = i;
      if (i < bytes.size() && bytes[i] == '"') {
        ++i;
        for (;;) {
          if (i >= bytes.size()) return false;
          if (bytes[i] == '"') {
            if (i + 1 < bytes.size() && bytes[i + 1] == '"') {
              i += 2;
              continue;
            }
            ++i;
            break;
          }
          ++i;
        }
      } else {
        while (i < bytes.size() && bytes[i] != ',' && bytes[i] != '\r' && bytes[i] != '\n') ++i;
      }
      fields.push_back(bytes.substr(fieldStart, i - fieldStart));
      if (i < bytes.size() && bytes[i] == ',') {
        ++i;
        continue;
      }
      break;
    }
    if (bytes.substr(i, 2) != "\r\n") return false;
    records.push_back({std::move(fields), bytes.substr(start, i - start)});
    i += 2;
  }
  return true;
}

std::optional<GradeResult> ResultNamed(const std::string& name) {
  for (GradeResult r : {GradeResult::Solved, GradeResult::Unsolved, GradeResult::Error,
                        GradeResult::Stopped, GradeResult::Missing, GradeResult::Unreadable,
                        GradeResult::Limit})
    if (GradeResultName(r) == name) return r;
  return std::nullopt;
}

int Refuse(const std::string& message, std::ostream& err) {
  err << "zumlo-cli grade --merge: " << message << '\n';
  return kExitUsage;
}

// Reads the part `name` into `rows`; the refusal's sentence when it is none.
std::optional<std::string> ReadPart(const std::string& name, std::size_t part,
                                    std::vector<PartRow>& rows) {
  const std::string shown = "'" + TerminalText(name) + "'";
  std::string bytes;
  if (const FileReason reason = ReadWholeFile(PathOf(name), kMaxPartBytes, bytes);
      reason != FileReason::None)
    return "cannot read " + shown + ": " + FileReasonText(reason);
  const std::string_view header = kPartHeader;
  if (!std::string_view(bytes).starts_with(header))
    return shown + " is not the CSV file of a part (grade --shard K/N --csv)";
  std::vector<std::pair<std::vector<std::string_view>, std::string_view>> records;
  if (!Records(std::string_view(bytes).substr(header.size()), records))
    return shown + ": a row does not end as a CSV row does";
  for (const auto& [fields, text] : records) {
    constexpr std::size_t kFields = 12;
    const std::optional<std::uint64_t> place =
        fields.size() == kFields ? Digits(fields[0]) : std::nullopt;
    const std::optional<std::uint64_t> of =
        fields.size() == kFields ? Digits(fields[1]) : std::nullopt;
    if (!place || !of || *place == 0 || *place > *of || !ResultNamed(Unquoted(fields[4])))
      return shown + ": a row is not one grade --shard writes";
    PartRow row;
    row.Place = *place;
    row.Of = *of;
    row.Raw = text.substr(fields[0].size() + fields[1].size() + 2);
    row.Pupil = Unquoted(fields[2]);
    row.Task = Unquoted(fields[3]);
    row.Result = Unquoted(fields[4]);
    row.Differences = Unquoted(fields[5]);
    row.Room = Unquoted(fields[8]);
    row.Rooms = Unquoted(fields[9]);
    row.Limit = Unquoted(fields[10]);
    row.Checked = Unquoted(fields[11]);
    row.Part = part;
    rows.push_back(std::move(row));
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> ReadShard(const std::string& value, std::optional<Shard>& shard) {
  const std::size_t slash = value.find('/');
  const std::optional<std::uint64_t> k =
      slash == std::string::npos ? std::nullopt : Digits(std::string_view(value).substr(0, slash));
  const std::optional<std::uint64_t> n =
      slash == std::string::npos ? std::nullopt : Digits(std::string_view(value).substr(slash + 1));
  if (!k || !n || *k == 0 || *n == 0 || *k > *n || *n > kMaxShards)
    return "--shard needs K/N, the K-th of N parts (1 <= K <= N <= " + std::to_string(kMaxShards) +
           "), not '" + value + "'";
  if (shard) return "--shard given more than once";
  shard = Shard{static_cast<std::uint32_t>(*k), static_cast<std::uint32_t>(*n)};
  return std::nullopt;
}

std::vector<std::size_t> ShardPupils(std::size_t count, const Shard& s) {
  std::vector<std::size_t> places;
  for (std::size_t i = s.K - 1; i < count; i += s.N) places.push_back(i);
  return places;
}

std::string PartRowPrefix(std::size_t place, std::size_t pupils) {
  return std::to_string(place) + ',' + std::to_string(pupils) + ',';
}

int MergeGradeParts(const std::vector<std::string>& parts, const std::optional<std::string>& csv,
                    std::ostream& out, std::ostream& err) {
  if (parts.empty()) return Refuse("no part's CSV file given", err);
  std::vector<PartRow> rows;
  for (std::size_t p = 0; p < parts.size(); ++p)
    if (const std::optional<std::string> refused = ReadPart(parts[p], p, rows))
      return Refuse(*refused, err);
  std::uint64_t pupils = 0;
  for (const PartRow& row : rows) {
    if (pupils != 0 && row.Of != pupils)
      return Refuse("the parts are of classes of " + std::to_string(pupils) + " and of " +
                        std::to_string(row.Of) + " pupils",
                    err);
    pupils = row.Of;
  }
  // A pupil's rows stay in their order; the pupils go in theirs.
  std::stable_sort(rows.begin(), rows.end(),
                   [](const PartRow& a, const PartRow& b) { return a.Place < b.Place; });
  std::vector<std::string> names;
  std::vector<std::uint64_t> missing;
  std::uint64_t expected = 1;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const PartRow& row = rows[i];
    if (i > 0 && rows[i - 1].Place == row.Place) {
      if (rows[i - 1].Part != row.Part)
        return Refuse("pupil " + std::to_string(row.Place) + " of " + std::to_string(pupils) +
                          " is in both '" + TerminalText(parts[rows[i - 1].Part]) + "' and '" +
                          TerminalText(parts[row.Part]) + "'",
                      err);
      continue;
    }
    for (; expected < row.Place; ++expected) missing.push_back(expected);
    ++expected;
    names.push_back(row.Pupil);
  }
  for (; expected <= pupils; ++expected) missing.push_back(expected);
  if (!missing.empty()) {
    std::string list;
    for (std::size_t i = 0; i < missing.size() && i < 5; ++i)
      list += (i == 0 ? "" : ", ") + std::to_string(missing[i]);
    if (missing.size() > 5) list += " ...";
    return Refuse("no part holds pupil" + std::string(missing.size() == 1 ? " " : "s ") + list +
                      " of " + std::to_string(pupils) + ": is a part missing?",
                  err);
  }

  // The tasks are the first pupil's; every pupil has a row for each.
  std::vector<std::string> tasks;
  for (std::size_t i = 0; i < rows.size() && rows[i].Place == rows.front().Place; ++i)
    tasks.push_back(rows[i].Task);
  std::optional<SafeFileWriter> file;
  if (csv) {
    file.emplace(PathOf(*csv), TargetLink::Replace);
    file->Write(kGradeCsvHeader);
    if (file->Reason() != FileReason::None)
      return Refuse("cannot write '" + TerminalText(*csv) + "': " + FileReasonText(file->Reason()),
                    err);
  }
  const Table table(names, tasks);
  std::vector<std::size_t> solved(tasks.size(), 0);
  out << table.Header();
  std::string text;
  for (std::size_t i = 0, t = 0; i < rows.size(); ++i) {
    const PartRow& row = rows[i];
    t = i > 0 && rows[i - 1].Place == row.Place ? t + 1 : 0;
    TaskGrade grade;
    grade.Task = row.Task;
    grade.Result = *ResultNamed(row.Result);
    if (const std::optional<std::uint64_t> d = Digits(row.Differences)) grade.Differences = *d;
    if (const std::optional<std::uint64_t> r = Digits(row.Room)) grade.Room = static_cast<int>(*r);
    if (const std::optional<std::uint64_t> r = Digits(row.Rooms))
      grade.Rooms = static_cast<int>(*r);
    grade.Limit = row.Limit;
    grade.StateOnly = row.Checked == "state only";
    out << table.Row(row.Pupil, grade);
    if (grade.Result == GradeResult::Solved && t < solved.size()) ++solved[t];
    text += row.Raw;
    text += "\r\n";
    if (text.size() >= (1 << 16)) {
      if (file) file->Write(text);
      text.clear();
    }
  }
  if (file) file->Write(text);
  out << SolvedLine(tasks, solved, pupils);
  if (file)
    if (const FileReason reason = file->Commit(); reason != FileReason::None)
      return Refuse("cannot write '" + TerminalText(*csv) + "': " + FileReasonText(reason), err);
  return kExitOk;
}

}  // namespace zumlo::cli
