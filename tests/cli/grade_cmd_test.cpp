// zumlo-cli grade on a class folder the test makes: the table, the summary and the CSV file
// byte for byte, whatever the threads' timing; and the options it refuses.

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <sstream>

#if defined(__unix__)
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#endif

#include "cli.h"
#include "grading.h"
#include "memory_bound.h"
#include "run_cmd.h"
#include "run_fixture.h"
#include "session.h"

namespace zumlo::cli {
namespace {

namespace fs = std::filesystem;

class GradeCommandTest : public FolderFixture {
 protected:
  // The teacher's tasks Put and Mark, and pupils of every result.
  void MakeClass() {
    WritePutAndMarkTasks();

    WriteFile("solved.txt", "put\n");
    WriteFile("error.txt", "left step\n");
    WriteFile("runaway.txt", "while is not wall do left left left left *while\n");
    WriteFile("unreadable.zpf", "ver=2.4\r\nlevel Put\r\nroomx=abc\r\n");
    // A saved project whose first task has another name; its Mark task is left undone.
    Session pupil;
    pupil.project.Otvor("tasks.zpf");
    pupil.project.Levels[0].Name = "Put it";
    pupil.project.StoreCurrentTask();
    ASSERT_EQ(pupil.project.WriteProject("missing.zpf"), FileStatus::Ok);
  }
};

TEST_F(GradeCommandTest, GradesAClassIntoATableAndACsvFile) {
  MakeClass();
  ASSERT_EQ(
      Grade({"tasks.zpf", "solved.txt", "error.txt", "runaway.txt", "unreadable.zpf", "absent.txt",
             "missing.zpf", "--max-steps", "1000", "--jobs", "4", "--csv", "results.csv"}),
      kExitOk)
      << err.str();
  EXPECT_EQ(err.str(), "");
  EXPECT_EQ(out.str(),
            "pupil           task  result      differences  note\n"
            "solved.txt      Put   solved      0\n"
            "solved.txt      Mark  unsolved    2\n"
            "error.txt       Put   error       -\n"
            "error.txt       Mark  error       -\n"
            "runaway.txt     Put   stopped     -\n"
            "runaway.txt     Mark  stopped     -\n"
            "unreadable.zpf  Put   unreadable  -\n"
            "unreadable.zpf  Mark  unreadable  -\n"
            "absent.txt      Put   unreadable  -\n"
            "absent.txt      Mark  unreadable  -\n"
            "missing.zpf     Put   missing     -\n"
            "missing.zpf     Mark  unsolved    1            state only\n"
            "Solved per task: Put 1 of 6, Mark 0 of 6\n");
  EXPECT_EQ(
      ReadFile("results.csv"),
      "pupil,task,result,differences,statements,message,room,rooms,limit,checked\r\n"
      "solved.txt,Put,solved,0,1,,,,,lines\r\n"
      "solved.txt,Mark,unsolved,2,1,\"cell (0, 0): no mark, required a mark; cell (1, 0): "
      "bricks #FFFF00, required none\",,,,lines\r\n"
      "error.txt,Put,error,,2,Zumlo does not have free space to step forwared.,,,,lines\r\n"
      "error.txt,Mark,error,,2,Zumlo does not have free space to step forwared.,,,,lines\r\n"
      "runaway.txt,Put,stopped,,1000,The program reached the allowed number of statements "
      "and was stopped,,,,lines\r\n"
      "runaway.txt,Mark,stopped,,1000,The program reached the allowed number of statements "
      "and was stopped,,,,lines\r\n"
      "unreadable.zpf,Put,unreadable,,,Error has occurred while opening file. (line 3),,,,\r\n"
      "unreadable.zpf,Mark,unreadable,,,Error has occurred while opening file. (line 3),,,,\r\n"
      "absent.txt,Put,unreadable,,,Error has occurred while opening file. The file does not "
      "exist.,,,,\r\n"
      "absent.txt,Mark,unreadable,,,Error has occurred while opening file. The file does not "
      "exist.,,,,\r\n"
      "missing.zpf,Put,missing,,,There is no task named “Put”,,,,\r\n"
      "missing.zpf,Mark,unsolved,1,,\"cell (0, 0): no mark, required a mark\",,,,state only\r\n");

  // One task, in Slovak, on one thread; a field with a double quote is quoted and the quote
  // doubled.
  WriteFile("quote.txt", "kym nie stena rob vlavo *kym\n");
  ASSERT_EQ(Grade({"tasks.zpf", "quote.txt", "--task", "2", "--lang", "sk", "--jobs", "1", "--csv",
                   "results.csv"}),
            kExitOk);
  EXPECT_EQ(ReadFile("results.csv"),
            "pupil,task,result,differences,statements,message,room,rooms,limit,checked\r\n"
            "quote.txt,Mark,error,,1,\"za slovom nie musí nasledovať \"\"je\"\"\",,,,lines\r\n");
}

TEST_F(GradeCommandTest, RefusesWrongOptionsAndAnUnreadableProject) {
  MakeClass();
  const std::vector<std::vector<std::string>> refused = {
      {},
      {"tasks.zpf"},
      {"tasks.zpf", "solved.txt", "--task", "0"},
      {"tasks.zpf", "solved.txt", "--task", "3"},
      {"tasks.zpf", "solved.txt", "--timeout", "0"},
      {"tasks.zpf", "solved.txt", "--timeout", "1.5s"},
      {"tasks.zpf", "solved.txt", "--jobs", "0"},
      {"tasks.zpf", "solved.txt", "--max-steps", "0"},
      {"tasks.zpf", "solved.txt", "--lang", "de"},
      {"unreadable.zpf", "solved.txt"},
      {"absent.zpf", "solved.txt"},
      {"tasks.zpf", "solved.txt", "--csv", "no-such-folder/results.csv"},
  };
  for (const std::vector<std::string>& args : refused) {
    EXPECT_EQ(Grade(args), kExitUsage) << testing::PrintToString(args);
    EXPECT_NE(err.str(), "") << testing::PrintToString(args);
  }
  // Fractions of a second are a timeout too.
  EXPECT_EQ(Grade({"tasks.zpf", "solved.txt", "--timeout", "0.5"}), kExitOk);
}

#if defined(__unix__)

// The CSV's rows of one pupil.
std::string RowsOf(const std::string& csv, const std::string& pupil) {
  std::string rows;
  std::istringstream lines(csv);
  for (std::string line; std::getline(lines, line);)
    if (line.starts_with(pupil + ",")) rows += line + "\n";
  return rows;
}

// The rows of `pupil`, with the pupil's name as `shown`.
std::string RowsAs(const std::string& csv, const std::string& pupil, const std::string& shown) {
  std::string rows;
  std::istringstream lines(RowsOf(csv, pupil));
  for (std::string line; std::getline(lines, line);)
    rows += shown + line.substr(pupil.size()) + "\n";
  return rows;
}

std::set<std::string> FilesIn(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::recursive_directory_iterator(folder))
    names.insert(entry.path().lexically_relative(folder).string());
  return names;
}

// A hand-in folder holding what pupils could hand in to stall, hang, hijack or fool the grader,
// beside honest pupils, graded in one run from inside the folder, as a teacher types
// `zumlo-cli grade ../tasks.zpf -- *`.
TEST_F(GradeCommandTest, HostileHandInsGetTheirRowAndReasonAndTheOthersAreGradedAsBefore) {
  MakeClass();
  ASSERT_EQ(Grade({"tasks.zpf", "solved.txt", "missing.zpf", "--csv", "before.csv"}), kExitOk);
  const std::string before = ReadFile("before.csv");
  WriteFile("secret.txt", "root:$6$SECRET:19000:0:99999:7:::\n");
  fs::create_directory("class");
  fs::current_path("class");
  fs::copy_file("../solved.txt", "anna.txt");
  std::string bomb = "ver=2.4\r\nlevel Put\r\n";
  for (int i = 0; i < 1000; ++i) bomb += "roomx=1000\r\nroomy=1000\r\n";
  WriteFile("class/bomb.zpf", bomb + "*level\r\n");
  ASSERT_EQ(::mkfifo("fifo.txt", 0600), 0);
  fs::create_symlink("../secret.txt", "shadow.txt");
  fs::create_symlink("anna.txt", "inside.txt");
  // A pupil's folder that is a link out of the class, and one that leads to a folder inside it.
  fs::create_directory_symlink("..", "bob");
  fs::create_directory("carl");
  fs::copy_file("../solved.txt", "carl/anna.txt");
  fs::create_directory_symlink("carl", "dan");
  fs::copy_file("../missing.zpf", "--csv=anna.zpf");
  fs::copy_file("../solved.txt", "-h");
  WriteFile("class/word.txt", std::string((16 << 20) - 16, 'w') + "\n");
  const std::string eve = "eve.txt\nFAKE-ROW  Put  solved  0\x1b[1A";
  fs::copy_file("../solved.txt", eve);
  WriteFile("class/nul.txt", std::string("put\0mark\n", 9));
  WriteFile("class/condition.txt", "if is " + std::string(1 << 20, 'c') + " then put *if\n");
  std::string rooms = "ver=2.4\r\n";
  for (const char* name : {"Put", "Mark", "C", "D"})
    rooms += std::string("level ") + name + "\r\nroomx=1000\r\nroomy=1000\r\n*level\r\n";
  WriteFile("class/rooms.zpf", rooms);
  // A column of 10,000 bricks where one is asked for.
  std::string column = "ver=2.4\r\nlevel Put\r\nbricks\r\n1 0";
  for (int i = 0; i < 10'000; ++i) column += " 65535";
  WriteFile("class/tall.zpf", column + "\r\n*bricks\r\n*level\r\n");
  // Task Put twice, solved in the second.
  WriteFile("class/twins.zpf",
            "ver=2.4\r\nlevel Put\r\n*level\r\nlevel Put\r\nbricks\r\n1 0 "
            "65535\r\n*bricks\r\n*level\r\n");
  const std::set<std::string> files = FilesIn(dir);

  // Names that look like options are refused before anything is graded or written.
  EXPECT_EQ(Grade({"../tasks.zpf", "anna.txt", "--csv=anna.zpf", "-h"}), kExitUsage);
  EXPECT_EQ(out.str(), "");
  EXPECT_NE(err.str().find("'--csv=anna.zpf' is the name of a file as well as an option"),
            std::string::npos)
      << err.str();
  EXPECT_NE(err.str().find("after --"), std::string::npos);
  EXPECT_NE(err.str().find("./--csv=anna.zpf"), std::string::npos);
  EXPECT_EQ(Grade({"../tasks.zpf", "anna.txt", "-h"}), kExitUsage) << "not the help";
  EXPECT_EQ(Grade({"../tasks.zpf", "anna.txt", "--timeout=86400"}), kExitOk)
      << "no file of that name here: the option";
  EXPECT_EQ(FilesIn(dir), files);

  std::vector<std::string> args = {"../tasks.zpf", "--max-memory",   "64", "--timeout", "5",
                                   "--csv",        "../results.csv", "--"};
  for (const char* name :
       {"--csv=anna.zpf", "-h", "anna.txt", "bob/secret.txt", "bomb.zpf", "condition.txt",
        "dan/anna.txt", eve.c_str(), "fifo.txt", "inside.txt", "nul.txt", "rooms.zpf", "shadow.txt",
        "tall.zpf", "twins.zpf", "word.txt"})
    args.push_back(name);
  ASSERT_EQ(Grade(args), kExitOk) << err.str();
  const std::string csv = ReadFile("../results.csv");

  // The honest pupils, also under option-looking names and behind links inside the folder, are
  // graded as before.
  for (const std::string name : {"anna.txt", "inside.txt", "'-h", "dan/anna.txt"})
    EXPECT_EQ(RowsOf(csv, name), RowsAs(before, "solved.txt", name)) << name;
  EXPECT_EQ(RowsOf(csv, "'--csv=anna.zpf"), RowsAs(before, "missing.zpf", "'--csv=anna.zpf"));
  // Each hostile pupil gets its rows and its reason.
  const std::string bombRows = RowsOf(csv, "bomb.zpf");
  EXPECT_TRUE(
      bombRows.starts_with("bomb.zpf,Put,unsolved,1,,\"room 1000 × 1000, required 20 × 10;"))
      << bombRows;
  EXPECT_NE(bombRows.find("bomb.zpf,Mark,missing,,,There is no task named “Mark”,,,,\r\n"),
            std::string::npos);
  const std::string notRegular = "Error has occurred while opening file. It is not a regular file.";
  EXPECT_EQ(RowsOf(csv, "fifo.txt"), "fifo.txt,Put,unreadable,,," + notRegular +
                                         ",,,,\r\nfifo.txt,Mark,unreadable,,," + notRegular +
                                         ",,,,\r\n");
  const std::string outside =
      "Error has occurred while opening file. It is a link that leads out "
      "of its own folder; Zumlo does not follow it.";
  EXPECT_EQ(RowsOf(csv, "shadow.txt"), "shadow.txt,Put,unreadable,,," + outside +
                                           ",,,,\r\nshadow.txt,Mark,unreadable,,," + outside +
                                           ",,,,\r\n");
  EXPECT_EQ(RowsOf(csv, "bob/secret.txt"), "bob/secret.txt,Put,unreadable,,," + outside +
                                               ",,,,\r\nbob/secret.txt,Mark,unreadable,,," +
                                               outside + ",,,,\r\n");
  EXPECT_EQ(csv.find("SECRET"), std::string::npos);
  EXPECT_EQ(out.str().find("SECRET"), std::string::npos);
  const std::string word = RowsOf(csv, "word.txt");
  EXPECT_NE(word.find("word.txt,Put,error,,1,Unknown command www"), std::string::npos)
      << word.substr(0, 200);
  EXPECT_LT(word.size(), 400u) << "the word is not copied into the messages";
  // The interpreter repeats at most 80 characters of the word; grade would cut a longer message.
  const std::string condition = "Unknown condition " + std::string(80, 'c') + "…";
  EXPECT_EQ(RowsOf(csv, "condition.txt"), "condition.txt,Put,error,,1," + condition +
                                              ",,,,lines\r\ncondition.txt,Mark,error,,1," +
                                              condition + ",,,,lines\r\n");
  std::string bricks;
  for (int i = 0; i < 11; ++i) bricks += "#FFFF00 ";
  EXPECT_EQ(RowsOf(csv, "tall.zpf"),
            "tall.zpf,Put,unsolved,1,,\"cell (1, 0): bricks " + bricks.substr(0, 80) +
                "…, required #FFFF00\",,,,state only\r\n" +
                "tall.zpf,Mark,missing,,,There is no task named “Mark”,,,,\r\n");
  EXPECT_EQ(
      RowsOf(csv, "twins.zpf"),
      "twins.zpf,Put,unsolved,1,,\"cell (1, 0): bricks none, required #FFFF00; tasks of the same "
      "name “Put”: 2 in this project, 1 in the tasks graded; matched in their order\",,,,state "
      "only\r\n"
      "twins.zpf,Mark,missing,,,There is no task named “Mark”,,,,\r\n");
  if (MemoryBoundsWork()) {
    EXPECT_EQ(RowsOf(csv, "rooms.zpf"),
              "rooms.zpf,Put,stopped,,,The grading needed more memory than allowed and was "
              "stopped,,,,\r\nrooms.zpf,Mark,stopped,,,The grading needed more memory than allowed "
              "and was stopped,,,,\r\n");
  }
  // A name cannot forge a row of the table, or move the cursor.
  EXPECT_NE(out.str().find("eve.txt\\nFAKE-ROW  Put  solved  0\\e[1A  Put   solved"),
            std::string::npos)
      << out.str();
  EXPECT_EQ(out.str().find("\nFAKE-ROW"), std::string::npos);
  EXPECT_EQ(out.str().find('\x1b'), std::string::npos);
  // Nor a row of the CSV file, which holds no control character either.
  const std::string shown = "eve.txt\\nFAKE-ROW  Put  solved  0\\e[1A";
  EXPECT_EQ(RowsOf(csv, shown), RowsAs(before, "solved.txt", shown));
  EXPECT_EQ(RowsOf(csv, "nul.txt"),
            "nul.txt,Put,error,,1,Unknown command put\\x00mark,,,,lines\r\n"
            "nul.txt,Mark,error,,1,Unknown command put\\x00mark,,,,lines\r\n");
  EXPECT_EQ(csv.find_first_of(std::string("\x1b\x00", 2)), std::string::npos);
  // Nothing but the CSV was written.
  std::set<std::string> written = files;
  written.insert("results.csv");
  EXPECT_EQ(FilesIn(dir), written);
}

// The CSV is written as projects are saved: links and pipes put where a grader writes are never
// followed or waited for, and a file there stays whole until the new one takes its place.
TEST_F(GradeCommandTest, TheCsvFileCannotBeHijacked) {
  MakeClass();
  WriteFile("victim.txt", "the teacher's file\n");
  // The former fixed name of the file being written, planted as a link and as a pipe.
  fs::create_symlink("victim.txt", "results.csv.writing");
  ASSERT_EQ(::mkfifo("results.csv.saving", 0600), 0);
  ASSERT_EQ(Grade({"tasks.zpf", "--csv", "results.csv", "--", "solved.txt"}), kExitOk);
  EXPECT_EQ(ReadFile("victim.txt"), "the teacher's file\n");
  EXPECT_NE(ReadFile("results.csv").find("solved.txt,Put,solved"), std::string::npos);

  // A link in the CSV's place is replaced, the file it led to left alone.
  fs::create_symlink("victim.txt", "linked.csv");
  ASSERT_EQ(Grade({"tasks.zpf", "--csv", "linked.csv", "--", "solved.txt"}), kExitOk);
  EXPECT_FALSE(fs::is_symlink("linked.csv"));
  EXPECT_EQ(ReadFile("linked.csv"), ReadFile("results.csv"));
  EXPECT_EQ(ReadFile("victim.txt"), "the teacher's file\n");

  // A pipe in its place is refused at once, before grading; an old CSV stays whole when grading
  // is refused.
  ASSERT_EQ(::mkfifo("pipe.csv", 0600), 0);
  EXPECT_EQ(Grade({"tasks.zpf", "--csv", "pipe.csv", "--", "solved.txt"}), kExitUsage);
  EXPECT_EQ(err.str(), "zumlo-cli grade: cannot write 'pipe.csv': It is not a regular file.\n");
  EXPECT_EQ(out.str(), "");
  const std::string old = ReadFile("results.csv");
  EXPECT_EQ(Grade({"tasks.zpf", "--csv", "results.csv", "--task", "3", "--", "solved.txt"}),
            kExitUsage);
  EXPECT_EQ(ReadFile("results.csv"), old);

  // A CSV that fails half-way (here: at the file size limit) leaves the old one whole.
  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = saved;
  small.rlim_cur = 100;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  const int status = Grade({"tasks.zpf", "--csv", "results.csv", "--", "solved.txt", "error.txt"});
  setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, previousHandler);
  EXPECT_EQ(status, kExitUsage);
  EXPECT_EQ(err.str(), "zumlo-cli grade: cannot write 'results.csv': The disk is full.\n");
  EXPECT_EQ(ReadFile("results.csv"), old);
  for (const auto& entry : fs::directory_iterator(dir))
    EXPECT_EQ(entry.path().filename().string().find(".saving-"), std::string::npos) << entry.path();
}

#endif

TEST(RunCheckTest, ChecksWithTheGradingStepBoundUnlessToldOtherwise) {
  std::ostringstream err;
  EXPECT_EQ(ParseRunOptions({"--check"}, err)->maxSteps, kGradeMaxSteps);
  EXPECT_EQ(ParseRunOptions({"--check", "--max-steps", "5"}, err)->maxSteps, 5u);
  EXPECT_EQ(ParseRunOptions({}, err)->maxSteps, 0u);
  EXPECT_NE(RunHelp().find("with --check 10000000"), std::string::npos);
}

}  // namespace
}  // namespace zumlo::cli
