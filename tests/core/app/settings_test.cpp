// The layers of zumlo.ini (system-wide, the user's, the working folder's), the desktop's
// language when no file sets one, and the language remembered in the user's file.

#include "app/settings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "app/config.h"
#include "app/teacher_password.h"
#include "case_name.h"

namespace zumlo {
namespace {

namespace fs = std::filesystem;

std::string Read(const fs::path& file) {
  std::string text;
  EXPECT_EQ(ReadWholeFile(file, 1 << 20, text), FileReason::None) << file;
  return text;
}

struct LayerCase {
  const char* name;
  const char* system;  // nullptr: no file
  const char* user;
  const char* local;
  const char* desktop;
  TLang lang;
  // Colour name and its red component, or -1 for a name the table lacks.
  std::vector<std::pair<std::string, int>> colors;
  // The file whose teacher line counts (0 system, 1 user, 2 local, -1 none).
  int teacher;
};

class SettingsLayersTest : public testing::TestWithParam<LayerCase> {
 protected:
  static void SetUpTestSuite() { hash = *HashTeacherPassword("heslo", CheapestHashCost()); }
  static inline std::string hash;
};

TEST_P(SettingsLayersTest, LaterLinesWinAndTheDesktopDecidesTheRest) {
  const LayerCase& c = GetParam();
  const fs::path dir =
      fs::path(testing::TempDir()) / ("zumlo-layers-" + std::to_string(std::random_device{}()));
  fs::remove_all(dir);
  const fs::path files[] = {dir / "etc" / "zumlo.ini", dir / "config" / "zumlo" / "zumlo.ini",
                            dir / "work" / "zumlo.ini"};
  const char* texts[] = {c.system, c.user, c.local};
  for (int i = 0; i < 3; ++i) {
    fs::create_directories(files[i].parent_path());
    if (!texts[i]) continue;
    std::string text = texts[i];
    for (std::size_t at; (at = text.find("HASH")) != std::string::npos;) text.replace(at, 4, hash);
    std::ofstream(files[i], std::ios::binary) << text;
  }
  const std::vector<fs::path> layers(std::begin(files), std::end(files));
  SetLang(c.lang == TLang::LANG_SK ? TLang::LANG_EN : TLang::LANG_SK);
  TColorStringList colors;
  ApplyZumloIniLayers(colors, layers, c.desktop);
  EXPECT_EQ(CurrentLang, c.lang);
  for (const auto& [name, red] : c.colors) {
    const int at = colors.IndexOf(name);
    if (red < 0) {
      EXPECT_LT(at, 0) << name;
    } else {
      ASSERT_GE(at, 0) << name;
      EXPECT_EQ(colors.Color(at) & 0xFF, static_cast<unsigned>(red)) << name;
    }
  }
  // The teacher's lines as the window reads them: the user's own file is left out.
  const TeacherPassword password = ReadTeacherPassword({files[0], files[2]});
  if (c.teacher < 0) {
    EXPECT_EQ(password.state(), TeacherPassword::State::None);
  } else {
    EXPECT_EQ(password.Source(), files[c.teacher]);
  }
  fs::remove_all(dir);
  SetLang(TLang::LANG_EN);
}

const LayerCase kLayerCases[] = {
    {"no file Slovak desktop",
     nullptr,
     nullptr,
     nullptr,
     "sk_SK.UTF-8",
     TLang::LANG_SK,
     {{"cervena", -1}},
     -1},
    {"no file English desktop", nullptr, nullptr, nullptr, "en_GB.UTF-8", TLang::LANG_EN, {}, -1},
    {"no file C locale", nullptr, nullptr, nullptr, "C", TLang::LANG_EN, {}, -1},
    {"system colours only desktop decides",
     "colors\nzlta 255 255 0\n*colors\n#lang\n#sk\n",
     nullptr,
     nullptr,
     "sk",
     TLang::LANG_SK,
     {{"zlta", 255}},
     -1},
    {"system language beats the desktop",
     "lang\nen\n",
     nullptr,
     nullptr,
     "sk_SK",
     TLang::LANG_EN,
     {},
     -1},
    {"user beats system",
     "lang\nen\ncolors\nred 255 0 0\n*colors\n",
     "lang\nsk\n",
     nullptr,
     "en_US",
     TLang::LANG_SK,
     {{"red", 255}},
     -1},
    {"working folder beats user",
     nullptr,
     "lang\nsk\ncolors\nmoja 10 0 0\n*colors\n",
     "lang\nen\ncolors\nmoja 20 0 0\n*colors\n",
     "sk",
     TLang::LANG_EN,
     {{"moja", 20}},
     -1},
    {"a bad value leaves the earlier layer",
     "lang\nsk\n",
     "lang\nde\n",
     "lang\n",
     "en",
     TLang::LANG_SK,
     {},
     -1},
    {"colours of all three",
     "colors\na 1 0 0\n*colors\n",
     "colors\nb 2 0 0\n*colors\n",
     "colors\nc 3 0 0\na 9 0 0\n*colors\n",
     "en",
     TLang::LANG_EN,
     {{"a", 9}, {"b", 2}, {"c", 3}},
     -1},
    {"system teacher line wins",
     "teacher\nHASH\n",
     "teacher\nbroken\n",
     "teacher\nbroken\n",
     "sk",
     TLang::LANG_SK,
     {},
     0},
    {"the user's own file sets no teacher password",
     "lang\nsk\n",
     "teacher\nHASH\n",
     "lang\nen\n",
     "sk",
     TLang::LANG_EN,
     {},
     -1},
    {"the working folder's teacher line beats the user's",
     nullptr,
     "teacher\nbroken\n",
     "teacher\nHASH\n",
     "en",
     TLang::LANG_EN,
     {},
     2},
    {"working folder teacher line when alone",
     nullptr,
     nullptr,
     "teacher\nHASH\n",
     "en",
     TLang::LANG_EN,
     {},
     2},
};

INSTANTIATE_TEST_SUITE_P(Layers, SettingsLayersTest, testing::ValuesIn(kLayerCases),
                         [](const testing::TestParamInfo<LayerCase>& info) {
                           return testing_support::CaseName(info.index, info.param.name);
                         });

TEST(DesktopLanguageTest, SlovakForSlovakLocalesOnly) {
  for (const char* sk : {"sk", "sk_SK.UTF-8", "SK-sk", "sk@latin", "sk.UTF-8"})
    EXPECT_EQ(LangOfLocale(sk), TLang::LANG_SK) << sk;
  for (const char* en : {"", "C", "POSIX", "en_US.UTF-8", "cs_CZ", "skr", "s", "de-SK"})
    EXPECT_EQ(LangOfLocale(en), TLang::LANG_EN) << en;
}

struct RememberCase {
  const char* name;
  std::string before;
  TLang lang;
  std::string after;
};

class RememberLanguageTest : public testing::TestWithParam<RememberCase> {};

TEST_P(RememberLanguageTest, ChangesOneLineAndKeepsTheRest) {
  const RememberCase& c = GetParam();
  EXPECT_EQ(WithLanguageLine(c.before, c.lang), c.after);
  // What the new text reads as.
  TColorStringList before, after;
  ReadZumloIniText(before, c.before);
  EXPECT_EQ(ReadZumloIniText(after, c.after), c.lang);
  EXPECT_GE(after.Count(), before.Count());  // a value that hid a keyword hides it no more
}

const RememberCase kRememberCases[] = {
    {"no file", "", TLang::LANG_SK, "lang\nsk\n"},
    {"value replaced", "lang\nen\n", TLang::LANG_SK, "lang\nsk\n"},
    {"CR LF kept", "# moje\r\nLANG\r\nEN\r\ncolors\r\nx 1 2 3\r\n*colors\r\n", TLang::LANG_SK,
     "# moje\r\nLANG\r\nsk\r\ncolors\r\nx 1 2 3\r\n*colors\r\n"},
    {"the last lang line counts", "lang\nen\nlang\nen\n", TLang::LANG_SK, "lang\nen\nlang\nsk\n"},
    {"added at the end with the file's line ends", "colors\r\ny 0 0 255\r\n*colors", TLang::LANG_EN,
     "colors\r\ny 0 0 255\r\n*colors\r\nlang\r\nen\r\n"},
    {"lang inside a colour section is no keyword", "colors\nlang\nsk\n*colors\n", TLang::LANG_EN,
     "colors\nlang\nsk\n*colors\nlang\nen\n"},
    {"an unknown value is kept after the new one", "lang\ncolors\nz 1 1 1\n*colors\n",
     TLang::LANG_SK, "lang\nsk\ncolors\nz 1 1 1\n*colors\n"},
    {"lang as the last line", "x\nlang", TLang::LANG_SK, "x\nlang\nsk\n"},
    {"byte order mark kept", "\xEF\xBB\xBFlang\nen\n", TLang::LANG_SK, "\xEF\xBB\xBFlang\nsk\n"},
    {"teacher lines untouched", "teacher\n$argon2id$x\nlang\nsk\n", TLang::LANG_EN,
     "teacher\n$argon2id$x\nlang\nen\n"},
};

INSTANTIATE_TEST_SUITE_P(Lines, RememberLanguageTest, testing::ValuesIn(kRememberCases),
                         [](const testing::TestParamInfo<RememberCase>& info) {
                           return testing_support::CaseName(info.index, info.param.name);
                         });

TEST(RememberLanguageFileTest, WritesTheUserFileAndItsFolder) {
  const fs::path dir =
      fs::path(testing::TempDir()) / ("zumlo-remember-" + std::to_string(std::random_device{}()));
  fs::remove_all(dir);
  const fs::path file = dir / "config" / "zumlo" / "zumlo.ini";
  EXPECT_EQ(RememberLanguage(file, TLang::LANG_SK), FileReason::None);
  EXPECT_EQ(Read(file), "lang\nsk\n");
  std::ofstream(file, std::ios::binary) << "colors\r\nmodra 0 0 255\r\n*colors\r\nlang\r\nsk\r\n";
  EXPECT_EQ(RememberLanguage(file, TLang::LANG_EN), FileReason::None);
  EXPECT_EQ(Read(file), "colors\r\nmodra 0 0 255\r\n*colors\r\nlang\r\nen\r\n");
  // A folder in the file's place is left alone.
  const fs::path folder = dir / "folder.ini";
  fs::create_directories(folder);
  EXPECT_EQ(RememberLanguage(folder, TLang::LANG_SK), FileReason::NotRegularFile);
  EXPECT_TRUE(fs::is_directory(folder));
  EXPECT_NE(RememberLanguage({}, TLang::LANG_SK), FileReason::None);
  fs::remove_all(dir);
}

}  // namespace
}  // namespace zumlo
