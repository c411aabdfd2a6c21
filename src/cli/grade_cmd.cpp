#include "grade_cmd.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <charconv>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <iostream>
#include <mutex>
#include <optional>
#include <ostream>
#include <thread>

#include "app/config.h"
#include "app/safe_text.h"
#include "app/settings.h"
#include "app/texts.h"
#include "cli.h"
#include "grade_parts.h"
#include "grade_table.h"
#include "memory_bound.h"
#include "options.h"
#include "app/file_io.h"
#include "grading.h"
#include "session.h"

#ifdef _WIN32
#include <io.h>
#else
#include <signal.h>
#include <unistd.h>

#include <cstring>
#endif

namespace zumlo::cli {

namespace {

constexpr const char* kAbout =
    "Grades a whole class at once. TASKS.zpf is the teacher's project; each PUPIL is either a\n"
    "pupil's saved project (.zpf) or a file of typed lines (any other name, read as run -f\n"
    "reads it).\n"
    "\n"
    "A saved project is graded task by task: every task of TASKS.zpf is matched by name with the\n"
    "pupil's task of the same name. The program recorded with the pupil's task (the lines typed\n"
    "since the task was reset) runs on every room of the teacher's task, each from its start,\n"
    "with the teacher's limits, user commands (the pupil's own added) and colours, and each room\n"
    "it leaves is compared with that room's required state; the rooms the pupil saved are not\n"
    "looked at. A pupil's task without a recorded program (saved by an older Zumlo) is graded\n"
    "by its current state alone, as \"state only\". Typed lines run the same way on every room\n"
    "of every task, with the teacher's user commands and colours.\n"
    "The random condition and colour start from the same seed in every run, so grading again\n"
    "gives the same results.\n";

constexpr const char* kNotes =
    "Prints a table with a row for each pupil and task (pupil, task, result, differences, note),\n"
    "in the order of the arguments, each pupil as soon as it and those before it are graded, then\n"
    "a line with the number of pupils who solved each task. The note names the room that came\n"
    "out wrong in a task of several rooms (\"room 2 of 3\"), the limit broken, or \"state only\".\n"
    "The results are:\n"
    "  solved      the room agrees with the required state\n"
    "  unsolved    it does not; differences tells how many cells and robot details differ\n"
    "  error       a statement of the typed lines failed\n"
    "  stopped     a bound was reached: the step bound, the time bound, the stack's bound or the\n"
    "              memory bound\n"
    "  missing     the pupil's project has no task of that name\n"
    "  unreadable  the pupil's file cannot be read (the other pupils are graded all the same)\n"
    "  limit       the program broke a limit of the task: a forbidden statement word (also\n"
    "              inside a user command it calls), the most statements of one run, or a\n"
    "              command of its own that it must define and use\n"
    "The CSV file (RFC 4180, UTF-8, lines ending in CR LF) has the columns pupil, task, result,\n"
    "differences, statements (how many statements the program ran in the first room it ran in),\n"
    "message (the error, the bound, the limit, why the file cannot be read, or the first\n"
    "differences, in the language of --lang), room (the room that came out wrong, failed or\n"
    "broke the limit, counted from 1, in a task of several rooms), rooms (how many the task has,\n"
    "beside a room), limit (\"forbidden WORD\", \"max-steps N\" or \"own-command\") and checked\n"
    "(\"program\", \"state only\" or \"lines\").\n"
    "While grading, a line on standard error tells how far it has come when standard error is a\n"
    "terminal.\n"
    "\n"
    "Pupils' files are read as what others hand in: only a regular file is read (a pipe or a\n"
    "device is unreadable, never waited for); a link is followed only to a file in the link's\n"
    "own folder or below it; an argument that looks like an option but names a file there is\n"
    "refused, so put the pupils' files after -- (or write ./NAME). Nothing but the CSV file is\n"
    "written. A message repeats at most 80 characters of a pupil's word. In the table, control\n"
    "characters of names are written out (\\n, \\e, \\x01 ...); in the CSV file every field is\n"
    "valid UTF-8 (other bytes become U+FFFD) and a field beginning with =, +, -, @, a tab or a\n"
    "carriage return gets an apostrophe in front, so that a spreadsheet never runs it.\n"
    "\n"
    "Bounds of one pupil, at worst: reading its saved project takes at most --timeout (a file of\n"
    "typed lines, at most 16 MiB, is read at once), and each task's program at most --timeout,\n"
    "so a pupil of N tasks takes at most about N x --timeout. It holds at most --max-memory\n"
    "beyond the teacher's project (which each pupil's grading reads for itself), so grading\n"
    "takes at most about --jobs x (--max-memory + the teacher's project) of memory; the\n"
    "results waiting behind a slow pupil take a few hundred bytes a task.\n"
    "\n"
    "A large class is graded in parts on several machines: --shard K/N grades the K-th, the\n"
    "(K+N)-th ... pupil of the same list of pupils, and its CSV file begins each row with the\n"
    "pupil's place in the whole class and the number of pupils (columns number and of). Once\n"
    "every part is done, --merge joins the parts' CSV files, in any order, into the CSV file and\n"
    "the table one grading of the whole class gives, byte for byte (in the table, a name the CSV\n"
    "file had to change, such as one beginning with =, shows as the CSV file has it). A part\n"
    "missing, a pupil in two parts or parts of different classes are refused.\n"
    "\n"
    "Exit status: 0 when every pupil was graded, whatever the results; 2 for wrong options, a\n"
    "TASKS.zpf that cannot be read, or a CSV file that cannot be written (a CSV file already\n"
    "there then stays as it was), or for parts --merge cannot join.\n"
    "\n"
    "Examples:\n"
    "  zumlo-cli grade tasks.zpf -- class/*\n"
    "  zumlo-cli grade tasks.zpf --csv results.csv -- class/*.zpf\n"
    "  zumlo-cli grade tasks.zpf --task 2 --timeout 5 --lang sk -- class/*.txt\n"
    "  zumlo-cli grade tasks.zpf --shard 2/4 --csv part2.csv -- class/*\n"
    "  zumlo-cli grade --merge --csv results.csv -- part1.csv part2.csv part3.csv part4.csv\n";

constexpr std::uint32_t kMaxJobs = 1024;
constexpr double kMaxTimeoutSeconds = 86'400;
constexpr std::uint32_t kMinMemoryMb = 16;
constexpr std::uint32_t kMaxMemoryMb = 1u << 20;

struct GradeOptions {
  std::optional<std::string> tasksFile;
  std::vector<std::string> pupils;
  std::vector<std::uint32_t> tasks;  // counted from 1
  std::uint64_t maxSteps = kGradeMaxSteps;
  std::chrono::milliseconds timeout{10'000};
  std::uint32_t jobs = 0;  // 0: the machine's cores
  std::uint32_t maxMemoryMb = 256;
  std::optional<std::string> csv;
  std::optional<TLang> lang;
  std::optional<Shard> shard;
  bool merge = false;
};

std::optional<std::uint32_t> ParseCount(const std::string& value) {
  std::uint32_t n = 0;
  const char* end = value.data() + value.size();
  const auto [ptr, ec] = std::from_chars(value.data(), end, n);
  if (ec != std::errc() || ptr != end || value.empty()) return std::nullopt;
  return n;
}

// Seconds as digits with an optional fraction: "10", "2.5".
std::optional<std::chrono::milliseconds> ParseSeconds(const std::string& value) {
  const std::size_t dot = value.find('.');
  const std::string whole = value.substr(0, dot);
  const std::string fraction = dot == std::string::npos ? "" : value.substr(dot + 1);
  auto digits = [](const std::string& s) {
    return std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
  };
  if (whole.empty() || !digits(whole) || !digits(fraction) ||
      (dot != std::string::npos && fraction.empty()) || whole.size() > 6)
    return std::nullopt;
  double seconds = std::stod(whole);
  double scale = 0.1;
  for (char c : fraction.substr(0, 3)) {
    seconds += (c - '0') * scale;
    scale /= 10;
  }
  if (seconds <= 0 || seconds > kMaxTimeoutSeconds) return std::nullopt;
  return std::chrono::milliseconds(std::max<long long>(1, std::llround(seconds * 1000)));
}

CommandLine GradeCommandLine(GradeOptions& o) {
  CommandLine line{"grade",
                   "TASKS.zpf [options] [--] PUPIL...\n"
                   "       zumlo-cli grade --merge [--csv ALL.csv] [--] PART.csv...",
                   kAbout, {}, kNotes, {}, {}};
  line.filesMayLookLikeOptions = true;
  line.options.push_back({{"--task"},
                          "N",
                          "grade task N of TASKS.zpf, counted from 1; may be repeated (default: "
                          "every task)",
                          [&o](const std::string& value) -> std::optional<std::string> {
                            const std::optional<std::uint32_t> n = ParseCount(value);
                            if (!n || *n == 0)
                              return "--task needs a task number from 1, not '" + value + "'";
                            o.tasks.push_back(*n);
                            return std::nullopt;
                          }});
  line.options.push_back(MaxStepsOption(
      o.maxSteps,
      "10000000, counted over all the lines of one pupil's program on one task; a program that "
      "reaches it is stopped"));
  line.options.push_back(
      {{"--timeout"},
       "SECONDS",
       "stop a pupil's program on one task once it has run this long (all its lines together; "
       "a fraction such as 2.5 is allowed); reading a pupil's saved project is bounded by it too; "
       "default: 10",
       [&o](const std::string& value) -> std::optional<std::string> {
         const std::optional<std::chrono::milliseconds> t = ParseSeconds(value);
         if (!t) return "--timeout needs a number of seconds above 0, not '" + value + "'";
         o.timeout = *t;
         return std::nullopt;
       }});
  line.options.push_back(
      {{"--jobs"},
       "N",
       "grade N pupils at the same time, each on a thread of its own; default: as many as the "
       "machine has cores",
       [&o](const std::string& value) -> std::optional<std::string> {
         const std::optional<std::uint32_t> n = ParseCount(value);
         if (!n || *n == 0 || *n > kMaxJobs)
           return "--jobs needs a number from 1 to " + std::to_string(kMaxJobs) + ", not '" +
                  value + "'";
         o.jobs = *n;
         return std::nullopt;
       }});
  line.options.push_back(
      {{"--max-memory"},
       "MB",
       "stop a pupil's grading once it would hold more than MB megabytes (its file, its rooms, "
       "its program's pending texts; the teacher's project it reads for itself not counted): the "
       "task being graded and those after it are stopped; from " +
           std::to_string(kMinMemoryMb) + " to " + std::to_string(kMaxMemoryMb) + "; default: 256",
       [&o](const std::string& value) -> std::optional<std::string> {
         const std::optional<std::uint32_t> n = ParseCount(value);
         if (!n || *n < kMinMemoryMb || *n > kMaxMemoryMb)
           return "--max-memory needs a number of megabytes from " + std::to_string(kMinMemoryMb) +
                  " to " + std::to_string(kMaxMemoryMb) + ", not '" + value + "'";
         o.maxMemoryMb = *n;
         return std::nullopt;
       }});
  line.options.push_back({{"--csv"},
                          "OUT.csv",
                          "also write the results to OUT.csv, as they come; a file (or a link) "
                          "already there is replaced only once the new one is complete, and stays "
                          "as it was when grading fails or Ctrl+C ends it",
                          [&o](const std::string& value) -> std::optional<std::string> {
                            if (o.csv) return "--csv given more than once";
                            o.csv = value;
                            return std::nullopt;
                          }});
  line.options.push_back(
      {{"--shard"},
       "K/N",
       "grade only every N-th pupil from the K-th (K from 1 to N), one part of a class graded on "
       "N machines; the CSV file then also gives each pupil's place in the whole class, so that "
       "--merge joins the parts",
       [&o](const std::string& value) { return ReadShard(value, o.shard); }});
  line.options.push_back(FlagOption(
      "--merge",
      "join the CSV files of the parts of a class graded with --shard, given in place of "
      "TASKS.zpf and the pupils (in any order), into the CSV file of --csv and the table one "
      "grading of the whole class prints",
      o.merge));
  line.options.push_back(LangOption(o.lang));
  line.Positional("TASKS.zpf PUPIL...", [&o](const std::string& value) {
    if (!o.tasksFile)
      o.tasksFile = value;
    else
      o.pupils.push_back(value);
    return std::optional<std::string>();
  });
  return line;
}

bool StandardErrorIsTerminal(const std::ostream& err) {
  return &err == &std::cerr && IsTerminal(StandardStream::Error);
}

// A text field: valid UTF-8, never read as a formula, quoted when it must be.
std::string CsvField(const std::string& field) {
  const std::string text = SpreadsheetText(field);
  if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
  std::string out = "\"";
  for (char c : text) {
    if (c == '"') out += '"';
    out += c;
  }
  return out + '"';
}

template <typename T>
std::string Optional(const std::optional<T>& value) {
  return value ? std::to_string(*value) : std::string();
}


#ifndef _WIN32
// The temporary file of the CSV being written, removed should Ctrl+C (or another signal that
// ends the program) end the grading, so that none is left behind.
class RemovedOnSignal {
 public:
  explicit RemovedOnSignal(const std::string& name) {
    if (name.empty() || name.size() >= sizeof name_) return;
    std::memcpy(name_, name.c_str(), name.size() + 1);
    struct sigaction action {};
    action.sa_handler = &Remove;
    sigemptyset(&action.sa_mask);
    for (std::size_t i = 0; i < kSignals.size(); ++i) {
      sigaction(kSignals[i], nullptr, &former_[i]);
      // A signal ignored (as by nohup) stays ignored.
      if (former_[i].sa_handler != SIG_IGN) sigaction(kSignals[i], &action, nullptr);
    }
    installed_ = true;
  }
  RemovedOnSignal(const RemovedOnSignal&) = delete;
  RemovedOnSignal& operator=(const RemovedOnSignal&) = delete;
  ~RemovedOnSignal() {
    if (!installed_) return;
    for (std::size_t i = 0; i < kSignals.size(); ++i) sigaction(kSignals[i], &former_[i], nullptr);
    name_[0] = '\0';
  }

 private:
  static constexpr std::array<int, 3> kSignals = {SIGINT, SIGTERM, SIGHUP};
  static void Remove(int signal) {
    if (name_[0] != '\0') ::unlink(name_);
    ::signal(signal, SIG_DFL);
    ::raise(signal);
  }
  static inline char name_[4096] = {};
  std::array<struct sigaction, kSignals.size()> former_{};
  bool installed_ = false;
};
#endif

// Grades every pupil on `jobs` threads; `done` is called on this thread with each pupil's
// grades in the order of the pupils, as soon as they and those before them are graded.
// Each pupil may hold `memory` bytes while it is graded.
void GradeAll(const GradingTasks& tasks, const std::vector<std::string>& pupils,
              const GradeBounds& bounds, unsigned jobs, std::int64_t memory,
              const std::function<void(std::size_t, const std::vector<TaskGrade>&)>& done) {
  std::vector<std::optional<std::vector<TaskGrade>>> results(pupils.size());
  std::mutex mutex;
  std::condition_variable graded;
  std::atomic<std::size_t> next{0};
  auto work = [&] {
    for (std::size_t i = next++; i < pupils.size(); i = next++) {
      std::vector<TaskGrade> grades;
      {
        const MemoryBound bound(memory);
        grades = GradePupil(tasks, PathFromUtf8(pupils[i]), bounds);
      }
      {
        std::lock_guard lock(mutex);
        results[i] = std::move(grades);
      }
      graded.notify_one();
    }
  };
  std::vector<std::thread> threads;
  for (unsigned j = 0; j < jobs; ++j) threads.emplace_back(work);
  for (std::size_t i = 0; i < pupils.size(); ++i) {
    std::vector<TaskGrade> grades;
    {
      std::unique_lock lock(mutex);
      graded.wait(lock, [&] { return results[i].has_value(); });
      grades = std::move(*results[i]);
    }
    done(i, grades);
  }
  for (std::thread& t : threads) t.join();
}

}  // namespace

int GradeCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  GradeOptions o;
  const CommandLine line = GradeCommandLine(o);
  switch (ReadCommandLine(line, args, err)) {
    case CommandLineRead::Refused: return kExitUsage;
    case CommandLineRead::Help: out << HelpText(line); return kExitOk;
    case CommandLineRead::Go: break;
  }
  if (o.merge) {
    if (o.shard) return RefuseUsage("grade", "--merge joins parts: --shard does not go with it", err);
    std::vector<std::string> parts;
    if (o.tasksFile) parts.push_back(*o.tasksFile);
    parts.insert(parts.end(), o.pupils.begin(), o.pupils.end());
    return MergeGradeParts(parts, o.csv, out, err);
  }
  if (!o.tasksFile)
    return RefuseUsage("grade", "the teacher's project (TASKS.zpf) is missing", err);
  if (o.pupils.empty()) return RefuseUsage("grade", "no pupil's file given", err);

  // The language and the colours are set once, before any thread reads the text table.
  Session teacher;
  // The layers of zumlo.ini; without a language in any of them, English.
  SetLang(ReadZumloIniLayers(teacher.DefColors, ZumloIniLayers()).value_or(TLang::LANG_EN));
  if (o.lang) SetLang(*o.lang);
  const FileOutcome read = teacher.project.Otvor(PathFromUtf8(*o.tasksFile));
  if (read.Status != FileStatus::Ok) {
    err << "zumlo-cli grade: " << *o.tasksFile << ": " << *FileStatusMessage(read.Status).Text;
    if (read.Line > 0) err << " (line " << read.Line << ")";
    err << '\n';
    return kExitUsage;
  }
  const int count = teacher.project.LevelListCount();
  if (count == 0) {
    err << "zumlo-cli grade: " << *o.tasksFile << ": the project has no task list\n";
    return kExitUsage;
  }
  std::vector<std::int32_t> indexes;
  for (std::uint32_t task : o.tasks) {
    if (task > static_cast<std::uint32_t>(count))
      return RefuseUsage("grade",
                         "--task " + std::to_string(task) + ": the project has " +
                             std::to_string(count) + (count == 1 ? " task" : " tasks"),
                         err);
    indexes.push_back(static_cast<std::int32_t>(task) - 1);
  }
  const GradingTasks tasks = GradingTasksOf(teacher, indexes);

  // A part of the class: its pupils, and their places in the whole class.
  const std::size_t classSize = o.pupils.size();
  std::vector<std::size_t> places;
  if (o.shard) {
    places = ShardPupils(classSize, *o.shard);
    std::vector<std::string> part;
    for (std::size_t i : places) part.push_back(o.pupils[i]);
    o.pupils = std::move(part);
  }

  // The CSV is written as it comes into a new file beside its place, which takes the place only
  // once complete.
  std::optional<SafeFileWriter> csv;
  if (o.csv) {
    csv.emplace(PathFromUtf8(*o.csv), TargetLink::Replace);
    csv->Write(o.shard ? kPartHeader : kGradeCsvHeader);
    if (csv->Reason() != FileReason::None) {
      err << "zumlo-cli grade: cannot write '" << TerminalText(*o.csv)
          << "': " << FileReasonText(csv->Reason()) << '\n';
      return kExitUsage;
    }
  }
#ifndef _WIN32
  std::optional<RemovedOnSignal> removed;
  if (csv) removed.emplace(csv->TemporaryName());
#endif

  // What the teacher's project takes, which every pupil's grading reads for itself.
  std::int64_t teacherBytes = 0;
  {
    const std::int64_t before = ThreadHeldBytes();
    Session reading;
    reading.project.OtvorText(tasks.ProjectText, {});
    teacherBytes = ThreadHeldBytes() - before + static_cast<std::int64_t>(tasks.ProjectText.size());
  }
  const std::int64_t memory = static_cast<std::int64_t>(o.maxMemoryMb) * (1 << 20) + teacherBytes;

  GradeBounds bounds;
  bounds.MaxSteps = o.maxSteps;
  bounds.Timeout = o.timeout;
  unsigned jobs = o.jobs != 0 ? o.jobs : std::max(1u, std::thread::hardware_concurrency());
  jobs = static_cast<unsigned>(std::min<std::size_t>(jobs, o.pupils.size()));

  const Table table(o.pupils, tasks.Names);
  const bool progress = StandardErrorIsTerminal(err);
  std::vector<std::size_t> solved(tasks.Names.size(), 0);
  out << table.Header() << std::flush;
  auto showProgress = [&](std::size_t graded) {
    err << "\rgraded " << graded << " of " << o.pupils.size() << " pupils" << std::flush;
  };
  auto clearProgress = [&] { err << "\r" << std::string(40, ' ') << "\r" << std::flush; };
  if (progress) showProgress(0);
  GradeAll(tasks, o.pupils, bounds, jobs, memory,
           [&](std::size_t i, const std::vector<TaskGrade>& grades) {
             if (progress) clearProgress();
             const bool project = IsProjectFileName(PathFromUtf8(o.pupils[i]));
             std::string rows;
             for (std::size_t t = 0; t < grades.size(); ++t) {
               const TaskGrade& g = grades[t];
               out << table.Row(o.pupils[i], g);
               if (g.Result == GradeResult::Solved) ++solved[t];
               if (o.shard) rows += PartRowPrefix(places[i] + 1, classSize);
               rows += CsvField(o.pupils[i]) + ',' + CsvField(g.Task) + ',' +
                       std::string(GradeResultName(g.Result)) + ',' + Optional(g.Differences) +
                       ',' + Optional(g.Statements) + ',' + CsvField(g.Message) + ',' +
                       (g.Room > 0 ? std::to_string(g.Room) : std::string()) + ',' +
                       (g.Room > 0 ? std::to_string(g.Rooms) : std::string()) + ',' +
                       CsvField(g.Limit) + ',' + Checked(g, project) + "\r\n";
             }
             if (csv) csv->Write(rows);
             out << std::flush;
             if (progress && i + 1 < o.pupils.size()) showProgress(i + 1);
           });

  out << SolvedLine(tasks.Names, solved, o.pupils.size());

  if (csv) {
    if (const FileReason reason = csv->Commit(); reason != FileReason::None) {
      err << "zumlo-cli grade: cannot write '" << TerminalText(*o.csv)
          << "': " << FileReasonText(reason) << '\n';
      return kExitUsage;
    }
  }
  return kExitOk;
}

}  // namespace zumlo::cli
