#include "course_source.h"

#include <fstream>
#include <sstream>
#include <string_view>

#include "app/text_lines.h"

namespace zumlo::course {

namespace {

// The first word of `rest` (blanks before it skipped); `rest` keeps what follows it, without
// the blanks between.
std::string TakeWord(std::string_view& rest) {
  const std::size_t begin = rest.find_first_not_of(' ');
  if (begin == rest.npos) {
    rest = {};
    return {};
  }
  rest.remove_prefix(begin);
  const std::size_t end = rest.find(' ');
  std::string word(rest.substr(0, end));
  rest = end == rest.npos ? std::string_view{} : rest.substr(end);
  const std::size_t next = rest.find_first_not_of(' ');
  rest = next == rest.npos ? std::string_view{} : rest.substr(next);
  return word;
}

std::optional<int> LangOf(const std::string& code) {
  for (int lang = 0; lang < 2; ++lang)
    if (code == kLangCodes[lang]) return lang;
  return std::nullopt;
}

// Whole numbers, all of them from 0 to `most`; nothing when `text` holds anything else.
std::optional<std::vector<std::int32_t>> Numbers(std::string_view text, std::size_t count,
                                                 std::int32_t most) {
  std::vector<std::int32_t> numbers;
  for (std::string word = TakeWord(text); !word.empty(); word = TakeWord(text)) {
    if (word.size() > 6 || word.find_first_not_of("0123456789") != word.npos) return std::nullopt;
    const std::int32_t n = std::stoi(word);
    if (n > most) return std::nullopt;
    numbers.push_back(n);
  }
  if (numbers.size() != count) return std::nullopt;
  return numbers;
}

}  // namespace

std::optional<ChapterSource> ReadChapter(const std::filesystem::path& file, std::string& error) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  if (!in) {
    error = file.string() + ": cannot be read";
    return std::nullopt;
  }
  const std::string text = bytes.str();
  ChapterSource chapter;
  chapter.File = file;
  TextLines lines(text);
  TaskSource* task = nullptr;
  auto fail = [&](const std::string& why) {
    error = file.string() + ":" + std::to_string(lines.Number()) + ": " + why;
    return std::nullopt;
  };
  while (!lines.AtEnd()) {
    std::string_view rest = lines.Next();
    const std::string key = TakeWord(rest);
    if (key.empty() || key.starts_with('#')) continue;
    if (key == "task") {
      if (task) return fail("a task inside a task");
      task = &chapter.Tasks.emplace_back();
      task->Line = lines.Number();
      continue;
    }
    if (key == "*task") {
      if (!task) return fail("*task without task");
      for (int lang = 0; lang < 2; ++lang) {
        if (task->Name[lang].empty()) return fail(std::string("no name ") + kLangCodes[lang]);
        if (task->About[lang].empty()) return fail(std::string("no about ") + kLangCodes[lang]);
        if (task->Solution[lang].empty()) return fail(std::string("no solve ") + kLangCodes[lang]);
      }
      if (task->Rooms.empty()) return fail("a task without a room");
      task = nullptr;
      continue;
    }
    // Keys of the chapter and of a task that take a language.
    if (key == "project" || key == "color" || key == "name" || key == "about" || key == "cmd" ||
        key == "solve") {
      const std::optional<int> lang = LangOf(TakeWord(rest));
      if (!lang) return fail("'" + key + "' needs sk or en after it");
      const bool ofTask = key != "project" && key != "color";
      if (ofTask != (task != nullptr))
        return fail("'" + key + "' belongs " + (ofTask ? "inside" : "outside") + " a task");
      if (key == "project") {
        if (rest.empty() || rest.find_first_of(" /\\") != rest.npos)
          return fail("a project needs one file name");
        if (!chapter.Project[*lang].empty()) return fail("a second project of one language");
        chapter.Project[*lang] = rest;
      } else if (key == "color") {
        NamedColor color;
        color.Name = TakeWord(rest);
        const auto rgb = Numbers(rest, 3, 255);
        if (color.Name.empty() || !rgb) return fail("a colour is a name and three numbers to 255");
        color.Red = (*rgb)[0];
        color.Green = (*rgb)[1];
        color.Blue = (*rgb)[2];
        chapter.Colors[*lang].push_back(color);
      } else if (key == "name") {
        if (rest.empty()) return fail("an empty name");
        task->Name[*lang] = rest;
      } else if (key == "about") {
        task->About[*lang].emplace_back(rest);
      } else if (key == "cmd") {
        task->Commands[*lang].emplace_back(rest);
      } else {
        if (rest.empty()) return fail("an empty solution line");
        task->Solution[*lang].emplace_back(rest);
      }
      continue;
    }
    if (!task) return fail("'" + key + "' outside a task");
    if (key == "room") {
      const auto size = Numbers(rest, 3, 50);
      if (!size || (*size)[0] < 1 || (*size)[1] < 1 || (*size)[2] < 1)
        return fail("a room is its length, width and height, each from 1 to 50");
      task->Rooms.push_back({(*size)[0], (*size)[1], (*size)[2], {}});
    } else if (key == "start") {
      if (task->Rooms.empty()) return fail("'start' before the task's first room");
      task->Rooms.back().Start.emplace_back(rest);
    } else if (key == "view") {
      const auto view = Numbers(rest, 3, 10000);
      if (!view || (*view)[2] < 1 || (*view)[2] > 10)
        return fail("a view is x, y and a zoom 1 to 10");
      task->View = {(*view)[0], (*view)[1], (*view)[2]};
    } else if (key == "own-command") {
      task->OwnCommand = true;
    } else if (key == "forbid") {
      for (std::string word = TakeWord(rest); !word.empty(); word = TakeWord(rest))
        task->Forbidden.push_back(word);
    } else {
      return fail("unknown key '" + key + "'");
    }
  }
  if (task) return fail("the last task has no *task");
  for (int lang = 0; lang < 2; ++lang)
    if (chapter.Project[lang].empty()) return fail(std::string("no project ") + kLangCodes[lang]);
  if (chapter.Tasks.empty()) return fail("no task");
  return chapter;
}

}  // namespace zumlo::course
