// Teacher mode of the web page's engine: the lock a served zumlo.ini sets, the tries at the
// password kept across a reload, and a task authored on the page, which must be the project
// the window's calls make and grade as it does.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/teacher_password.h"
#include "app/texts.h"
#include "grading.h"
#include "project/task_check.h"
#include "session.h"
#include "web/web_engine.h"

namespace zumlo {
namespace {

void RunOut(WebEngine& e) {
  for (int ticks = 0; (e.TimerRunning() || e.FastPending()) && ticks < 1'000'000; ++ticks) e.Tick();
}

const std::string& CheapHash() {
  static const std::string hash = *HashTeacherPassword("ucitel", CheapestHashCost());
  return hash;
}

struct ServedIni {
  const char* name;
  int status;
  std::string body;
  const char* lock;
};

class ServedIniTest : public ::testing::TestWithParam<ServedIni> {
 protected:
  void TearDown() override { SetLang(TLang::LANG_EN); }
};

TEST_P(ServedIniTest, LocksTeacherModeAsTheDesktopsFileWould) {
  const ServedIni& c = GetParam();
  WebEngine e(400, 300);
  e.SetLanguage("en");
  e.ReadServedIni(c.status, c.body);
  EXPECT_EQ(e.TeacherLock(), c.lock);
  const bool open = std::string(c.lock) == "none";
  // The Pause key: at once only when nothing guards teacher mode.
  EXPECT_EQ(e.StartTeacherMode(), open);
  EXPECT_EQ(e.Admin(), open);
  const bool refused = std::string(c.lock) == "malformed" || std::string(c.lock) == "unreadable";
  EXPECT_EQ(!e.TeacherRefusal().empty(), refused) << e.TeacherRefusal();
  EXPECT_EQ(!e.TeacherHash().empty(), std::string(c.lock) == "set");
  // A file that locks teacher mode matches nothing, whatever the page's check said.
  if (refused) {
    EXPECT_EQ(e.TeacherTry(true, 1e12), "wrong");
    EXPECT_FALSE(e.Admin());
  }
}

INSTANTIATE_TEST_SUITE_P(
    Fetches, ServedIniTest,
    ::testing::Values(
        ServedIni{"Missing", 404, "", "none"}, ServedIni{"Gone", 410, "", "none"},
        ServedIni{"WithoutTeacherLines", 200, "lang\r\nen\r\n", "none"},
        ServedIni{"WithAHash", 200, "lang\nsk\n teacher \n" + CheapHash() + "\n", "set"},
        ServedIni{"HashCutShort", 200, "teacher\n" + CheapHash().substr(0, 60) + "\n", "malformed"},
        ServedIni{"TeacherAtTheEnd", 200, "teacher", "malformed"},
        ServedIni{"TooCostly", 200,
                  "teacher\n$argon2id$v=19$m=4194304,t=2,p=1$c2FsdHNhbHRzYWx0c2FsdA$"
                  "aGFzaGhhc2hoYXNoaGFzaGhhc2hoYXNoaGFzaGhhc2g\n",
                  "malformed"},
        ServedIni{"Forbidden", 403, "", "unreadable"},
        ServedIni{"ServerError", 500, "teacher\n", "unreadable"},
        ServedIni{"NoAnswer", 0, "", "unreadable"},
        ServedIni{"TooLarge", 200, std::string(kMaxZumloIniBytes + 1, 'x'), "unreadable"}),
    [](const auto& info) { return std::string(info.param.name); });

// The web build tells a broken hash line by its shape alone: what libsodium would not decode.
struct HashShape {
  const char* name;
  std::string hash;
  bool ok;
};

class HashShapeTest : public ::testing::TestWithParam<HashShape> {};

TEST_P(HashShapeTest, IsWhatLibsodiumDecodes) {
  const HashShape& c = GetParam();
  EXPECT_EQ(TeacherHashShapeOk(c.hash), c.ok);
  // Natively libsodium decodes too: the two agree on every row.
  EXPECT_EQ(TeacherPassword::FromHashLine(c.hash).state() == TeacherPassword::State::Set, c.ok);
}

constexpr const char* kDesktopHash =
    "$argon2id$v=19$m=65536,t=2,p=1$NmCBkVteBSt6I+nQnErWTQ$"
    "jLKBw5vB7ZTKKk76IobIhJtECM1H4KdzPt+lQxykWo0";

std::string WithCharAt(std::size_t fromEnd, char c) {
  std::string hash = kDesktopHash;
  hash[hash.size() - 1 - fromEnd] = c;
  return hash;
}

INSTANTIATE_TEST_SUITE_P(
    Lines, HashShapeTest,
    ::testing::Values(HashShape{"AsTheDesktopWritesIt", kDesktopHash, true},
                      HashShape{"ALetterOutsideBase64", WithCharAt(50, '!'), false},
                      HashShape{"StrayBitsAfterTheSalt", WithCharAt(44, 'R'), false},
                      HashShape{"StrayBitsAfterTheHash", WithCharAt(0, '1'), false},
                      HashShape{"Argon2iButOtherwiseBroken", "$argon2i$v=19$m=65536", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(WebTeacherTest, AnUnreadableFileIsNamedWithItsReason) {
  WebEngine e(400, 300);
  e.SetLanguage("en");
  e.ReadServedIni(403, "");
  EXPECT_EQ(e.TeacherRefusal(),
            FillIn(LTeacherIniUnreadable, {"zumlo.ini", FileReasonText(FileReason::NoPermission)}));
  SetLang(TLang::LANG_EN);
}

TEST(WebTeacherTest, ThreeWrongTriesLockTheTriesAlsoAfterAReload) {
  using namespace std::chrono_literals;
  const double t0 = 1.7e12;
  WebEngine e(400, 300);
  e.ReadServedIni(200, "teacher\n" + CheapHash());
  EXPECT_EQ(e.TeacherTry(false, t0), "wrong");
  EXPECT_EQ(e.TeacherTry(false, t0 + 1000), "wrong");
  EXPECT_EQ(e.TeacherSecondsLocked(t0 + 1000), 0);
  EXPECT_EQ(e.TeacherTry(false, t0 + 2000), "wrong");
  EXPECT_EQ(e.TeacherSecondsLocked(t0 + 2000), 30);
  EXPECT_NE(e.TeacherLockMessage(t0 + 2000).find("30"), std::string::npos);

  // A reload: a new engine that takes the tries the page kept.
  WebEngine reloaded(400, 300);
  reloaded.ReadServedIni(200, "teacher\n" + CheapHash());
  reloaded.TakeTeacherTries(e.TeacherTries(), t0 + 12'000);
  EXPECT_EQ(reloaded.TeacherSecondsLocked(t0 + 12'000), 20);
  EXPECT_EQ(reloaded.TeacherTry(true, t0 + 12'000), "locked");
  EXPECT_FALSE(reloaded.Admin());
  // Kept tries from a clock set back are cut to the lock's length.
  WebEngine later(400, 300);
  later.ReadServedIni(200, "teacher\n" + CheapHash());
  later.TakeTeacherTries("wrong 2\nlocked-until 99999999999999\n", t0);
  EXPECT_EQ(later.TeacherSecondsLocked(t0), 30);

  EXPECT_EQ(reloaded.TeacherTry(true, t0 + 32'000), "accepted");
  EXPECT_TRUE(reloaded.Admin());
  EXPECT_EQ(reloaded.TeacherTries(), "wrong 0\nlocked-until 0\n");
}

// The teacher's two-room task: three more bricks in front of Zumlo; the second room, hidden from
// the pupil, has one brick there already; the solution makes both rooms' required states.
constexpr const char* kSolution = "opakuj 3 krat poloz *opakuj";

// The window's calls, as main_window_tasks and main_window_rooms make them.
std::string AuthoredOnTheDesktop(std::int32_t imgHeight) {
  Session s;
  // The window's origin for a picture as high as the page's.
  s.view.O = {150, imgHeight / 2};
  s.interpreter.StartAdmin();
  s.project.AddTask("Stena", imgHeight);
  s.project.SetDescription({"Postav stenu.", "Tri tehly."});
  s.project.AddRoom();
  s.TypeLine("poloz");
  s.interpreter.RunToEnd();
  s.project.SetRoomHidden(1, true);
  TaskRules& rules = s.project.Levels.at(s.project.LevelID).Rules;
  std::vector<std::string> solution;
  TaskLimits limits;
  std::string refusal;
  EXPECT_TRUE(ReadTaskRules({kSolution}, 0, "presun", false, solution, limits, refusal));
  rules.Solution = solution;
  rules.Limits = limits;
  std::string message;
  EXPECT_TRUE(MakeRequiredRooms(s, message)) << message;
  s.project.StoreCurrentTask();
  return s.project.ProjectText();
}

std::vector<TaskGrade> Grade(const std::string& project, const std::string& pupilLines) {
  const auto dir =
      std::filesystem::temp_directory_path() /
      ("zumlo-web-teacher-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
  std::filesystem::create_directories(dir);
  std::ofstream(dir / "tasks.zpf", std::ios::binary) << project;
  std::ofstream(dir / "pupil.txt", std::ios::binary) << pupilLines;
  Session teacher;
  EXPECT_EQ(teacher.project.Otvor(dir / "tasks.zpf").Status, FileStatus::Ok);
  const std::vector<TaskGrade> grades =
      GradePupil(GradingTasksOf(teacher, {}), dir / "pupil.txt", GradeBounds{});
  std::filesystem::remove_all(dir);
  return grades;
}

TEST(WebTeacherTest, ATaskAuthoredOnThePageIsTheWindowsAndGradesAsIt) {
  SetLang(TLang::LANG_SK);
  WebEngine e(400, 300);
  ASSERT_TRUE(e.StartTeacherMode());
  EXPECT_EQ(e.AddTask(""), TaskMessageText(TaskMessage::LevelNameCannotBeEmpty));
  EXPECT_EQ(e.AddTask("Stena"), "");
  e.SetDescription("Postav stenu.\nTri tehly.");
  EXPECT_EQ(e.RemoveRoom(), LTaskCannotRemoveOwnRoom);
  EXPECT_EQ(e.AddRoom(), "");
  EXPECT_EQ(e.CurrentRoom(), 1);
  e.TypeLine("poloz");
  RunOut(e);
  e.SetRoomHidden(true);
  EXPECT_EQ(e.RoomNames(),
            (std::vector<std::string>{"Miestnosť 1 z 2", "Miestnosť 2 z 2 (skrytá)"}));
  // A forbidden word that is no statement word is refused and nothing is set.
  EXPECT_EQ(e.SetTaskRules(kSolution, 0, "presun skok", false),
            FillIn(LTaskNotStatementWord, {"skok"}));
  EXPECT_TRUE(e.Solution().empty());
  EXPECT_EQ(e.MakeRequiredRooms(std::string("  ") + kSolution + "\n\n", 0, "Presun presun", false),
            FillIn(LTaskRoomsMade, {"2"}));
  EXPECT_EQ(e.Solution(), std::vector<std::string>{kSolution});
  EXPECT_EQ(e.Forbidden(), "presun");
  const std::string page = e.SaveProject();
  EXPECT_EQ(page, AuthoredOnTheDesktop(300));

  // The same grades from the page's file: right in both rooms; right only in the pupil's room
  // (the program takes the hidden room's brick first); a forbidden word.
  const std::string both = "opakuj 3 krat poloz *opakuj\n";
  const std::string ownOnly = "ak je tehla tak zober *ak opakuj 3 krat poloz *opakuj\n";
  for (const std::string& lines : {both, ownOnly, std::string("presun 1 1\n")}) {
    SCOPED_TRACE(lines);
    EXPECT_EQ(Grade(page, lines), Grade(AuthoredOnTheDesktop(300), lines));
  }
  const std::vector<TaskGrade> solved = Grade(page, both);
  ASSERT_EQ(solved.size(), 1u);
  EXPECT_EQ(solved[0].Result, GradeResult::Solved);
  const std::vector<TaskGrade> hidden = Grade(page, ownOnly);
  EXPECT_EQ(hidden[0].Result, GradeResult::Unsolved);
  EXPECT_EQ(hidden[0].Room, 2);
  EXPECT_EQ(Grade(page, "presun 1 1\n")[0].Result, GradeResult::Limit);
  SetLang(TLang::LANG_EN);
}

TEST(WebTeacherTest, TheRequiredStateIsEditedAndTheDirectButtonsActOnlyInTeacherMode) {
  SetLang(TLang::LANG_SK);
  WebEngine e(400, 300);
  EXPECT_FALSE(e.Direct("poloz"));
  EXPECT_EQ(e.AddTask("A"), "") << "nothing of teacher mode before it is on";
  EXPECT_TRUE(e.TaskNames().empty());
  ASSERT_TRUE(e.StartTeacherMode());
  e.AddTask("A");
  EXPECT_EQ(e.RequestCaption(), LSBUpravZadanie);
  EXPECT_EQ(e.ToggleEditingRequest(), LSBUpravPlochu);
  EXPECT_TRUE(e.EditingRequest());
  e.TypeLine("opakuj 5 krat poloz *opakuj");
  RunOut(e);
  // Keeping the project in the browser leaves the editing on and keeps what the save writes.
  const std::string kept = e.KeptProject();
  EXPECT_TRUE(e.EditingRequest());
  EXPECT_NE(kept.find("reqbricks\r\n1 0 65535 65535 65535 65535 65535\r\n"), std::string::npos)
      << kept;
  EXPECT_EQ(e.KeptProject(), kept);
  EXPECT_EQ(e.SaveProject(), kept);
  EXPECT_FALSE(e.EditingRequest()) << "the save command ends the editing, as in the window";
  EXPECT_EQ(e.RequestCaption(), LSBUpravZadanie);
  e.ToggleEditingRequest();
  e.ToggleEditingRequest();
  EXPECT_FALSE(e.EditingRequest());
  EXPECT_FALSE(e.TaskSolved()) << "the required state has a tower the room lacks";
  e.TypeLine("opakuj 5 krat poloz *opakuj");
  RunOut(e);
  EXPECT_TRUE(e.TaskSolved());
  // The direct step climbs the tower the step statement refuses; Zumlo then stands elsewhere.
  e.TypeLine("krok");
  RunOut(e);
  EXPECT_EQ(e.TakeError().size(), 2u);
  EXPECT_TRUE(e.TaskSolved());
  EXPECT_TRUE(e.Direct("krok"));
  EXPECT_FALSE(e.Direct("skok"));
  EXPECT_FALSE(e.TaskSolved());
  SetLang(TLang::LANG_EN);
}

}  // namespace
}  // namespace zumlo
