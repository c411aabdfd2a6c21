// Where the statement that runs next was written, for the window to show it there.

#include <algorithm>
#include <utility>

#include "app/texts.h"
#include "lang/interpreter.h"
#include "lang/words.h"
#include "world/globals.h"

namespace zumlo {

namespace {

// The words of the statement that begins at `text`'s start: a compound statement's head up to
// its times, do or then word, a statement with operands together with them, any other word
// alone. Returns the number of words and their extent in characters.
std::pair<std::size_t, std::size_t> StatementWords(std::string_view text) {
  std::string_view rest = text;
  const std::string_view first = FirstWord(rest);
  std::size_t words = 1;
  std::size_t end = first.size();
  auto through = [&](const std::string& last, std::size_t most) {
    std::string_view scan = rest;
    for (std::size_t n = 2; n <= most; ++n) {
      const std::string_view w = FirstWord(scan);
      if (w.empty()) return;
      if (LowerEquals(w, last)) {
        words = n;
        end = static_cast<std::size_t>(w.data() + w.size() - text.data());
        return;
      }
    }
  };
  auto operands = [&](std::size_t count) {
    std::string_view scan = rest;
    for (std::size_t n = 0; n < count; ++n) {
      const std::string_view w = FirstWord(scan);
      if (w.empty()) return;
      ++words;
      end = static_cast<std::size_t>(w.data() + w.size() - text.data());
    }
  };
  // The longest heads: "kym nie je COND rob", "ak je nie COND tak".
  constexpr std::size_t kLongestHead = 5;
  if (LowerEquals(first, LOpakujCmd))
    through(LKratCmd, 3);
  else if (LowerEquals(first, LKymCmd))
    through(LRobCmd, kLongestHead);
  else if (LowerEquals(first, LAkCmd))
    through(LTakCmd, kLongestHead);
  else if (LowerEquals(first, LPresunCmd))
    operands(2);
  else if (LowerEquals(first, LPolozFCmd))
    operands(1);
  return {words, end};
}

// The characters of the words `first` to `first + count - 1` of a definition's lines joined with
// line breaks, the words of all lines counted together.
std::optional<std::pair<std::size_t, std::size_t>> WordsInLines(
    const std::vector<std::string>& lines, std::size_t first, std::size_t count) {
  std::size_t word = 0;
  std::size_t lineStart = 0;
  std::optional<std::size_t> begin;
  for (const std::string& line : lines) {
    std::size_t i = 0;
    while (i < line.size()) {
      while (i < line.size() && line[i] == ' ') ++i;
      if (i == line.size()) break;
      const std::size_t start = i;
      while (i < line.size() && line[i] != ' ') ++i;
      if (word == first) begin = lineStart + start;
      if (word == first + count - 1 && begin) return std::pair{*begin, lineStart + i - *begin};
      ++word;
    }
    lineStart += line.size() + 1;
  }
  return std::nullopt;
}

}  // namespace

std::optional<StatementPlace> Interpreter::NextStatementPlace() const {
  if (stack_.IsEmpty()) return std::nullopt;
  const PendingText& next = stack_.Top();
  const std::string_view buffer = next.BufferText();
  std::size_t at = std::min(next.StatementOffset(), buffer.size());
  while (at < buffer.size() && buffer[at] == ' ') ++at;
  if (at == buffer.size()) return std::nullopt;
  const auto [words, length] = StatementWords(buffer.substr(at));
  StatementPlace place;
  if (next.SharesBuffer(runLine_)) {
    place.Offset = at;
    place.Length = length;
    return place;
  }
  for (const Definition& d : definitions_) {
    if (!d.statements.SharesBuffer(next)) continue;
    // The statements are the definition's words after its first two (the definition word and
    // the name), one blank between words.
    const std::size_t word = static_cast<std::size_t>(
        std::count(buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(at), ' '));
    const auto found = WordsInLines(d.lines, word + 2, words);
    if (!found) return std::nullopt;
    for (int i = 0; i < cmdList_.Count(); ++i)
      if (&cmdList_.Cmd(i) == d.cmd) {
        place.In = StatementPlace::Source::Definition;
        place.Name = cmdList_.Name(i);
        place.Offset = found->first;
        place.Length = found->second;
        return place;
      }
    return std::nullopt;
  }
  return std::nullopt;
}

void Interpreter::TellNextStatement() {
  if (!running_ || (!globals_.ShowGraphic && !pause_)) {
    if (std::exchange(placeShown_, false)) host_->ShowNextStatement(std::nullopt);
    return;
  }
  placeShown_ = true;
  host_->ShowNextStatement(NextStatementPlace());
}

}  // namespace zumlo
